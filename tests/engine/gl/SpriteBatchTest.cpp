// Sprite batch nodes: atlas indices in order of addition, growth of the atlas, removal and
// reordering, sprite children before and after their parent, the quads batched sprites write
// (the same corners the node transforms give), hidden parents, and the assertions of misuse.
#include <cmath>
#include <vector>

#include "AssertText.h"
#include "CCAffineTransform.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "SpriteTestSupport.h"

using namespace core2d;
using namespace vqtest;

namespace {

// Each test gets a fresh 64 x 64 texture and a batch node drawing from it; every sprite from
// sprite() uses that same texture, which the batch requires of its children (see the misuse test).
class SpriteBatchTest : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        texture = plainTexture(64, 64);
        batch = CCSpriteBatchNode::batchNodeWithTexture(texture);
    }
    // The texture cache is purged before the fixture's own teardown, so no texture from one test
    // is found again in the next.
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        DirectorFixture::TearDown();
    }
    // An 8 x 8 sprite cut from the top-left of the shared texture; its quad corners are (0, 0) to
    // (8, 8) before any transform.
    CCSprite* sprite(int z = 0)
    {
        CCSprite* s = CCSprite::spriteWithTexture(texture, CCRect(0, 0, 8, 8));
        s->setZOrder(z);
        return s;
    }
    // Reads the atlas index of each sprite in the given order, so one vector comparison checks the
    // whole layout.
    std::vector<unsigned int> indices(const std::vector<CCSprite*>& sprites)
    {
        std::vector<unsigned int> out;
        for (CCSprite* s : sprites)
            out.push_back(s->getAtlasIndex());
        return out;
    }
    CCTexture2D* texture = nullptr;
    CCSpriteBatchNode* batch = nullptr;
};

using Indices = std::vector<unsigned int>;

TEST_F(SpriteBatchTest, IndicesFollowTheOrderOfAdditionAndShiftOnRemoval)
{
    CCSprite* a = sprite();
    CCSprite* b = sprite();
    CCSprite* c = sprite();
    batch->addChild(a, 5);
    batch->addChild(b, 1);
    batch->addChild(c, 3);
    // Indices follow the order of addition, not z: a has z 5 yet takes quad 0.
    EXPECT_EQ(indices({a, b, c}), (Indices{0, 1, 2}));
    EXPECT_TRUE(a->isUsesBatchNode());
    EXPECT_EQ(a->getSpriteBatchNode(), batch);
    EXPECT_EQ(batch->getDescendants()->objectAtIndex(2), c);

    batch->reorderChild(b, 1);  // same z: nothing moves
    EXPECT_EQ(indices({a, b, c}), (Indices{0, 1, 2}));
    batch->reorderChild(a, 7);  // a new z sends the child to the end
    // a moves to the end and the others shift down one: b 1 becomes 0, c 2 becomes 1, a becomes 2.
    EXPECT_EQ(indices({a, b, c}), (Indices{2, 0, 1}));

    batch->removeChild(b, true);
    // Removing b at index 0 shifts each later quad down by one: c 1 becomes 0, a 2 becomes 1.
    EXPECT_EQ(indices({a, c}), (Indices{1, 0}));
    EXPECT_FALSE(b->isUsesBatchNode());
    // A removed sprite leaves batch mode and its index goes back to the not-initialized marker.
    EXPECT_EQ(b->getAtlasIndex(), CCSpriteIndexNotInitialized);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2u);

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(batch->getDescendants()->count(), 0u);
    EXPECT_FALSE(a->isUsesBatchNode());
}

TEST_F(SpriteBatchTest, AtlasGrowsByAThirdWhenFull)
{
    // The expected numbers fit a new capacity of four thirds of the quads needed, truncated: 29
    // starts; the 30th quad gives 30 * 4 / 3 = 40; the 41st gives 41 * 4 / 3 = 54.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    for (int i = 0; i < 29; ++i)
        batch->addChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    batch->addChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30u);
    for (int i = 0; i < 11; ++i)
        batch->addChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 54u);
}

