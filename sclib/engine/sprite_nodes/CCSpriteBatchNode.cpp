/*
 * Batches sprites that share one texture into a single atlas drawn with one call. The atlas holds
 * a quad per sprite in the batch's tree, and insertChild keeps m_pobDescendants in atlas-index
 * order, shifting the indices of later sprites on every insert and removal. Adding a child first
 * links it in the node tree, then derives its index from z order and siblings and recurses into
 * its children; removal undoes this, and the sprites go back to rendering themselves. visit only
 * transforms and calls draw, which refreshes every descendant's quad and draws the whole atlas
 * with the batch's blend function.
 */
#include "CCSpriteBatchNode.h"

#include "CCGrid.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

CCSprite* spriteAt(CCArray* array, unsigned int index)
{
    // No bounds check: callers pass indices below the array's count.
    return static_cast<CCSprite*>(array->data->arr[index]);
}

bool hasChildren(CCNode* node)
{
    // A node with no children array counts as childless.
    return node->getChildren() && node->getChildren()->count() > 0;
}

// Everything below a sprite that leaves the batch renders itself again.
void selfRenderSubtree(CCSprite* sprite)
{
    // Children are treated as sprites, as every child of a batched sprite must be.
    sprite->useSelfRender();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(sprite->getChildren(), object)
    {
        selfRenderSubtree(static_cast<CCSprite*>(object));
    }
}

}  // namespace

CCSpriteBatchNode::CCSpriteBatchNode() = default;

CCSpriteBatchNode::~CCSpriteBatchNode()
{
    // Sprites held elsewhere outlive the batch: they must not keep writing into its atlas.
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pobDescendants, object)
    {
        static_cast<CCSprite*>(object)->useSelfRender();
    }
    // Gives up the atlas holder role if this batch has it.
    takeAtlas(nullptr);
}

// -- creation --

CCSpriteBatchNode* CCSpriteBatchNode::batchNodeWithTexture(CCTexture2D* texture)
{
    return batchNodeWithTexture(texture, kDefaultSpriteBatchCapacity);
}

CCSpriteBatchNode* CCSpriteBatchNode::batchNodeWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    CCSpriteBatchNode* batch = new CCSpriteBatchNode();
    // A failed init deletes the batch instead of autoreleasing it.
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

CCSpriteBatchNode* CCSpriteBatchNode::batchNodeWithFile(const char* path)
{
    return batchNodeWithFile(path, kDefaultSpriteBatchCapacity);
}

