/*
 * Runs the precondition checks for script entries on sprites, sprite batch nodes, sprite frames
 * and the frame cache, and the sprite factories that return nullptr instead of calling the engine
 * with arguments it cannot take. The header's guard macros call the checks before each engine
 * call, and every failed rule leaves through refuse as a toluafix::ScriptError. Private helpers
 * walk a node's children recursively to find out whether a subtree is made only of sprites,
 * whether any of its sprites already holds a quad, and which atlas indexes a batch would hand out.
 * The checks keep no state of their own; they read the nodes, the batch's atlas and descendants,
 * and the shared animation and frame caches.
 */
#include "lua_Core2d_sprites.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CCAnimation.h"
#include "CCAnimationCache.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTMXLayer.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "lua_Core2d_animations.h"
#include "lua_Core2d_textures.h"
#include "tolua_entry.h"

using namespace core2d;

namespace core2d_script {

namespace {

// Builds the message as "error in function '<entry>': <reason>", so refuse("insertChild", "index
// out of range") throws "error in function 'insertChild': index out of range". Being noreturn lets
// the callers go on as if the refused case cannot happen.
[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

// A sprite whose quad is in an atlas: its batch (or the label or tile layer that made it)
// writes it there at its index.
bool hasQuad(CCSprite* sprite)
{
    // A sprite made by spriteWithBatchNode uses its batch but still has
    // CCSpriteIndexNotInitialized as its index, so it counts as having no quad.
    return sprite->isUsesBatchNode() && sprite->getAtlasIndex() != CCSpriteIndexNotInitialized;
}

bool isDescendantOf(CCSpriteBatchNode* batch, CCSprite* sprite)
{
    // A batch that has no descendants array is one checkBatchReady refuses; here it simply holds
    // no sprite.
    return batch->getDescendants() && batch->getDescendants()->containsObject(sprite);
}

// Batches take sprites whose children are sprites, all the way down: the engine walks these
// trees as sprites.
bool isSpriteTree(CCNode* node)
{
    // A single node that is not a sprite anywhere in the subtree fails the whole tree. A sprite
    // with a null or empty children array is a tree by itself.
    if (!dynamic_cast<CCSprite*>(node))
        return false;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (!isSpriteTree(static_cast<CCNode*>(children->objectAtIndex(i))))
            return false;
    }
    return true;
}

// The node itself need not be a sprite. The search is depth first and stops at the first sprite
// that holds a quad.
bool anyHasQuad(CCNode* node)
{
    auto* sprite = dynamic_cast<CCSprite*>(node);
    if (sprite && hasQuad(sprite))
        return true;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (anyHasQuad(static_cast<CCNode*>(children->objectAtIndex(i))))
            return true;
    }
    return false;
}

// Whether the batch or one of its sprites holds the sprite as a child (whatever the sprite's own
// parent pointer says).
bool isChildInBatch(CCSpriteBatchNode* batch, CCSprite* sprite)
{
    // It looks in the batch's direct children first and then in the children array of every
    // descendant. This finds the sprite even when its parent pointer names something else or
    // nothing.
    if (batch->getChildren() && batch->getChildren()->containsObject(sprite))
        return true;
    CCArray* descendants = batch->getDescendants();
    for (unsigned int i = 0; descendants && i < descendants->count(); ++i) {
        CCArray* children = static_cast<CCNode*>(descendants->objectAtIndex(i))->getChildren();
        if (children && children->containsObject(sprite))
            return true;
    }
    return false;
}

// The atlas a node writes its children's quads into, when it is a batch or a batched sprite.
CCTextureAtlas* atlasForChildren(CCNode* parent)
{
    // The batch test comes first. A sprite that draws itself gives nullptr, which
    // checkSpriteChildToAdd reads as "no batch rules apply to this parent".
    if (auto* batch = dynamic_cast<CCSpriteBatchNode*>(parent))
        return batch->getTextureAtlas();
    auto* sprite = dynamic_cast<CCSprite*>(parent);
    return sprite && sprite->isUsesBatchNode() ? sprite->getTextureAtlas() : nullptr;
}

// The atlas indexes rebuildIndexInOrder would give the subtree of parent, from index on.
unsigned int orderedIndexes(CCSpriteBatchNode* batch, CCNode* parent, unsigned int index,
                            std::vector<std::pair<CCSprite*, unsigned int>>& out)
{
    // The sprite's negative-z children get indexes first, then the sprite itself, then its other
    // children. For example, sprite P with children A (z -1) and B (z 0), started at 5, gives A 5,
    // P 6 and B 7, and returns 8. The batch itself takes no index. The casts rely on the caller
    // having checked that the subtree is all sprites.
    CCArray* children = parent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCSprite*>(children->objectAtIndex(i));
        if (child->getZOrder() < 0)
            index = orderedIndexes(batch, child, index, out);
    }
    if (parent != batch)
        out.emplace_back(static_cast<CCSprite*>(parent), index++);
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCSprite*>(children->objectAtIndex(i));
        if (child->getZOrder() >= 0)
            index = orderedIndexes(batch, child, index, out);
    }
    return index;
}

}  // namespace

