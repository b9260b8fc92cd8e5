// Armatures on the headless view: skins made from the sample sheet, display switching and hit
// tests, colliders, batched drawing (counted at glDrawElements) and the drawn pixels.
#include <dlfcn.h>

#include <GLES/gl.h>

#include "../ArmatureBuilder.h"
#include "ArmatureSamples.h"
#include "CCArmature.h"
#include "CCAutoreleasePool.h"
#include "CCColliderDetector.h"
#include "CCLayerColor.h"
#include "CCSkin.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "NodeGLFixture.h"
#include "ParticleTestFiles.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;
using vqtest::ArmatureBuilder;

namespace {

// The glDrawElements wrapper below increments this counter. Reset it to 0 before a visit so the
// count covers only that visit.
int g_drawCalls = 0;

}  // namespace

// Every atlas flush ends in glDrawElements: counting the calls counts the batches.
extern "C" GL_API void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    using Real = void (*)(GLenum, GLsizei, GLenum, const void*);
    // RTLD_NEXT resolves the next glDrawElements in library search order, which is the GL
    // library's, not this wrapper. Calling this wrapper again would recurse. The static local is
    // looked up once, on the first draw.
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "glDrawElements"));
    ++g_drawCalls;
    real(mode, count, type, indices);
}

namespace {

// The suite runs at view scales 1 and 2. SetUp writes the unit_a sample files into a temporary
// folder and registers its config with the shared armature data manager, which loads the sprite
// sheet. The final assert makes sure the "unit_a_arm.png" frame that later tests name is in the
// frame cache.
class ArmatureDrawTest : public vqtest::NodeGLFixture {
protected:
    void SetUp() override
    {
        vqtest::NodeGLFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeUnitA(dir.path()));
        manager()->addArmatureFileInfo(dir.file(vqfixture::kUnitAConfigPath).c_str());
        ASSERT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("unit_a_arm.png"), nullptr);
    }
    void TearDown() override
    {
        // Popping the autorelease pool first releases the objects the test created while the
        // managers and caches they use still exist. Armature data, frames and textures are then
        // purged before the base fixture's teardown.
        CCPoolManager::getInstance()->pop();
        CCArmatureDataManager::purge();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        vqtest::NodeGLFixture::TearDown();
    }
    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }

    // Draw calls of one visit of the armature.
    static int drawCalls(CCArmature* armature)
    {
        g_drawCalls = 0;
        armature->visit();
        return g_drawCalls;
    }

    vqtest::TestDir dir;
};

// Returns the display at index of the bone's display manager as a skin. The result is null when
// that display is an armature, a particle system or has no node.
CCSkin* skinOf(CCBone* bone, int index)
{
    return dynamic_cast<CCSkin*>(bone->getDisplayManager()->getDecorativeDisplayByIndex(index)->getDisplay());
}

}  // namespace

