/*
 * Wraps a GdkPixbuf with a point scale and optional stretch caps. Images come from bundled files
 * (a double-resolution variant first), from downloaded bytes checked for size, signature and
 * dimensions before decoding, from raw RGBA, or from rescaling another image. Each Image holds one
 * pixbuf reference, released in the destructor, and its size in points is its pixels divided by
 * its scale.
 */
#include "OVUIImage.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "OVUIHost.h"

namespace ovui {

namespace {

bool isFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// Refuses a picture that would be too large before its pixels are allocated: a size of zero
// makes the decoder stop.
void checkSize(GdkPixbufLoader* loader, gint width, gint height, gpointer tooLarge)
{
    // Non-positive sizes are refused as well as sides over kMaxSide.
    if (width > Image::kMaxSide || height > Image::kMaxSide || width <= 0 || height <= 0) {
        *static_cast<bool*>(tooLarge) = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

// Only the formats servers send are decoded; the other loaders never see untrusted bytes.
const char* formatOf(const uint8_t* data, size_t size)
{
    // Only the leading signature bytes are compared; anything else is rejected before a loader is
    // created.
    auto starts = [&](const char* magic, size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
    if (starts("\x89PNG\r\n\x1a\n", 8))
        return "png";
    if (starts("\xff\xd8\xff", 3))
        return "jpeg";
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return "gif";
    return nullptr;
}

}  // namespace

Image::Image(GdkPixbuf* pixbuf, int scale, std::string path) : m_pixbuf(pixbuf), m_scale(scale), m_path(std::move(path))
{
}

Image::~Image()
{
    if (m_pixbuf)
        g_object_unref(m_pixbuf);
}

ImagePtr Image::named(const std::string& path)
{
    if (path.empty())
        return nullptr;
    std::string base = path;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0)
        base.resize(base.size() - 4);
    std::vector<std::pair<std::string, int>> candidates;
    if (Host::scale() >= 2)
        candidates.push_back({base + "@2x.png", 2});
    candidates.push_back({base + ".png", 1});
    if (path != base + ".png")
        candidates.push_back({path, 1});
    for (const auto& [file, scale] : candidates) {
        if (!isFile(file))
            continue;
        // A file that fails to decode is skipped and the next candidate is tried.
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
        if (pixbuf)
            return ImagePtr(new Image(pixbuf, scale, file));
    }
    return nullptr;
}

ImagePtr Image::fromData(const uint8_t* data, size_t size, std::string* error)
{
    if (!data || size == 0) {
        setError(error, "empty picture");
        return nullptr;
    }
    // The cheap checks run in order (empty, byte limit, signature), so oversized or unknown data
    // never reaches a decoder.
    if (size > kMaxBytes) {
        setError(error, "picture over 8 MiB");
        return nullptr;
    }
    const char* format = formatOf(data, size);
    if (!format) {
        setError(error, "not a picture");
        return nullptr;
    }
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, nullptr);
    if (!loader) {
        setError(error, std::string("no decoder for ") + format);
        return nullptr;
    }
    bool tooLarge = false;
    // The handler writes through &tooLarge, so the loader is closed and released below, before
    // this frame returns.
    g_signal_connect(loader, "size-prepared", G_CALLBACK(checkSize), &tooLarge);
    GError* failure = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, data, size, &failure);
    // close always runs to finish the loader; once write has failed, its error is already
    // recorded, so close gets no error slot.
    ok = gdk_pixbuf_loader_close(loader, ok ? &failure : nullptr) && ok;
    GdkPixbuf* pixbuf = ok && !tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The loader owns its pixbuf, so a reference is taken before the loader is released.
    if (pixbuf)
        g_object_ref(pixbuf);
    if (tooLarge)
        setError(error, "picture over 4096 pixels");
    else if (!pixbuf)
        setError(error, failure && failure->message ? failure->message : "not a picture");
    if (failure)
        g_error_free(failure);
    g_object_unref(loader);
    return pixbuf ? ImagePtr(new Image(pixbuf, 1, "")) : nullptr;
}

ImagePtr Image::fromRGBA(int width, int height, const std::vector<uint8_t>& rgba, int scale)
{
    // Bytes beyond width*height*4 are ignored; too few yields null.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    if (!pixbuf)
        return nullptr;
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Copied row by row because the pixbuf's rowstride may exceed width*4.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4,
                    pixels + static_cast<size_t>(y) * stride);
    return ImagePtr(new Image(pixbuf, scale < 1 ? 1 : scale, ""));
}

ImagePtr Image::redrawn(const ImagePtr& image, Size points)
{
    const int scale = std::max(1, Host::scale());
    const float w = points.width * static_cast<float>(scale);
    const float h = points.height * static_cast<float>(scale);
    // The negated form also rejects NaN sizes. For example, 10.5x20 points at scale 2 become 21x40
    // pixels, with fractions truncated.
    if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide))
        return nullptr;
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    if (!image)
        return fromRGBA(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0), scale);
    GdkPixbuf* pixbuf = gdk_pixbuf_scale_simple(image->m_pixbuf, width, height, GDK_INTERP_BILINEAR);
    if (!pixbuf)
        return nullptr;
    return ImagePtr(new Image(pixbuf, scale, ""));
}

ImagePtr Image::stretchable(const EdgeInsets& caps) const
{
    // The copy shares the pixbuf through an extra reference; the original image stays
    // non-stretchable.
    auto copy = new Image(GDK_PIXBUF(g_object_ref(m_pixbuf)), m_scale, m_path);
    copy->m_caps = caps;
    copy->m_stretchable = true;
    return ImagePtr(copy);
}

int Image::pixelWidth() const
{
    return gdk_pixbuf_get_width(m_pixbuf);
}

int Image::pixelHeight() const
{
    return gdk_pixbuf_get_height(m_pixbuf);
}

Size Image::size() const
{
    return {static_cast<float>(pixelWidth()) / m_scale, static_cast<float>(pixelHeight()) / m_scale};
}

uint32_t Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight())
        return 0;
    const int channels = gdk_pixbuf_get_n_channels(m_pixbuf);
    const guchar* p = gdk_pixbuf_read_pixels(m_pixbuf) + y * gdk_pixbuf_get_rowstride(m_pixbuf) + x * channels;
    const uint32_t a = channels == 4 ? p[3] : 255;
    // Packed as 0xRRGGBBAA; pixbufs without alpha report 255.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | a;
}

size_t Image::byteCost() const
{
    // Counts row padding, so it can exceed width*height*channels.
    return static_cast<size_t>(gdk_pixbuf_get_rowstride(m_pixbuf)) * static_cast<size_t>(pixelHeight());
}

}  // namespace ovui