bool usableRect(const CCRect& rect)
{
    // A NaN width or height fails both comparisons and is refused. A zero-sized rectangle passes.
    return rect.size.width >= 0 && rect.size.height >= 0;
}

void checkRect(const char* entry, const CCRect& rect)
{
    if (!usableRect(rect))
        refuse(entry, "width and height of Rect must not less than 0.");
}

void checkGivenObject(const char* entry, const void* argument)
{
    if (!argument)
        refuse(entry, "Argument must be non-nil");
}

void checkBatchState(const char* entry, CCSprite* sprite, bool uses, CCSpriteBatchNode* batch, CCTextureAtlas* atlas,
                     unsigned int index)
{
    // A sprite that already holds a quad may only be given the values it has now. For example,
    // setAtlasIndex with its current index passes and any other index is refused.
    if (hasQuad(sprite)) {
        if (!uses || batch != sprite->getSpriteBatchNode() || atlas != sprite->getTextureAtlas() ||
            index != sprite->getAtlasIndex())
            refuse(entry, "the sprite has its quad in a batch's atlas: only the batch node moves it");
        return;
    }
    // useSelfRender's guard passes false with a null batch and a null atlas, so for a sprite
    // without a quad it always gets through this branch.
    if (!uses) {
        // Nothing would ever clear such pointers: the batch or atlas could go while the
        // sprite still points at it.
        if (batch || atlas)
            refuse(entry, "a sprite that draws itself keeps no batch node or atlas");
        return;
    }
    // checkUseBatchNode passes the batch's own atlas here, so only a batch that has an atlas can
    // take a waiting sprite.
    if (!batch || !atlas || atlas != batch->getTextureAtlas())
        refuse(entry, "a batched sprite writes only into the atlas of its batch node");
    // The index stays uninitialized until the batch's own add gives one, which is what hasQuad
    // tests.
    if (index != CCSpriteIndexNotInitialized)
        refuse(entry, "only the batch node gives a sprite its place in the atlas");
    if (sprite->getParent())
        refuse(entry, "a sprite in a node tree is drawn by its parent: add it to the batch node instead");
    // Its children would be taken out of an atlas they were never put in.
    if (sprite->getChildrenCount())
        refuse(entry, "a sprite waiting for its batch node has no children");
}

void checkUseBatchNode(CCSprite* sprite, CCSpriteBatchNode* batch)
{
    // The null test must come before batch->getTextureAtlas() dereferences the batch.
    checkGivenObject("useBatchNode", batch);
    // The sprite's current index goes in unchanged. A sprite that already holds a quad therefore
    // passes only when it names its own batch and atlas again.
    checkBatchState("useBatchNode", sprite, true, batch, batch->getTextureAtlas(), sprite->getAtlasIndex());
}

void checkBatchReady(const char* entry, CCNode* node)
{
    auto* batch = dynamic_cast<CCSpriteBatchNode*>(node);
    // A batch that lacks either its atlas or its descendants array counts as not ready. Nodes that
    // are not batches always pass.
    if (batch && (!batch->getTextureAtlas() || !batch->getDescendants()))
        refuse(entry, "the batch node was never given a texture: it has no atlas");
}

