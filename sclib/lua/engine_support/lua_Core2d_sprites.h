// Preconditions of the Core2d entries of sprites, sprite batch nodes, sprite frames and the
// frame cache that scripts can break. The engine stops the program on some (a texture change
// or a relative anchor on a batched sprite, updateTransform on a sprite drawing itself, an
// unknown animation or frame index, negative rectangles, nil files) and writes through stale
// pointers or outside the atlas on others (the batch plumbing: atlas indexes, atlas and batch
// pointers, sprites inserted into or removed from an atlas behind the batch's back). The
// entries test them first and raise a Lua error; the factories give nil.
//
// What holds for a sprite, and what the plumbing entries keep:
// - a sprite with a quad in an atlas (it uses a batch node and has an atlas index) writes into
//   the atlas of that batch at that index: only the batch node changes any of it;
// - a sprite waiting to be added to a batch (made by spriteWithBatchNode) uses the batch and its
//   atlas but has no index and no parent yet;
// - a sprite that draws itself keeps no batch node or atlas pointer.
#pragma once

#include "CCGeometry.h"
#include "CCSprite.h"

namespace core2d {
class CCAction;
}  // namespace core2d

namespace core2d_script {

// Rectangles the engine can hold: width and height not below zero (and numbers).
bool usableRect(const core2d::CCRect& rect);
void checkRect(const char* entry, const core2d::CCRect& rect);

// The plumbing of a sprite may be changed only into one of the states above.
void checkBatchState(const char* entry, core2d::CCSprite* sprite, bool uses, core2d::CCSpriteBatchNode* batch,
                     core2d::CCTextureAtlas* atlas, unsigned int index);
void checkUseBatchNode(core2d::CCSprite* sprite, core2d::CCSpriteBatchNode* batch);
// A sprite drawn by a batch node takes its texture and transform from the batch.
void checkSelfRendered(const char* entry, core2d::CCNode* node);
// A batch node made without a texture (a label's `new`) has no atlas to draw or hold sprites.
void checkBatchReady(const char* entry, core2d::CCNode* node);
void checkDrawable(const char* entry, core2d::CCNode* node);
// A sprite that has its quad in an atlas (updateTransform writes it there).
void checkInAtlas(const char* entry, core2d::CCSprite* sprite);
void checkDisplayFrame(const char* entry, core2d::CCSprite* sprite, core2d::CCSpriteFrame* frame);
void checkAnimationFrame(core2d::CCSprite* sprite, const char* animation, int index);
// An action to run on a batched sprite: every frame its animations show is of the batch's
// texture (the sprite cannot change texture).
void checkAnimationsToRun(const char* entry, core2d::CCSprite* sprite, core2d::CCAction* action);
void checkGivenObject(const char* entry, const void* argument);

// Sprites and batches as children: what CCNode's addChild must also hold for them.
void checkSpriteChildToAdd(const char* entry, core2d::CCNode* parent, core2d::CCNode* child);
void checkBatchChildToRemove(core2d::CCNode* parent, core2d::CCNode* child);

void checkBatchAtlas(core2d::CCSpriteBatchNode* batch, core2d::CCTextureAtlas* atlas);
void checkBatchGrowth(core2d::CCSpriteBatchNode* batch);
void checkChildIndex(core2d::CCSpriteBatchNode* batch, unsigned int index);
void checkInsertChild(core2d::CCSpriteBatchNode* batch, core2d::CCSprite* sprite, unsigned int index);
void checkRemoveFromAtlas(core2d::CCSpriteBatchNode* batch, core2d::CCSprite* sprite);
void checkRebuildIndex(core2d::CCSpriteBatchNode* batch, core2d::CCSprite* sprite, unsigned int index);
void checkSpriteTree(const char* entry, core2d::CCSprite* sprite);
void checkAtlasIndexForChild(core2d::CCSpriteBatchNode* batch, core2d::CCSprite* sprite);

// The frame cache: a property list and the texture its frames go on.
void checkFramesFile(const char* plist);
void checkFramesFile(const char* plist, const char* textureFile);
void checkFramesFile(const char* plist, core2d::CCTexture2D* texture);

}  // namespace core2d_script

// The factories: nil for what the engine cannot make (a nil or textureless texture, frame or
// batch, an unknown frame name, a nil file, a negative rectangle).
namespace CCSpriteScript {
core2d::CCSprite* spriteWithTexture(core2d::CCTexture2D* texture);
core2d::CCSprite* spriteWithTexture(core2d::CCTexture2D* texture, core2d::CCRect rect);
// The offset means nothing to a sprite of its own: this is the sprite of texture and rect.
core2d::CCSprite* spriteWithTexture(core2d::CCTexture2D* texture, core2d::CCRect rect, core2d::CCPoint offset);
core2d::CCSprite* spriteWithSpriteFrame(core2d::CCSpriteFrame* frame);
core2d::CCSprite* spriteWithSpriteFrameName(const char* name);
core2d::CCSprite* spriteWithFile(const char* path);
core2d::CCSprite* spriteWithFile(const char* path, core2d::CCRect rect);
core2d::CCSprite* spriteWithBatchNode(core2d::CCSpriteBatchNode* batch, core2d::CCRect rect);
core2d::CCSpriteBatchNode* batchNodeWithTexture(core2d::CCTexture2D* texture);
core2d::CCSpriteBatchNode* batchNodeWithTexture(core2d::CCTexture2D* texture, unsigned int capacity);
core2d::CCSpriteBatchNode* batchNodeWithFile(const char* path);
core2d::CCSpriteBatchNode* batchNodeWithFile(const char* path, unsigned int capacity);
core2d::CCSpriteFrame* frameWithTexture(core2d::CCTexture2D* texture, core2d::CCRect rect);
core2d::CCSpriteFrame* frameWithTexture(core2d::CCTexture2D* texture, core2d::CCRect rect, bool rotated,
                                        core2d::CCPoint offset, core2d::CCSize originalSize);
}  // namespace CCSpriteScript

