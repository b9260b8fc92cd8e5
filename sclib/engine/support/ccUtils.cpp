#include "ccUtils.h"

#include <climits>
#include <cstdlib>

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

int ccLeadingInt(const char* text)
{
    if (!text)
        return 0;
    // strtoll saturates at the long long range, which holds every int.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int ccTruncatedInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace core2d