void checkDrawable(const char* entry, CCNode* node)
{
    // The batch test runs first, so a textureless batch reports that reason. Plain nodes pass both
    // tests.
    checkBatchReady(entry, node);
    checkSelfRendered(entry, node);
}

void checkSelfRendered(const char* entry, CCNode* node)
{
    auto* sprite = dynamic_cast<CCSprite*>(node);
    // Only sprites are tested, so any other node passes.
    if (sprite && sprite->isUsesBatchNode())
        refuse(entry, "not for a sprite rendered by a CCSpriteBatchNode");
}

void checkInAtlas(const char* entry, CCSprite* sprite)
{
    // The sprite needs both a quad and an atlas pointer. The index is then bounded by the atlas's
    // capacity, the size of its quad array.
    if (!hasQuad(sprite) || !sprite->getTextureAtlas())
        refuse(entry, "only for a sprite whose quad is in a CCSpriteBatchNode's atlas");
    if (sprite->getAtlasIndex() >= sprite->getTextureAtlas()->getCapacity())
        refuse(entry, "the sprite's atlas index is beyond its atlas");
}

void checkDisplayFrame(const char* entry, CCSprite* sprite, CCSpriteFrame* frame)
{
    // A null frame is refused before its texture is read.
    checkGivenObject(entry, frame);
    // Showing a frame of another texture means changing the texture, which a batch decides.
    if (sprite->isUsesBatchNode() && frame->getTexture() != sprite->getTexture())
        refuse(entry, "a sprite rendered by a CCSpriteBatchNode shows only frames of the batch's texture");
}

void checkAnimationFrame(CCSprite* sprite, const char* animation, int index)
{
    const char* entry = "setDisplayFrameWithAnimationName";
    // A null name is refused before the lookup in the shared animation cache.
    checkGivenObject(entry, animation);
    CCAnimation* found = CCAnimationCache::sharedAnimationCache()->animationByName(animation);
    if (!found)
        refuse(entry, "no animation of that name");
    CCMutableArray<CCSpriteFrame*>* frames = found->getFrames();
    // With 3 frames, the indexes 0, 1 and 2 pass, while -1 and 3 are refused. A missing frames
    // array refuses any index.
    if (index < 0 || !frames || static_cast<unsigned int>(index) >= frames->count())
        refuse(entry, "frame index out of range");
    checkDisplayFrame(entry, sprite, frames->getObjectAtIndex(static_cast<unsigned int>(index)));
}

void checkAnimationsToRun(const char* entry, CCSprite* sprite, CCAction* action)
{
    // A sprite that draws itself may show frames of any texture, so nothing is checked for it.
    if (!sprite->isUsesBatchNode())
        return;
    for (CCAnimation* animation : animationsIn(action)) {
        CCMutableArray<CCSpriteFrame*>* frames = animation->getFrames();
        for (unsigned int i = 0; frames && i < frames->count(); ++i) {
            // Textures are compared by pointer, and the first frame that differs refuses the whole
            // action.
            if (frames->getObjectAtIndex(i)->getTexture() != sprite->getTexture())
                refuse(entry, "a sprite rendered by a CCSpriteBatchNode shows only frames of the batch's texture");
        }
    }
}

