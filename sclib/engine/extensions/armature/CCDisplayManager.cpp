/*
 * Holds the bone's displays, each built once with its node through the factory, and switches which
 * one is shown. changeDisplayWithIndex maps an index past the list to none and does nothing when
 * the index is unchanged. Otherwise setCurrentDecorativeDisplay moves the active collider detector
 * to the new display and detaches the old node. It links a nested armature to the bone, restarts a
 * particle system and copies the bone's color, opacity and the stored visibility onto the new
 * node. Key frames change the display through this class unless the forced flag is set.
 */
#include "CCDisplayManager.h"

#include "CCArmature.h"
#include "CCBone.h"
#include "CCColliderDetector.h"
#include "CCDisplayFactory.h"
#include "CCParticleSystemQuad.h"
#include "CCSkin.h"

namespace core2d {

CCDisplayManager::~CCDisplayManager()
{
    // The displays go first; each one still holds its own node.
    m_pDecoDisplayList = nullptr;
    if (m_pDisplayRenderNode) {
        // The shown node leaves the scene with the manager.
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        m_pDisplayRenderNode = nullptr;
    }
}

bool CCDisplayManager::init(CCBone* bone)
{
    m_pBone = bone;
    initDisplayList(bone->getBoneData());
    return true;
}

void CCDisplayManager::initDisplayList(CCBoneData* boneData)
{
    m_pDecoDisplayList = decltype(m_pDecoDisplayList)::adopt(new CCArray());
    m_pDecoDisplayList->init();
    // A null bone data leaves the list empty, so every index then shows nothing.
    if (!boneData)
        return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(&boneData->displays, object)
    {
        CCDisplayData* displayData = static_cast<CCDisplayData*>(object);
        CCDecorativeDisplay* display = CCDecorativeDisplay::create();
        display->setDisplayData(displayData);
        // Every display's node is made up front, so a later change only swaps nodes.
        CCDisplayFactory::createDisplay(m_pBone, display);
        m_pDecoDisplayList->addObject(display);
    }
}

CCDecorativeDisplay* CCDisplayManager::getDecorativeDisplayByIndex(int index)
{
    if (!m_pDecoDisplayList || index < 0 || unsigned(index) >= m_pDecoDisplayList->count())
        return nullptr;
    return static_cast<CCDecorativeDisplay*>(m_pDecoDisplayList->objectAtIndex(unsigned(index)));
}

void CCDisplayManager::changeDisplayWithIndex(int index, bool force)
{
    // Key frames of damaged data may name a display the bone does not have: show nothing.
    const int count = m_pDecoDisplayList ? int(m_pDecoDisplayList->count()) : 0;
    // With three displays, index 5 becomes -1. A negative index is kept and also shows nothing.
    if (index >= count)
        index = -1;

    // Stored even when the index is unchanged; while it is set, key frames leave the display
    // alone.
    m_bForceChangeDisplay = force;
    // The same index leaves the node, color and collider state untouched.
    if (index == m_iDisplayIndex)
        return;
    m_iDisplayIndex = index;

    if (index < 0) {
        // setCurrentDecorativeDisplay removes the node again and clears it and the type.
        if (m_pDisplayRenderNode) {
            m_pDisplayRenderNode->removeFromParentAndCleanup(true);
            setCurrentDecorativeDisplay(nullptr);
        }
        return;
    }
    setCurrentDecorativeDisplay(getDecorativeDisplayByIndex(index));
}

void CCDisplayManager::setCurrentDecorativeDisplay(CCDecorativeDisplay* display)
{
    // The bone's collider bodies are now those of the new display.
    if (CCArmature* armature = m_pBone ? m_pBone->getArmature() : nullptr)
        armature->colliderBoxesChanged();
    // Only the shown display's detector is active, so hidden outlines stop following the bone.
    if (m_pCurrentDecoDisplay && m_pCurrentDecoDisplay->getColliderDetector())
        m_pCurrentDecoDisplay->getColliderDetector()->setActive(false);

    m_pCurrentDecoDisplay = display;
    if (m_pCurrentDecoDisplay && m_pCurrentDecoDisplay->getColliderDetector())
        m_pCurrentDecoDisplay->getColliderDetector()->setActive(true);

    // Read before the old node is detached, because the new node may be the same one.
    CCNode* displayRenderNode = m_pCurrentDecoDisplay ? m_pCurrentDecoDisplay->getDisplay() : nullptr;
    if (m_pDisplayRenderNode) {
        // A nested armature that is no longer shown is unlinked from the bone.
        if (dynamic_cast<CCArmature*>(m_pDisplayRenderNode.get()))
            m_pBone->setChildArmature(nullptr);
        // The decorative display keeps the node for when it is shown again.
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
    }

    // Held by the manager while it is shown.
    m_pDisplayRenderNode = displayRenderNode;
    if (!m_pDisplayRenderNode) {
        m_eDisplayType = kCCDisplayNone;
        return;
    }

    if (CCArmature* armature = dynamic_cast<CCArmature*>(m_pDisplayRenderNode.get())) {
        // Linked both ways, so the armature updates through its parent bone.
        m_pBone->setChildArmature(armature);
        armature->setParentBone(m_pBone);
    } else if (CCParticleSystemQuad* particles = dynamic_cast<CCParticleSystemQuad*>(m_pDisplayRenderNode.get())) {
        // A particle display starts over each time it is shown.
        particles->resetSystem();
    }
    // The new node takes the bone's current color and opacity instead of keeping those it had when
    // last shown.
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pDisplayRenderNode.get())) {
        rgba->setColor(m_pBone->getDisplayedColor());
        rgba->setOpacity(m_pBone->getDisplayedOpacity());
    }
    // Visibility carries over from the last setVisible that had a node.
    m_pDisplayRenderNode->setIsVisible(m_bVisible);
    // This type decides how the factory updates the node each frame.
    m_eDisplayType = m_pCurrentDecoDisplay->getDisplayData()->displayType;
}

void CCDisplayManager::setVisible(bool visible)
{
    if (!m_pDisplayRenderNode)
        return;
    m_bVisible = visible;
    m_pDisplayRenderNode->setIsVisible(visible);
}

bool CCDisplayManager::containPoint(CCPoint& point)
{
    // A hidden or empty display is never hit.
    if (!m_bVisible || m_iDisplayIndex < 0 || !m_pCurrentDecoDisplay)
        return false;
    if (m_pCurrentDecoDisplay->getDisplayData()->displayType != kCCDisplaySprite)
        return false;
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pCurrentDecoDisplay->getDisplay());
    if (!sprite)
        return false;
    CCPoint outPoint;
    // The local point is computed but not used here.
    return isSpriteContainPoint(sprite, point, &outPoint);
}

bool CCDisplayManager::containPoint(float x, float y)
{
    CCPoint point(x, y);
    return containPoint(point);
}

CCRect CCDisplayManager::getBoundingBox()
{
    // With nothing shown, the box is a zero rectangle at the origin.
    return m_pDisplayRenderNode ? m_pDisplayRenderNode->boundingBox() : CCRect(0, 0, 0, 0);
}

}  // namespace core2d
