// zlib/gzip inflating and the ".ccz" reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ZipUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    std::vector<unsigned char> bytes(data, data + size);
    unsigned char* out = nullptr;
    // A small hint makes the buffer grow on most inputs.
    int n = core2d::ZipUtils::ccInflateMemoryWithHint(bytes.data(), static_cast<unsigned int>(bytes.size()), &out, 64);
    if (n > 0)
        out[n - 1] ^= 1;
    delete[] out;

    out = nullptr;
    n = core2d::ZipUtils::ccInflateCCZData(bytes.data(), static_cast<uint32_t>(bytes.size()), &out);
    if (n > 0)
        out[n - 1] ^= 1;
    std::free(out);
    return 0;
}
