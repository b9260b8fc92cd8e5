// What a bone can show: a sprite frame placed by its own skin transform, a nested armature or a
// particle system. A key frame picks one of a bone's displays by its index.
#pragma once

#include <cstdint>
#include <string>

#include "CCBaseData.h"
#include "CCObject.h"

namespace core2d {

enum BoneDisplayType {
    kCCDisplaySprite = 0,
    kCCDisplayArmature = 1,
    kCCDisplayParticle = 2,
    // No reader has typed the display.
    kCCDisplayNone = 3,
};

class CCDisplayData : public CCObject {
public:
    CCDisplayData() = default;
    ~CCDisplayData() override = default;

    using CCObject::copy;
    // Takes the name and the type.
    virtual void copy(CCDisplayData* other);

    int32_t displayType = kCCDisplayNone;
    // A sprite-frame name, an armature name or the path of a particle property list.
    std::string displayName;
};

class CCSpriteDisplayData : public CCDisplayData {
public:
    CCSpriteDisplayData() { displayType = kCCDisplaySprite; }

    // Also takes the skin transform when other is a sprite display.
    void copy(CCDisplayData* other) override;

    // Where the sprite sits on its bone.
    CCBaseData skinTransform;
};

class CCArmatureDisplayData : public CCDisplayData {
public:
    CCArmatureDisplayData() { displayType = kCCDisplayArmature; }
};

class CCParticleDisplayData : public CCDisplayData {
public:
    CCParticleDisplayData() { displayType = kCCDisplayParticle; }
};

}  // namespace core2d
