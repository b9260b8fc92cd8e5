// Textures for the sprite, batch and animation tests, made from pixels in memory: vertical
// stripes of opaque colours from the left edge, transparent black after the last one. They are
// uploaded as RGBA8888 without premultiplied alpha, so drawn colours come out exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "CCTexture2D.h"
#include "GLFixture.h"

namespace vqtest {

inline core2d::CCTexture2D* stripeTexture(int width, int height, int stripeWidth, const std::vector<Rgba>& colours)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t stripe = static_cast<size_t>(x / stripeWidth);
            if (stripe >= colours.size())
                continue;
            const Rgba& c = colours[stripe];
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    auto* texture = new core2d::CCTexture2D();
    texture->initWithData(pixels.data(), core2d::kCCTexture2DPixelFormat_RGBA8888, width, height,
                          core2d::CCSize(float(width), float(height)));
    texture->autorelease();
    return texture;
}

inline core2d::CCTexture2D* plainTexture(int width, int height)
{
    return stripeTexture(width, height, width, {Rgba{255, 255, 255, 255}});
}

}  // namespace vqtest
