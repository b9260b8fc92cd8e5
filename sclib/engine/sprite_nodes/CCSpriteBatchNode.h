// Many sprites of one texture drawn with one GL call. The batch owns a texture atlas with one
// quad per sprite and keeps every sprite of its subtree in a flat list ordered like the atlas;
// a sprite's atlas index is its place in both. Its children are never visited: at draw time each
// dirty sprite rewrites its quad, then the whole atlas is drawn.
#pragma once

#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCTextureProtocol.h"

namespace core2d {

class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

constexpr unsigned int kDefaultSpriteBatchCapacity = 29;

class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    CCSpriteBatchNode();
    ~CCSpriteBatchNode() override;

    // Autoreleased; null when the texture or file gives no texture.
    static CCSpriteBatchNode* batchNodeWithTexture(CCTexture2D* texture);
    static CCSpriteBatchNode* batchNodeWithTexture(CCTexture2D* texture, unsigned int capacity);
    static CCSpriteBatchNode* batchNodeWithFile(const char* path);
    static CCSpriteBatchNode* batchNodeWithFile(const char* path, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithFile(const char* path, unsigned int capacity);

    // A subclass may replace the whole drawing by one limited to a rectangle; nothing here
    // draws that way.
    virtual bool getUseRectDraw() { return m_bUseRectDraw; }
    virtual void setUseRectDraw(bool use) { m_bUseRectDraw = use; }
    virtual const CCRect& getRectForDraw() { return m_tRectForDraw; }
    virtual void setRectForDraw(const CCRect& rect) { m_tRectForDraw = rect; }
    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_blendFunc; }
    virtual void drawRect(const CCRect& rect) { (void)rect; }

    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    // Retains the new atlas and releases the old one.
    void setTextureAtlas(CCTextureAtlas* atlas);
    // Every sprite with a quad in the atlas; position i holds the sprite of atlas index i.
    CCArray* getDescendants() { return m_pobDescendants; }

    // -- children: sprites of the atlas's texture only --

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void reorderChild(CCNode* child, int zOrder) override;
    using CCNode::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeChildAtIndex(unsigned int index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Puts the sprite's quad (and then its children's) into the atlas at index, shifting the
    // sprites after it.
    void insertChild(CCSprite* sprite, unsigned int index);
    // Where a sprite being added to the subtree belongs in the atlas.
    unsigned int atlasIndexForChild(CCSprite* sprite, int z);
    // Takes the sprite's quad and its children's out of the atlas; the sprite renders itself again.
    void removeSpriteFromAtlas(CCSprite* sprite);

    // For owners that track their sprites themselves (bitmap-font labels, tile layers): the
    // sprite gets a quad at index but becomes neither a child nor a descendant.
    void addQuadFromSprite(CCSprite* sprite, unsigned int index);
    // For tile layers whose quads are already in the atlas: the sprite becomes a child and a
    // descendant with atlas index z, and no quad moves.
    void addSpriteWithoutQuad(CCSprite* child, unsigned int z, int tag);

    unsigned int highestAtlasIndexInChild(CCSprite* sprite);
    unsigned int lowestAtlasIndexInChild(CCSprite* sprite);
    // Renumbers parent's subtree in drawing order from index; returns the next free index.
    unsigned int rebuildIndexInOrder(CCSprite* parent, unsigned int index);
    void increaseAtlasCapacity();

    void visit() override;
    void draw() override;

protected:
    // Adds 1 (or subtracts 1) to the atlas index of the descendants from position `from` on.
    void shiftAtlasIndices(unsigned int from, int delta);
    // Retains the atlas and becomes its holder; lets go of the one before.
    void takeAtlas(CCTextureAtlas* atlas);

    bool m_bUseRectDraw = false;
    CCRect m_tRectForDraw;
    CCRefPtr<CCTextureAtlas> m_pobTextureAtlas;
    ccBlendFunc m_blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    CCRefPtr<CCArray> m_pobDescendants;  // does not own the sprites' places in the tree
};

}  // namespace core2d
