// Placed map objects under fire: how each kind takes a shot and whether the shot ends there,
// piercing and passing shots, water flows with their boxes and barriers, pushes, chests, gates,
// controllers and valves with their floating texts, platforms and falling boxes, gold and
// treasure boxes.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleEffectCodes.h"
#include "BattleObjectsFixture.h"
#include "CCBone.h"
#include "SCBaseScene.h"
#include "SCLabel.h"

using core2d::CCPoint;
using SoundKit::RecordingAudioEngine;

namespace {

// Places map objects with the battle-object fixture. It also writes the magic row that kind-5
// objects name as their skill.
class MapObjectTest : public vqtest::BattleObjectsFixture {
protected:
    void SetUp() override
    {
        BattleObjectsFixture::SetUp();
        writeTables(magicRow(kBarrelSkill, "barrel", 0, kBlastLook, 1, kBlastMove));
    }
    // Skill 61 is kind 5's first parameter in the kinds table below, so its break uses the barrel
    // row written in SetUp.
    static constexpr int kBarrelSkill = 61;

    // Fires the shooter's shot and lets it and its explosion end; the shot's impact.
    CCPoint shootAndSettle(CFighter* from)
    {
        SkillFighter* shot = fire(from);
        EXPECT_NE(shot, nullptr);
        EXPECT_TRUE(flyOut(shot));
        // 1.2 seconds lets the explosion at the impact finish before the position is read.
        seconds(1.2);
        return BattleMge::getSingleton()->lastImpactPos;
    }
    // Places the object and lets its armature and colliders follow.
    void moveTo(MapobjFighter* object, const CCPoint& p)
    {
        object->setPosition(p);
        object->setPosition(p);
        frames(6);
    }
    // The labels on the running scene's UI node.
    std::vector<VIZeridu::SCLabel*> floating()
    {
        std::vector<VIZeridu::SCLabel*> out;
        // getChildren may return null when the UI node has no children; the loop condition guards
        // that.
        core2d::CCArray* children = getRunningScene()->getUINode()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* label = dynamic_cast<VIZeridu::SCLabel*>(children->objectAtIndex(i)))
                out.push_back(label);
        return out;
    }
    std::vector<std::string> floatingTexts()
    {
        std::vector<std::string> out;
        for (VIZeridu::SCLabel* label : floating())
            out.push_back(label->getText());
        return out;
    }
};

TEST_F(MapObjectTest, EachKindTakesTheShotItsWayAndTheShotEndsOrFliesOn)
{
    const struct {
        int kind;
        std::vector<int> params;
        bool ends;
        const char* reaction;
    } rows[] = {
        {0, {}, true, "broken"},
        {1, {}, false, "none"},
        {2, {5}, false, "hit action"},
        {3, {0, 10}, false, "slows the shot"},
        {4, {7, 1}, true, "opened"},
        {5, {kBarrelSkill, 30}, true, "broken"},
        {6, {1}, false, "hit action"},
        {7, {}, true, "pushed"},
        {8, {99}, false, "turns"},
        {9, {}, true, "pushed"},
        {10, {}, true, "none"},
        {11, {}, true, "none"},
        {12, {}, true, "none"},
        {13, {}, true, "none"},
        {14, {}, true, "part broken"},
        {15, {}, false, "none"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind));
        // The last shot's turn end (no player on this map) lost the battle: a new one runs.
        BattleMge::getSingleton()->result = BattleMge::kResultRunning;
        // Platforms wait a long while before they move.
        std::vector<int> params = r.params;
        // These follow the order of the platform test (cells, out ms, back ms, wait ms): one cell,
        // 1 s each way, after a 60 s wait, so the platform stays where it is placed while the shot
        // crosses.
        if (r.kind == 10 || r.kind == 12 || r.kind == 13)
            params = {1, 1000, 1000, 60000};
        MapobjFighter* object = place(objectInfo(r.kind, 8, 10, params, 0, r.kind == 14 ? kPartLook : kObjectLook));
        ASSERT_NE(object, nullptr);
        // Retained so a broken object, once off the map, is still a valid pointer for onMap and
        // removeElement; it is released at the end of the row.
        object->retain();
        frames(6);
        // The position before the shot, so a push can be seen.
        const CCPoint before = object->getPosition();
        CFighter* from = armedShooter(7, CFighter::kTypeMonster);
        SkillFighter* shot = fire(from);
        ASSERT_NE(shot, nullptr);
        // Starts at 100, so a row whose shot never reports a lower resistance fails the
        // slows-the-shot check.
        int flowBudget = 100;
        // Up to 120 frames, reading the resistance each frame before the shot can leave the list.
        for (int i = 0; i < 120 && !shots().empty(); ++i) {
            flowBudget = shot->getFlowResistance();
            frames(1);
        }
        seconds(1.0);
        const float impact = BattleMge::getSingleton()->lastImpactPos.x;
        // The shooter is at cell 7 and the object at cell 8. An impact short of the object's x
        // means the shot ended on it; a shot that flies on lands farther right.
        EXPECT_EQ(impact < before.x, r.ends) << "impact at " << impact;
        const std::string reaction = r.reaction;
        EXPECT_EQ(onMap(object), reaction != "broken");
        // Only a push moves the object to the right, away from the shooter.
        EXPECT_EQ(object->getPosition().x > before.x, reaction == "pushed");
        if (reaction == "hit action") {
            EXPECT_STREQ(object->getMovementName().getData(), kObjectHit);
        } else if (reaction == "opened") {
            EXPECT_EQ(object->getObjInfo().param3, 1);
        } else if (reaction == "turns") {
            EXPECT_STREQ(object->getMovementName().getData(), "object_t_03");
        } else if (reaction == "slows the shot") {
            EXPECT_LT(flowBudget, 100);
        } else if (reaction == "part broken") {
            EXPECT_EQ(object->getArmature()->getBone("part")->getParentBone(), nullptr);
        }
        // Both are removed so the next kind meets an empty line of fire.
        scene->removeElement(from);
        scene->removeElement(object);
        object->release();
        frames(1);
    }
}

