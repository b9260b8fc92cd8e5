/*
 * Builds and queries movement data. Key frames are appended to a bone's track, and tracks and
 * movements are stored in dictionaries by name. Lookups return null for a null name or for an
 * index outside the track.
 */
#include "CCMovementData.h"

#include <algorithm>

namespace core2d {

CCFrameData::~CCFrameData()
{
    // The frame owns this array, which setEasingParams allocates with new[].
    CC_SAFE_DELETE_ARRAY(easingParams);
}

void CCFrameData::copy(const CCBaseData* other)
{
    CCBaseData::copy(other);
    const CCFrameData* frame = dynamic_cast<const CCFrameData*>(other);
    // A source that is not a key frame gives only its pose. Copying from itself stops here because
    // setEasingParams would free its own array before reading from it.
    if (!frame || frame == this)
        return;
    duration = frame->duration;
    displayIndex = frame->displayIndex;
    tweenEasing = frame->tweenEasing;
    blendFunc = frame->blendFunc;
    isTweenFrame = frame->isTweenFrame;
    setEasingParams(frame->easingParams, frame->easingParamCount);
}

void CCFrameData::setEasingParams(const float* values, int32_t count)
{
    // The old array is freed first, so the frame is left with no parameters when values is null or
    // count is not positive.
    CC_SAFE_DELETE_ARRAY(easingParams);
    easingParamCount = values && count > 0 ? count : 0;
    if (easingParamCount) {
        easingParams = new float[static_cast<size_t>(easingParamCount)];
        std::copy(values, values + easingParamCount, easingParams);
    }
}

bool CCMovementBoneData::init()
{
    frames.removeAllObjects();
    return true;
}

void CCMovementBoneData::addFrameData(CCFrameData* frameData)
{
    if (frameData)
        frames.addObject(frameData);
}

CCFrameData* CCMovementBoneData::getFrameData(int index)
{
    // Rejecting negatives before the unsigned cast keeps -1 from becoming a huge index.
    if (index < 0 || static_cast<unsigned int>(index) >= frames.count())
        return nullptr;
    return static_cast<CCFrameData*>(frames.objectAtIndex(static_cast<unsigned int>(index)));
}

void CCMovementData::addMovementBoneData(CCMovementBoneData* movBoneData)
{
    if (movBoneData)
        movementBones.setObject(movBoneData, movBoneData->name);
}

CCMovementBoneData* CCMovementData::getMovementBoneData(const char* boneName)
{
    return boneName ? movementBones.objectForKey(boneName) : nullptr;
}

void CCAnimationData::addMovement(CCMovementData* movData)
{
    if (!movData)
        return;
    movements.setObject(movData, movData->name);
    movementNames.push_back(movData->name);
}

CCMovementData* CCAnimationData::getMovement(const char* movementName)
{
    return movementName ? movements.objectForKey(movementName) : nullptr;
}

int CCAnimationData::getMovementCount()
{
    // This counts the dictionary, so when names repeat it is smaller than the size of
    // movementNames.
    return static_cast<int>(movements.count());
}

}  // namespace core2d
