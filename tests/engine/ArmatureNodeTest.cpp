/*
 * Tests how CCArmature builds its bone tree and displays from registered data, and how armatures,
 * their data and their display managers share ownership. SetUp writes the unitA sample into a
 * temporary directory. Tests either load that file or register builder data directly, then create
 * armatures by name. TearDown pops the autorelease pool, which frees the armatures from create()
 * unless a test retained them, and purges the data manager. childNames reads bone order from the
 * node's children. Remover removes and releases an armature from inside its own movement callback.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureBuilder.h"
#include "ArmatureJsonWriter.h"
#include "ArmatureSamples.h"
#include "CCArmature.h"
#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "TestDir.h"

using namespace core2d;
using vqtest::ArmatureBuilder;

namespace {

// Armatures built from the sample file (without its sprite sheet, so skins have no frames).
class ArmatureNodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        CCFileUtils::setIsPopupNotify(false);
        vqfixture::ArmatureFile file = vqfixture::unitA();
        file.configFilePaths.clear();
        // The written path is kept in config for the tests that load the sample.
        config = dir.write("unit_a.ExportJson", vqfixture::armatureJson(file));
    }
    void TearDown() override
    {
        CCPoolManager::getInstance()->pop();
        CCArmatureDataManager::purge();
        CCFileUtils::setIsPopupNotify(true);
    }
    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }

    vqtest::TestDir dir;
    std::string config;
};

// Returns bone names in the order the armature holds its children. Every child is assumed to be a
// CCBone.
std::vector<std::string> childNames(CCArmature* armature)
{
    std::vector<std::string> names;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(armature->getChildren(), object)
    {
        names.push_back(static_cast<CCBone*>(object)->getName());
    }
    return names;
}

// Removes and releases its armature when a movement completes, as auto-removing widgets do.
class Remover : public CCObject {
public:
    // Only COMPLETE is acted on. Start and loop events leave the armature alone.
    void onMovement(CCArmature* armature, MovementEventType type, const char* name)
    {
        (void)name;
        if (type != COMPLETE)
            return;
        armature->removeFromParentAndCleanup(true);
        // This drops the test's retained reference, which is the last one once the pool has been
        // popped, so the armature is gone after the callback.
        armature->release();
        // The counter lets the update loop stop before it touches the released armature.
        ++completed;
    }
    int completed = 0;
};

}  // namespace

TEST_F(ArmatureNodeTest, BonesAreMadeParentsFirstThenByName)
{
    manager()->addArmatureFileInfo(config.c_str());
    CCArmature* armature = CCArmature::create("unit_a");
    ASSERT_NE(armature, nullptr);
    // "body" is made before "arm" because it is arm's parent, and body is the only root.
    EXPECT_EQ(childNames(armature), (std::vector<std::string>{"body", "arm"}));
    EXPECT_EQ(armature->getBone("arm")->getParentBone(), armature->getBone("body"));
    EXPECT_EQ(armature->getTopBoneList()->count(), 1u);
    EXPECT_EQ(armature->getBoneDic()->count(), 2u);
    EXPECT_EQ(armature->getArmatureData(), manager()->getArmatureData("unit_a"));
    // The first movement's first key frames are the starting pose.
    EXPECT_EQ(armature->getBone("arm")->getDisplayManager()->getCurrentDisplayIndex(), 0);
}

TEST_F(ArmatureNodeTest, UnknownNameGivesNoArmature)
{
    EXPECT_EQ(CCArmature::create("nobody"), nullptr);
    vqtest::ArmatureBuilder builder("half");
    // Armature data registered with no matching animation data is not enough for create().
    manager()->addArmatureData("half", builder.armature(), "");
    EXPECT_EQ(CCArmature::create("half"), nullptr) << "no animation description";
}

TEST_F(ArmatureNodeTest, EmptyArmaturesKeepTheirOwnDescriptions)
{
    // With no name, create() registers an empty armature and animation under "new_armature".
    CCArmature* first = CCArmature::create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "new_armature");
    EXPECT_EQ(first->getBoneDic()->count(), 0u);
    ASSERT_NE(manager()->getArmatureData("new_armature"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("new_armature")->bones.count(), 0u);
    EXPECT_EQ(manager()->getAnimationData("new_armature"), first->getAnimation()->getAnimationData());

    CCArmature* second = CCArmature::create();
    second->retain();
    // A second unnamed armature gets its own data object, not the one registered by the first.
    EXPECT_NE(second->getArmatureData(), first->getArmatureData());
    CCPoolManager::getInstance()->pop();
    // After the pool pop and the removal of the registered data, the second armature still holds
    // its own description.
    manager()->removeArmatureData("new_armature");
    EXPECT_EQ(second->getArmatureData()->name, "new_armature");
    // With no bones there is nothing to hit, so the lookup gives null.
    EXPECT_EQ(second->getBoneAtPoint(0, 0), nullptr);
    second->release();
}

TEST_F(ArmatureNodeTest, WithoutMovementsBonesKeepDefaultTweenData)
{
    ArmatureBuilder builder("plain");
    builder.bone("a", "", 1);
    builder.registerData();
    CCArmature* armature = CCArmature::create("plain");
    ASSERT_NE(armature, nullptr);
    CCFrameData* tween = armature->getBone("a")->getTweenData();
    // Without a movement, the tween keeps its defaults: position 0 and scale 1.
    EXPECT_EQ(tween->x, 0);
    EXPECT_EQ(tween->scaleX, 1);
    EXPECT_EQ(armature->getBone("a")->getDisplayRenderNode(), nullptr) << "nothing shown before a movement";
}

// a and b name each other, c names itself, and d names a bone that does not exist.
TEST_F(ArmatureNodeTest, ParentNamesThatLoopOrNameNoBoneMakeRoots)
{
    ArmatureBuilder builder("tangle");
    builder.bone("a", "b");
    builder.bone("b", "a");
    builder.bone("c", "c");
    builder.bone("d", "nowhere");
    builder.bone("e", "d");
    builder.registerData();
    CCArmature* armature = CCArmature::create("tangle");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getBoneDic()->count(), 5u);
    // The loop is broken at b, which becomes a root with a as its child.
    EXPECT_EQ(armature->getBone("b")->getParentBone(), nullptr);
    EXPECT_EQ(armature->getBone("a")->getParentBone(), armature->getBone("b"));
    EXPECT_EQ(armature->getBone("c")->getParentBone(), nullptr);
    EXPECT_EQ(armature->getBone("d")->getParentBone(), nullptr);
    EXPECT_EQ(armature->getBone("e")->getParentBone(), armature->getBone("d"));
    // The three roots are b, c and d.
    EXPECT_EQ(armature->getTopBoneList()->count(), 3u);
}

TEST_F(ArmatureNodeTest, NestedArmatureThatContainsItselfGetsNoNode)
{
    ArmatureBuilder inner("inner");
    // "inner" points back to "outer", and "outer" points to itself and to "inner".
    ArmatureBuilder::addDisplay(inner.bone("back"), kCCDisplayArmature, "outer");
    inner.registerData();
    ArmatureBuilder outer("outer");
    ArmatureBuilder::addDisplay(outer.bone("self"), kCCDisplayArmature, "outer");
    ArmatureBuilder::addDisplay(outer.bone("child"), kCCDisplayArmature, "inner");
    outer.registerData();

    CCArmature* armature = CCArmature::create("outer");
    ASSERT_NE(armature, nullptr);
    // A display that names the armature still being built gets no node.
    EXPECT_EQ(armature->getBone("self")->getDisplayManager()->getDecorativeDisplayByIndex(0)->getDisplay(), nullptr);
    CCNode* node = armature->getBone("child")->getDisplayManager()->getDecorativeDisplayByIndex(0)->getDisplay();
    CCArmature* nested = dynamic_cast<CCArmature*>(node);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getParentBone(), armature->getBone("child"));
    // Inside the nested armature, the reference back to "outer" also gets no node.
    EXPECT_EQ(nested->getBone("back")->getDisplayManager()->getDecorativeDisplayByIndex(0)->getDisplay(), nullptr);

    // Switching to index 0 makes the nested armature the bone's child armature.
    armature->getBone("child")->changeDisplayWithIndex(0, true);
    EXPECT_EQ(armature->getBone("child")->getChildArmature(), nested);
}

TEST_F(ArmatureNodeTest, ChangingParentToAnUnknownNameMakesARootOnce)
{
    manager()->addArmatureFileInfo(config.c_str());
    CCArmature* armature = CCArmature::create("unit_a");
    CCBone* arm = armature->getBone("arm");
    // An unknown parent name detaches "arm" and makes it a root.
    armature->changeBoneParent(arm, "nobody");
    EXPECT_EQ(arm->getParentBone(), nullptr);
    EXPECT_EQ(armature->getBone("body")->getChildBones()->count(), 0u);
    armature->changeBoneParent(arm, "nobody");
    // Repeating the call does not add "arm" to the top list a second time, so the list holds body
    // and arm.
    EXPECT_EQ(armature->getTopBoneList()->count(), 2u);
    armature->changeBoneParent(arm, "body");
    EXPECT_EQ(arm->getParentBone(), armature->getBone("body"));
    // Reparenting under "body" takes "arm" off the top list again.
    EXPECT_EQ(armature->getTopBoneList()->count(), 1u);
}

TEST_F(ArmatureNodeTest, OffsetWithoutBoxesZeroesTheSizeAndKeepsTheAnchor)
{
    manager()->addArmatureFileInfo(config.c_str());
    CCArmature* armature = CCArmature::create("unit_a");
    armature->setAnchorPoint(CCPoint(0.25f, 0.75f));
    // The skins have no frames, so there are no boxes to measure. The size becomes 0 and the
    // anchor is left as set.
    armature->updateOffsetPoint();
    EXPECT_EQ(armature->getContentSize().width, 0);
    EXPECT_EQ(armature->getContentSize().height, 0);
    EXPECT_EQ(armature->getAnchorPoint().x, 0.25f);
    EXPECT_EQ(armature->getAnchorPoint().y, 0.75f);
    EXPECT_EQ(armature->getBoneAtPoint(0, 0), nullptr);
}

TEST_F(ArmatureNodeTest, ArmaturesKeepTheirDataWhenTheFileIsRemoved)
{
    manager()->addArmatureFileInfo(config.c_str());
    CCArmature* one = CCArmature::create("unit_a");
    CCArmature* two = CCArmature::create("unit_a");
    one->retain();
    two->retain();
    manager()->removeArmatureFileInfo(config.c_str());
    // The pool pop leaves each armature held only by the test's retain.
    CCPoolManager::getInstance()->pop();
    ASSERT_EQ(manager()->getArmatureData("unit_a"), nullptr);

    for (CCArmature* armature : {one, two}) {
        // Re-linking the bones reads the data version again.
        armature->setParentBone(nullptr);
        EXPECT_EQ(armature->getArmatureData()->name, "unit_a");
        // Both armatures can still play and switch movements using the data they hold.
        EXPECT_TRUE(armature->getAnimation()->play("attack"));
        for (int i = 0; i < 20; ++i)
            armature->update(1.0f / 60);
        EXPECT_TRUE(armature->getAnimation()->play("stand", 0));
        armature->update(1.0f / 60);
    }
    one->release();
    two->release();
}

TEST_F(ArmatureNodeTest, CallbackMayReleaseTheArmatureDuringDelivery)
{
    manager()->addArmatureFileInfo(config.c_str());
    CCArmature* armature = CCArmature::create("unit_a");
    armature->retain();
    // After the pop, the only reference is the test's retain, which Remover releases on
    // completion.
    CCPoolManager::getInstance()->pop();
    Remover* remover = new Remover();
    armature->getAnimation()->setMovementEventCallFunc(remover, movementEvent_selector(Remover::onMovement));
    // A frame target with a null selector must not be called.
    armature->getAnimation()->setFrameEventCallFunc(remover, nullptr);
    armature->getAnimation()->play("attack", 0, -1, 0);
    // The armature is gone after the update that completes its movement.
    for (int i = 0; i < 12 && !remover->completed; ++i)
        armature->update(1.0f / 60);
    EXPECT_EQ(remover->completed, 1);
    remover->release();
}

TEST_F(ArmatureNodeTest, BoneHoldsTheDisplayManagerItIsGiven)
{
    // The bone is autoreleased and lives until the pool pop below.
    CCBone* bone = CCBone::create("b");
    CCDisplayManager* first = new CCDisplayManager();
    first->init(bone);
    CCDisplayManager* second = new CCDisplayManager();
    second->init(bone);

    bone->setDisplayManager(first);
    // The count of 2 is the test's reference plus the one the bone took.
    EXPECT_EQ(first->retainCount(), 2u);
    bone->setDisplayManager(second);
    EXPECT_EQ(first->retainCount(), 1u) << "the replaced manager was let go";
    EXPECT_EQ(bone->getDisplayManager(), second);
    first->release();

    // The bone goes with the pool; the manager it held stays with the caller's reference.
    CCPoolManager::getInstance()->pop();
    // Destroying the bone released the manager it held, which leaves only the test's own
    // reference.
    EXPECT_EQ(second->retainCount(), 1u);
    second->release();
}
