// A decoded picture with its scale (pixels per point) and, for stretchable pictures, the caps
// that keep their size. Images are shared and never change once made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OVUIGeometry.h"

struct _GdkPixbuf;

namespace ovui {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

class Image {
public:
    // Limits on untrusted pictures (server replies): bytes and pixels on either side.
    static constexpr size_t kMaxBytes = 8u << 20;
    static constexpr int kMaxSide = 4096;

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // A file: with a name without ".png" the ".png" file is meant; on a screen of scale 2 the
    // "@2x" variant is taken when it exists. Null when no such file decodes.
    static ImagePtr named(const std::string& path);
    // Encoded bytes (PNG, JPEG, GIF). Null, with the reason in `error` when given, for empty,
    // oversized or damaged data and for pictures beyond kMaxSide.
    static ImagePtr fromData(const uint8_t* data, size_t size, std::string* error = nullptr);
    static ImagePtr fromData(const std::string& bytes, std::string* error = nullptr)
    {
        return fromData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
    }
    // Straight RGBA rows (tests and generated pictures).
    static ImagePtr fromRGBA(int width, int height, const std::vector<uint8_t>& rgba, int scale = 1);

    // The picture redrawn at that size in points, at the screen's scale; a null picture gives a
    // clear one of that size. Null for an empty size or one beyond kMaxSide pixels.
    static ImagePtr redrawn(const ImagePtr& image, Size points);

    // A copy that stretches between the caps; the caps keep their size.
    ImagePtr stretchable(const EdgeInsets& caps) const;

    int pixelWidth() const;
    int pixelHeight() const;
    int scale() const { return m_scale; }
    // In points.
    Size size() const;
    const EdgeInsets& capInsets() const { return m_caps; }
    bool isStretchable() const { return m_stretchable; }
    // The file it came from ("" when it came from memory).
    const std::string& path() const { return m_path; }
    // RGBA of one pixel (0 outside).
    uint32_t pixel(int x, int y) const;
    size_t byteCost() const;

    _GdkPixbuf* pixbuf() const { return m_pixbuf; }

private:
    Image(_GdkPixbuf* pixbuf, int scale, std::string path);

    _GdkPixbuf* m_pixbuf;  // owned reference
    int m_scale;
    std::string m_path;
    EdgeInsets m_caps;
    bool m_stretchable = false;
};

}  // namespace ovui
