/*
 * Builds and updates one bone of an armature. init gives each bone its own tween data, tween,
 * display manager, world info and a default bone data. update turns the tween's frame values and
 * the node's position, scale, skew and rotation into world values, combines them with the parent
 * bone's or the enclosing armature's bone, and builds the world transform. It then refreshes the
 * display and recurses into the child bones. Colour and z order come from the node's values
 * combined with the tween data's. Child bones are added to and removed from the node's children
 * array by hand.
 */
#include "CCBone.h"

#include <algorithm>

#include "CCArmature.h"
#include "CCDisplayFactory.h"
#include "CCTransformHelp.h"
#include "CCTween.h"

namespace core2d {

namespace {

// From this data version on, key frames are stored relative to the bone's bind pose.
constexpr float kVersionCombined = 0.3f;
// Converts the node's skew and rotation, kept in degrees, into the radians of the world values.
constexpr float kDegreesToRadians = 0.017453292f;

// With displayed 200 and tween 128, the result is 200 * 128 / 255 = 100 after integer division.
// With displayed 255 and an overshooting tween of 300, the clamp gives 255.
GLubyte scaleChannel(GLubyte displayed, int32_t tween)
{
    // Eased colours may overshoot; a channel stays within its byte.
    const int value = int(displayed) * tween / 255;
    return GLubyte(std::min(255, std::max(0, value)));
}

}  // namespace

CCBone* CCBone::create(const char* name)
{
    CCBone* bone = new CCBone();
    // The bone was never autoreleased, so a failed init deletes it directly.
    if (!bone->init(name)) {
        delete bone;
        return nullptr;
    }
    bone->autorelease();
    return bone;
}

CCBone::~CCBone()
{
    // The child-bone array is not a list of scene-graph children: the node must not touch
    // their parent pointers, which name the armature.
    CC_SAFE_RELEASE_NULL(m_pChildren);  // the node's children array, kept by hand with the tree
}

bool CCBone::init()
{
    return init(nullptr);
}

bool CCBone::init(const char* name)
{
    if (!CCNodeRGBA::init())
        return false;
    if (name)
        m_strName = name;

    m_pTweenData = decltype(m_pTweenData)::adopt(new CCFrameData());

    m_pTween = decltype(m_pTween)::adopt(new CCTween());
    // The tween and the display manager are tied to this bone before any data is set; setBoneData
    // fills the display list later.
    m_pTween->init(this);

    m_pDisplayManager = decltype(m_pDisplayManager)::adopt(new CCDisplayManager());
    m_pDisplayManager->init(this);

    m_pWorldInfo = decltype(m_pWorldInfo)::adopt(new CCBaseData());

    // A default bone data means update and updateZOrder have one to read before setBoneData is
    // called.
    m_pBoneData = decltype(m_pBoneData)::adopt(new CCBoneData());
    m_pBoneData->init();
    return true;
}

void CCBone::setBoneData(CCBoneData* boneData)
{
    CCAssert(boneData != nullptr, "boneData must not be null");
    if (m_pBoneData != boneData)
        m_pBoneData = boneData;
    // The name and z order are copied from the data on every call; the z order goes straight into
    // the field, without going through setZOrder.
    m_strName = m_pBoneData->name;
    m_nZOrder = m_pBoneData->zOrder;
    m_pDisplayManager->initDisplayList(boneData);
}

void CCBone::setArmature(CCArmature* armature)
{
    // The bone's colliders leave one armature's boxes and join the other's.
    if (m_pArmature)
        m_pArmature->colliderBoxesChanged();
    if (armature)
        armature->colliderBoxesChanged();
    m_pArmature = armature;
    if (m_pArmature) {
        // Without armature data the version is 0, so key frames are not combined with the bind
        // pose.
        m_pTween->setAnimation(m_pArmature->getAnimation());
        m_fDataVersion = m_pArmature->getArmatureData() ? m_pArmature->getArmatureData()->dataVersion : 0;
        m_pArmatureParentBone = m_pArmature->getParentBone();
    } else {
        m_pArmatureParentBone = nullptr;
    }
}

void CCBone::update(float delta)
{
    // Parents update before their children and clear their flag only after them, so a dirty parent
    // is still flagged when the child reads it here.
    if (m_pParentBone)
        m_bTransformDirty = m_bTransformDirty || m_pParentBone->isTransformDirty();
    if (m_pArmatureParentBone && !m_bTransformDirty)
        m_bTransformDirty = m_pArmatureParentBone->isTransformDirty();

    if (m_bTransformDirty) {
        // The tween data keeps the frame values; the bind pose is added on the way to the world
        // values, so a bone made dirty by its parent while its tween rests does not drift.
        m_pWorldInfo->copy(m_pTweenData);
        // Data older than kVersionCombined holds absolute key frames, so the bind pose is added
        // only from that version on.
        if (m_fDataVersion >= kVersionCombined) {
            CCTransformHelp::nodeConcat(*m_pWorldInfo, *m_pBoneData);
            m_pWorldInfo->scaleX -= 1;
            m_pWorldInfo->scaleY -= 1;
        }

        m_pWorldInfo->x += m_tPositionInPixels.x;
        m_pWorldInfo->y += m_tPositionInPixels.y;
        m_pWorldInfo->scaleX *= m_fScaleX;
        m_pWorldInfo->scaleY *= m_fScaleY;
        // Rotation adds to skewX and subtracts from skewY: a rotation of 90 degrees adds 1.5708 to
        // skewX and takes 1.5708 from skewY.
        m_pWorldInfo->skewX = m_pWorldInfo->skewX + m_fSkewX * kDegreesToRadians + m_fRotationX * kDegreesToRadians;
        m_pWorldInfo->skewY = m_pWorldInfo->skewY + m_fSkewY * kDegreesToRadians - m_fRotationY * kDegreesToRadians;

        // The bone's own parent wins; only a root bone of a nested armature hangs on the enclosing
        // armature's bone.
        if (m_pParentBone)
            applyParentTransform(m_pParentBone);
        else if (m_pArmatureParentBone)
            applyParentTransform(m_pArmatureParentBone);

        CCTransformHelp::nodeToMatrix(*m_pWorldInfo, m_tWorldTransform);

        // For a nested armature's bone, the transform is carried through the nested armature's
        // node transform, which puts it in the enclosing armature's space.
        if (m_pArmatureParentBone && m_pArmature)
            m_tWorldTransform = CCAffineTransformConcat(m_tWorldTransform, m_pArmature->nodeToParentTransform());
    }

    // The display is refreshed as dirty when the armature's transform changed, even if the bone's
    // did not.
    const bool dirty = m_bTransformDirty || (m_pArmature && m_pArmature->getArmatureTransformDirty());
    CCDisplayFactory::updateDisplay(this, delta, dirty);

    CCObject* object = nullptr;
    // Children run after this bone's world values are final, because applyParentTransform reads
    // them.
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCBone*>(object)->update(delta);
    }
    m_bTransformDirty = false;
}

