/*
 * Makes the node of a bone display according to its type and updates the shown node every frame. A
 * sprite display becomes a CCSkin made from the frame "<texture name>.png". Its anchor and
 * collider detector come from the texture data of the same name, and its placement comes from the
 * skin transform or the bone data, depending on the armature data's version. An armature display
 * nests a new armature whose parent is the bone, and a particle display loads a particle file.
 * updateDisplay steps particles and nested armatures on every frame, but it moves skins and
 * collider outlines only when the bone's transform is dirty.
 */
#include "CCDisplayFactory.h"

#include <string>

#include "CCArmature.h"
#include "CCArmatureDataManager.h"
#include "CCBone.h"
#include "CCParticleSystemQuad.h"
#include "CCSkin.h"
#include "CCTransformHelp.h"

namespace core2d {

namespace {

// From this data version on, a sprite is placed by its own skin transform.
constexpr float kVersionCombined = 0.3f;

// "arm.jpg" names the texture part "arm" (and the frame "arm.png").
std::string textureName(const std::string& displayName)
{
    // The last dot counts: "a.b.png" gives "a.b", a name without a dot stays whole, and an empty
    // name stays empty.
    const size_t dot = displayName.rfind('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

}  // namespace

void CCDisplayFactory::createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    switch (decoDisplay->getDisplayData()->displayType) {
    case kCCDisplaySprite:
        createSpriteDisplay(bone, decoDisplay);
        break;
    case kCCDisplayArmature:
        decoDisplay->setDisplay(CCArmature::create(decoDisplay->getDisplayData()->displayName.c_str(), bone));
        break;
    case kCCDisplayParticle:
        createParticleDisplay(bone, decoDisplay);
        break;
    default:
        break;
    }
}

void CCDisplayFactory::createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    CCSpriteDisplayData* displayData = dynamic_cast<CCSpriteDisplayData*>(decoDisplay->getDisplayData());
    const std::string& displayName = decoDisplay->getDisplayData()->displayName;
    const std::string name = textureName(displayName);

    // An empty texture name gives a skin without texture. A frame missing from the cache gives
    // null, which is still stored, so the display shows nothing.
    CCSkin* skin = name.empty() ? CCSkin::create() : CCSkin::createWithSpriteFrameName((name + ".png").c_str());
    decoDisplay->setDisplay(skin);
    if (!skin)
        return;

    skin->setBone(bone);
    // Sets the anchor before setSkinData captures the node-to-parent transform, so the skin
    // transform includes it.
    initSpriteDisplay(bone, decoDisplay, displayName.c_str(), skin);

    CCArmature* armature = bone->getArmature();
    if (armature) {
        CCArmatureData* armatureData = armature->getArmatureData();
        // Data of version 0.3 or later places the skin by the display's own skin transform, and
        // older data uses the bone's data. A display description that is not sprite data keeps the
        // skin's default placement.
        if (armatureData && armatureData->dataVersion >= kVersionCombined) {
            if (displayData)
                skin->setSkinData(displayData->skinTransform);
        } else {
            skin->setSkinData(*bone->getBoneData());
        }
    }
}

void CCDisplayFactory::initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, const char* displayName,
                                         CCSkin* skin)
{
    const std::string name = textureName(displayName ? displayName : "");
    // A texture without data leaves the anchor as it is and gives no detector.
    CCTextureData* textureData = CCArmatureDataManager::sharedArmatureDataManager()->getTextureData(name.c_str());
    if (!textureData)
        return;
    skin->setAnchorPoint(CCPoint(textureData->pivotX, textureData->pivotY));
    if (textureData->contours.count() > 0) {
        // The detector starts inactive; the display manager activates it only while this display
        // is shown.
        CCColliderDetector* detector = CCColliderDetector::create(bone);
        detector->addContourDataList(&textureData->contours);
        decoDisplay->setColliderDetector(detector);
        if (CCArmature* armature = bone->getArmature())
            armature->colliderBoxesChanged();
    }
}

void CCDisplayFactory::createParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    CCParticleSystemQuad* system =
        CCParticleSystemQuad::particleWithFile(decoDisplay->getDisplayData()->displayName.c_str());
    if (!system)
        return;
    // Detached without cleanup and then given the armature as parent without being added as a
    // child.
    system->removeFromParentAndCleanup(false);
    // Drawn by the armature and moved by its bone, never a child of either.
    if (CCArmature* armature = bone->getArmature())
        system->setParent(armature);
    decoDisplay->setDisplay(system);
}

void CCDisplayFactory::updateDisplay(CCBone* bone, float dt, bool dirty)
{
    // With nothing shown there is nothing to move or step.
    CCNode* display = bone->getDisplayRenderNode();
    if (!display)
        return;

    switch (bone->getDisplayRenderNodeType()) {
    case kCCDisplayParticle:
        updateParticleDisplay(bone, display, dt);
        break;
    case kCCDisplayArmature:
        if (CCArmature* armature = dynamic_cast<CCArmature*>(display)) {
            // A nested armature is sorted and stepped on every frame, dirty or not.
            armature->sortAllChildren();
            armature->update(dt);
        }
        break;
    case kCCDisplaySprite:
        // A clean skin also skips the collider update below.
        if (!dirty)
            return;
        if (CCSkin* skin = dynamic_cast<CCSkin*>(display))
            skin->updateArmatureTransform();
        break;
    default:
        // Any other node follows the bone through an additional transform.
        display->setAdditionalTransform(bone->nodeToArmatureTransform());
        break;
    }

    if (!dirty)
        return;
    CCDecorativeDisplay* decoDisplay = bone->getDisplayManager()->getCurrentDecorativeDisplay();
    CCColliderDetector* detector = decoDisplay ? decoDisplay->getColliderDetector() : nullptr;
    if (!detector)
        return;
    // Contours are relative to the anchor, so the translation is replaced by the anchor's place in
    // the parent. For example, with no rotation, position (100, 50) and an anchor at (16, 8)
    // pixels, tx is 84; the anchor maps to (100, 50), and contour (0, 0) lands there.
    CCAffineTransform t = display->nodeToParentTransform();
    const CCPoint anchor = CCPointApplyAffineTransform(display->getAnchorPointInPixels(), t);
    t.tx = anchor.x;
    t.ty = anchor.y;
    if (CCArmature* armature = bone->getArmature())
        t = CCAffineTransformConcat(t, armature->nodeToParentTransform());
    detector->updateTransform(t);
}

void CCDisplayFactory::updateParticleDisplay(CCBone* bone, CCNode* display, float dt)
{
    CCBaseData node;
    // The bone's armature-space matrix is split into parts; only position and scale reach the
    // system.
    CCTransformHelp::matrixToNode(bone->nodeToArmatureTransform(), node);
    display->setPositionInPixels(CCPoint(node.x, node.y));
    display->setScaleX(node.scaleX);
    display->setScaleY(node.scaleY);
    // The system is stepped here because it is not a child that the scene would step.
    display->update(dt);
}

}  // namespace core2d
