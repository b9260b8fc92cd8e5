#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ArmatureWidgetFixture.h"
#include "CCColliderDetector.h"
#include "CCDirector.h"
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

// The first bone, in the dictionary's order, whose collider vertices as they stand now meet the
// rectangle: what a collision query must answer, walked afresh with nothing kept.
CCBone* walkedBone(CCArmature* armature, const CCRect& rect)
{
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    CCMutableDictionary<std::string, CCBone*>* bones = armature->getBoneDic();
    for (const std::string& name : bones->allKeys()) {
        CCBone* bone = bones->objectForKey(name);
        CCArray* bodies = bone->getColliderBodyList();
        for (unsigned int i = 0; bodies && i < bodies->count(); ++i) {
            CCArray* vertices = static_cast<ColliderBody*>(bodies->objectAtIndex(i))->getCalculatedVertexList();
            if (vertices->count() == 0)
                continue;
            auto* first = static_cast<CCContourVertex2*>(vertices->objectAtIndex(0));
            float minX = first->x, maxX = first->x, minY = first->y, maxY = first->y;
            for (unsigned int v = 1; v < vertices->count(); ++v) {
                auto* p = static_cast<CCContourVertex2*>(vertices->objectAtIndex(v));
                minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
                minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
            }
            const CCRect box(minX * scale, minY * scale, (maxX - minX) * scale, (maxY - minY) * scale);
            if (CCRect::CCRectIntersectsRect(box, rect))
                return bone;
        }
    }
    return nullptr;
}

// A one-pixel probe at the middle of the bone's first collider, as its vertices stand now.
CCRect probeOf(CCBone* bone)
{
    CCArray* bodies = bone->getColliderBodyList();
    if (!bodies || bodies->count() == 0)
        return CCRect(-1e6f, -1e6f, 1, 1);
    CCArray* vertices = static_cast<ColliderBody*>(bodies->objectAtIndex(0))->getCalculatedVertexList();
    float x = 0, y = 0;
    for (unsigned int v = 0; v < vertices->count(); ++v) {
        x += static_cast<CCContourVertex2*>(vertices->objectAtIndex(v))->x;
        y += static_cast<CCContourVertex2*>(vertices->objectAtIndex(v))->y;
    }
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    return CCRect(x / float(vertices->count()) * scale, y / float(vertices->count()) * scale, 1, 1);
}

}  // namespace

TEST_F(ArmatureRoleTest, CollisionQueriesFollowTheArmatureRightAfterItMovesOrChangesFrame)
{
    // Each change is made after a query has measured the colliders; once the frames have carried
    // it into the bones, every query answers as a fresh walk of the vertices does: at the new
    // place and no longer at the old one.
    const struct {
        const char* name;
        std::function<void(SCArmatureRole*)> change;
        const char* bone;  // whose collider the probe follows
        const char* hitAfter;  // the bone a query at the new place finds
    } rows[] = {
        {"the node moves", [](SCArmatureRole* r) { r->getArmature()->setPosition(CCPoint(300, 40)); }, "body", "body"},
        {"the node scales", [](SCArmatureRole* r) { r->getArmature()->setScale(3); }, "body", "body"},
        {"the node rotates", [](SCArmatureRole* r) { r->getArmature()->setRotation(90); }, "body", "body"},
        {"a bone moves",
         [](SCArmatureRole* r) {
             CCBone* body = r->getArmature()->getBone("body");
             body->setPosition(CCPoint(120, 0));
             body->setTransformDirty(true);
         },
         "body", "body"},
        // The attack's fifth frame shows the body's picture, collider and all, on the arm too;
        // the arm comes first in the bones' order.
        {"the animation changes frame", [](SCArmatureRole* r) { r->playWithName("attack"); }, "arm", "arm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SCArmatureRole* r = role();
        ASSERT_TRUE(built(r));
        CCArmature* armature = r->getArmature();
        armature->setPosition(CCPoint(100, 100));
        // The map scene draws its units every frame; a draw is what hands a moved node's
        // transform on to its bones.
        auto frame = [&] {
            advanceTime(1.0 / 60);
            director()->mainLoop();
            r->draw();
        };
        frame();
        frame();
        CCBone* bone = armature->getBone(row.bone);
        const CCRect before = probeOf(bone);
        const CCRect body = probeOf(armature->getBone("body"));
        ASSERT_EQ(r->getCurCollisionBone(body), armature->getBone("body")) << "measured before the change";
        EXPECT_EQ(r->getCurCollisionBone(before), walkedBone(armature, before));

        row.change(r);
        // Moved further than the standing movement sways it.
        ASSERT_TRUE(vqtest::stepUntil([&] { return std::fabs(probeOf(bone).origin.x - before.origin.x) > 10 ||
                                                   std::fabs(probeOf(bone).origin.y - before.origin.y) > 10; },
                                      frame, vqtest::kWaitMs, 10))
            << "the frames never moved the collider of " << row.bone;
        const CCRect after = probeOf(bone);
        EXPECT_EQ(r->getCurCollisionBone(after), armature->getBone(row.hitAfter)) << "at the new place";
        for (const CCRect& probe : {before, after, body, probeOf(armature->getBone("body"))})
            EXPECT_EQ(r->getCurCollisionBone(probe), walkedBone(armature, probe))
                << "probe at " << probe.origin.x << ", " << probe.origin.y;
    }
}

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