CCSpriteBatchNode* CCSpriteBatchNode::batchNodeWithFile(const char* path, unsigned int capacity)
{
    CCSpriteBatchNode* batch = new CCSpriteBatchNode();
    if (!batch->initWithFile(path, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    // The atlas cannot exist without a texture: a batch of a missing image is refused.
    if (!texture)
        return false;
    // Default blending is set first and replaced by plain alpha blending only when the texture is
    // not premultiplied.
    m_blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    auto atlas = CCRefPtr<CCTextureAtlas>::adopt(new CCTextureAtlas());
    // On failure the adopted atlas goes with its pointer and the batch is left without one.
    if (!atlas->initWithTexture(texture, capacity))
        return false;
    takeAtlas(atlas);
    if (!texture->getHasPremultipliedAlpha())
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

    CC_SAFE_RELEASE(m_pChildren);  // the node's own children array, kept by hand with the tree
    m_pChildren = new CCArray();
    // The descendant list starts empty alongside the empty atlas.
    m_pobDescendants = CCRefPtr<CCArray>::adopt(new CCArray());
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* path, unsigned int capacity)
{
    return initWithTexture(CCTextureCache::sharedTextureCache()->addImage(path, 0), capacity);
}

// -- texture --

CCTexture2D* CCSpriteBatchNode::getTexture()
{
    // No null check: a batch that initialised has an atlas, and setTextureAtlas refuses null.
    return m_pobTextureAtlas->getTexture();
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture)
{
    m_pobTextureAtlas->setTexture(texture);
    // A premultiplied texture leaves the blend function as it was.
    if (texture && !texture->getHasPremultipliedAlpha())
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void CCSpriteBatchNode::setTextureAtlas(CCTextureAtlas* atlas)
{
    // Every quad of the batch lives in its atlas: without one there is nothing to draw into,
    // so a null atlas (a script can pass nil) keeps the one the batch has.
    if (atlas == nullptr || atlas == m_pobTextureAtlas)
        return;
    takeAtlas(atlas);
}

void CCSpriteBatchNode::takeAtlas(CCTextureAtlas* atlas)
{
    // Only a holder role this batch has is cleared, so an atlas now held by another is left to it.
    if (m_pobTextureAtlas && m_pobTextureAtlas->getHolder() == this)
        m_pobTextureAtlas->setHolder(nullptr);
    m_pobTextureAtlas = atlas;
    if (atlas)
        atlas->setHolder(this);
}

// -- children --

void CCSpriteBatchNode::addChild(CCNode* child)
{
    CCAssert(child != NULL, "Argument must be non-NULL");
    // The child's own z order and tag are used.
    addChild(child, child->getZOrder(), child->getTag());
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder)
{
    CCAssert(child != NULL, "Argument must be non-NULL");
    addChild(child, zOrder, child->getTag());
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(child != NULL, "child should not be null");
    CCSprite* pSprite = (CCSprite*)child;
    // Every child must be a sprite on the batch's texture; the cast is unchecked.
    CCAssert(pSprite->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName(), "");
    // Linking in the node tree comes first: atlasIndexForChild reads the child's place among its
    // parent's children.
    CCNode::addChild(child, zOrder, tag);
    insertChild(pSprite, atlasIndexForChild(pSprite, zOrder));
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder)
{
    CCAssert(child != NULL, "the child should not be null");
    CCAssert(m_pChildren->containsObject(child), "sprite batch node should contain the child");
    // The same z order changes nothing.
    if (zOrder == child->getZOrder())
        return;
    // A new z order moves the child's quads to the end of the atlas.
    CCRefPtr<CCNode> alive(child);
    removeChild(child, false);
    addChild(child, zOrder);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup)
{
    if (!child)
        return;
    CCSprite* pSprite = (CCSprite*)child;
    CCAssert(m_pChildren->containsObject(pSprite), "CCSpriteBatchNode doesn't contain the sprite. Can't remove it");
    // The quads go first, while the sprite still knows its atlas index.
    removeSpriteFromAtlas(pSprite);
    CCNode::removeChild(pSprite, cleanup);
}

void CCSpriteBatchNode::removeChildAtIndex(unsigned int index, bool cleanup)
{
    // The index counts direct children, not atlas slots.
    removeChild(static_cast<CCNode*>(m_pChildren->objectAtIndex(index)), cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Taking the sprites out one by one would shift the rest each time; the end is the same
    // when every sprite renders itself again and the atlas is emptied in one go.
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        selfRenderSubtree(static_cast<CCSprite*>(object));
    }
    // Cleanup of the children happens after they stop writing into the atlas.
    CCNode::removeAllChildrenWithCleanup(cleanup);
    // Sprites put into the atlas without becoming children lose their quads too.
    CCARRAY_FOREACH(m_pobDescendants, object)
    {
        static_cast<CCSprite*>(object)->useSelfRender();
    }
    m_pobDescendants->removeAllObjects();
    m_pobTextureAtlas->removeAllQuads();
}

void CCSpriteBatchNode::shiftAtlasIndices(unsigned int from, int delta)
{
    const unsigned int count = m_pobDescendants->count();
    // Example: after removing index 2 of five, the sprites now at 2 and 3 go from 3 and 4 back to
    // 2 and 3.
    for (unsigned int i = from; i < count; ++i) {
        CCSprite* sprite = spriteAt(m_pobDescendants, i);
        sprite->setAtlasIndex(sprite->getAtlasIndex() + delta);
    }
}

void CCSpriteBatchNode::insertChild(CCSprite* sprite, unsigned int index)
{
    // Placed first: a placed sprite does not hold the batch.
    sprite->setAtlasIndex(index);
    sprite->useBatchNode(this);
    sprite->setDirty(true);
    // The atlas grows only when it is full.
    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity())
        increaseAtlasCapacity();
    const ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);
    m_pobDescendants->insertObject(sprite, index);
    // Sprites after the new one move one slot up to match their quads.
    shiftAtlasIndices(index + 1, 1);

    CCObject* object = nullptr;
    // Each child is placed after its parent, with its index computed now that the parent has one.
    CCARRAY_FOREACH(sprite->getChildren(), object)
    {
        CCSprite* child = static_cast<CCSprite*>(object);
        insertChild(child, atlasIndexForChild(child, child->getZOrder()));
    }
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite)
{
    // The index is read before useSelfRender resets it to not initialised.
    m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->useSelfRender();

    const unsigned int index = m_pobDescendants->indexOfObject(sprite);
    // A sprite not in the list shifts no indices.
    if (index != CC_INVALID_INDEX) {
        m_pobDescendants->removeObjectAtIndex(index);
        shiftAtlasIndices(index, -1);
    }

    CCObject* object = nullptr;
    CCARRAY_FOREACH(sprite->getChildren(), object)
    {
        // Each child removed shifts the rest again, so indices stay consistent throughout.
        removeSpriteFromAtlas(static_cast<CCSprite*>(object));
    }
}

unsigned int CCSpriteBatchNode::highestAtlasIndexInChild(CCSprite* sprite)
{
    // Following the last child down finds the subtree's last quad.
    while (hasChildren(sprite))
        sprite = static_cast<CCSprite*>(sprite->getChildren()->lastObject());
    return sprite->getAtlasIndex();
}

unsigned int CCSpriteBatchNode::lowestAtlasIndexInChild(CCSprite* sprite)
{
    while (hasChildren(sprite))
        sprite = static_cast<CCSprite*>(sprite->getChildren()->objectAtIndex(0));
    return sprite->getAtlasIndex();
}

// Gives negative-z children first, then the parent, then the rest; the batch itself takes no
// index. Example: from 4, a parent with children at z -1 and 1 gives 4, 5 and 6, and returns 7.
unsigned int CCSpriteBatchNode::rebuildIndexInOrder(CCSprite* parent, unsigned int index)
{
    CCArray* children = parent->getChildren();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(children, object)
    {
        CCSprite* child = static_cast<CCSprite*>(object);
        if (child->getZOrder() < 0)
            index = rebuildIndexInOrder(child, index);
    }
    if (static_cast<CCNode*>(parent) != this) {
        parent->setAtlasIndex(index);
        ++index;
    }
    CCARRAY_FOREACH(children, object)
    {
        CCSprite* child = static_cast<CCSprite*>(object);
        if (child->getZOrder() >= 0)
            index = rebuildIndexInOrder(child, index);
    }
    return index;
}

// The sprite was just appended to its parent's children, so the sibling before it is the one
// added before it: the new sprite goes right after that sibling's subtree.
unsigned int CCSpriteBatchNode::atlasIndexForChild(CCSprite* sprite, int z)
{
    CCNode* parent = sprite->getParent();
    CCArray* siblings = parent->getChildren();
    const unsigned int i = siblings->indexOfObject(sprite);
    CCSprite* previous = (i != 0 && i != CC_INVALID_INDEX) ? spriteAt(siblings, i - 1) : nullptr;

    // A first child of the batch starts the atlas; any other goes after its previous sibling's
    // whole subtree.
    if (parent == this)
        return i == 0 ? 0 : highestAtlasIndexInChild(previous) + 1;

    CCSprite* parentSprite = static_cast<CCSprite*>(parent);
    if (i == 0)
        return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    // A previous sibling on the other side of zero sits before the parent, so the new child goes
    // right after the parent.
    if ((previous->getZOrder() < 0) != (z < 0))
        return parentSprite->getAtlasIndex() + 1;
    return highestAtlasIndexInChild(previous) + 1;
}

void CCSpriteBatchNode::addQuadFromSprite(CCSprite* sprite, unsigned int index)
{
    CCAssert(sprite != NULL, "Argument must be non-NULL");
    // Grows until the index is within capacity and a free slot exists.
    while (index >= m_pobTextureAtlas->getCapacity() ||
           m_pobTextureAtlas->getCapacity() == m_pobTextureAtlas->getTotalQuads())
        increaseAtlasCapacity();
    // The index is set before useBatchNode, so the sprite takes no hold on the batch.
    sprite->setAtlasIndex(index);
    sprite->useBatchNode(this);
    const ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);
    sprite->setDirty(true);
    // Dirty plus updateTransform writes the sprite's real quad into the slot at once.
    sprite->updateTransform();
}

