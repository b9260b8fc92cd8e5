#include "RealidSet.h"

void RealidSet::reset(size_t expected)
{
    size_t size = 16;
    while (size < expected * 2)
        size *= 2;
    // The memory is kept between lists; only a larger list asks for more.
    slots.assign(size, kEmpty);
    count = 0;
}

void RealidSet::grow()
{
    std::vector<int64_t> old(slots.size() * 2, kEmpty);
    old.swap(slots);
    count = 0;
    for (int64_t id : old)
        if (id != kEmpty)
            insert(static_cast<int32_t>(id));
}
