/*
 * Copies display descriptions. The sprite version also takes the skin transform, but only when the
 * source is itself a sprite display.
 */
#include "CCDisplayData.h"

namespace core2d {

void CCDisplayData::copy(CCDisplayData* other)
{
    if (!other)
        return;
    displayName = other->displayName;
    displayType = other->displayType;
}

void CCSpriteDisplayData::copy(CCDisplayData* other)
{
    CCDisplayData::copy(other);
    if (CCSpriteDisplayData* sprite = dynamic_cast<CCSpriteDisplayData*>(other))
        skinTransform.copy(&sprite->skinTransform);
}

}  // namespace core2d
