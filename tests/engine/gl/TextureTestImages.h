// Images for the texture tests: raw RGBA images in memory and small PNG files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CCImage.h"
#include "../ImageTestFixtures.h"

namespace vqtest {

// width x height pixels of one RGBA colour (an image with alpha, not premultiplied).
inline std::unique_ptr<core2d::CCImage> solidImage(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {r, g, b, a});
    auto image = std::make_unique<core2d::CCImage>();
    image->initWithImageData(pixels.data(), int(pixels.size()), core2d::kCCImageFormatRawData, 1, 1, width, height);
    return image;
}

// The bytes of a PNG of one colour, with an alpha channel or without one.
inline std::string solidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool alpha = true)
{
    std::vector<unsigned char> data;
    for (int i = 0; i < width * height; ++i) {
        data.insert(data.end(), {r, g, b});
        if (alpha)
            data.push_back(a);
    }
    return makePng(width, height, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, 8, data);
}

}  // namespace vqtest
