#include <gtest/gtest.h>

#include "ArmatureWidgetFixture.h"
#include "SCArmatureRole.h"

using namespace core2d;
using VIZeridu::SCArmatureDataLoadManager;
using VIZeridu::SCArmatureRole;
using VIZeridu::SCMainScene;

namespace {

class Ends : public CCObject {
public:
    void ended(CCObject*) { ++count; }
    void frame(CCObject*) { ++frames; }
    int count = 0, frames = 0;
};

class ArmatureRoleTest : public vqtest::ArmatureWidgetFixture {
protected:
    SCArmatureRole* role(const char* name = "unit_a")
    {
        auto* r = own(new SCArmatureRole());
        EXPECT_TRUE(r->initWithJsonFile(name));
        return r;
    }
    bool built(SCArmatureRole* r)
    {
        return pumpUntil([r] { return r->getArmature() != nullptr; });
    }
};

}  // namespace

TEST_F(ArmatureRoleTest, BuildsWithIndexZeroOrTheNameAskedForAndKeepsRequests)
{
    SCArmatureRole unbuilt;
    EXPECT_FALSE(unbuilt.initWithJsonFile(nullptr));
    EXPECT_FALSE(unbuilt.initWithJsonFile("missing"));
    unbuilt.setPosition(CCPoint(200, 300));
    CCRect box = unbuilt.boundingBox();
    EXPECT_EQ(box.origin.x, 150.0f);
    EXPECT_EQ(box.origin.y, 250.0f);
    EXPECT_EQ(box.size.width, 100.0f);
    EXPECT_FALSE(unbuilt.JudgingBoneOf("arm"));
    EXPECT_EQ(unbuilt.getCurCollisionBone(CCRect(0, 0, 1000, 1000)), nullptr);

    SCArmatureRole* plain = role();
    SCArmatureRole* named = role();
    named->playWithName("attack");
    named->TransMirror(true);
    named->setArmatureRoleScale(2);
    ASSERT_TRUE(built(plain));
    ASSERT_TRUE(built(named));
    EXPECT_EQ(plain->getArmature()->getAnimation()->getCurrentMovementID(), "stand");
    EXPECT_EQ(named->getArmature()->getAnimation()->getCurrentMovementID(), "attack");
    EXPECT_EQ(named->getArmature()->getRotationY(), 180.0f);
    EXPECT_EQ(named->getArmature()->getScale(), 2.0f);
    EXPECT_TRUE(named->JudgingBoneOf("the armour"));
    EXPECT_FALSE(named->JudgingBoneOf("legs"));
}

TEST_F(ArmatureRoleTest, TurningBringsALaggingArmatureToTheRoleEvenWithTheFacingKept)
{
    SCArmatureRole* r = role();
    ASSERT_TRUE(built(r));
    SCMainScene* scene = own(new SCMainScene());
    scene->addElement(r);
    const float mapHeight = scene->getMapSize().height;
    r->setPosition(CCPoint(100, 40));
    r->TransMirror(true);
    CCArmature* armature = r->getArmature();
    EXPECT_EQ(armature->getPosition().x, 100.0f);
    EXPECT_EQ(armature->getPosition().y, mapHeight - 40);
    EXPECT_EQ(armature->getRotationY(), 180.0f);
    // A move leaves the armature where the role stood before it ...
    r->setPosition(CCPoint(130, 70));
    EXPECT_EQ(armature->getPosition().x, 100.0f);
    // ... and the same facing again still brings it to the role; a turn turns it there.
    for (bool mirrored : {true, true, false}) {
        r->TransMirror(mirrored);
        EXPECT_EQ(armature->getPosition().x, 130.0f) << mirrored;
        EXPECT_EQ(armature->getPosition().y, mapHeight - 70) << mirrored;
        EXPECT_EQ(armature->getRotationY(), mirrored ? 180.0f : 0.0f) << mirrored;
    }
    scene->removeAllElements();
}

TEST_F(ArmatureRoleTest, OnlyItsMovementEndsTheDisplayOnceAndFrameEventsArrive)
{
    SCArmatureRole* r = role();
    r->playWithName("stand");
    ASSERT_TRUE(built(r));
    Ends* ends = own(new Ends());
    r->setSelectorOnDisplayEnd(ends, callfuncO_selector(Ends::ended));
    r->setSelectorActionOnDisplayEnd(ends, callfuncO_selector(Ends::ended));
    r->animationEventCallback(r->getArmature(), COMPLETE, "attack");
    EXPECT_EQ(ends->count, 0);
    r->animationEventCallback(r->getArmature(), START, "stand");
    EXPECT_EQ(ends->count, 0);
    r->animationEventCallback(r->getArmature(), LOOP_COMPLETE, "stand");
    EXPECT_EQ(ends->count, 2);
    r->animationEventCallback(r->getArmature(), LOOP_COMPLETE, "stand");
    EXPECT_EQ(ends->count, 2);

    r->set_FrameEvent(ends, callfuncO_selector(Ends::frame));
    r->frameEventCallback(nullptr, "hit", 0, 0);
    EXPECT_EQ(ends->frames, 0);
    r->frameEventCallback(r->getArmature()->getBone("arm"), "hit", 0, 0);
    EXPECT_EQ(ends->frames, 1);
}

TEST_F(ArmatureRoleTest, TheRoleUpdateAdvancesTheArmatureASecondTime)
{
    SCArmatureRole* r = role();
    ASSERT_TRUE(built(r));
    r->pauseArmatureFram();  // the role's update now runs every frame too
    tick(0);                 // a timer's first tick only starts it
    CCArmature* reference = CCArmature::create("unit_a");
    reference->getAnimation()->play("stand", -1, -1, -1, 10000);
    r->playWithName("stand");
    for (int i = 0; i < 6; ++i) {
        tick(1.0f / 60);
        reference->update(1.0f / 60);
        reference->update(1.0f / 60);
    }
    EXPECT_GT(reference->getAnimation()->getCurrentFrameIndex(), 0);
    EXPECT_EQ(r->getCurrentFrameIndex(), reference->getAnimation()->getCurrentFrameIndex());
    r->setStopArmatureFram();
    EXPECT_FALSE(r->getArmature()->getAnimation()->getIsPlaying());
}

TEST_F(ArmatureRoleTest, TheDataStaysUntilTheLastRoleOfTheLookGoes)
{
    SCArmatureRole* first = new SCArmatureRole();
    SCArmatureRole* second = new SCArmatureRole();
    ASSERT_TRUE(first->initWithJsonFile("unit_a"));
    ASSERT_TRUE(second->initWithJsonFile("unit_a"));
    ASSERT_TRUE(pumpUntil([&] { return first->getArmature() && second->getArmature(); }));
    // Their update schedules hold them until a scene lets them go.
    SCMainScene* scene = own(new SCMainScene());
    scene->addElement(first);
    scene->addElement(second);
    scene->removeAllElements();
    first->release();
    EXPECT_TRUE(hasData("unit_a"));
    second->release();
    EXPECT_FALSE(hasData("unit_a"));

    SCArmatureRole* third = role();
    ASSERT_TRUE(built(third));
    SCArmatureDataLoadManager::getSingleton()->removeArmatureData("unit_a");
    EXPECT_FALSE(hasData("unit_a"));
}
