#include "ccUtils.h"

namespace core2d {

uint32_t ccNextPOT(uint64_t x)
{
    if (x > (uint64_t{1} << 31))
        return 0;
    uint32_t v = static_cast<uint32_t>(x) - 1;  // 0 wraps to all ones and comes back as 0
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

}  // namespace core2d