void CCBone::applyParentTransform(CCBone* parent)
{
    const CCAffineTransform& p = parent->m_tWorldTransform;
    const CCBaseData* w = parent->m_pWorldInfo;
    const float x = m_pWorldInfo->x;
    const float y = m_pWorldInfo->y;
    // The parent's linear part turns the local offset: with the parent at (10, 0), a=0, b=1, c=-1,
    // d=0, and a local offset of (5, 0), x = 10 + (0 - 0) = 10 and y = 0 + (5 + 0) = 5.
    m_pWorldInfo->x = w->x + (p.a * x + p.c * y);
    m_pWorldInfo->y = w->y + (p.b * x + p.d * y);
    // Scales multiply and skews add, both taken from the parent's world values rather than from
    // its matrix.
    m_pWorldInfo->scaleX = w->scaleX * m_pWorldInfo->scaleX;
    m_pWorldInfo->scaleY = w->scaleY * m_pWorldInfo->scaleY;
    m_pWorldInfo->skewX = w->skewX + m_pWorldInfo->skewX;
    m_pWorldInfo->skewY = w->skewY + m_pWorldInfo->skewY;
}

CCAffineTransform CCBone::nodeToWorldTransform()
{
    CCAffineTransform armatureToWorld = CCAffineTransformIdentity;
    // The base node's version is called explicitly, so any override in the armature is bypassed.
    if (m_pArmature)
        armatureToWorld = m_pArmature->CCNode::nodeToWorldTransform();
    return CCAffineTransformConcat(m_tWorldTransform, armatureToWorld);
}

