// The sprite that shows one sprite display of a bone. It keeps the display's placement on the
// bone (the skin data), composes it with the bone's world transform, and appends its quad to
// the armature's atlas of its texture when the armature draws.
#pragma once

#include <string>

#include "CCBaseData.h"
#include "CCSprite.h"

namespace core2d {

class CCArmature;
class CCBone;

class CCSkin : public CCSprite {
public:
    // An empty skin (a sprite without texture).
    static CCSkin* create();
    // Null when the frame is not in the sprite-frame cache.
    static CCSkin* createWithSpriteFrameName(const char* spriteFrameName);

    CCSkin() = default;
    ~CCSkin() override = default;

    bool initWithSpriteFrameName(const char* spriteFrameName);

    virtual const CCBaseData& getSkinData() { return m_sSkinData; }
    virtual void setSkinData(const CCBaseData& skinData);
    virtual CCBone* getBone() { return m_pBone; }
    // Takes the bone's armature and that armature's atlas for the skin's texture.
    virtual void setBone(CCBone* bone);
    virtual std::string getDisplayName() { return m_strDisplayName; }

    // Skin transform, then the bone's world transform: what is drawn, kept as the node's
    // cached transform until the node is next changed.
    void updateArmatureTransform();
    // Appends the quad to the atlas (degenerate while invisible).
    void updateTransform();

    CCArmature* getArmature() { return m_pArmature; }
    const CCAffineTransform& getSkinTransform() { return m_tSkinTransform; }

private:
    CCBaseData m_sSkinData;
    CCBone* m_pBone = nullptr;
    CCArmature* m_pArmature = nullptr;
    std::string m_strDisplayName;
    CCAffineTransform m_tSkinTransform = CCAffineTransformIdentity;
};

}  // namespace core2d