#define toluafix_guard_CCSprite_setAtlasIndex(s, i) \
    core2d_script::checkBatchState("setAtlasIndex", s, s->isUsesBatchNode(), s->getSpriteBatchNode(), s->getTextureAtlas(), i)
#define toluafix_guard_CCSprite_setUsesSpriteBatchNode(s, uses) \
    core2d_script::checkBatchState("setUsesSpriteBatchNode", s, uses, s->getSpriteBatchNode(), s->getTextureAtlas(), s->getAtlasIndex())
#define toluafix_guard_CCSprite_setTextureAtlas(s, atlas) \
    core2d_script::checkBatchState("setTextureAtlas", s, s->isUsesBatchNode(), s->getSpriteBatchNode(), atlas, s->getAtlasIndex())
#define toluafix_guard_CCSprite_setSpriteBatchNode(s, batch) \
    core2d_script::checkBatchState("setSpriteBatchNode", s, s->isUsesBatchNode(), batch, s->getTextureAtlas(), s->getAtlasIndex())
#define toluafix_guard_CCSprite_useSelfRender(s) \
    core2d_script::checkBatchState("useSelfRender", s, false, nullptr, nullptr, core2d::CCSpriteIndexNotInitialized)
#define toluafix_guard_CCSprite_useBatchNode(s, batch) core2d_script::checkUseBatchNode(s, batch)
#define toluafix_guard_CCSprite_setIsRelativeAnchorPoint(s, r) core2d_script::checkSelfRendered("setIsRelativeAnchorPoint", s)
#define toluafix_guard_CCNode_setIsRelativeAnchorPoint(n, r) core2d_script::checkSelfRendered("setIsRelativeAnchorPoint", n)
#define toluafix_guard_CCNode_draw(n) core2d_script::checkDrawable("draw", n)
#define toluafix_guard_CCNode_visit(n) core2d_script::checkDrawable("visit", n)
#define toluafix_guard_CCNode_removeAllChildrenWithCleanup(n, cleanup) \
    core2d_script::checkBatchReady("removeAllChildrenWithCleanup", n)
#define toluafix_guard_CCNode_removeChild(n, child, cleanup) core2d_script::checkBatchChildToRemove(n, child)
#define toluafix_guard_CCSprite_setTexture(s, t) core2d_script::checkSelfRendered("setTexture", s)
#define toluafix_guard_CCSprite_updateTransform(s) core2d_script::checkInAtlas("updateTransform", s)
#define toluafix_guard_CCSprite_setTextureRect(s, rect) core2d_script::checkRect("setTextureRect", rect)
#define toluafix_guard_CCSprite_setTextureRectInPixels(s, rect, rotated, size) \
    core2d_script::checkRect("setTextureRectInPixels", rect)
#define toluafix_guard_CCSprite_setDisplayFrame(s, frame) core2d_script::checkDisplayFrame("setDisplayFrame", s, frame)
#define toluafix_guard_CCSprite_isFrameDisplayed(s, frame) core2d_script::checkGivenObject("isFrameDisplayed", frame)
#define toluafix_guard_CCSprite_setDisplayFrameWithAnimationName(s, name, index) \
    core2d_script::checkAnimationFrame(s, name, index)

#define toluafix_guard_CCSpriteBatchNode_setTextureAtlas(b, atlas) core2d_script::checkBatchAtlas(b, atlas)
#define toluafix_guard_CCSpriteBatchNode_setTexture(b, t) \
    (core2d_script::checkBatchReady("setTexture", b), core2d_script::checkGivenObject("setTexture", t))
#define toluafix_guard_CCSpriteBatchNode_getTexture(b) core2d_script::checkBatchReady("getTexture", b)
#define toluafix_guard_CCSpriteBatchNode_increaseAtlasCapacity(b) core2d_script::checkBatchGrowth(b)
#define toluafix_guard_CCSpriteBatchNode_removeChildAtIndex(b, i, cleanup) core2d_script::checkChildIndex(b, i)
#define toluafix_guard_CCSpriteBatchNode_insertChild(b, s, i) core2d_script::checkInsertChild(b, s, i)
#define toluafix_guard_CCSpriteBatchNode_removeSpriteFromAtlas(b, s) core2d_script::checkRemoveFromAtlas(b, s)
#define toluafix_guard_CCSpriteBatchNode_rebuildIndexInOrder(b, s, i) core2d_script::checkRebuildIndex(b, s, i)
#define toluafix_guard_CCSpriteBatchNode_highestAtlasIndexInChild(b, s) \
    core2d_script::checkSpriteTree("highestAtlasIndexInChild", s)
#define toluafix_guard_CCSpriteBatchNode_lowestAtlasIndexInChild(b, s) \
    core2d_script::checkSpriteTree("lowestAtlasIndexInChild", s)
#define toluafix_guard_CCSpriteBatchNode_atlasIndexForChild(b, s, z) core2d_script::checkAtlasIndexForChild(b, s)

#define toluafix_guard_CCSpriteFrame_setRect(f, rect) core2d_script::checkRect("setRect", rect)
#define toluafix_guard_CCSpriteFrame_setRectInPixels(f, rect) core2d_script::checkRect("setRectInPixels", rect)

#define toluafix_guard_CCSpriteFrameCache_addSpriteFramesWithFile(c, ...) core2d_script::checkFramesFile(__VA_ARGS__)
#define toluafix_guard_CCSpriteFrameCache_addSpriteFramesWithDictionary(c, d, t) \
    core2d_script::checkGivenObject("addSpriteFramesWithDictionary", t)
