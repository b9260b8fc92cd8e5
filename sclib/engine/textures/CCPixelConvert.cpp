#include "CCPixelConvert.h"

// Each conversion runs over blocks of 16 pixels, a loop shape the compiler vectorises at its
// default optimisation level once the parameters promise that source and destination do not
// overlap; the remaining pixels go one by one. PACK reads the pixel's bytes through p.
#define CC_CONVERT_PIXELS(PACK)                                  \
    size_t i = 0;                                                \
    for (; i + 16 <= count; i += 16)                             \
        for (size_t k = 0; k < 16; ++k) {                        \
            const uint8_t* p = src + (i + k) * 4;                \
            dst[i + k] = static_cast<uint16_t>(PACK);            \
        }                                                        \
    for (; i < count; ++i) {                                     \
        const uint8_t* p = src + i * 4;                          \
        dst[i] = static_cast<uint16_t>(PACK);                    \
    }

namespace core2d {

void ccConvertRGBA8888ToRGB565(const uint8_t* __restrict__ src, uint16_t* __restrict__ dst, size_t count)
{
    CC_CONVERT_PIXELS(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3))
}

void ccConvertRGBA8888ToRGBA4444(const uint8_t* __restrict__ src, uint16_t* __restrict__ dst, size_t count)
{
    CC_CONVERT_PIXELS(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) | (p[3] >> 4))
}

void ccConvertRGBA8888ToRGB5A1(const uint8_t* __restrict__ src, uint16_t* __restrict__ dst, size_t count)
{
    CC_CONVERT_PIXELS(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) | ((p[2] >> 3) << 1) | (p[3] >> 7))
}

}  // namespace core2d