void CCSpriteBatchNode::addSpriteWithoutQuad(CCSprite* child, unsigned int z, int tag)
{
    CCAssert(child != NULL, "Argument must be non-NULL");
    // The z value doubles as the atlas index, and no quad is inserted here.
    child->setAtlasIndex(z);
    unsigned int position = 0;
    const unsigned int count = m_pobDescendants->count();
    for (unsigned int k = 0; k < count; ++k)
        if (spriteAt(m_pobDescendants, k)->getAtlasIndex() >= z)
            ++position;
    m_pobDescendants->insertObject(child, position);
    CCNode::addChild(child, static_cast<int>(z), tag);
}

void CCSpriteBatchNode::increaseAtlasCapacity()
{
    // Grows by about a third: capacity 29 becomes (116 + 4) / 3 = 40, and 0 becomes 1.
    const unsigned int capacity = (m_pobTextureAtlas->getCapacity() * 4 + 4) / 3;
    if (!m_pobTextureAtlas->resizeCapacity(capacity))
        CCAssert(false, "Not enough memory to resize the atlas");
}

// -- drawing --

void CCSpriteBatchNode::visit()
{
    // A hidden batch skips drawing all its sprites.
    if (!m_bIsVisible)
        return;
    glPushMatrix();
    const bool grid = m_pGrid && m_pGrid->isActive();
    if (grid) {
        m_pGrid->beforeDraw();
        transformAncestors();
    }
    transform();
    // Children are not visited one by one: every sprite is drawn through the atlas in draw.
    if (m_bUseRectDraw)
        drawRect(m_tRectForDraw);
    else
        draw();
    if (grid)
        m_pGrid->afterDraw(getCamera(), getAnchorPointInPixels());
    glPopMatrix();
    setOrderOfArrival(0);
}

void CCSpriteBatchNode::draw()
{
    // An empty atlas draws nothing and updates no sprite.
    if (m_pobTextureAtlas->getTotalQuads() == 0)
        return;
    const unsigned int count = m_pobDescendants->count();
    // Each descendant is asked to update, and per CCSprite only dirty ones recompute their quad.
    for (unsigned int i = 0; i < count; ++i)
        spriteAt(m_pobDescendants, i)->updateTransform();

    const bool newBlend = m_blendFunc.src != CC_BLEND_SRC || m_blendFunc.dst != CC_BLEND_DST;
    // The GL blend state is changed only when it differs from the default, and restored
    // afterwards.
    if (newBlend)
        glBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
}

}  // namespace core2d
