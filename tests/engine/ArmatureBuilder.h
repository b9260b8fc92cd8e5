// Armature descriptions made in code and registered with the data manager, for tests that need
// exact control over bones, tracks and key frames without going through a file.
#pragma once

#include <initializer_list>
#include <string>

#include "CCArmatureDataManager.h"
#include "CCDatas.h"

namespace vqtest {

using core2d::CCAnimationData;
using core2d::CCArmatureData;
using core2d::CCBoneData;
using core2d::CCFrameData;
using core2d::CCMovementBoneData;
using core2d::CCMovementData;

// Owns one CCArmatureData and one CCAnimationData, both named after the builder. bone() and
// movement() add to them, and registerData() gives both to the shared data manager under that
// name, which CCArmature::create looks up. Copying is deleted because the destructor releases both
// objects.
class ArmatureBuilder {
public:
    // The version is stored as the armature's dataVersion; tests pass 0.2 or 0.3 to choose how
    // bones are posed.
    explicit ArmatureBuilder(const std::string& name, float version = 1.6f) : m_name(name)
    {
        m_armature = new CCArmatureData();
        m_armature->name = name;
        m_armature->dataVersion = version;
        m_animation = new CCAnimationData();
        m_animation->name = name;
    }
    // Drops the references taken by new in the constructor.
    ~ArmatureBuilder()
    {
        m_armature->release();
        m_animation->release();
    }
    ArmatureBuilder(const ArmatureBuilder&) = delete;
    ArmatureBuilder& operator=(const ArmatureBuilder&) = delete;

    // A bone with `displays` sprite displays named display0 ... (or the names given).
    CCBoneData* bone(const std::string& name, const std::string& parent = "", int displays = 0)
    {
        // init() runs before the fields are set, so it cannot overwrite the name or parent.
        CCBoneData* data = new CCBoneData();
        data->init();
        data->name = name;
        data->parentName = parent;
        // Each sprite display is added with an empty name.
        for (int i = 0; i < displays; ++i)
            addSprite(data, "");
        // The returned pointer is the object just added, which lets callers set fields afterwards,
        // as chain() does with the root's x.
        m_armature->addBoneData(data);
        data->release();
        return data;
    }

    static void addSprite(CCBoneData* bone, const std::string& displayName)
    {
        core2d::CCSpriteDisplayData* display = new core2d::CCSpriteDisplayData();
        display->displayName = displayName;
        bone->addDisplayData(display);
        display->release();
    }

    // Adds a base display data of any type number, for displays that are not sprites.
    static void addDisplay(CCBoneData* bone, int type, const std::string& displayName)
    {
        core2d::CCDisplayData* display = new core2d::CCDisplayData();
        display->displayType = type;
        display->displayName = displayName;
        bone->addDisplayData(display);
        display->release();
    }

    // Stores duration, durationTo, loop and scale as given and adds the movement to this builder's
    // animation.
    CCMovementData* movement(const std::string& name, int duration, int durationTo, bool loop, float scale = 1)
    {
        CCMovementData* data = new CCMovementData();
        data->name = name;
        data->duration = duration;
        data->durationTo = durationTo;
        data->loop = loop;
        data->scale = scale;
        m_animation->addMovement(data);
        data->release();
        return data;
    }

    // A track of key frames at the given frame indexes, each with x equal to its index.
    static CCMovementBoneData* track(CCMovementData* movement, const std::string& bone,
                                     std::initializer_list<int> frameIndexes)
    {
        // Frames are added in the order listed. A bone's tweened x then names the key frame it
        // sits on; for example {0, 10} gives x 0 and x 10.
        CCMovementBoneData* data = new CCMovementBoneData();
        data->init();
        data->name = bone;
        for (int index : frameIndexes) {
            CCFrameData* frame = new CCFrameData();
            frame->frameIndex = index;
            frame->x = float(index);
            data->addFrameData(frame);
            frame->release();
        }
        movement->addMovementBoneData(data);
        data->release();
        return data;
    }

    // The cast is unchecked; tracks made by track() hold only CCFrameData.
    static CCFrameData* frame(CCMovementBoneData* track, int i)
    {
        return static_cast<CCFrameData*>(track->frames.objectAtIndex(unsigned(i)));
    }

    void registerData()
    {
        // Both the armature and the animation are registered under m_name with an empty config
        // path.
        auto* manager = core2d::CCArmatureDataManager::sharedArmatureDataManager();
        manager->addArmatureData(m_name.c_str(), m_armature, "");
        manager->addAnimationData(m_name.c_str(), m_animation, "");
    }

    // Return the builder's own objects, so a test can adjust data before or after registering it.
    CCArmatureData* armature() { return m_armature; }
    CCAnimationData* animation() { return m_animation; }

private:
    std::string m_name;
    CCArmatureData* m_armature;
    CCAnimationData* m_animation;
};

}  // namespace vqtest
