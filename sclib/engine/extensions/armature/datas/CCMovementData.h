// Movements (animation clips such as "stand" or "attack") of one armature: per bone a track of
// key frames with timing, easing, blending and events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CCArray.h"
#include "CCBaseData.h"
#include "CCBlendProtocol.h"
#include "CCMutableDictionary.h"

namespace core2d {

// One key frame of one bone.
class CCFrameData : public CCBaseData {
public:
    CCFrameData() = default;
    ~CCFrameData() override;
    CCFrameData(const CCFrameData&) = delete;
    CCFrameData& operator=(const CCFrameData&) = delete;

    // Besides the pose, takes the timing, easing, blending and display of another key frame;
    // never its frame index nor its names.
    void copy(const CCBaseData* other) override;
    // Replaces the easing parameters with a copy of count values (none when count <= 0).
    void setEasingParams(const float* values, int32_t count);

    int32_t frameIndex = 0;
    int32_t duration = 1;
    // A CCTweenType; -1 is the custom curve of easingParams.
    int32_t tweenEasing = 0;
    int32_t easingParamCount = 0;
    // easingParamCount values owned by the frame, or null.
    float* easingParams = nullptr;
    bool isTweenFrame = true;
    // Index into the bone's displays; -1 shows none.
    int32_t displayIndex = 0;
    ccBlendFunc blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    std::string eventName;
    std::string movementName;
    std::string soundName;
    std::string soundEffectName;
};

// The key-frame track of one bone in one movement.
class CCMovementBoneData : public CCObject {
public:
    CCMovementBoneData() = default;
    ~CCMovementBoneData() override = default;

    virtual bool init();
    // Appends (retains).
    void addFrameData(CCFrameData* frameData);
    // Null outside the track.
    CCFrameData* getFrameData(int index);

    float delay = 0;
    float scale = 1;
    // Total frames of the track.
    float duration = 0;
    std::string name;
    // CCFrameData objects in time order.
    CCArray frames;
};

class CCMovementData : public CCObject {
public:
    CCMovementData() = default;
    ~CCMovementData() override = default;

    // Stores the track under its bone's name; a name already present keeps its first track.
    void addMovementBoneData(CCMovementBoneData* movBoneData);
    CCMovementBoneData* getMovementBoneData(const char* boneName);

    std::string name;
    int32_t duration = 0;
    // Multiplied into the animation's speed while the movement plays.
    float scale = 1;
    // Frames over which an armature blends into this movement.
    int32_t durationTo = 0;
    // Frames the movement is played over; 0 means duration.
    int32_t durationTween = 0;
    bool loop = true;
    int32_t tweenEasing = 0;
    CCMutableDictionary<std::string, CCMovementBoneData*> movementBones;
};

// Every movement of one armature.
class CCAnimationData : public CCObject {
public:
    CCAnimationData() = default;
    ~CCAnimationData() override = default;

    // The dictionary keeps the first movement of a name; the name list records every addition.
    void addMovement(CCMovementData* movData);
    CCMovementData* getMovement(const char* movementName);
    int getMovementCount();

    std::string name;
    CCMutableDictionary<std::string, CCMovementData*> movements;
    // In the order they were added, repeats included.
    std::vector<std::string> movementNames;
};

}  // namespace core2d