void checkSpriteChildToAdd(const char* entry, CCNode* parent, CCNode* child)
{
    // A parent batch without an atlas is refused before anything reads that atlas.
    checkBatchReady(entry, parent);
    // A tile map layer draws its tiles only, from the cells (tileAt gives their sprites).
    auto* parentSprite = dynamic_cast<CCSprite*>(parent);
    // Both the tile layer itself and any sprite whose batch is a tile layer are refused.
    if (dynamic_cast<CCTMXLayer*>(parent) ||
        (parentSprite && dynamic_cast<CCTMXLayer*>(parentSprite->getSpriteBatchNode())))
        refuse(entry, "a tile map layer and its tiles take no children");
    auto* sprite = dynamic_cast<CCSprite*>(child);
    CCTextureAtlas* atlas = atlasForChildren(parent);
    // A sprite made for a batch must have no quad anywhere in its subtree, and it must go under a
    // parent that has an atlas.
    if (sprite && sprite->isUsesBatchNode()) {
        if (anyHasQuad(sprite))
            refuse(entry, "the sprite already has its quad in a batch's atlas");
        if (!atlas)
            refuse(entry, "a sprite made for a batch node is drawn only by one");
    }
    // A parent with no atlas, such as a plain node taking a sprite that draws itself, needs none
    // of the batch rules below.
    if (!atlas)
        return;
    // A batched sprite parent must already hold its quad before it can take children.
    if (parentSprite && !hasQuad(parentSprite))
        refuse(entry, "the sprite must be in its batch before it takes children");
    // Passing this proves the child is a sprite, so the sprite pointer used in the next two tests
    // is not null.
    if (!isSpriteTree(child))
        refuse(entry, "a batch node and its sprites take only sprites, with only sprites below them");
    // This repeats the quad search for every sprite child, not only the batched ones handled
    // above.
    if (anyHasQuad(sprite))
        refuse(entry, "a sprite below the child already has its quad in a batch's atlas");
    CCTexture2D* texture = sprite->getTexture();
    // Textures are compared by their GL names, so two texture objects with the same name pass. A
    // null texture on either side is refused.
    if (!texture || !atlas->getTexture() || texture->getName() != atlas->getTexture()->getName())
        refuse(entry, "the sprite's texture must be the batch's texture");
}

void checkBatchChildToRemove(CCNode* parent, CCNode* child)
{
    checkBatchReady("removeChild", parent);
    // Only a batch parent must contain the child, and a null child passes. Other parents get only
    // the readiness check.
    if (child && dynamic_cast<CCSpriteBatchNode*>(parent) &&
        !(parent->getChildren() && parent->getChildren()->containsObject(child)))
        refuse("removeChild", "CCSpriteBatchNode doesn't contain the sprite. Can't remove it");
}

void checkBatchAtlas(CCSpriteBatchNode* batch, CCTextureAtlas* atlas)
{
    // The batch's sprites point at its atlas without holding it: it stays while they are in it.
    if (atlas && atlas != batch->getTextureAtlas() &&
        (batch->getChildrenCount() || (batch->getDescendants() && batch->getDescendants()->count()) ||
         (batch->getTextureAtlas() && batch->getTextureAtlas()->getTotalQuads())))
        refuse("setTextureAtlas", "the batch's sprites write into its atlas: only an empty batch changes it");
    // Two batches in one atlas would write over each other's quads and shift each other's
    // sprites: only an atlas nothing holds yet (just made, waiting in the pool) is taken.
    if (atlas && atlas != batch->getTextureAtlas() && (atlas->retainCount() != 1 || !atlas->m_bManaged))
        refuse("setTextureAtlas", "the atlas is held elsewhere: only a new atlas can be given");
}

void checkBatchGrowth(CCSpriteBatchNode* batch)
{
    checkBatchReady("increaseAtlasCapacity", batch);
    // The capacity is read only after the readiness check, since a batch that is not ready may
    // have no atlas.
    const unsigned int capacity = batch->getTextureAtlas()->getCapacity();
    // The grown size is computed in 64 bits, so a large capacity cannot wrap around. For example,
    // a capacity of 29 gives (116 + 4) / 3 = 40.
    if ((uint64_t(capacity) * 4 + 4) / 3 > kMaxAtlasCapacity)
        refuse("increaseAtlasCapacity", "capacity too large");
}

void checkChildIndex(CCSpriteBatchNode* batch, unsigned int index)
{
    checkBatchReady("removeChildAtIndex", batch);
    if (index >= batch->getChildrenCount())
        refuse("removeChildAtIndex", "index out of range");
    // The index was bounded above, so the child exists. It must be a sprite that is also among the
    // batch's descendants.
    auto* sprite = dynamic_cast<CCSprite*>(static_cast<CCNode*>(batch->getChildren()->objectAtIndex(index)));
    if (!sprite || !isDescendantOf(batch, sprite))
        refuse("removeChildAtIndex", "the child has no quad in the batch's atlas");
}

