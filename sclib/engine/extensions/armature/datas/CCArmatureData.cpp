/*
 * Fills and queries skeleton data. Displays are kept in order in an array and bones in a
 * dictionary keyed by name. Null input is ignored.
 */
#include "CCArmatureData.h"

namespace core2d {

bool CCBoneData::init()
{
    displays.removeAllObjects();
    return true;
}

void CCBoneData::addDisplayData(CCDisplayData* displayData)
{
    if (displayData)
        displays.addObject(displayData);
}

void CCArmatureData::addBoneData(CCBoneData* boneData)
{
    if (boneData)
        bones.setObject(boneData, boneData->name);
}

CCBoneData* CCArmatureData::getBoneData(const char* boneName)
{
    return boneName ? bones.objectForKey(boneName) : nullptr;
}

}  // namespace core2d
