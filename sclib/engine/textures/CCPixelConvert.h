// Conversion of 32-bit RGBA pixels into the 16-bit formats textures store.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core2d {

// Each reads count pixels of R, G, B, A bytes and writes count 16-bit values in host order,
// the layout GL expects for the matching packed type.
// RGB565: red's top 5 bits in 15..11, green's top 6 in 10..5, blue's top 5 in 4..0.
void ccConvertRGBA8888ToRGB565(const uint8_t* src, uint16_t* dst, size_t count);
// RGBA4444: the top nibbles of red, green, blue and alpha from the high nibble down.
void ccConvertRGBA8888ToRGBA4444(const uint8_t* src, uint16_t* dst, size_t count);
// RGB5A1: red, green, blue's top 5 bits in 15..11, 10..6, 5..1; alpha's top bit in bit 0.
void ccConvertRGBA8888ToRGB5A1(const uint8_t* src, uint16_t* dst, size_t count);

}  // namespace core2d