void checkInsertChild(CCSpriteBatchNode* batch, CCSprite* sprite, unsigned int index)
{
    const char* entry = "insertChild";
    checkBatchReady(entry, batch);
    checkGivenObject(entry, sprite);
    if (!isSpriteTree(sprite))
        refuse(entry, "a batch node takes only sprites, with only sprites below them");
    if (anyHasQuad(sprite))
        refuse(entry, "the sprite already has its quad in a batch's atlas");
    if (sprite->getParent())
        refuse(entry, "the sprite is drawn by its parent: add it to the batch node instead");
    // An index equal to the count appends. With 5 descendants and 5 quads, indexes 0 to 5 pass and
    // 6 is refused.
    const unsigned int count = batch->getDescendants() ? batch->getDescendants()->count() : 0;
    if (index > count || index > batch->getTextureAtlas()->getTotalQuads())
        refuse(entry, "index out of range");
}

void checkRemoveFromAtlas(CCSpriteBatchNode* batch, CCSprite* sprite)
{
    const char* entry = "removeSpriteFromAtlas";
    checkBatchReady(entry, batch);
    checkGivenObject(entry, sprite);
    // The sprite must be a descendant of this batch, hold a quad, and have an index below the
    // atlas's quad count.
    if (!isDescendantOf(batch, sprite) || !hasQuad(sprite) ||
        sprite->getAtlasIndex() >= batch->getTextureAtlas()->getTotalQuads())
        refuse(entry, "the sprite has no quad in this batch's atlas");
    // A child's quad goes with its removal from the tree; taken out alone, the tree would give
    // it back a second time.
    CCNode* parent = sprite->getParent();
    // The sprite is a child in the batch if its parent is the batch or a batched sprite, or if the
    // batch's children arrays hold it.
    if (parent == batch || (dynamic_cast<CCSprite*>(parent) && static_cast<CCSprite*>(parent)->isUsesBatchNode()) ||
        isChildInBatch(batch, sprite))
        refuse(entry, "the sprite is a child in the batch: remove it with removeChild");
}

void checkSpriteTree(const char* entry, CCSprite* sprite)
{
    checkGivenObject(entry, sprite);
    if (!isSpriteTree(sprite))
        refuse(entry, "only for sprites with only sprites below them");
}

void checkRebuildIndex(CCSpriteBatchNode* batch, CCSprite* sprite, unsigned int index)
{
    const char* entry = "rebuildIndexInOrder";
    // This runs first because orderedIndexes casts every child of the sprite to a sprite.
    checkSpriteTree(entry, sprite);
    if (!isDescendantOf(batch, sprite))
        refuse(entry, "the sprite has no quad in this batch's atlas");
    // The quads stay where they are: indexes that differ from their places would make the
    // sprites write over each other or beyond the atlas.
    std::vector<std::pair<CCSprite*, unsigned int>> order;
    // The entry passes only when the rebuild would change no index. In the example above, P must
    // already sit at 6, A at 5 and B at 7.
    orderedIndexes(batch, sprite, index, order);
    for (const auto& [each, newIndex] : order) {
        if (each->getAtlasIndex() != newIndex)
            refuse(entry, "the indexes would no longer match the quads' places in the atlas");
    }
}

void checkAtlasIndexForChild(CCSpriteBatchNode* batch, CCSprite* sprite)
{
    const char* entry = "atlasIndexForChild";
    checkGivenObject(entry, sprite);
    CCNode* parent = sprite->getParent();
    // The parent must exist and be this batch or a sprite. Each sibling, together with its
    // subtree, must be made only of sprites.
    if (!parent)
        refuse(entry, "the sprite must have a parent");
    if (parent != batch && !dynamic_cast<CCSprite*>(parent))
        refuse(entry, "the sprite's parent must be the batch or a sprite");
    CCArray* siblings = parent->getChildren();
    for (unsigned int i = 0; siblings && i < siblings->count(); ++i) {
        if (!isSpriteTree(static_cast<CCNode*>(siblings->objectAtIndex(i))))
            refuse(entry, "only for sprites with only sprites beside and below them");
    }
}

void checkFramesFile(const char* plist)
{
    // The one-argument form needs only the property list.
    checkGivenObject("addSpriteFramesWithFile", plist);
}