TEST_F(SpriteBatchTest, ANullAtlasKeepsTheBatchsOwn)
{
    CCTextureAtlas* own = batch->getTextureAtlas();
    batch->addChild(sprite());
    // A null atlas is ignored, and the batch still draws with the atlas it had.
    batch->setTextureAtlas(nullptr);
    EXPECT_EQ(batch->getTextureAtlas(), own);
    batch->visit();  // draws through the atlas it kept
    EXPECT_EQ(own->getTotalQuads(), 1u);
}

TEST_F(SpriteBatchTest, SpriteChildrenGoBeforeOrAfterTheirParentByZ)
{
    struct Case {
        int firstZ, secondZ;
        Indices parentFirstSecond;
        unsigned int highest, late;
    } cases[] = {{-1, 2, {1, 0, 2}, 2, 3}, {2, -1, {0, 2, 1}, 1, 1}};
    for (const Case& c : cases) {
        CCSprite* parent = sprite();
        CCSprite* first = sprite();
        CCSprite* second = sprite();
        parent->addChild(first, c.firstZ);
        parent->addChild(second, c.secondZ);
        batch->addChild(parent);
        EXPECT_EQ(indices({parent, first, second}), c.parentFirstSecond) << c.firstZ;
        // The highest index follows the last child added, whatever its z.
        EXPECT_EQ(batch->highestAtlasIndexInChild(parent), c.highest);
        // The lowest index follows the first child added, as the highest follows the last: 0 in
        // case one, 2 in case two.
        EXPECT_EQ(batch->lowestAtlasIndexInChild(parent), c.parentFirstSecond[1]);

        // A child added to a batched sprite goes after the previous sibling's subtree, or right
        // after the parent when that sibling's z sign differs.
        CCSprite* late = sprite();
        parent->addChild(late, 5);
        EXPECT_EQ(late->getAtlasIndex(), c.late);
        parent->removeChild(first, true);
        EXPECT_FALSE(first->isUsesBatchNode());
        // Parent, second and late stay after first is removed, so three quads are left.
        EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3u);
        batch->removeAllChildrenWithCleanup(true);
    }

    // Renumbering in drawing order: negative z children, the parent, then the rest.
    CCSprite* parent = sprite();
    CCSprite* after = sprite();
    CCSprite* before = sprite();
    parent->addChild(after, 2);
    parent->addChild(before, -1);
    // Numbering starts at 5 and the call returns the next free index: three sprites give 5, 6 and
    // 7, then 8.
    EXPECT_EQ(batch->rebuildIndexInOrder(parent, 5), 8u);
    EXPECT_EQ(indices({before, parent, after}), (Indices{5, 6, 7}));
}

// Batched quads must land where the node's own transform puts the corners.
void expectCorner(const ccVertex3F& v, const CCPoint& expected)
{
    EXPECT_NEAR(v.x, expected.x, 1e-3);
    EXPECT_NEAR(v.y, expected.y, 1e-3);
}

