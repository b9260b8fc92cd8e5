// Telling the bundle's pictures apart by what they show: a picture the package loaded, or the
// drawing of a view or a screen, compared with the bundle writer's own drawing of that picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OVUIGeometry.h"
#include "OVUIHost.h"
#include "OVUIImage.h"
#include "OVUIProbe.h"
#include "OrvantaBundleWriter.h"

namespace vqtest {

namespace bundlepicture {

// Red, green, blue and alpha of two 0xRRGGBBAA pixels within `tolerance` each.
inline bool near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

// The colour channels times alpha: what a drawing on a clear ground keeps of a pixel.
inline uint32_t premultiplied(uint32_t p)
{
    const uint32_t a = p & 0xff;
    uint32_t out = a;
    for (int shift = 8; shift < 32; shift += 8)
        out |= ((((p >> shift) & 0xff) * a + 127) / 255) << shift;
    return out;
}

struct Sample {
    int x, y;
    uint32_t rgba;
};

}  // namespace bundlepicture

// The image is that bundle picture at the image's own scale, pixel for pixel (clear pixels are
// compared on their alpha only).
inline testing::AssertionResult isBundlePicture(const ovui::ImagePtr& image, const std::string& name)
{
    if (!image)
        return testing::AssertionFailure() << "no image where " << name << " belongs";
    const vqfixture::OrvantaPixels& want = vqfixture::orvantaPicturePixels(name, image->scale());
    if (want.width != image->pixelWidth() || want.height != image->pixelHeight())
        return testing::AssertionFailure()
            << "a " << image->pixelWidth() << " x " << image->pixelHeight() << " image, not " << name << " ("
            << want.width << " x " << want.height << ")";
    int differ = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const uint32_t a = image->pixel(x, y), b = want.at(x, y);
            differ += (b & 0xff) == 0 ? (a & 0xff) != 0 : a != b;
        }
    if (differ > 0)
        return testing::AssertionFailure()
            << differ << " of " << want.width * want.height << " pixels differ from " << name;
    return testing::AssertionSuccess();
}

// The drawing (at the host's scale) shows that picture, or the part of it given in the picture's
// points, unscaled with its corner somewhere in `area` (points of the drawing), on a whole pixel
// or half-way between two (views centre pictures on half pixels, which the drawing then blends),
// over a ground even along each row: every pixel the picture covers, edges too, is the picture
// laid over the colour that shows in that row where it covers nothing.
inline testing::AssertionResult showsBundlePicture(const ovui::probe::Pixels& drawn, const ovui::Rect& area,
                                                   const std::string& name, ovui::Rect part = {})
{
    using bundlepicture::premultiplied;
    using bundlepicture::Sample;
    const int s = ovui::Host::scale();
    const vqfixture::OrvantaPixels& want = vqfixture::orvantaPicturePixels(name, s);
    if (want.width == 0)
        return testing::AssertionFailure() << "no bundle picture " << name;
    if (part.width() <= 0)
        part = ovui::Rect(0, 0, static_cast<float>(want.width) / s, static_cast<float>(want.height) / s);
    const int px = static_cast<int>(part.x() * s), py = static_cast<int>(part.y() * s);
    const int pw = static_cast<int>(part.width() * s), ph = static_cast<int>(part.height() * s);
    // At each of the four placements (whole or half pixel across and down) a drawn pixel takes
    // the mean of the picture pixels it lies over, premultiplied: those covered in some measure
    // are compared, the clear ones tell the ground.
    struct Placement {
        std::vector<Sample> covered, clear;
    } phases[4];
    for (int phase = 0; phase < 4; ++phase) {
        const int hx = phase & 1, hy = phase >> 1;
        for (int y = 0; y < ph + hy; ++y)
            for (int x = 0; x < pw + hx; ++x) {
                uint32_t sum[4] = {0, 0, 0, 0};
                bool inside = true;
                for (int b = 0; b <= hy; ++b)
                    for (int a = 0; a <= hx; ++a) {
                        const int u = x - a, v = y - b;
                        inside = inside && u >= 0 && v >= 0 && u < pw && v < ph;
                        const uint32_t p = premultiplied(want.at(px + u, py + v));
                        for (int c = 0; c < 4; ++c)
                            sum[c] += (p >> (8 * c)) & 0xff;
                    }
                if (!inside)
                    continue;
                const uint32_t n = static_cast<uint32_t>((1 + hx) * (1 + hy));
                uint32_t mean = 0;
                for (int c = 0; c < 4; ++c)
                    mean |= ((sum[c] + n / 2) / n) << (8 * c);
                ((mean & 0xff) ? phases[phase].covered : phases[phase].clear).push_back({x, y, mean});
            }
    }
    // The picture's pixel laid over the ground, both premultiplied.
    const auto over = [](uint32_t picture, uint32_t ground) {
        const uint32_t a = picture & 0xff;
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const uint32_t p = (picture >> (8 * c)) & 0xff, g = (ground >> (8 * c)) & 0xff;
            out |= std::min<uint32_t>(255, p + (g * (255 - a) + 127) / 255) << (8 * c);
        }
        return out;
    };
    const int x0 = static_cast<int>(area.x() * s), y0 = static_cast<int>(area.y() * s);
    const int x1 = static_cast<int>(area.maxX() * s) - pw, y1 = static_cast<int>(area.maxY() * s) - ph;
    size_t best = 0;
    for (const Placement& placement : phases) {
        // Each row's ground: what shows at the row's first clear pixel, or just left of the
        // picture (grounds may shade from top to bottom, as bars and headers do).
        std::vector<int> firstClear(static_cast<size_t>(ph) + 1, -1);
        for (const Sample& sample : placement.clear)
            if (firstClear[static_cast<size_t>(sample.y)] < 0)
                firstClear[static_cast<size_t>(sample.y)] = sample.x;
        for (int oy = y0; oy <= y1; ++oy)
            for (int ox = x0; ox <= x1; ++ox) {
                size_t matched = 0;
                for (const Sample& sample : placement.covered) {
                    const int clearX = firstClear[static_cast<size_t>(sample.y)];
                    const uint32_t ground = premultiplied(drawn.at(clearX < 0 ? ox - 1 : ox + clearX, oy + sample.y));
                    const uint32_t seen = premultiplied(drawn.at(ox + sample.x, oy + sample.y));
                    if (!bundlepicture::near(seen, over(sample.rgba, ground), 4))
                        break;
                    ++matched;
                }
                if (!placement.covered.empty() && matched == placement.covered.size())
                    return testing::AssertionSuccess();
                best = std::max(best, matched);
            }
    }
    return testing::AssertionFailure() << name << " is not shown in (" << area.x() << ", " << area.y() << ", "
                                       << area.width() << ", " << area.height() << "): at best " << best << " of "
                                       << phases[0].covered.size() << " pixels in order match";
}

}  // namespace vqtest