TEST_F(MapObjectTest, APiercingShotBreaksObjectsWhileItsTurnsLastThenMeetsTheNextByKind)
{
    const struct {
        int state, turns;
        int broken;  // of the three blocks
        bool ends;
    } rows[] = {
        {BattleEffect::kPierce, 2, 3, true},       // two pierced, the third breaks it by its kind
        {BattleEffect::kPierceSkill, 1, 2, true},  // one pierced, the second ends it
        {BattleEffect::kPassObjects, 0, 0, false},
        {BattleEffect::kPassObjectsSkill, 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.state);
        std::vector<MapobjFighter*> blocks;
        // The cells 8, 10 and 12 put the blocks at x 256, 320 and 384.
        for (int cell : {8, 10, 12}) {
            blocks.push_back(place(objectInfo(MapobjFighter::kKindBlock, cell, 10)));
            blocks.back()->retain();
        }
        frames(6);
        CFighter* from = armedShooter(7, CFighter::kTypeMonster);
        // A reach of 600 carries the curve well past the third block.
        from->getFighterInfo().attackDistance = 600;
        // The state and the number of turns it lasts are what the row varies.
        from->setSkillInfo_action(r.state, r.turns, 10100001, 0, 0);
        shootAndSettle(from);
        int broken = 0;
        for (MapobjFighter* block : blocks)
            broken += !onMap(block);
        EXPECT_EQ(broken, r.broken);
        // The last block stands at 384 (its shots end at most a step past it); the curve ends
        // at 160 + 600 scaled.
        const float impact = BattleMge::getSingleton()->lastImpactPos.x;
        EXPECT_EQ(impact < 384 + 40, r.ends) << "impact at " << impact;
        // The curve's end has to lie past 424, or a shot that flew on could land within the
        // "ended" margin by chance.
        EXPECT_GT(160 + AutoPos_W(600), 384 + 40);
        for (MapobjFighter* block : blocks) {
            scene->removeElement(block);
            block->release();
        }
        scene->removeElement(from);
    }
}