// The batch node keeps the default identity transform, so its quads should equal each corner of
// the 8 x 8 sprite mapped by nodeToParentTransform.
TEST_F(SpriteBatchTest, BatchedQuadsMatchTheNodeTransform)
{
    CCSprite* s = sprite();
    batch->addChild(s);
    struct Pose {
        CCPoint position;
        float rotation, scaleX, scaleY, skewX, skewY;
        CCPoint anchor;
    } poses[] = {
        {{10, 20}, 0, 1, 1, 0, 0, {0.5f, 0.5f}},
        {{100, 40}, 30, 2, 0.5f, 0, 0, {0, 1}},
        {{-5, 7}, -75, 1, 1, 20, 10, {0.25f, 0.75f}},
    };
    for (const Pose& p : poses) {
        s->setPosition(p.position);
        s->setRotation(p.rotation);
        s->setScaleX(p.scaleX);
        s->setScaleY(p.scaleY);
        s->setSkewX(p.skewX);
        s->setSkewY(p.skewY);
        s->setAnchorPoint(p.anchor);
        // Each setter marks the sprite dirty; drawing the batch writes its quad and clears the
        // flag, which shows the quad really was rewritten for this pose.
        EXPECT_TRUE(s->isDirty());
        batch->draw();
        EXPECT_FALSE(s->isDirty());
        const CCAffineTransform t = s->nodeToParentTransform();
        const ccV3F_C4B_T2F_Quad q = batch->getTextureAtlas()->getQuads()[0];
        expectCorner(q.bl.vertices, CCPointApplyAffineTransform(CCPoint(0, 0), t));
        expectCorner(q.br.vertices, CCPointApplyAffineTransform(CCPoint(8, 0), t));
        expectCorner(q.tl.vertices, CCPointApplyAffineTransform(CCPoint(0, 8), t));
        expectCorner(q.tr.vertices, CCPointApplyAffineTransform(CCPoint(8, 8), t));
    }

    // A child follows its parent sprite; with translation only honoured it ignores the rotation.
    s->setSkewX(0);
    s->setSkewY(0);
    CCSprite* child = sprite();
    child->setPosition(CCPoint(3, 4));
    s->addChild(child);
    batch->draw();
    // The child's corners map first through its own transform, then through its parent's.
    const CCAffineTransform world = CCAffineTransformConcat(child->nodeToParentTransform(), s->nodeToParentTransform());
    const ccV3F_C4B_T2F_Quad q = batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()];
    expectCorner(q.tr.vertices, CCPointApplyAffineTransform(CCPoint(8, 8), world));

    child->setHonorParentTransform(CC_HONOR_PARENT_TRANSFORM_TRANSLATE);
    // The dirty flag is set by hand so the next draw rewrites the child's quad under the new mode.
    child->setDirty(true);
    batch->draw();
    const ccV3F_C4B_T2F_Quad moved = batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()];
    // With translation only, the parent adds just its position less its anchor offset in pixels;
    // its rotation and scale are left out.
    const CCPoint shift(s->getPositionInPixels().x - s->getAnchorPointInPixels().x,
                        s->getPositionInPixels().y - s->getAnchorPointInPixels().y);
    const CCPoint own = CCPointApplyAffineTransform(CCPoint(8, 8), child->nodeToParentTransform());
    expectCorner(moved.tr.vertices, CCPoint(own.x + shift.x, own.y + shift.y));
}

TEST_F(SpriteBatchTest, HiddenSpritesAndHiddenParentsGetAnEmptyQuad)
{
    CCSprite* parent = sprite();
    CCSprite* child = sprite();
    parent->setPosition(CCPoint(20, 20));
    parent->addChild(child);
    batch->addChild(parent);
    batch->draw();
    // Quad 1 belongs to the child, added after its parent with z 0; a non-zero corner shows it was
    // drawn.
    EXPECT_NE(batch->getTextureAtlas()->getQuads()[1].tr.vertices.x, 0);

    parent->setIsVisible(false);
    // Hiding the parent marks its batched child dirty too, so the next draw empties both quads.
    EXPECT_TRUE(child->isDirty());
    batch->draw();
    for (unsigned int i = 0; i < 2; ++i) {
        const ccV3F_C4B_T2F_Quad q = batch->getTextureAtlas()->getQuads()[i];
        EXPECT_EQ(q.tr.vertices.x, 0);
        EXPECT_EQ(q.bl.vertices.y, 0);
    }

    // A colour change reaches the atlas at once, without a visit.
    parent->setColor(ccc3(10, 20, 30));
    // The green channel is checked because the parent's quad colour changes with no draw between.
    EXPECT_EQ(batch->getTextureAtlas()->getQuads()[parent->getAtlasIndex()].bl.colors.g, 20);
}