void CCBone::setColor(const ccColor3B& color)
{
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCBone::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCBone::updateDisplayedColor(const ccColor3B& parentColor)
{
    // The bone's own colour is reset to white, so the displayed colour becomes the parent's alone.
    m_tRealColor = ccWHITE;
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCBone::updateDisplayedOpacity(GLubyte parentOpacity)
{
    m_cRealOpacity = 255;
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCBone::updateColor()
{
    // A display that takes no colour is skipped.
    CCRGBAProtocol* display = dynamic_cast<CCRGBAProtocol*>(m_pDisplayManager->getDisplayRenderNode());
    if (!display)
        return;
    const ccColor3B color = {scaleChannel(m_tDisplayedColor.r, m_pTweenData->r),
                             scaleChannel(m_tDisplayedColor.g, m_pTweenData->g),
                             scaleChannel(m_tDisplayedColor.b, m_pTweenData->b)};
    display->setColor(color);
    display->setOpacity(scaleChannel(m_cDisplayedOpacity, m_pTweenData->a));
}

void CCBone::updateZOrder()
{
    int zOrder = m_pTweenData->zOrder;
    // In combined data the frame's z order is relative: frame 2 on a bone whose data gives 5
    // yields 7.
    if (m_fDataVersion >= kVersionCombined)
        zOrder += m_pBoneData->zOrder;
    setZOrder(zOrder);
}

void CCBone::setZOrder(int zOrder)
{
    // An equal value skips the node's reordering.
    if (m_nZOrder != zOrder)
        CCNode::setZOrder(zOrder);
}

void CCBone::setBlendFunc(const ccBlendFunc& blendFunc)
{
    // Only a real change marks the blend as dirty; the flag is cleared elsewhere through
    // setBlendDirty.
    if (m_sBlendFunc != blendFunc) {
        m_sBlendFunc = blendFunc;
        m_bBlendDirty = true;
    }
}

void CCBone::addChildBone(CCBone* child)
{
    CCAssert(child != nullptr, "Argument must be non-nil");
    CCAssert(child->m_pParentBone == nullptr, "child already added. It can't be added again");
    if (!m_pChildren) {
        m_pChildren = new CCArray();  // the node's children array: ~CCBone lets it go by hand
        m_pChildren->initWithCapacity(4);
    }
    // A bone that is already a child is not added twice.
    if (!m_pChildren->containsObject(child)) {
        m_pChildren->addObject(child);
        child->setParentBone(this);
    }
}

void CCBone::removeChildBone(CCBone* bone, bool recursion)
{
    if (!m_pChildren || !bone || !m_pChildren->containsObject(bone))
        return;
    // Kept alive while it is detached: the array holds the only reference of a bone that has
    // already left its armature.
    CCRefPtr<CCBone> alive(bone);
    if (recursion && bone->m_pChildren) {
        // A copy: removing shrinks the array being walked.
        CCArray* children = CCArray::arrayWithArray(bone->m_pChildren);
        CCObject* object = nullptr;
        CCARRAY_FOREACH(children, object)
        {
            bone->removeChildBone(static_cast<CCBone*>(object), recursion);
        }
    }
    // The parent link is cleared and the display set to none before the array lets the bone go;
    // the local reference keeps the bone alive through these steps.
    bone->setParentBone(nullptr);
    bone->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    m_pChildren->removeObject(bone);
}

void CCBone::removeFromParent(bool recursion)
{
    if (m_pParentBone)
        m_pParentBone->removeChildBone(this, recursion);
}

void CCBone::setChildArmature(CCArmature* armature)
{
    if (m_pChildArmature == armature)
        return;
    // Clearing the child armature detaches it from this bone; setting a new one leaves its parent
    // bone as it is.
    if (!armature && m_pChildArmature)
        m_pChildArmature->setParentBone(nullptr);
    m_pChildArmature = armature;
}

CCArray* CCBone::getColliderBodyList()
{
    CCDecorativeDisplay* display = m_pDisplayManager->getCurrentDecorativeDisplay();
    // Null is returned at the first missing link: no display, or a display without a detector.
    if (!display)
        return nullptr;
    CCColliderDetector* detector = display->getColliderDetector();
    return detector ? detector->getColliderBodyList() : nullptr;
}

CCNode* CCBone::getDisplayRenderNode()
{
    return m_pDisplayManager->getDisplayRenderNode();
}

int CCBone::getDisplayRenderNodeType()
{
    return m_pDisplayManager->getDisplayRenderNodeType();
}

void CCBone::changeDisplayWithIndex(int index, bool force)
{
    m_pDisplayManager->changeDisplayWithIndex(index, force);
}

}  // namespace core2d
