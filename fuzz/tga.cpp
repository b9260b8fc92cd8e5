// TGA reader on arbitrary bytes: every record must be freeable and its pixels fully readable.
#include <cstddef>
#include <cstdint>

#include "TGAlib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    core2d::sImageTGA* info = core2d::tgaLoadBuffer(data, static_cast<uint32_t>(size));
    if (info->status == core2d::TGA_OK) {
        // Touch every byte the record claims, so that a short buffer shows up under ASan.
        const size_t n = size_t(info->width) * info->height * (info->pixelDepth / 8);
        volatile unsigned sum = 0;
        for (size_t i = 0; i < n; ++i)
            sum = sum + info->imageData[i];
    }
    core2d::tgaDestroy(info);
    return 0;
}
