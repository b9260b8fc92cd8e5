#include "PictureMask.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "OVUIHost.h"
#include "StretchedPainting.h"

namespace ovui {

namespace {

// Enough for every picture of a few screens over the game at a few sizes each (a panel that
// grows in an animation passes through many).
constexpr size_t kMaxMasks = 64;

// Beside the content modes: the picture as a button shows it.
constexpr int kShown = -1;

struct MaskKey {
    const Image* image;
    int how;
    float width;
    float height;
    int scale;
    bool operator<(const MaskKey& o) const
    {
        return std::tie(image, how, width, height, scale) < std::tie(o.image, o.how, o.width, o.height, o.scale);
    }
};

struct MaskEntry {
    // A picture freed and another made at its address must not find the old mask.
    std::weak_ptr<const Image> image;
    PictureMaskPtr mask;
    uint64_t used;
};

std::map<MaskKey, MaskEntry>& masks()
{
    static std::map<MaskKey, MaskEntry> s_masks;
    return s_masks;
}

// Room for one more: the masks of freed pictures go first, then the one unused longest.
void makeRoomForMask()
{
    auto& all = masks();
    if (all.size() < kMaxMasks)
        return;
    for (auto it = all.begin(); it != all.end();)
        it = it->second.image.expired() ? all.erase(it) : std::next(it);
    if (all.size() < kMaxMasks)
        return;
    all.erase(std::min_element(all.begin(), all.end(),
                               [](const auto& a, const auto& b) { return a.second.used < b.second.used; }));
}

// The picture painted into the box as the image view (or, for kShown, the button) paints it,
// in alpha alone.
void paintAlpha(cairo_t* cr, const ImagePtr& image, int how, Size box)
{
    const Size size = image->size();
    if (how == kShown) {
        // The same redrawing as the button's, so the same pixels.
        const ImagePtr shown = box == size ? image : Image::redrawn(image, box);
        if (!shown)
            return;
        cairo_scale(cr, 1.0 / shown->scale(), 1.0 / shown->scale());
        gdk_cairo_set_source_pixbuf(cr, shown->pixbuf(), 0, 0);
        cairo_paint(cr);
        return;
    }
    // Filling the box, a stretchable picture keeps its caps; a plain one is one part, scaled whole.
    if (how == static_cast<int>(ContentMode::ScaleToFill)) {
        paintStretched(cr, *image, box.width, box.height);
        return;
    }
    const double fit = how == static_cast<int>(ContentMode::ScaleAspectFit)
                           ? std::min(box.width / size.width, box.height / size.height)
                           : 1;
    cairo_translate(cr, (box.width - size.width * fit) / 2, (box.height - size.height * fit) / 2);
    cairo_scale(cr, fit / image->scale(), fit / image->scale());
    gdk_cairo_set_source_pixbuf(cr, image->pixbuf(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
}

// The points in which any painted pixel is not fully clear, as runs along each row of points.
cairo_region_t* drawnPoints(cairo_surface_t* surface, int scale, int columns, int rows)
{
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    cairo_region_t* region = cairo_region_create();
    std::vector<bool> drawn(static_cast<size_t>(columns));
    for (int row = 0; row < rows; ++row) {
        std::fill(drawn.begin(), drawn.end(), false);
        for (int y = row * scale; y < std::min(height, (row + 1) * scale); ++y) {
            const uint8_t* line = data + static_cast<size_t>(y) * stride;
            for (int x = 0; x < width; ++x)
                if (line[x] != 0)
                    drawn[static_cast<size_t>(x / scale)] = true;
        }
        for (int column = 0; column < columns;) {
            if (!drawn[static_cast<size_t>(column)]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && drawn[static_cast<size_t>(column)])
                ++column;
            const cairo_rectangle_int_t run{start, row, column - start, 1};
            cairo_region_union_rectangle(region, &run);
        }
    }
    return region;
}

// A box too large to paint keeps all its points, as any other drawing's frame does.
cairo_region_t* buildMaskRegion(const ImagePtr& image, int how, Size box, int scale)
{
    // Sides as the toolkit's sizes hold them, far beyond any screen.
    const int columns = static_cast<int>(std::ceil(std::min(box.width, 32767.f)));
    const int rows = static_cast<int>(std::ceil(std::min(box.height, 32767.f)));
    const cairo_rectangle_int_t whole{0, 0, columns, rows};
    if (columns * scale > Image::kMaxSide || rows * scale > Image::kMaxSide)
        return cairo_region_create_rectangle(&whole);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, columns * scale, rows * scale);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return cairo_region_create_rectangle(&whole);
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    paintAlpha(cr, image, how, box);
    cairo_destroy(cr);
    cairo_region_t* region = drawnPoints(surface, scale, columns, rows);
    cairo_surface_destroy(surface);
    return region;
}

}  // namespace

PictureMask::~PictureMask()
{
    cairo_region_destroy(m_region);
}

PictureMaskPtr PictureMask::of(const ImagePtr& image, ContentMode mode, Size box)
{
    return find(image, static_cast<int>(mode), box);
}

PictureMaskPtr PictureMask::ofShown(const ImagePtr& image, Size box)
{
    return find(image, kShown, box);
}

PictureMaskPtr PictureMask::find(const ImagePtr& image, int how, Size box)
{
    // Nothing is painted of an empty picture or into an empty box.
    if (!image || !(box.width > 0 && box.height > 0) || image->pixelWidth() <= 0 || image->pixelHeight() <= 0)
        return nullptr;
    const int scale = std::max(1, Host::scale());
    static uint64_t s_uses = 0;
    const MaskKey key{image.get(), how, box.width, box.height, scale};
    auto& all = masks();
    auto it = all.find(key);
    if (it != all.end() && it->second.image.lock() == image) {
        it->second.used = ++s_uses;
        return it->second.mask;
    }
    if (it != all.end())
        all.erase(it);
    PictureMaskPtr mask(new PictureMask(buildMaskRegion(image, how, box, scale)));
    makeRoomForMask();
    all[key] = MaskEntry{image, mask, ++s_uses};
    return mask;
}

}  // namespace ovui