TEST_F(SpriteBatchTest, OwnersManageQuadsThemselves)
{
    CCSprite* glyph = sprite();
    glyph->setPosition(CCPoint(4, 0));
    // The quad is written at index 40 and the atlas grows past its starting 29 to hold it, yet the
    // sprite is neither a child nor a descendant of the batch.
    batch->addQuadFromSprite(glyph, 40);
    EXPECT_GE(batch->getTextureAtlas()->getCapacity(), 41u);
    EXPECT_EQ(glyph->getAtlasIndex(), 40u);
    EXPECT_FALSE(glyph->isDirty());
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_EQ(batch->getDescendants()->count(), 0u);

    CCSprite* tile = sprite();
    tile->initWithBatchNode(batch, CCRect(0, 0, 8, 8));
    // The opposite case: the sprite becomes a child with tag 42 and a descendant at index 7, but
    // no quad is written for it.
    batch->addSpriteWithoutQuad(tile, 7, 42);
    EXPECT_EQ(tile->getAtlasIndex(), 7u);
    EXPECT_EQ(batch->getChildByTag(42), tile);
    EXPECT_EQ(batch->getDescendants()->count(), 1u);
}

TEST_F(SpriteBatchTest, FilesTexturesAndBlending)
{
    // A file that cannot be loaded gives no batch node at all.
    EXPECT_EQ(CCSpriteBatchNode::batchNodeWithFile("/nonexistent/sheet.png"), nullptr);
    // The default blend is straight alpha: source alpha and one minus source alpha.
    EXPECT_EQ(batch->getBlendFunc(), (ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(batch->getTexture(), texture);

    CCSprite* batched = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 4, 4));
    ASSERT_NE(batched, nullptr);
    EXPECT_TRUE(batched->isUsesBatchNode());
    EXPECT_EQ(batched->getTextureAtlas(), batch->getTextureAtlas());
}

TEST_F(SpriteBatchTest, MisuseStopsWithTheAssertedExpression)
{
    CCSprite* other = CCSprite::spriteWithTexture(plainTexture(8, 8));
    CCSprite* member = sprite();
    batch->addChild(member);
    // Each expected string is the assertion's own expression text, so rewording an assertion in
    // the engine breaks this test.
    EXPECT_CC_ASSERT(batch->addChild(nullptr, 0, 0), "child != __null");
    EXPECT_CC_ASSERT(batch->addChild(other, 0, 0),
                     "pSprite->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName()");
    EXPECT_CC_ASSERT(member->addChild(other, 0, 0),
                     "((CCSprite*)pChild)->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName()");
    EXPECT_CC_ASSERT(batch->removeChild(other, true), "m_pChildren->containsObject(pSprite)");
    EXPECT_CC_ASSERT(batch->reorderChild(other, 3), "m_pChildren->containsObject(child)");
    EXPECT_CC_ASSERT(batch->reorderChild(nullptr, 3), "child != __null");
    EXPECT_CC_ASSERT(batch->addQuadFromSprite(nullptr, 0), "sprite != __null");
    // Once batched, a sprite refuses a texture change, its own draw and the relative-anchor
    // setting.
    EXPECT_CC_ASSERT(member->setTexture(texture), "! m_bUsesBatchNode");
    EXPECT_CC_ASSERT(member->draw(), "! m_bUsesBatchNode");
    EXPECT_CC_ASSERT(member->setIsRelativeAnchorPoint(false), "! m_bUsesBatchNode");
    // Removing null returns quietly, where reordering null asserts.
    batch->removeChild(nullptr, true);  // a null child is ignored
}

TEST_F(SpriteBatchTest, SpritesOutlivingTheirBatchRenderThemselves)
{
    CCSpriteBatchNode* own = new CCSpriteBatchNode();
    own->initWithTexture(texture, 4);
    CCSprite* kept = sprite();
    kept->retain();
    own->addChild(kept);
    // kept holds its own reference, so it outlives the batch; the batch's release must leave it
    // out of batch mode with no atlas.
    own->release();  // the batch is gone
    EXPECT_FALSE(kept->isUsesBatchNode());
    EXPECT_EQ(kept->getTextureAtlas(), nullptr);
    kept->setColor(ccc3(1, 2, 3));  // no atlas to write into
    // With no atlas, the colour lands only in the sprite's own quad.
    EXPECT_EQ(kept->getQuad().tl.colors.b, 3);
    kept->release();
}

}  // namespace
