// The Base64 decoder over arbitrary text; the result must fit what the input can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    unsigned char* out = nullptr;
    int n = core2d::base64Decode(data, static_cast<unsigned int>(size), &out);
    if (n < 0 || static_cast<size_t>(n) > size / 4 * 3 + 2 || (!out && n != 0))
        std::abort();
    delete[] out;
    return 0;
}