void checkFramesFile(const char* plist, const char* textureFile)
{
    checkGivenObject("addSpriteFramesWithFile", plist);
    checkGivenObject("addSpriteFramesWithFile", textureFile);
}

// Frames without a texture would take their names in the cache and give no sprite.
void checkFramesFile(const char* plist, CCTexture2D* texture)
{
    checkGivenObject("addSpriteFramesWithFile", plist);
    checkGivenObject("addSpriteFramesWithFile", texture);
}

}  // namespace core2d_script

namespace CCSpriteScript {

using core2d_script::usableRect;

// The factories give nullptr for arguments they refuse, so a script receives nil instead of an
// engine stop.
CCSprite* spriteWithTexture(CCTexture2D* texture)
{
    return texture ? CCSprite::spriteWithTexture(texture) : nullptr;
}

CCSprite* spriteWithTexture(CCTexture2D* texture, CCRect rect)
{
    return texture && usableRect(rect) ? CCSprite::spriteWithTexture(texture, rect) : nullptr;
}

// The offset is dropped, so the result matches the two-argument form, nullptr cases included.
CCSprite* spriteWithTexture(CCTexture2D* texture, CCRect rect, CCPoint offset)
{
    (void)offset;
    return spriteWithTexture(texture, rect);
}

CCSprite* spriteWithSpriteFrame(CCSpriteFrame* frame)
{
    // The frame, its texture and its rectangle in pixels are all tested before the engine makes
    // the sprite.
    return frame && frame->getTexture() && usableRect(frame->getRectInPixels())
               ? CCSprite::spriteWithSpriteFrame(frame)
               : nullptr;
}

CCSprite* spriteWithSpriteFrameName(const char* name)
{
    // A null frame from the cache becomes nullptr through spriteWithSpriteFrame's own test.
    return spriteWithSpriteFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

CCSprite* spriteWithFile(const char* path)
{
    return path ? CCSprite::spriteWithFile(path) : nullptr;
}

CCSprite* spriteWithFile(const char* path, CCRect rect)
{
    return path && usableRect(rect) ? CCSprite::spriteWithFile(path, rect) : nullptr;
}

CCSprite* spriteWithBatchNode(CCSpriteBatchNode* batch, CCRect rect)
{
    // The batch must have both an atlas and a texture, because the sprite takes them from it.
    return batch && batch->getTextureAtlas() && batch->getTexture() && usableRect(rect) ? CCSprite::spriteWithBatchNode(batch, rect) : nullptr;
}

CCSpriteBatchNode* batchNodeWithTexture(CCTexture2D* texture)
{
    // The default capacity goes through the same limit as a capacity given by a script.
    return batchNodeWithTexture(texture, kDefaultSpriteBatchCapacity);
}

CCSpriteBatchNode* batchNodeWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    // Any capacity above kMaxAtlasCapacity gives nullptr, while a capacity of 0 passes to the
    // engine.
    if (!texture || capacity > core2d_script::kMaxAtlasCapacity)
        return nullptr;
    return CCSpriteBatchNode::batchNodeWithTexture(texture, capacity);
}

CCSpriteBatchNode* batchNodeWithFile(const char* path)
{
    return batchNodeWithFile(path, kDefaultSpriteBatchCapacity);
}

CCSpriteBatchNode* batchNodeWithFile(const char* path, unsigned int capacity)
{
    if (!path || capacity > core2d_script::kMaxAtlasCapacity)
        return nullptr;
    return CCSpriteBatchNode::batchNodeWithFile(path, capacity);
}

CCSpriteFrame* frameWithTexture(CCTexture2D* texture, CCRect rect)
{
    // Only the rectangle is tested here, and a negative width or height gives nullptr.
    return usableRect(rect) ? CCSpriteFrame::frameWithTexture(texture, rect) : nullptr;
}

CCSpriteFrame* frameWithTexture(CCTexture2D* texture, CCRect rect, bool rotated, CCPoint offset, CCSize originalSize)
{
    return usableRect(rect) ? CCSpriteFrame::frameWithTexture(texture, rect, rotated, offset, originalSize) : nullptr;
}

}  // namespace CCSpriteScript
