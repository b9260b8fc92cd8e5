// Armature JSON files (".ExportJson") of arbitrary contents read into a fresh data manager, then
// walked the way armatures and tweens read the data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CCArmatureDataManager.h"
#include "CCCommon.h"
#include "CCDataReaderHelper.h"
#include "CCTweenFunction.h"

namespace {

using namespace core2d;

float walkFrames(CCMovementBoneData* track)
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

void walk(CCArmatureDataManager* manager, CCRelativeData* relative)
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

void quiet(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCSetLogSink(quiet);
    const std::string text(reinterpret_cast<const char*>(data), size);
    _DataInfo dataInfo;
    dataInfo.configFile = "fuzz/unit.ExportJson";
    dataInfo.baseDir = "fuzz/";
    CCDataReaderHelper::addDataFromJsonCache(text.c_str(), &dataInfo);
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    walk(manager, manager->getRelativeData(dataInfo.configFile.c_str()));
    CCArmatureDataManager::purge();
    CCSetLogSink(nullptr);
    return 0;
}
