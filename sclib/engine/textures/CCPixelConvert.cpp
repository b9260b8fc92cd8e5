#include "CCPixelConvert.h"

namespace core2d {

void ccConvertRGBA8888ToRGB565(const uint8_t* src, uint16_t* dst, size_t count)
{
    for (size_t i = 0; i < count; ++i, src += 4)
        dst[i] = static_cast<uint16_t>(((src[0] >> 3) << 11) | ((src[1] >> 2) << 5) | (src[2] >> 3));
}

void ccConvertRGBA8888ToRGBA4444(const uint8_t* src, uint16_t* dst, size_t count)
{
    for (size_t i = 0; i < count; ++i, src += 4)
        dst[i] = static_cast<uint16_t>(((src[0] >> 4) << 12) | ((src[1] >> 4) << 8) | ((src[2] >> 4) << 4) |
                                       (src[3] >> 4));
}

void ccConvertRGBA8888ToRGB5A1(const uint8_t* src, uint16_t* dst, size_t count)
{
    for (size_t i = 0; i < count; ++i, src += 4)
        dst[i] = static_cast<uint16_t>(((src[0] >> 3) << 11) | ((src[1] >> 3) << 6) | ((src[2] >> 3) << 1) |
                                       (src[3] >> 7));
}

}  // namespace core2d
