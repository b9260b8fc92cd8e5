// PVR header and level cutting on arbitrary bytes (no GL upload: levels are only located).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CCTexturePVR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    // A copy of exactly the input, so reading past it is caught.
    std::vector<unsigned char> bytes(data, data + size);
    auto* pvr = new core2d::CCTexturePVR();
    if (pvr->unpackPVRData(bytes.data(), static_cast<unsigned int>(bytes.size()))) {
        volatile unsigned sum = 0;
        for (unsigned level = 0; level < pvr->getNumberOfMipmaps(); ++level) {
            const core2d::CCPVRMipmap& mip = pvr->getMipmap(level);
            for (unsigned i = 0; i < mip.len; ++i)
                sum = sum + mip.address[i];
        }
    }
    pvr->release();
    return 0;
}