TEST_F(MapObjectTest, AFlowSpendsTheShotsResistanceAndBoxesOnItLowerItForShotsBelowThem)
{
    // Flow 3 (resistance 40, linked as 3) and a box (kind 7) that rests on it when pushed there.
    MapobjFighter* flow = place(objectInfo(MapobjFighter::kKindFlow, 8, 10, {0, 40, 0, 0}, 3));
    MapobjFighter* box = place(objectInfo(MapobjFighter::kKindBox, 8, 6, {0, 0, 3, 30}));
    frames(6);
    // A shot at y 400 meets no box and gets the flow's full 40.
    EXPECT_EQ(flow->getFlowResistance(CCPoint(0, 400)), 40);

    moveTo(box, CCPoint(256, 300));
    // The update checks where the box is and hands it to the linked flow 3, with the text and the
    // mark.
    box->movebox_actionUpdate();
    EXPECT_TRUE(flow->holdsBox(box));
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{"str6089"});
    EXPECT_NE(box->getUINode()->getChildByTag(MapobjFighter::kTagBoxMark), nullptr);
    box->movebox_actionUpdate();
    EXPECT_EQ(flow->getBoxCount(), 1u) << "kept once";
    // The box's fourth parameter, 30, takes 40 down to 10 for a shot at y 320.
    EXPECT_EQ(flow->getFlowResistance(CCPoint(0, 320)), 10) << "a shot below the box";
    EXPECT_EQ(flow->getFlowResistance(CCPoint(0, 290)), 40) << "a shot above it";

    MapobjFighter* heavy = place(objectInfo(MapobjFighter::kKindBox, 9, 6, {0, 0, 3, INT_MAX}));
    moveTo(heavy, CCPoint(256, 300));
    heavy->movebox_actionUpdate();
    // 40 − 30 − INT_MAX would go far below zero; the result stays at 0.
    EXPECT_EQ(flow->getFlowResistance(CCPoint(0, 320)), 0) << "never below 0";
    // Off the flow, where the map is drawn (colliders follow what is drawn).
    moveTo(heavy, CCPoint(400, 500));
    heavy->movebox_actionUpdate();

    // Pushed off again, the resistance returns and the box forgets its flow.
    moveTo(box, CCPoint(450, 500));
    box->movebox_actionUpdate();
    EXPECT_FALSE(flow->holdsBox(box));
    // The box's link parameter goes back from 3 to 0.
    EXPECT_EQ(box->getObjInfo().param3, 0);
    EXPECT_EQ(box->getUINode()->getChildByTag(MapobjFighter::kTagBoxMark), nullptr);

    // A shot into the flow: 40 a step it overlaps, so the third step sweeps it up and away.
    CFighter* from = armedShooter(7, CFighter::kTypeMonster);
    SkillFighter* shot = fire(from);
    int steps = 0;
    // At most 60 frames, stopping once the shot's resistance is spent or the shot is gone.
    while (!shots().empty() && shot->getFlowResistance() > 0 && steps < 60) {
        frames(1);
        ++steps;
    }
    ASSERT_FALSE(shots().empty());
    EXPECT_EQ(shot->getFlowResistance(), 0);
    const CCPoint swept = shot->getPosition();
    EXPECT_LT(swept.x, 256 + 40) << "taken inside the flow (its box is a step behind)";
    EXPECT_TRUE(flyOut(shot, 200));
    // The swept shot lands within 20 of 400 above the point where it was taken.
    EXPECT_NEAR(BattleMge::getSingleton()->lastImpactPos.y, swept.y + 400, 20);
}

