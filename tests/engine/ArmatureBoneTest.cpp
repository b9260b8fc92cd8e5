/*
 * Checks bone transforms, colour and hierarchy on a three-bone armature built in code with
 * ArmatureBuilder, plus the matrix conversions in CCTransformHelp on their own. Most tests build a
 * chain with chain(), which registers the data and returns a retained armature, then drive it with
 * update(0) or direct bone calls and release it at the end. TearDown pops the autorelease pool and
 * purges the data manager, so each test starts with no registered armature data.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ArmatureBuilder.h"
#include "CCArmature.h"
#include "CCAutoreleasePool.h"
#include "CCBone.h"
#include "CCSkin.h"
#include "CCTransformHelp.h"

using namespace core2d;

namespace {

class ArmatureBoneTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Popping the pool lets go of objects made by create() during the test. Purging removes
        // the "chain" data the builder registered.
        CCPoolManager::getInstance()->pop();
        CCArmatureDataManager::purge();
    }
};

// Bones "root" -> "mid" -> "leaf", each with one empty skin; the armature is retained by the caller.
CCArmature* chain(float version)
{
    vqtest::ArmatureBuilder builder("chain", version);
    // The root's bind x of 10 carries into the world x values checked below. With a tween x of 5
    // the root is at 15, and the leaf reads 10, or 10 + 7 = 17.
    builder.bone("root", "", 1)->x = 10;
    builder.bone("mid", "root", 1);
    builder.bone("leaf", "mid", 1);
    builder.registerData();
    CCArmature* armature = CCArmature::create("chain");
    // create() hands back an autoreleased armature that TearDown's pop would free, so the caller
    // takes its own reference and must release it.
    armature->retain();
    // Index 0 selects the one empty-named sprite display that the builder gave each bone, so
    // getDisplayRenderNode() is non-null for the colour and removal tests.
    for (const char* name : {"root", "mid", "leaf"})
        armature->getBone(name)->changeDisplayWithIndex(0, false);
    return armature;
}

}  // namespace

TEST_F(ArmatureBoneTest, MatrixFormsAndRoundTrip)
{
    CCBaseData rotation;
    rotation.x = 3;
    rotation.y = 4;
    rotation.skewX = 0.5f;
    rotation.skewY = -0.5f;
    CCAffineTransform m;
    CCTransformHelp::nodeToMatrix(rotation, m);
    // Equal and opposite skews of 0.5 form a rotation, giving b = -sin 0.5 and c = sin 0.5.
    EXPECT_FLOAT_EQ(m.b, -std::sin(0.5f));
    EXPECT_FLOAT_EQ(m.c, std::sin(0.5f));

    CCBaseData shear;
    shear.skewX = 0.5f;
    shear.skewY = 0.25f;
    CCTransformHelp::nodeToMatrix(shear, m);
    // With unequal skews, a and b follow skewY (0.25) alone, not skewX.
    EXPECT_FLOAT_EQ(m.a, std::cos(0.25f));
    EXPECT_FLOAT_EQ(m.b, std::sin(0.25f));

    rotation.skewX = -0.5f;
    rotation.skewY = 0.5f;
    CCTransformHelp::nodeToMatrix(rotation, m);
    CCBaseData back;
    // matrixToNode must give back the position, both skews and unit scales from the matrix made
    // just above.
    CCTransformHelp::matrixToNode(m, back);
    EXPECT_FLOAT_EQ(back.x, 3);
    EXPECT_FLOAT_EQ(back.y, 4);
    EXPECT_NEAR(back.skewX, -0.5f, 1e-6);
    EXPECT_NEAR(back.skewY, 0.5f, 1e-6);
    EXPECT_NEAR(back.scaleX, 1, 1e-6);
    EXPECT_NEAR(back.scaleY, 1, 1e-6);
}

TEST_F(ArmatureBoneTest, BindPoseCountsFromVersionPointThree)
{
    // From version 0.3 on, the bone data's x of 10 is added to the tween x of 5, giving 15;
    // version 0.2 gives the tween alone, 5.
    const struct {
        float version;
        float worldX;
    } cases[] = {{0.3f, 15}, {0.2f, 5}, {1.6f, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CCArmature* armature = chain(c.version);
        CCBone* root = armature->getBone("root");
        root->getTweenData()->x = 5;
        // update only recomputes bones marked dirty, so the tween change is not seen without this.
        root->setTransformDirty(true);
        armature->update(0);
        EXPECT_FLOAT_EQ(root->getWorldInfo()->x, c.worldX);
        EXPECT_FLOAT_EQ(root->getWorldInfo()->scaleX, 1);
        // Made dirty again and again while its tween rests, the bone stays where it is.
        for (int i = 0; i < 3; ++i) {
            root->setTransformDirty(true);
            armature->update(0);
        }
        EXPECT_FLOAT_EQ(root->getWorldInfo()->x, c.worldX);
        armature->release();
        // Purged inside the loop so the next case registers "chain" afresh with its own version.
        CCArmatureDataManager::purge();
    }
}

TEST_F(ArmatureBoneTest, DirtyParentRecomputesItsChildren)
{
    CCArmature* armature = chain(1.6f);
    CCBone* mid = armature->getBone("mid");
    CCBone* leaf = armature->getBone("leaf");
    leaf->getTweenData()->x = 7;
    armature->update(0);
    // The root's bind x of 10 reaches the leaf through mid, while the leaf's own tween x of 7 is
    // ignored because nothing marked it dirty.
    EXPECT_FLOAT_EQ(leaf->getWorldInfo()->x, 10) << "the leaf alone is not dirty";

    // Marking the parent dirty also recomputes its children, so the leaf now reads 10 + 7 = 17, in
    // both its world info and its armature transform.
    mid->setTransformDirty(true);
    armature->update(0);
    EXPECT_FLOAT_EQ(leaf->getWorldInfo()->x, 17);
    EXPECT_FLOAT_EQ(leaf->nodeToArmatureTransform().tx, 17);
    armature->release();
}

TEST_F(ArmatureBoneTest, ColourIsTheDisplayedColourTimesTheTweenColour)
{
    CCArmature* armature = chain(1.6f);
    CCBone* root = armature->getBone("root");
    CCSkin* skin = dynamic_cast<CCSkin*>(root->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);

    // With the tween colour left at its starting value, the skin shows the armature colour
    // unchanged.
    armature->setColor(ccc3(255, 128, 0));
    EXPECT_EQ(skin->getColor().r, 255);
    EXPECT_EQ(skin->getColor().g, 128);
    EXPECT_EQ(skin->getColor().b, 0);

    armature->setColor(ccWHITE);
    // Against a white armature, the skin shows the tween channel itself: 128.
    root->getTweenData()->r = 128;
    root->updateColor();
    EXPECT_EQ(skin->getColor().r, 128);
    // Eased colours may overshoot: the channel stays in its byte.
    root->getTweenData()->g = 300;
    root->getTweenData()->b = -20;
    root->updateColor();
    // 300 reads as 255 and -20 as 0.
    EXPECT_EQ(skin->getColor().g, 255);
    EXPECT_EQ(skin->getColor().b, 0);
    armature->release();
}

TEST_F(ArmatureBoneTest, RemovingWithRecursionDetachesAndHidesEveryDescendant)
{
    CCArmature* armature = chain(1.6f);
    CCBone* root = armature->getBone("root");
    CCBone* mid = armature->getBone("mid");
    CCBone* leaf = armature->getBone("leaf");

    // With recursion, mid and its child leaf both lose their parent link and their display node.
    // The armature still finds each of them by name.
    root->removeChildBone(mid, true);
    for (CCBone* bone : {mid, leaf}) {
        EXPECT_EQ(bone->getParentBone(), nullptr);
        EXPECT_EQ(bone->getDisplayRenderNode(), nullptr);
        EXPECT_EQ(armature->getBone(bone->getName().c_str()), bone) << "still a bone of the armature";
    }
    // The child lists are emptied on both levels, and the root keeps its own display.
    EXPECT_EQ(root->getChildBones()->count(), 0u);
    EXPECT_EQ(mid->getChildBones()->count(), 0u);
    EXPECT_NE(root->getDisplayRenderNode(), nullptr);
    // Removing a bone that is no child, or a root from its parent, does nothing.
    root->removeChildBone(leaf, true);
    root->removeFromParent(true);
    armature->release();
}

TEST_F(ArmatureBoneTest, SameBlendLeavesItClean)
{
    CCBone* bone = CCBone::create("b");
    // A fresh bone given {1, 771} stays clean, so that pair counts as no change; only a different
    // pair sets the flag.
    bone->setBlendFunc({1, 771});
    EXPECT_FALSE(bone->isBlendDirty());
    bone->setBlendFunc({770, 1});
    EXPECT_TRUE(bone->isBlendDirty());
    // Once the flag is cleared by hand, setting the same pair again leaves it clear.
    bone->setBlendDirty(false);
    bone->setBlendFunc({770, 1});
    EXPECT_FALSE(bone->isBlendDirty());
}
