/*
 * Stream construction that zeroes the effect and reads nothing, and a bounds-checked gem reader.
 */
#include "Item.h"

Item::Item(VIZeridu::SCDataTransStream&)
{
    info.exeffect = 0;
}

GemInfo Item::getVecGem(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= info.vecGem.size())
        return GemInfo();
    return info.vecGem[static_cast<size_t>(i)];
}
