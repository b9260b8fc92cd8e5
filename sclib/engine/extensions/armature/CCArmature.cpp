/*
 * Builds and draws a skeleton node. An armature takes its bone and animation descriptions by name
 * from the shared data manager, builds one bone per description with parents first, and poses each
 * bone from the first frame of the first movement. Each frame, update advances the animation
 * controller and then the root bones. draw walks the children in z order and collects the skins'
 * quads into one atlas per texture, flushing whenever the texture or the blend changes. A nested
 * armature delegates atlas lookup to its enclosing armature and leaves its last atlas pending for
 * it, so one flush can cover both; visit picks between the siblings' shared batch and a matrix of
 * its own.
 */
#include "CCArmature.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CCArmatureBatch.h"
#include "CCArmatureDataManager.h"
#include "CCCamera.h"
#include "CCCommon.h"
#include "CCColliderDetector.h"
#include "CCDirector.h"
#include "CCDrawingPrimitives.h"
#include "CCGrid.h"
#include "CCSiblingBatch.h"
#include "CCSkin.h"
#include "CCTween.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"

namespace core2d {

namespace {

// The name an armature created without one gets, and under which its fresh descriptions are
// registered with the data manager.
constexpr const char* kNewArmatureName = "new_armature";
constexpr float kDegreesToRadians = 0.017453292f;

// Only skins with this pair may share a pending atlas; any other pair gets a flush of its own in
// draw.
bool isNormalBlend(const ccBlendFunc& blend)
{
    return blend.src == CC_BLEND_SRC && blend.dst == CC_BLEND_DST;
}

// Whether the name is that of the armature showing parentBone or of one enclosing it: such a
// nested armature would contain itself.
bool enclosedBySameName(const char* name, CCBone* parentBone)
{
    // Climbs from armature to parent bone to armature; for example, name "A" with parentBone
    // inside armature "B", which is shown by a bone of "A", is found on the second step.
    for (CCBone* bone = parentBone; bone;) {
        CCArmature* armature = bone->getArmature();
        if (!armature)
            return false;
        if (armature->getName() == name)
            return true;
        bone = armature->getParentBone();
    }
    return false;
}

}  // namespace

// Failure to init frees the object at once; success returns it autoreleased, so a holder must
// retain it.
CCArmature* CCArmature::create()
{
    CCArmature* armature = new CCArmature();
    if (!armature->init()) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

CCArmature* CCArmature::create(const char* name)
{
    CCArmature* armature = new CCArmature();
    if (!armature->init(name)) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

CCArmature* CCArmature::create(const char* name, CCBone* parentBone)
{
    // Checked before anything is built, so a self-containing nesting costs nothing; a null name
    // skips the check and gives an empty armature.
    if (name && enclosedBySameName(name, parentBone))
        return nullptr;
    CCArmature* armature = new CCArmature();
    if (!armature->init(name, parentBone)) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

CCArmature::~CCArmature()
{
    if (m_pBoneDic) {
        // A bone that a script still holds must not reach this armature once it is gone.
        for (const std::string& name : m_pBoneDic->allKeys())
            if (CCBone* bone = m_pBoneDic->objectForKey(name))
                if (bone->getArmature() == this)
                    bone->setArmature(nullptr);
        // The dictionary's references to the bones are dropped here, after every bone has been
        // detached.
        m_pBoneDic->removeAllObjects();
    }
    if (m_pTopBoneList)
        m_pTopBoneList->removeAllObjects();
}

bool CCArmature::init()
{
    return init(nullptr);
}

bool CCArmature::init(const char* name, CCBone* parentBone)
{
    // Stored before init(name) so the parent bone is already set while the bones are built.
    m_pParentBone = parentBone;
    return init(name);
}

void CCArmature::setAnimation(CCArmatureAnimation* animation)
{
    // Null and the current controller are both ignored, so the controller is never left unset.
    if (!animation || animation == m_pAnimation)
        return;
    // The tweens point at the controller; none may keep the one about to go.
    if (m_pBoneDic) {
        for (const std::string& name : m_pBoneDic->allKeys())
            m_pBoneDic->objectForKey(name)->getTween()->setAnimation(animation);
    }
    m_pAnimation = animation;
}

void CCArmature::setArmatureData(CCArmatureData* armatureData)
{
    if (!armatureData)
        return;
    m_pArmatureData = armatureData;
}

bool CCArmature::init(const char* name)
{
    if (!CCNodeRGBA::init())
        return false;
    // Set on every init, so a re-initialised armature is again offered to the siblings' batch.
    m_bJoinsSiblingBatch = true;
    // A second init drops the bones of the first one, which are children of this node.
    removeAllChildrenWithCleanup(true);

    m_pAnimation = decltype(m_pAnimation)::adopt(new CCArmatureAnimation());
    // The controller keeps this armature so that play and update can reach the bone dictionary.
    m_pAnimation->init(this);

    m_pBoneDic = decltype(m_pBoneDic)::adopt(new CCMutableDictionary<std::string, CCBone*>());
    m_pTopBoneList = decltype(m_pTopBoneList)::adopt(new CCArray());
    m_pTopBoneList->init();
    m_pTextureAtlasDic = decltype(m_pTextureAtlasDic)::adopt(new CCMutableDictionary<int, CCTextureAtlas*>());
    m_pAtlas = nullptr;
    // Every skin whose bone uses this pair can share a pending atlas in draw.
    m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};

    m_strName = name ? name : "";
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();

    if (!m_strName.empty()) {
        CCAnimationData* animationData = manager->getAnimationData(m_strName.c_str());
        CCArmatureData* armatureData = manager->getArmatureData(m_strName.c_str());
        // Roles check for the data before they build; anything else asking for an unknown
        // name gets no armature.
        if (!animationData || !armatureData) {
            CCLog("armature \"%s\" has no data", m_strName.c_str());
            return false;
        }
        m_pAnimation->setAnimationData(animationData);
        setArmatureData(armatureData);

        CCMovementData* firstMovement = nullptr;
        // The rest pose is taken from the movement named first in movementNames; both the count
        // and the name list must be non-empty.
        if (animationData->getMovementCount() > 0 && !animationData->movementNames.empty())
            firstMovement = animationData->getMovement(animationData->movementNames.front().c_str());

        // A bone made earlier as some other bone's parent is returned as is by createBone, so each
        // name yields one bone.
        for (const std::string& boneName : armatureData->bones.allKeys()) {
            CCBone* bone = createBone(boneName.c_str());
            // Bones without a first movement keep the empty display chosen in createBone.
            if (!bone || !firstMovement)
                continue;
            CCMovementBoneData* track = firstMovement->getMovementBoneData(boneName.c_str());
            if (track && track->frames.count() > 0) {
                CCFrameData* frame = track->getFrameData(0);
                // The tween data gets the whole first key frame, and the bone switches to the
                // display that frame names.
                bone->getTweenData()->copy(frame);
                bone->changeDisplayWithIndex(frame->displayIndex, false);
            }
        }
        // Poses the bones without advancing time; the offset point is measured afterwards because
        // boundingBox reads the displays those bones now show.
        update(0);
        updateOffsetPoint();
    } else {
        // An armature without a name gets fresh, empty descriptions registered under the default
        // name.
        m_strName = kNewArmatureName;

        auto armatureData = CCRefPtr<CCArmatureData>::adopt(new CCArmatureData());
        armatureData->name = m_strName;
        manager->addArmatureData(m_strName.c_str(), armatureData, "");
        // Held here too: a later empty armature finds the name taken and keeps its own.
        setArmatureData(armatureData);

        auto animationData = CCRefPtr<CCAnimationData>::adopt(new CCAnimationData());
        animationData->name = m_strName;
        manager->addAnimationData(m_strName.c_str(), animationData, "");
        m_pAnimation->setAnimationData(animationData);
    }

    // Bones then inherit the armature's colour and opacity.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

CCBone* CCArmature::createBone(const char* boneName)
{
    if (CCBone* existing = getBone(boneName))
        return existing;
    // A name missing from the armature description gives null; no bone is made for it.
    CCBoneData* boneData = m_pArmatureData ? m_pArmatureData->getBoneData(boneName) : nullptr;
    if (!boneData)
        return nullptr;

    // A parent chain that comes back to a bone being made, or names no bone, ends in a root.
    m_bonesInCreation.push_back(boneName);
    const std::string parentName = boneData->parentName;
    const bool loops =
        std::find(m_bonesInCreation.begin(), m_bonesInCreation.end(), parentName) != m_bonesInCreation.end();
    if (!parentName.empty() && !loops)
        createBone(parentName.c_str());
    m_bonesInCreation.pop_back();

    CCBone* bone = CCBone::create(boneName);
    // A looping parent is replaced by the empty name, which makes addBone file the bone as a root.
    addBone(bone, loops ? "" : parentName.c_str());
    bone->setBoneData(boneData);
    // Index -1 starts the bone with no display shown until a frame or play picks one.
    bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
    return bone;
}

void CCArmature::addBone(CCBone* bone, const char* parentName)
{
    // A null bone or a name already in the dictionary is refused and logged, so names stay unique.
    if (!bone || m_pBoneDic->objectForKey(bone->getName())) {
        CCLog("armature \"%s\": bone not added", m_strName.c_str());
        return;
    }

    // A null, empty or unknown parent name makes the bone a root in the top list.
    CCBone* parent = parentName && *parentName ? m_pBoneDic->objectForKey(parentName) : nullptr;
    if (parent)
        parent->addChildBone(bone);
    else
        m_pTopBoneList->addObject(bone);

    bone->setArmature(this);
    m_pBoneDic->setObject(bone, bone->getName());
    // Children are kept in z order; draw and getBoneAtPoint walk this child list.
    addChild(bone, bone->getZOrder());
    // The bone set changed, so the collider boxes are rebuilt at the next query.
    m_colliderBoxes.markStale();
}

CCBone* CCArmature::getBone(const char* name)
{
    return name ? m_pBoneDic->objectForKey(name) : nullptr;
}

void CCArmature::removeBone(CCBone* bone, bool recursion)
{
    if (!bone)
        return;
    // Kept alive until it has left every list.
    CCRefPtr<CCBone> alive(bone);
    // Detached first, so the bone no longer refers back to this armature once it leaves the lists.
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    // Removed from the roots, the dictionary and the children in turn; any of them may have held
    // the last reference besides the local one.
    if (m_pTopBoneList->containsObject(bone))
        m_pTopBoneList->removeObject(bone);
    m_pBoneDic->removeObjectForKey(bone->getName());
    removeChild(bone, true);
    m_colliderBoxes.markStale();
}

void CCArmature::changeBoneParent(CCBone* bone, const char* parentName)
{
    if (!bone)
        return;
    // The bone leaves its old parent's child list before it is attached anywhere else.
    if (CCBone* oldParent = bone->getParentBone()) {
        if (CCArray* siblings = oldParent->getChildBones())
            siblings->removeObject(bone);
        bone->setParentBone(nullptr);
    }
    // With a null name, the bone only leaves its old parent.
    if (!parentName)
        return;
    CCBone* parent = m_pBoneDic->objectForKey(parentName);
    // A bone cannot be its own parent; that case, like an unknown name, makes the bone a root, and
    // the top list never gets the same bone twice.
    if (parent && parent != bone) {
        parent->addChildBone(bone);
        if (m_pTopBoneList->containsObject(bone))
            m_pTopBoneList->removeObject(bone);
    } else if (!m_pTopBoneList->containsObject(bone)) {
        m_pTopBoneList->addObject(bone);
    }
}

void CCArmature::setParentBone(CCBone* parentBone)
{
    m_pParentBone = parentBone;
    // Pending atlases belonged to the old enclosing armature.
    m_pAtlas = nullptr;
    // Setting the armature again on each bone makes it pick up the new parent bone.
    for (const std::string& name : m_pBoneDic->allKeys())
        m_pBoneDic->objectForKey(name)->setArmature(this);
}

void CCArmature::update(float dt)
{
    // An event callback may remove and release this armature: it lives until the update ends.
    CCRefPtr<CCArmature> alive(this);
    // Movement time and the tweens advance first, so the bones then update from fresh tween data.
    m_pAnimation->update(dt);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pTopBoneList, object)
    {
        static_cast<CCBone*>(object)->update(dt);
    }
    // Cleared after the bones have run, so they see one update with the flag set after each
    // transform recompute.
    m_bArmatureTransformDirty = false;
}

void CCArmature::onEnter()
{
    CCNodeRGBA::onEnter();
    scheduleUpdate();
}

void CCArmature::onExit()
{
    CCNodeRGBA::onExit();
    unscheduleUpdate();
}

CCAffineTransform CCArmature::nodeToParentTransform()
{
    // The cached matrix stays valid until the node marks itself dirty.
    if (!m_bIsTransformDirty)
        return m_tTransform;

    // Tells the bones, through their next update, that the armature moved.
    m_bArmatureTransformDirty = true;
    // The scene graph's own computation, with the offset point added once the rotation is known.
    const CCPoint anchor = m_tAnchorPointInPixels;
    float x = m_tPositionInPixels.x;
    float y = m_tPositionInPixels.y;
    if (!m_bIsRelativeAnchorPoint) {
        x += anchor.x;
        y += anchor.y;
    }

    float cx = 1, sx = 0, cy = 1, sy = 0;
    // Rotation in degrees is converted and negated; with no rotation the identity factors stay.
    if (m_fRotationX || m_fRotationY) {
        const float radiansX = -m_fRotationX * kDegreesToRadians;
        const float radiansY = -m_fRotationY * kDegreesToRadians;
        cx = std::cos(radiansX);
        sx = std::sin(radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(radiansY);
    }

    // The offset point is scaled and rotated into the parent's space; for example, offset (10,0)
    // at scale 2 with no rotation moves x by 20.
    x += cy * m_pOffsetPoint.x * m_fScaleX + -sx * m_pOffsetPoint.y * m_fScaleY;
    y += sy * m_pOffsetPoint.x * m_fScaleX + cx * m_pOffsetPoint.y * m_fScaleY;

    const bool hasAnchor = anchor.x != 0 || anchor.y != 0;
    const bool hasSkew = m_fSkewX || m_fSkewY;
    // Without skew, the anchor is subtracted here in scaled and rotated form; with skew, it is
    // subtracted by a translate after the skew matrix is applied.
    if (!hasSkew && hasAnchor) {
        x += sx * anchor.y * m_fScaleY - cy * anchor.x * m_fScaleX;
        y += -sy * anchor.x * m_fScaleX - cx * anchor.y * m_fScaleY;
    }

    m_tTransform = CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);
    if (hasSkew) {
        const CCAffineTransform skew = CCAffineTransformMake(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                                             std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0, 0);
        m_tTransform = CCAffineTransformConcat(skew, m_tTransform);
        if (hasAnchor)
            m_tTransform = CCAffineTransformTranslate(m_tTransform, -anchor.x, -anchor.y);
    }
    // The extra transform is concatenated once on the recompute that follows it being set.
    if (m_bAdditionalTransformDirty) {
        m_tTransform = CCAffineTransformConcat(m_tTransform, m_tAdditionalTransform);
        m_bAdditionalTransformDirty = false;
    }
    m_bIsTransformDirty = false;
    return m_tTransform;
}

CCRect CCArmature::boundingBox()
{
    // Boxes of zero width or height are skipped; with none left, the result is the transformed
    // empty rect at the origin.
    bool first = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCBone* bone = dynamic_cast<CCBone*>(object);
        if (!bone)
            continue;
        const CCRect r = bone->getDisplayManager()->getBoundingBox();
        if (r.size.width == 0 || r.size.height == 0)
            continue;
        const float rMinX = r.origin.x, rMinY = r.origin.y;
        const float rMaxX = r.origin.x + r.size.width, rMaxY = r.origin.y + r.size.height;
        // Example: boxes (0,0,10,10) and (5,-5,10,10) give min (0,-5) and max (15,10), so the
        // union is (0,-5,15,15).
        if (first) {
            minX = rMinX, minY = rMinY, maxX = rMaxX, maxY = rMaxY;
            first = false;
        } else {
            minX = std::min(minX, rMinX), minY = std::min(minY, rMinY);
            maxX = std::max(maxX, rMaxX), maxY = std::max(maxY, rMaxY);
        }
    }
    // The union is mapped by this node's transform, offset point included.
    return CCRectApplyAffineTransform(CCRect(minX, minY, maxX - minX, maxY - minY), nodeToParentTransform());
}

void CCArmature::updateOffsetPoint()
{
    const CCRect rect = boundingBox();
    setContentSizeInPixels(rect.size);
    // The offset moves the bones' origin to this node's origin; for example, a box at (-20,-10) of
    // size 40x40 gives offset (20,10) and anchor (0.5,0.25).
    m_pOffsetPoint = CCPoint(-rect.origin.x, -rect.origin.y);
    // A zero-sized box leaves the anchor as it was, which avoids dividing by zero.
    if (rect.size.width != 0 && rect.size.height != 0)
        setAnchorPoint(CCPoint(m_pOffsetPoint.x / rect.size.width, m_pOffsetPoint.y / rect.size.height));
}

CCBone* CCArmature::getBoneAtPoint(float x, float y)
{
    if (!m_pChildren)
        return nullptr;
    // Walks from the last child back, so the bone drawn on top wins; an empty list gives -1 and
    // the loop does not run.
    for (int i = int(m_pChildren->count()) - 1; i >= 0; --i) {
        CCBone* bone = dynamic_cast<CCBone*>(m_pChildren->objectAtIndex(unsigned(i)));
        if (bone && bone->getDisplayManager()->containPoint(x, y))
            return bone;
    }
    return nullptr;
}

const CCColliderBoxes& CCArmature::getColliderBoxes()
{
    // Passing the content scale lets a change of scale trigger a rebuild even when nothing was
    // marked stale.
    m_colliderBoxes.refresh(m_pBoneDic, CCDirector::sharedDirector()->getContentScaleFactor());
    return m_colliderBoxes;
}

CCTextureAtlas* CCArmature::getTexureAtlasWithTexture(CCTexture2D* texture)
{
    if (!texture)
        return nullptr;
    // A nested armature asks the armature above it, so the whole tree draws from the outermost
    // armature's atlases.
    if (m_pParentBone && m_pParentBone->getArmature())
        return m_pParentBone->getArmature()->getTexureAtlasWithTexture(texture);

    // Atlases are keyed by the texture's GL name; the first request for a texture makes an atlas
    // with room for 4 quads, which draw doubles when it fills up.
    const int key = int(texture->getName());
    CCTextureAtlas* atlas = m_pTextureAtlasDic->objectForKey(key);
    if (!atlas) {
        atlas = CCTextureAtlas::textureAtlasWithTexture(texture, 4);
        if (atlas)
            m_pTextureAtlasDic->setObject(atlas, key);
    }
    return atlas;
}

void CCArmature::drawContour()
{
    std::vector<CCPoint> points;
    for (const std::string& name : m_pBoneDic->allKeys()) {
        CCArray* bodies = m_pBoneDic->objectForKey(name)->getColliderBodyList();
        CCObject* object = nullptr;
        CCARRAY_FOREACH(bodies, object)
        {
            CCArray* vertices = static_cast<ColliderBody*>(object)->getCalculatedVertexList();
            // The buffer is reused; each collider body is drawn as its own closed polygon, and a
            // body without vertices is skipped.
            points.clear();
            CCObject* vertexObject = nullptr;
            CCARRAY_FOREACH(vertices, vertexObject)
            {
                CCContourVertex2* vertex = static_cast<CCContourVertex2*>(vertexObject);
                points.emplace_back(vertex->x, vertex->y);
            }
            if (!points.empty())
                ccDrawPoly(points.data(), int(points.size()), true);
        }
    }
}

bool CCArmature::joinsSiblingBatch()
{
    // A nested armature is drawn by its outer one; a batch node, an active grid, a vertex Z or a
    // dirty camera each need the node's own matrix or GL state.
    if (!CCSiblingBatch::visitedByWalk(this) || m_pParentBone || m_pBatchNode ||
        (m_pGrid && m_pGrid->isActive()) || m_fVertexZ != 0 || (m_pCamera && m_pCamera->getDirty()))
        return false;
    const unsigned int count = m_pChildren ? m_pChildren->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        CCBone* bone = dynamic_cast<CCBone*>(m_pChildren->objectAtIndex(i));
        // Any child that is not a bone would have to be visited as a node, so the shared batch is
        // refused.
        if (!bone)
            return false;
        // A bone showing nothing does not block the batch; any shown display must be a skin with
        // the normal blend.
        if (bone->getDisplayRenderNode() &&
            (bone->getDisplayRenderNodeType() != kCCDisplaySprite || !isNormalBlend(bone->getBlendFunc())))
            return false;
    }
    return true;
}

void CCArmature::visit()
{
    if (!m_bIsVisible)
        return;
    if (joinsSiblingBatch()) {
        // No matrix of its own: the skins' quads are moved into the parent's space instead.
        if (m_pChildren)
            sortAllChildren();
        // flushAtlas reads this flag to send quads into the siblings' batch instead of drawing
        // them here.
        m_bDrawingIntoBatch = true;
        draw();
        m_bDrawingIntoBatch = false;
        m_uOrderOfArrival = 0;
        return;
    }
    // Drawn on its own: what the siblings before it left pending goes first.
    CCSiblingBatch::flushPending();
    GLfloat saved[16];
    // Records whether the matrix went onto the GL stack or into the saved array, so the pop undoes
    // the same thing.
    const bool onGLStack = pushVisitMatrix(saved);
    const bool gridActive = m_pGrid && m_pGrid->isActive();
    if (gridActive) {
        m_pGrid->beforeDraw();
        transformAncestors();
    }
    transform();
    // The bones are drawn through their displays, never visited as nodes.
    if (m_pChildren)
        sortAllChildren();
    draw();
    m_uOrderOfArrival = 0;
    if (gridActive)
        m_pGrid->afterDraw(getCamera(), getAnchorPointInPixels());
    popVisitMatrix(onGLStack, saved);
}

void CCArmature::flushAtlas()
{
    // Draws at once under the current matrix and blend.
    if (!m_bDrawingIntoBatch) {
        m_pAtlas->drawQuads();
    } else if (!CCArmatureBatch::shared()->add(m_pAtlas, transformGL(), m_sBlendFunc)) {
        // No memory for the batch: drawn here, after what is pending, under its own matrix.
        CCSiblingBatch::flushPending();
        glPushMatrix();
        glMultMatrixf(transformGL());
        glBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
        m_pAtlas->drawQuads();
        glPopMatrix();
    }
    // Emptied on both paths, so the atlas can start filling again for the next texture run.
    m_pAtlas->removeAllQuads();
}

void CCArmature::draw()
{
    // Only the outermost armature without a batch node sets the blend and clears what was pending;
    // a nested one keeps filling the outer armature's run.
    if (!m_pParentBone && !m_pBatchNode) {
        // The batch sets the blend function when it draws.
        if (!m_bDrawingIntoBatch)
            glBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
        // Nothing is pending at the start of a pass of the outermost armature.
        m_pAtlas = nullptr;
    }

    const unsigned int count = m_pChildren ? m_pChildren->count() : 0;
    // The count is checked again on each step, because a visited child may shrink the list.
    for (unsigned int i = 0; i < count && i < m_pChildren->count(); ++i) {
        CCObject* object = m_pChildren->objectAtIndex(i);
        if (!object)
            break;
        CCBone* bone = dynamic_cast<CCBone*>(object);
        // A child that is not a bone is visited as it is, with the none type.
        CCNode* node = bone ? bone->getDisplayRenderNode() : static_cast<CCNode*>(object);
        if (!node)
            continue;

        const int type = bone ? bone->getDisplayRenderNodeType() : kCCDisplayNone;
        CCArmature* nested = type == kCCDisplayArmature ? dynamic_cast<CCArmature*>(node) : nullptr;
        CCSkin* skin = type == kCCDisplaySprite ? dynamic_cast<CCSkin*>(node) : nullptr;

        if (nested) {
            // A pending atlas of another texture is drawn before the nested armature adds quads.
            if (m_pAtlas && m_pAtlas != nested->getTextureAtlas())
                flushAtlas();
            // Having a parent bone, it leaves its last atlas pending for this pass.
            nested->draw();
            // The nested armature's last atlas becomes this pass's pending one, so the next skin
            // of the same texture can join it.
            m_pAtlas = nested->getTextureAtlas();
        } else if (skin) {
            CCTextureAtlas* atlas = skin->getTextureAtlas();
            const ccBlendFunc blend = bone->getBlendFunc();
            const bool normal = isNormalBlend(blend);
            // Quads join the pending run only with the normal blend on the same atlas; otherwise
            // the pending atlas is flushed first.
            if (!(normal && atlas == m_pAtlas) && m_pAtlas)
                flushAtlas();
            m_pAtlas = atlas;
            // A skin without an atlas leaves nothing pending.
            if (!atlas)
                continue;
            // A full atlas doubles its capacity; if it cannot grow, the rest of this pass is
            // skipped.
            if (atlas->getTotalQuads() == atlas->getCapacity() && !atlas->resizeCapacity(atlas->getCapacity() * 2))
                return;
            skin->updateTransform();
            // A skin with a different blend is drawn alone under that blend, and the armature's
            // blend is then restored.
            if (!normal) {
                glBlendFunc(blend.src, blend.dst);
                flushAtlas();
                glBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
            }
        } else {
            // What is pending is drawn first to keep the order; the visited node may change the
            // blend, so it is restored afterwards.
            if (m_pAtlas)
                flushAtlas();
            node->visit();
            glBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
        }
    }

    // Nested armatures and batch-node armatures leave the last run to their owner.
    if (m_pAtlas && !m_pBatchNode && !m_pParentBone)
        flushAtlas();
}

}  // namespace core2d