TEST_P(ArmatureDrawTest, SpriteDisplaysTakeTheirFrameAndTextureDataByName)
{
    ArmatureBuilder builder("names");
    CCBoneData* bone = builder.bone("a");
    // The names cover four cases. A ".jpg" name comes out as ".png", an empty name gives a skin
    // without texture, a name without extension gets ".png" added, and "missing.png" gets no
    // display node.
    for (const char* name : {"unit_a_body.jpg", "", "unit_a_arm", "missing.png"})
        ArmatureBuilder::addSprite(bone, name);
    builder.registerData();
    CCArmature* armature = CCArmature::create("names");
    ASSERT_NE(armature, nullptr);
    CCBone* a = armature->getBone("a");

    CCSkin* body = skinOf(a, 0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getDisplayName(), "unit_a_body.png");
    // Anchor y 0 comes from the pivot stored in the texture data named unit_a_body.
    EXPECT_EQ(body->getAnchorPoint().y, 0) << "pivot of texture data unit_a_body";
    EXPECT_NE(a->getDisplayManager()->getDecorativeDisplayByIndex(0)->getColliderDetector(), nullptr);
    // Each skin draws into the armature's atlas for its own texture.
    EXPECT_EQ(body->getTextureAtlas(), armature->getTexureAtlasWithTexture(body->getTexture()));

    CCSkin* empty = skinOf(a, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    ASSERT_NE(skinOf(a, 2), nullptr);
    EXPECT_EQ(skinOf(a, 2)->getDisplayName(), "unit_a_arm.png");
    EXPECT_EQ(skinOf(a, 2)->getTextureAtlas(), body->getTextureAtlas()) << "one atlas per texture";
    EXPECT_EQ(a->getDisplayManager()->getDecorativeDisplayByIndex(3)->getDisplay(), nullptr);
}

TEST_P(ArmatureDrawTest, OldDataPlacesSkinsByTheBindPose)
{
    // With data version 0.2 the skin is placed by the bone's x (7); with 0.3 it is placed by the
    // display's own skinTransform x (3).
    for (float version : {0.2f, 0.3f}) {
        SCOPED_TRACE(version);
        ArmatureBuilder builder("placed", version);
        CCBoneData* bone = builder.bone("a");
        bone->x = 7;
        ArmatureBuilder::addSprite(bone, "unit_a_arm.png");
        static_cast<CCSpriteDisplayData*>(bone->displays.objectAtIndex(0))->skinTransform.x = 3;
        builder.registerData();
        CCArmature* armature = CCArmature::create("placed");
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(skinOf(armature->getBone("a"), 0)->getSkinData().x, version < 0.3f ? 7 : 3);
        // Both data entries are removed so that the next pass can register "placed" again from
        // scratch.
        manager()->removeArmatureData("placed");
        manager()->removeAnimationData("placed");
    }
}

TEST_P(ArmatureDrawTest, DisplayManagerSwitchesVisibilityAndHitTests)
{
    ArmatureBuilder nested("inner");
    // "inner" must be registered before "switch" is created, because the armature display at index
    // 2 builds an armature of that name.
    ArmatureBuilder::addSprite(nested.bone("in", "", 0), "unit_a_arm.png");
    nested.registerData();
    vqtest::ParticleKeys keys = vqtest::baseParticleKeys();
    // The particle texture is stored under its shipped image name so the plist's texture can be
    // found when the particle display is built.
    dir.write(ccShippedImageName("fire.png"), vqtest::solidPng(16, 16, 255, 255, 255, 255));
    const std::string particles = dir.write("sparks.plist", vqtest::particlePlist(keys));

    ArmatureBuilder builder("switch");
    CCBoneData* bone = builder.bone("a");
    // The display indices are 0 for a missing image (no node), 1 for the arm sprite, 2 for the
    // nested armature and 3 for the particle system.
    ArmatureBuilder::addSprite(bone, "missing.png");
    ArmatureBuilder::addSprite(bone, "unit_a_arm.png");
    ArmatureBuilder::addDisplay(bone, kCCDisplayArmature, "inner");
    ArmatureBuilder::addDisplay(bone, kCCDisplayParticle, particles);
    builder.registerData();
    CCArmature* armature = CCArmature::create("switch");
    ASSERT_NE(armature, nullptr);
    CCDisplayManager* manager = armature->getBone("a")->getDisplayManager();

    // A display without node: index and current display change, nothing is shown.
    manager->changeDisplayWithIndex(0, false);
    EXPECT_EQ(manager->getCurrentDecorativeDisplay(), manager->getDecorativeDisplayByIndex(0));
    // Index -1 clears the shown display. The current decorative display still points at index 0.
    manager->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(manager->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(manager->getCurrentDecorativeDisplay(), manager->getDecorativeDisplayByIndex(0));
    EXPECT_EQ(manager->getDisplayRenderNodeType(), kCCDisplayNone);

    // Visibility is stored only with a node to apply it to.
    manager->setVisible(false);
    EXPECT_TRUE(manager->isVisible());
    manager->changeDisplayWithIndex(1, false);
    ASSERT_NE(manager->getDisplayRenderNode(), nullptr);
    EXPECT_TRUE(manager->getDisplayRenderNode()->getIsVisible());
    // The same index with another force flag changes only the flag.
    manager->changeDisplayWithIndex(1, true);
    EXPECT_TRUE(manager->getForceChangeDisplay());
    EXPECT_EQ(manager->getCurrentDisplayIndex(), 1);

    // The skin is hit at its centre (armature space); the edges count.
    armature->update(0);
    const CCRect box = manager->getBoundingBox();
    EXPECT_EQ(armature->getBoneAtPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2),
              armature->getBone("a"));
    // A point one unit left of the box's origin misses the bone.
    EXPECT_EQ(armature->getBoneAtPoint(box.origin.x - 1, box.origin.y), nullptr);

    // For the armature and particle displays, containPoint is false at both (0, 0) and (8, 8).
    for (int index : {2, 3}) {
        SCOPED_TRACE(index);
        manager->changeDisplayWithIndex(index, false);
        ASSERT_NE(manager->getDisplayRenderNode(), nullptr);
        EXPECT_EQ(manager->getDisplayRenderNodeType(), index == 2 ? kCCDisplayArmature : kCCDisplayParticle);
        armature->update(1.0f / 60);
        EXPECT_FALSE(manager->containPoint(0, 0));
        EXPECT_FALSE(manager->containPoint(8, 8));
    }
    // After the loop index 3 (particles) is shown and the bone has no child armature. Switching
    // back to index 2 sets it again.
    EXPECT_EQ(armature->getBone("a")->getChildArmature(), nullptr);
    manager->changeDisplayWithIndex(2, false);
    EXPECT_NE(armature->getBone("a")->getChildArmature(), nullptr);
}

TEST_P(ArmatureDrawTest, InvisibleSkinWritesADegenerateQuad)
{
    CCArmature* armature = CCArmature::create("unit_a");
    ASSERT_NE(armature, nullptr);
    CCSkin* skin = skinOf(armature->getBone("body"), 0);
    CCTextureAtlas* atlas = skin->getTextureAtlas();
    ASSERT_NE(atlas, nullptr);
    // The atlas is emptied so the two updateTransform calls below write quads 0 and 1: first
    // visible, then hidden.
    atlas->removeAllQuads();
    skin->updateTransform();
    skin->setIsVisible(false);
    skin->updateTransform();
    ASSERT_EQ(atlas->getTotalQuads(), 2u);
    const ccV3F_C4B_T2F_Quad& shown = atlas->getQuads()[0];
    EXPECT_NE(shown.tr.vertices.x, 0);
    const ccV3F_C4B_T2F_Quad& hidden = atlas->getQuads()[1];
    for (const ccV3F_C4B_T2F* corner : {&hidden.bl, &hidden.br, &hidden.tl, &hidden.tr}) {
        EXPECT_EQ(corner->vertices.x, 0);
        EXPECT_EQ(corner->vertices.y, 0);
        EXPECT_EQ(corner->vertices.z, 0);
    }
}

TEST_P(ArmatureDrawTest, CollidersFollowTheirBoneWhileShown)
{
    // The contour is a square from (10, 20) to (30, 40). The detector is created without a bone.
    CCContourData* contour = new CCContourData();
    contour->init();
    for (CCPoint p : {CCPoint(10, 20), CCPoint(30, 20), CCPoint(30, 40), CCPoint(10, 40)})
        contour->addVertex(&p);
    CCColliderDetector* detector = CCColliderDetector::create(nullptr);
    detector->addContourData(contour);
    // The detector now holds the contour, so the test releases its own reference.
    contour->release();
    ColliderBody* body = static_cast<ColliderBody*>(detector->getColliderBodyList()->objectAtIndex(0));
    // Calculated vertices stay at 0 until an active detector transforms them.
    ASSERT_EQ(body->getCalculatedVertexList()->count(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        auto* v = static_cast<CCContourVertex2*>(body->getCalculatedVertexList()->objectAtIndex(i));
        EXPECT_EQ(v->x, 0);
        EXPECT_EQ(v->y, 0);
    }
    detector->updateTransform(CCAffineTransformIdentity);
    EXPECT_EQ(static_cast<CCContourVertex2*>(body->getCalculatedVertexList()->objectAtIndex(0))->x, 0)
        << "inactive";
    detector->setActive(true);
    detector->updateTransform(CCAffineTransformIdentity);
    auto* first = static_cast<CCContourVertex2*>(body->getCalculatedVertexList()->objectAtIndex(0));
    // The contour points are divided by the view scale: with the identity transform at scale 2,
    // (10, 20) becomes (5, 10).
    EXPECT_FLOAT_EQ(first->x, 10 / scale());
    EXPECT_FLOAT_EQ(first->y, 20 / scale());

    // The body part's outline moves with its bone until another display replaces it.
    ArmatureBuilder builder("outlined");
    CCBoneData* bone = builder.bone("a");
    ArmatureBuilder::addSprite(bone, "unit_a_body.png");
    ArmatureBuilder::addSprite(bone, "unit_a_arm.png");
    builder.registerData();
    CCArmature* armature = CCArmature::create("outlined");
    ASSERT_NE(armature, nullptr);
    CCBone* a = armature->getBone("a");
    a->changeDisplayWithIndex(0, false);
    armature->update(0);
    ASSERT_NE(a->getColliderBodyList(), nullptr);
    auto* vertex = static_cast<CCContourVertex2*>(
        static_cast<ColliderBody*>(a->getColliderBodyList()->objectAtIndex(0))->getCalculatedVertexList()->objectAtIndex(0));
    // Moving the bone only reaches the collider after the transform is marked dirty and the
    // armature is updated.
    a->setPositionInPixels(CCPoint(20, 0));
    a->setTransformDirty(true);
    armature->update(0);
    // This records where the body outline went. Once display 1, which has no outline, replaces it,
    // the bone's collider list is null and the old vertex no longer moves when the bone goes to x
    // 40.
    const float movedX = vertex->x;
    a->changeDisplayWithIndex(1, false);
    EXPECT_EQ(a->getColliderBodyList(), nullptr);
    a->setPositionInPixels(CCPoint(40, 0));
    a->setTransformDirty(true);
    armature->update(0);
    EXPECT_EQ(vertex->x, movedX);

    CCSkin* skin = skinOf(a, 1);
    // A zero anchor and default skin data put the skin's box at the bone's origin. The right edge
    // (x = width) counts as inside, and half a unit beyond it does not.
    skin->setAnchorPoint(CCPointZero);
    skin->setSkinData(CCBaseData());
    a->setPositionInPixels(CCPointZero);
    a->setTransformDirty(true);
    armature->update(0);
    const CCSize size = skin->getContentSize();
    EXPECT_TRUE(isSpriteContainPoint(skin, CCPoint(size.width, size.height / 2)));
    EXPECT_FALSE(isSpriteContainPoint(skin, CCPoint(size.width + 0.5f, size.height / 2)));
}

TEST_P(ArmatureDrawTest, SkinsOfOneTextureShareADrawUnlessTheBlendDiffers)
{
    ArmatureBuilder builder("batch");
    for (const char* name : {"a", "b", "c"}) {
        CCBoneData* bone = builder.bone(name);
        // zOrder gives the draw order a = 0, b = 1, c = 2. With only "a" and "c" shown they share
        // one texture and one blend, so one draw.
        bone->zOrder = name[0] - 'a';
        ArmatureBuilder::addSprite(bone, "unit_a_arm.png");
    }
    builder.registerData();
    CCArmature* armature = CCArmature::create("batch");
    ASSERT_NE(armature, nullptr);
    armature->getBone("a")->changeDisplayWithIndex(0, true);
    armature->getBone("c")->changeDisplayWithIndex(0, true);
    armature->update(0);
    EXPECT_EQ(drawCalls(armature), 1);

    armature->getBone("b")->changeDisplayWithIndex(0, true);
    // "b" is drawn between "a" and "c" with an additive blend, which splits the batch into a | b |
    // c: three draws.
    armature->getBone("b")->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
    armature->update(0);
    EXPECT_EQ(drawCalls(armature), 3);
}

TEST_P(ArmatureDrawTest, NestedArmatureDrawsThroughTheOuterAtlases)
{
    ArmatureBuilder builder("outer");
    CCBoneData* x = builder.bone("x");
    ArmatureBuilder::addSprite(x, "unit_a_arm.png");
    CCBoneData* n = builder.bone("n");
    // The nested armature's bone is ordered between "x" and "y", and its skin uses the same
    // texture as theirs, so it gets the outer armature's atlas.
    n->zOrder = 1;
    ArmatureBuilder::addDisplay(n, kCCDisplayArmature, "unit_a");
    CCBoneData* y = builder.bone("y");
    y->zOrder = 2;
    ArmatureBuilder::addSprite(y, "unit_a_arm.png");
    builder.registerData();
    CCArmature* armature = CCArmature::create("outer");
    ASSERT_NE(armature, nullptr);
    for (const char* name : {"x", "n", "y"})
        armature->getBone(name)->changeDisplayWithIndex(0, true);
    CCArmature* nested = armature->getBone("n")->getChildArmature();
    ASSERT_NE(nested, nullptr);
    CCSkin* nestedSkin = skinOf(nested->getBone("body"), 0);
    EXPECT_EQ(nestedSkin->getTextureAtlas(), skinOf(armature->getBone("x"), 0)->getTextureAtlas());

    armature->update(0);
    // The first visit is for setup; its count is not checked.
    drawCalls(armature);
    // Once the nested armature's last atlas is known, the whole tree is one batch.
    EXPECT_EQ(drawCalls(armature), 1);
}

TEST_P(ArmatureDrawTest, DrawnArmatureShowsTheSheetColours)
{
    CCArmature* armature = CCArmature::create("unit_a");
    ASSERT_NE(armature, nullptr);
    // The position is in points. The skin centre is taken in pixels, mapped through the skin's
    // transform and then the armature's world transform, and divided by scale() before sampling.
    armature->setPosition(CCPoint(100, 60));
    scene->addChild(armature);
    captureFrame();

    const struct {
        const char* bone;
        vqtest::Rgba colour;
    } cases[] = {{"body", vqtest::kRed}, {"arm", vqtest::kGreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bone);
        CCSkin* skin = skinOf(armature->getBone(c.bone), 0);
        const CCSize size = skin->getContentSizeInPixels();
        CCPoint centre = CCPointApplyAffineTransform(CCPoint(size.width / 2, size.height / 2),
                                                     skin->nodeToParentTransform());
        centre = CCPointApplyAffineTransform(centre, armature->nodeToWorldTransform());
        EXPECT_EQ(at(centre.x / scale(), centre.y / scale()), c.colour);
    }
}

TEST_P(ArmatureDrawTest, SiblingArmaturesShareADrawAndKeepTheirPlaceInTheDrawingOrder)
{
    CCNode* parent = CCNode::node();
    scene->addChild(parent);
    std::vector<CCArmature*> armatures;
    // Within the view at both scales (240 x 160 points at scale 2).
    for (float x : {60.0f, 160.0f, 160.0f}) {
        CCArmature* armature = CCArmature::create("unit_a");
        ASSERT_NE(armature, nullptr);
        armature->setPosition(CCPoint(x, 60));
        // Each armature is updated before it is added, so its skins have transforms at the first
        // visit.
        armature->update(0);
        armatures.push_back(armature);
    }
    parent->addChild(armatures[0]);
    parent->addChild(armatures[1]);
    g_drawCalls = 0;
    parent->visit();
    EXPECT_EQ(g_drawCalls, 1) << "two armatures of one texture side by side";

    // A layer over both drawn between the first and the last: it hides the first one, the
    // last one shows over it.
    parent->removeChild(armatures[1], true);
    // The opaque blue layer covers 240 x 160 and is added after armature 0 and before armature 2.
    // It breaks the shared batch, so each armature flushes on its own: two glDrawElements calls.
    parent->addChild(CCLayerColor::layerWithColorWidthHeight(ccc4(0, 0, 255, 255), 240, 160));
    parent->addChild(armatures[2]);
    g_drawCalls = 0;
    parent->visit();
    EXPECT_EQ(g_drawCalls, 2);
    captureFrame();
    for (size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        CCSkin* skin = skinOf(armatures[i]->getBone("body"), 0);
        const CCSize size = skin->getContentSizeInPixels();
        CCPoint centre = CCPointApplyAffineTransform(CCPoint(size.width / 2, size.height / 2),
                                                     skin->nodeToParentTransform());
        centre = CCPointApplyAffineTransform(centre, armatures[i]->nodeToWorldTransform());
        // Armature 0 is drawn under the layer and reads blue; armature 2 is drawn over it and
        // shows its red body.
        EXPECT_EQ(at(centre.x / scale(), centre.y / scale()), i == 0 ? vqtest::kBlue : vqtest::kRed);
    }
}

// A node that visits another node from its own draw, as a render texture drawing a sibling
// into its buffer does; it notes how many draw calls had been made when that visit returned.
class VisitsFromItsDraw : public CCNode {
public:
    // autorelease hands the object to the pool; the parent's addChild keeps it alive past the
    // pool.
    explicit VisitsFromItsDraw(CCNode* other) : m_other(other) { autorelease(); }
    void draw() override
    {
        m_other->visit();
        callsAfterVisit = g_drawCalls;
    }
    // A value of -1 means draw never ran.
    int callsAfterVisit = -1;

private:
    CCNode* m_other;
};

TEST_P(ArmatureDrawTest, ArmatureVisitedOutsideItsParentsWalkDrawsAtOnce)
{
    CCNode* parent = CCNode::node();
    scene->addChild(parent);
    CCArmature* armature = CCArmature::create("unit_a");
    ASSERT_NE(armature, nullptr);
    armature->update(0);
    parent->addChild(armature);
    auto* visitor = new VisitsFromItsDraw(armature);
    // z 1 makes the parent's walk reach the visitor after the armature. The armature is drawn once
    // by the parent's walk and once inside the visitor's draw. A value of 2 when that visit
    // returns shows the second batch was flushed at once.
    parent->addChild(visitor, 1);
    g_drawCalls = 0;
    parent->visit();
    // Drawn inside the visitor's draw, not left for the parent's walk to draw later.
    EXPECT_EQ(visitor->callsAfterVisit, 2);
    EXPECT_EQ(g_drawCalls, 2);
}

// Every test runs at view scale 1 and at 2.
INSTANTIATE_TEST_SUITE_P(Scales, ArmatureDrawTest, ::testing::Values(1.0f, 2.0f));