TEST_F(MapObjectTest, APushMovesByThePowerAndTheBendOfTheShot)
{
    // The rows show the push as 260 × power along x, with the sign set by the facing. Bend 1 adds
    // half of that upward (+65 on 130). Bend 2 goes down (-32 on 65).
    const struct {
        float power;
        int facing, bend;
        CCPoint by;
    } rows[] = {
        {0.5f, CFighter::kFacingRight, 0, CCPoint(130, 0)},
        {0.5f, CFighter::kFacingLeft, 1, CCPoint(-130, 65)},
        {0.25f, CFighter::kFacingRight, 2, CCPoint(65, -32)},
        {1.0f, CFighter::kFacingRight, 0, CCPoint(260, 0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.power);
        MapobjFighter* box = place(objectInfo(MapobjFighter::kKindBox, 15, 10));
        frames(2);
        const CCPoint at = box->getPosition();
        box->movebox_action(r.power, r.facing, r.bend, 0);
        // 0.3 s is enough for the push to end, so the exact offsets can be compared.
        seconds(0.3);
        EXPECT_NEAR(box->getPosition().x - at.x, r.by.x, 0.01);
        EXPECT_NEAR(box->getPosition().y - at.y, r.by.y, 0.01);
        scene->removeElement(box);
    }
}

TEST_F(MapObjectTest, ABarrierHoldsTheFlowsWithinFiftyInX)
{
    MapobjFighter* flow = place(objectInfo(MapobjFighter::kKindFlow, 10, 12));
    MapobjFighter* far = place(objectInfo(MapobjFighter::kKindFlow, 20, 12));
    const CCPoint start = flow->getStartPos();
    // A barrier made now aligns itself; pushed, it aligns every flow.
    MapobjFighter* barrier = place(objectInfo(MapobjFighter::kKindBarrier, 11, 6));
    // The barrier is 40 right of the flow, at y 150.
    barrier->setPosition(CCPoint(start.x + 40, 150));
    // A push of power 0 with the last argument 1 moves nothing itself, but makes every flow check
    // its barriers.
    barrier->movebox_action(0, CFighter::kFacingRight, 0, 1);
    seconds(0.2);
    EXPECT_EQ(flow->getPosition().x, start.x);
    EXPECT_EQ(flow->getPosition().y, 150);
    // The flow at cell 20 is 320 from the barrier, far beyond 50.
    EXPECT_EQ(far->getPosition().y, far->getStartPos().y) << "more than 50 away";
    // A lower barrier wins; one moved out of reach lets the flow go back.
    MapobjFighter* lower = place(objectInfo(MapobjFighter::kKindBarrier, 10, 2));
    // Exactly 50 left still counts, and y 100 is lower than the other barrier's 150.
    lower->setPosition(CCPoint(start.x - 50, 100));
    flow->UpdateFlowPos();
    EXPECT_EQ(flow->getPosition().y, 100);
    // At 51 and 60 away both barriers are out of reach, so the flow returns to its start.
    lower->setPosition(CCPoint(start.x - 51, 100));
    barrier->setPosition(CCPoint(start.x + 60, 150));
    flow->UpdateFlowPos();
    EXPECT_EQ(flow->getPosition().x, start.x);
    EXPECT_EQ(flow->getPosition().y, start.y);
}

TEST_F(MapObjectTest, ChestsGatesControllersAndBoxesFloatTheirTextsOverTheWindows)
{
    const core2d::CCSize window = director()->getWinSize();
    MapobjFighter* chest = place(objectInfo(MapobjFighter::kKindChest, 8, 10, {7, 2}));
    frames(6);
    // The text waits for the hit movement to end, up to 30 frames below.
    chest->setChest_Action();
    EXPECT_STREQ(chest->getMovementName().getData(), kObjectHit);
    EXPECT_TRUE(floating().empty()) << "the text waits for the hit movement";
    for (int i = 0; i < 30 && floating().empty(); ++i)
        frames(1);
    ASSERT_EQ(floatingTexts(), std::vector<std::string>{"str6087"});
    VIZeridu::SCLabel* text = floating()[0];
    EXPECT_EQ(text->getAnchorPoint().y, 0);
    EXPECT_EQ(text->getPosition().x, window.width / 2);
    // The text is centred on the window, 50 above the middle.
    EXPECT_EQ(text->getPosition().y, window.height / 2 + 50);
    EXPECT_STREQ(chest->getMovementName().getData(), "object_t_01");
    EXPECT_EQ(chest->getObjInfo().param3, 1);
    // Opening sets param3 to 1 and clears param1 from 7 to 0.
    EXPECT_EQ(chest->getObjInfo().param1, 0);
    seconds(0.5);
    ASSERT_EQ(floating().size(), 1u);
    // It starts at +50 and is at +100 after 0.5 s, so it rises 100 a second.
    EXPECT_NEAR(text->getPosition().y, window.height / 2 + 100, 2) << "rising 100 in a second";
    seconds(0.6);
    // After 1.1 s it has reached the top and been removed.
    EXPECT_TRUE(floating().empty()) << "removed at the top";

    // An opened chest breaks like a block under the next shot.
    CFighter* from = armedShooter(7, CFighter::kTypeMonster);
    shootAndSettle(from);
    EXPECT_FALSE(onMap(chest));

    // The gate takes its linked object away; the controller stops the flow once.
    MapobjFighter* gate = place(objectInfo(MapobjFighter::kKindFlowGate, 12, 12, {4}));
    // Linked as 4, the gate's only parameter, so the gate's action takes this decoration away.
    MapobjFighter* linked = place(objectInfo(MapobjFighter::kKindDecoration, 20, 12, {}, 4));
    MapobjFighter* controller = place(objectInfo(MapobjFighter::kKindFlowController, 14, 12, {1}));
    BattleMge* battle = BattleMge::getSingleton();
    battle->flowConfig.enabled = 1;
    // The map's flow is switched on, so the controller has something to stop.
    battle->flowType = 3, battle->flowValue = 40;
    frames(6);
    gate->setflow_Action();
    controller->setflowController_Action();
    // The second call comes while the first is still acting; param1 is 0 after it.
    controller->setflowController_Action();
    EXPECT_EQ(controller->getObjInfo().param1, 0);
    seconds(0.2);
    EXPECT_FALSE(onMap(linked));
    std::vector<std::string> texts = floatingTexts();
    // Sorted, because the order of the gate's and the controller's texts is not fixed here.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"str6085", "str6086"}));
    EXPECT_EQ(battle->flowConfig.enabled, 0) << "the controller stops the map's flow";
    EXPECT_EQ(battle->flowType, 0);
    EXPECT_EQ(battle->flowValue, 0);
    battle->flowType = 3, battle->flowValue = 40;
    // Played back to its first movement and struck again, it still leaves the restored flow alone.
    controller->playWithName("object_t_01");
    controller->setflowController_Action();
    seconds(0.2);
    EXPECT_EQ(battle->flowType, 3) << "only the first shot";
    EXPECT_EQ(battle->flowValue, 40);
}

TEST_F(MapObjectTest, AValveTurnsItsFlowOnlyOnceItsTurnHasEnded)
{
    // Linked to flow 6, with a turned state of 1 in param2.
    MapobjFighter* valve = place(objectInfo(MapobjFighter::kKindValve, 8, 12, {6, 1}));
    MapobjFighter* flow = place(objectInfo(MapobjFighter::kKindFlow, 12, 12, {}, 6));
    frames(6);
    valve->watervaler_action();
    EXPECT_FALSE(valve->getValveReady());
    // Ignored because the valve is not ready while it turns.
    valve->watervaler_action();  // while it turns: nothing
    seconds(0.2);
    EXPECT_TRUE(valve->getValveReady());
    // The first turn moves param2 from 1 to 0, and the flow follows with the same movement.
    EXPECT_EQ(valve->getObjInfo().param2, 0);
    EXPECT_STREQ(valve->getMovementName().getData(), "object_t_01");
    EXPECT_STREQ(flow->getMovementName().getData(), "object_t_01");
    valve->watervaler_action();
    seconds(0.2);
    EXPECT_EQ(valve->getObjInfo().param2, 1);
    EXPECT_STREQ(flow->getMovementName().getData(), "object_t_02");

    // Without its flow a valve turns once and stays turned.
    MapobjFighter* lonely = place(objectInfo(MapobjFighter::kKindValve, 16, 12, {99, 1}));
    frames(6);
    lonely->watervaler_action();
    seconds(0.2);
    EXPECT_FALSE(lonely->getValveReady());
    EXPECT_EQ(lonely->getObjInfo().param2, 1);
}

TEST_F(MapObjectTest, PlatformsCycleOutAndBackAndFallingBoxesLeaveBelowTheTop)
{
    // One cell out (32; two cells back along x for the sliding one) in 0.2 s after a 0.1 s
    // wait, back in 0.2 s, and again.
    MapobjFighter* lift = place(objectInfo(MapobjFighter::kKindPlatform, 8, 10, {1, 200, 200, 100}));
    MapobjFighter* slide = place(objectInfo(MapobjFighter::kKindSlidingPlatform, 12, 10, {-2, 200, 200, 100}));
    const CCPoint liftStart = lift->getPosition(), slideStart = slide->getPosition();
    seconds(0.1);
    EXPECT_EQ(lift->getPosition().y, liftStart.y) << "waits first";
    float liftFarthest = 0, slideFarthest = 0;
    int backAtStart = 0;
    bool wasOut = false;
    // 60 frames make a second; a cycle of 0.1 s wait, 0.2 s out and 0.2 s back runs two and a half
    // times.
    for (int i = 0; i < 60; ++i) {  // a second: two and a half cycles
        frames(1);
        const float out = lift->getPosition().y - liftStart.y;
        liftFarthest = std::max(liftFarthest, out);
        slideFarthest = std::min(slideFarthest, slide->getPosition().x - slideStart.x);
        EXPECT_EQ(slide->getPosition().y, slideStart.y);
        EXPECT_EQ(lift->getPosition().x, liftStart.x);
        // More than half a cell out marks an outing. Coming back within 0.5 counts one return, so
        // each cycle counts once.
        if (out > 16)
            wasOut = true;
        if (wasOut && out < 0.5f) {
            ++backAtStart;
            wasOut = false;
        }
    }
    // One cell of 32 up for the lift, and two cells of 32, -64 in x, for the slide.
    EXPECT_NEAR(liftFarthest, 32, 0.5);
    EXPECT_NEAR(slideFarthest, -64, 0.5);
    EXPECT_GE(backAtStart, 2);

    // Two cells a turn from y 96: the second step would pass y 1, so it leaves with it.
    MapobjFighter* box = place(objectInfo(MapobjFighter::kKindFallingBox, 20, 3, {1, 100}));
    MapobjFighter* other = place(objectInfo(MapobjFighter::kKindBlock, 22, 3, {1, 100}));
    // A block with the same parameters: the update does not move it.
    other->movebox_Update4();
    box->movebox_Update4();
    seconds(0.2);
    // After the first turn: 96 − 32 = 64.
    EXPECT_EQ(box->getPosition().y, 64);
    EXPECT_EQ(other->getPosition().y, 96) << "only falling boxes fall";
    box->movebox_Update4();
    seconds(0.2);
    EXPECT_TRUE(onMap(box));
    box->movebox_Update4();
    seconds(0.2);
    // The third turn takes it off the map.
    EXPECT_FALSE(onMap(box));
    // Table values whose product with the cell leaves the int range are held to it.
    MapobjFighter* huge = place(objectInfo(MapobjFighter::kKindFallingBox, 20, 5, {INT_MAX, -5}));
    huge->movebox_Update4();
    seconds(0.1);
    EXPECT_FALSE(onMap(huge));
    // INT_MIN cells times 32 is held the same way, which puts the slide near the bottom of the int
    // range after one step.
    MapobjFighter* far = place(objectInfo(MapobjFighter::kKindSlidingPlatform, 4, 10, {INT_MIN, 100, 1000000, 0}));
    seconds(0.2);
    EXPECT_LT(far->getPosition().x, -2.0e9f) << "one step out, held to the int range";
}

TEST_F(MapObjectTest, GoldIsCollectedOnceWithItsSoundCountAndSparkle)
{
    MapobjFighter* gold = placeGold(60000000, 8, 10, 30);
    MapobjFighter* item = placeGold(60000001, 12, 10, 30, "none", CFighter::kTypeMapObject);
    frames(2);
    clearSounds();
    // Eaten twice, but counted and sounded once.
    gold->EatupItemObj();
    gold->EatupItemObj();
    EXPECT_EQ(sounds(), std::vector<std::string>{"coin.mp3"});
    EXPECT_EQ(BattleMge::getSingleton()->itemsEaten, 1);
    EXPECT_FALSE(gold->getIsDraw());
    // The gold itself is hidden, while its node stays drawn to carry the sparkle.
    EXPECT_TRUE(gold->getIsDrawNode());
    ASSERT_NE(gold->getUINode()->getChildByTag(MapobjFighter::kTagPickUp), nullptr);
    EXPECT_EQ(gold->getUINode()->getChildByTag(MapobjFighter::kTagPickUp)->getPosition().x, 20);
    seconds(0.3);
    EXPECT_FALSE(gold->getUINode()->getChildByTag(MapobjFighter::kTagPickUp)->getIsVisible()) << "played once";

    clearSounds();
    Profitbattle::getSingleton()->setIsProfitbattle(true);
    const int money = Profitbattle::getSingleton()->getMoney();
    // A map-object item in a treasure battle plays the star sound and adds 1 to the money, while
    // itemsEaten stays at 1.
    item->EatupItemObj();
    EXPECT_EQ(sounds(), std::vector<std::string>{"stella_star_2.mp3"});
    EXPECT_EQ(BattleMge::getSingleton()->itemsEaten, 1);
    EXPECT_EQ(Profitbattle::getSingleton()->getMoney(), money + 1);
}

TEST_F(MapObjectTest, APlayersShotCollectsTheGoldItPassesAndAMagnetPullsItIn)
{
    CFighter* from = armedShooter(7, CFighter::kTypePlayer);
    MapobjFighter* passed = placeGold(60000000, 8, 10, 30);
    // Row 14 is four rows, 128 points, below the first shot's line.
    MapobjFighter* below = placeGold(60000001, 8, 14, 30);
    shootAndSettle(from);
    EXPECT_TRUE(passed->getIsRemoved());
    EXPECT_FALSE(below->getIsRemoved()) << "out of the collect radius";
    EXPECT_EQ(BattleMge::getSingleton()->itemsEaten, 1);

    // A monster's shot collects nothing; a gold magnet pulls from within its reach.
    MapobjFighter* left = placeGold(60000002, 7, 11, 30);  // on the monster's line, short of its blast
    // A monster shooting from cell 8; the gold left at cell 7 lies before its blast.
    CFighter* monster = armedShooter(8, CFighter::kTypeMonster, 5, 12);
    shootAndSettle(monster);
    EXPECT_FALSE(left->getIsRemoved());
    from->getFighterInfo().skillInfo.StateType = BattleEffect::kGoldMagnet;
    // A reach of 200 covers the 128 to the gold below.
    from->getFighterInfo().skillInfo.data1 = 200;
    shootAndSettle(from);
    EXPECT_TRUE(below->getIsRemoved()) << "pulled from 128 away";
    EXPECT_EQ(BattleMge::getSingleton()->itemsEaten, 3);
}

TEST_F(MapObjectTest, ATreasureBoxBreaksOnlyWhenAHitTakesItBelowZero)
{
    MapobjFighter* box = placeGold(70000000, 8, 10, 0, "none", CFighter::kTypeTreasureBox);
    box->setBoxHp(10);
    frames(2);
    clearSounds();
    // A hit of 10 on 10 HP leaves exactly 0: the box shakes with its sound but does not break.
    EXPECT_FALSE(box->CollisionBox(10));
    EXPECT_EQ(box->getBoxHp(), 0);
    EXPECT_TRUE(box->getIsDraw());
    EXPECT_NE(box->getUINode()->getChildByTag(MapobjFighter::kTagBoxHit), nullptr);
    EXPECT_EQ(sounds(), std::vector<std::string>{"boxdown.mp3"});
    // One more takes it to -1, and the box breaks.
    EXPECT_TRUE(box->CollisionBox(1));
    EXPECT_TRUE(box->getIsRemoved());
    EXPECT_FALSE(box->getIsDraw());
    // A box already removed reports no break again.
    EXPECT_FALSE(box->CollisionBox(1)) << "broken once";
    MapobjFighter* tough = placeGold(70000001, 12, 10, 0, "none", CFighter::kTypeTreasureBox);
    // INT_MIN + 1 minus INT_MAX lies outside int, and the hit still breaks the box.
    tough->setBoxHp(INT_MIN + 1);
    EXPECT_TRUE(tough->CollisionBox(INT_MAX));
}

TEST_F(MapObjectTest, ObjectsWithoutAMapOrAnArmatureAreNotMade)
{
    MapObjInfo nameless = objectInfo(MapobjFighter::kKindBlock, 3, 3);
    // An empty armature name is refused.
    nameless.armature = "";
    EXPECT_EQ(MapobjFighter::createMapobj(nameless), nullptr);
    MapGoldObjInfo gold;
    // A default gold info is refused.
    EXPECT_EQ(MapobjFighter::createItemobj(gold), nullptr);
    // Without the map scene no object can be made.
    scene->removeFromParentAndCleanup(true);
    EXPECT_EQ(MapobjFighter::createMapobj(objectInfo(MapobjFighter::kKindBlock, 3, 3)), nullptr);
    // Cleared so the fixture does not touch the removed scene.
    scene = nullptr;
}

}  // namespace
