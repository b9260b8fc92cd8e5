// What the armature fuzz targets share: reading one file into a fresh data manager, then
// walking what it registered the way armatures and tweens read the data, then forgetting it.
#pragma once

#include <string>

#include "CCArmatureDataManager.h"
#include "CCCommon.h"
#include "CCDataReaderHelper.h"
#include "CCTweenFunction.h"

namespace vqfuzz {

using namespace core2d;

// Touches each frame's easing data: the tween value at 0.5 plus every easing parameter, up to
// easingParamCount.
inline float walkFrames(CCMovementBoneData* track)
{
    float sum = 0;
    for (unsigned int i = 0; i < track->frames.count(); ++i) {
        CCFrameData* frame = track->getFrameData(static_cast<int>(i));
        sum += CCTweenFunction::tweenTo(0.5f, frame->tweenEasing, frame->easingParams, frame->easingParamCount);
        for (int32_t p = 0; p < frame->easingParamCount; ++p)
            sum += frame->easingParams[p];
    }
    return sum;
}

// Looks up each armature, animation and texture name the relative data lists. It reads bone
// display types, movement frames through walkFrames, and contour vertex counts.
inline void walk(CCArmatureDataManager* manager, CCRelativeData* relative)
{
    float sum = 0;
    for (const std::string& name : relative->armatures) {
        CCArmatureData* armature = manager->getArmatureData(name.c_str());
        for (const std::string& boneName : armature->bones.allKeys()) {
            CCBoneData* bone = armature->getBoneData(boneName.c_str());
            for (unsigned int i = 0; i < bone->displays.count(); ++i)
                sum += static_cast<CCDisplayData*>(bone->displays.objectAtIndex(i))->displayType;
        }
    }
    for (const std::string& name : relative->animations) {
        CCAnimationData* animation = manager->getAnimationData(name.c_str());
        for (const std::string& movementName : animation->movementNames) {
            CCMovementData* movement = animation->getMovement(movementName.c_str());
            for (const std::string& boneName : movement->movementBones.allKeys())
                sum += walkFrames(movement->getMovementBoneData(boneName.c_str()));
        }
    }
    for (const std::string& name : relative->textures) {
        CCTextureData* texture = manager->getTextureData(name.c_str());
        for (unsigned int i = 0; i < texture->contours.count(); ++i)
            sum += static_cast<CCContourData*>(texture->contours.objectAtIndex(i))->vertices.count();
    }
    (void)sum;
}

inline void quiet(const char*) {}


// Calls read(dataInfo) for the configuration file path given, walks what it registered and
// purges the manager.
template <class Read>
void readArmatureFile(const char* configFile, Read read)
{
    // Silences logging while the input is read and walked; null at the end restores it.
    CCSetLogSink(quiet);
    _DataInfo dataInfo;
    dataInfo.configFile = configFile;
    // Passed to the reader together with the file path.
    dataInfo.baseDir = "fuzz/";
    read(&dataInfo);
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    // The relative data is looked up under the same configFile string the reader was given.
    walk(manager, manager->getRelativeData(dataInfo.configFile.c_str()));
    // Drops the shared manager so the next input starts with a fresh one.
    CCArmatureDataManager::purge();
    CCSetLogSink(nullptr);
}

}  // namespace vqfuzz
