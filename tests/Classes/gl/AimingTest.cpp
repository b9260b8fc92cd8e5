// The player's shot: a touch near the own submarine starts a charge, a sideways drag charges
// (0..100, back lowers) and turns the submarine, the release fires along the drawn curve with
// the charge as power, or not at all (too weak, time up); a flick fires strong; the automatic
// attack fires without a gesture; energy bubbles fill the gauge up to 100.
#include <gtest/gtest.h>

#include "BattleFlowFixture.h"
#include "BattleRandom.h"
#include "CCScheduler.h"
#include "GlobalFunctionScreen.h"
#include "ItemProcessor.h"

using core2d::CCPoint;

namespace {

class AimingTest : public vqtest::BattleFlowFixture {
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        playersTurn();
    }
    float halfWidth() { return unit->boundingBox().size.width / 2; }
    // A gesture starts on the unit; its moves are dx window units beside that point (the
    // charge counts window units, and the view follows the charge, so the point is kept).
    void touchDown()
    {
        origin = nearUnit(0);
        battle()->clickToPoint(origin);
    }
    CCPoint beside(float dx) const { return CCPoint(origin.x + dx, origin.y); }
    CCPoint origin;
};

TEST_F(AimingTest, ATouchStartsAChargeOnlyNearTheSubmarineInThePlayersTurn)
{
    struct Row {
        const char* name;
        float dx;
        void (*setup)(BattleMge*);
        bool charges;
    };
    const Row rows[] = {
        {"on the submarine", 0, nullptr, true},
        {"59 points beyond its box", 59, nullptr, true},
        {"61 points beyond its box", 61, nullptr, false},
        {"input locked", 0, [](BattleMge* b) { b->inputLocked = true; }, false},
        {"shot away", 0, [](BattleMge* b) { b->shotFired = true; }, false},
        {"a monster's turn", 0, [](BattleMge* b) { b->curAttackId = 21; }, false},
        {"first tutorial level", 0, [](BattleMge* b) { b->noviceLevel = true, b->result = 100; }, false},
    };
    for (const Row& r : rows) {
        playersTurn();
        battle()->noviceLevel = false;
        battle()->charging = false;
        if (r.setup)
            r.setup(battle());
        const float dx = r.dx == 0 ? 0 : halfWidth() + r.dx;
        battle()->clickToPoint(nearUnit(dx));
        EXPECT_EQ(battle()->charging, r.charges) << r.name;
        EXPECT_EQ(scene->getIsTouchCaptured(), r.charges) << r.name << ": the map leaves the touch to the charge";
        if (r.charges) {
            EXPECT_EQ(unit->getCurActionId(), 25) << r.name;
            EXPECT_NE(uiChild(BattleUIMge::kTagChargeBar), nullptr) << r.name << ": the charge bar";
        }
        scene->setIsTouchCaptured(false);
        ui()->removeChildByTag(BattleUIMge::kTagChargeBar, true);
    }
}

TEST_F(AimingTest, DraggingChargesWithinZeroToAHundredAndTurnsTheSubmarine)
{
    struct Move {
        float dx;       // from the touch-down point, window units
        float charge;   // after the move
        int facing;
        int action;
    };
    // Left of the start faces +x and charges by the way left; going back right lowers it.
    const Move left[] = {{-30, 30, CFighter::kFacingRight, 25}, {-45, 45, CFighter::kFacingRight, 26},
                         {-20, 20, CFighter::kFacingRight, 25}, {-400, 100, CFighter::kFacingRight, 26},
                         {-350, 50, CFighter::kFacingRight, 26}, {-1, 0, CFighter::kFacingRight, 25}};
    // Right of the start faces -x and charges by the way right; it never goes below 0.
    const Move right[] = {{10, 10, CFighter::kFacingLeft, 25}, {-5, 25, CFighter::kFacingRight, 25},
                          {30, 60, CFighter::kFacingLeft, 26}};
    touchDown();
    for (const Move& m : left) {
        battle()->TouchMoveAtMapToPoint(beside(m.dx));
        EXPECT_FLOAT_EQ(battle()->charge, m.charge) << m.dx;
        EXPECT_EQ(unit->getDirection(), m.facing) << m.dx;
        EXPECT_EQ(unit->getCurActionId(), m.action) << m.dx;
        EXPECT_FLOAT_EQ(hud()->getChargeValue(), m.charge) << "the charge bar follows";
    }
    EXPECT_EQ(played("zhuangtian.mp3"), 1) << "the charge sound once per gesture";
    EXPECT_EQ(battle()->movedDuringAim, 1);

    battle()->TouchEndMapToPoint(beside(0));  // too weak: nothing fires
    touchDown();
    for (const Move& m : right) {
        battle()->TouchMoveAtMapToPoint(beside(m.dx));
        EXPECT_FLOAT_EQ(battle()->charge, m.charge) << m.dx;
        EXPECT_EQ(unit->getDirection(), m.facing) << m.dx;
    }
    EXPECT_EQ(played("zhuangtian.mp3"), 2) << "once more for the second gesture";

    // Without a charge under way a move changes nothing.
    battle()->TouchEndMapToPoint(beside(0));
    battle()->TouchMoveAtMapToPoint(beside(-60));
    EXPECT_FLOAT_EQ(battle()->charge, 0);
}

TEST_F(AimingTest, AUnitThatLeavesTheMapMidDragIsNoLongerTheOneCharged)
{
    touchDown();
    battle()->TouchMoveAtMapToPoint(beside(-30));
    ASSERT_EQ(unit->getCurActionId(), 25);
    // The player's unit leaves the map and comes back as a new one with the same id.
    CFighter* gone = unit;
    gone->retain();
    scene->removeElement(gone);
    unit = addUnit(kRedUnit, kPlayer, CFighter::kTypePlayer, 12, 10);
    battle()->TouchMoveAtMapToPoint(beside(30));
    EXPECT_FLOAT_EQ(battle()->charge, 90);
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingLeft);
    EXPECT_EQ(unit->getCurActionId(), 26) << "the unit now on the map charges";
    EXPECT_EQ(gone->getDirection(), CFighter::kFacingRight);
    EXPECT_EQ(gone->getCurActionId(), 25) << "the one that left is left alone";
    gone->release();
}

TEST_F(AimingTest, TheReleaseFiresAlongTheDrawnCurveWithTheChargeAsPower)
{
    DrawBzNode* editor = hud()->getbattleBzNodeUI();
    ASSERT_NE(editor, nullptr);
    touchDown();
    advanceTime(0.2);  // no flick
    battle()->TouchMoveAtMapToPoint(beside(-64));
    battle()->TouchEndMapToPoint(beside(-64));
    EXPECT_TRUE(battle()->shotFired);
    EXPECT_TRUE(battle()->inputLocked);
    EXPECT_FALSE(battle()->charging);
    EXPECT_FLOAT_EQ(battle()->charge, 0);
    EXPECT_FLOAT_EQ(unit->getAttackPower(), 0.64f);
    EXPECT_FALSE(scene->getIsTouchCaptured());
    // The unit's firing curve takes the heights of the editor's control points 2-4.
    const float range = static_cast<float>(unit->getFighterInfo().attackDistance);
    const CCPoint* curve = unit->getCurveOffsets();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(curve[i + 1].y, AutoPos_Y(editor->getBZPos(i + 2).y)) << i;
    EXPECT_FLOAT_EQ(curve[3].x, AutoPos_X(range));

    // A second touch in the same turn starts nothing.
    battle()->clickToPoint(nearUnit(0));
    EXPECT_FALSE(battle()->charging);
}

TEST_F(AimingTest, WeakFlickAndTimedOutReleases)
{
    struct Row {
        const char* name;
        float drag;
        double heldSeconds;
        int turnSeconds;
        bool fires;
        float lowest, highest;  // the power when it fires
    };
    const Row rows[] = {
        {"19 fires nothing", -19, 0.3, 20, false, 0, 0},
        {"20 after 49 ms is a flick", -20, 0.049, 20, true, 0.90f, 0.99f},
        {"80 within 49 ms is a flick", -80, 0.01, 20, true, 0.90f, 0.99f},
        {"20 after 50 ms is not", -20, 0.050, 20, true, 0.20f, 0.20f},
        {"time up fires nothing", -80, 0.3, 0, false, 0, 0},
    };
    seedBattleRandom(5);
    for (const Row& r : rows) {
        playersTurn();
        battle()->turnSeconds = r.turnSeconds;
        unit->setAttackPower(-1);
        touchDown();
        advanceTime(r.heldSeconds);
        battle()->TouchMoveAtMapToPoint(beside(r.drag));
        battle()->TouchEndMapToPoint(beside(r.drag));
        EXPECT_EQ(battle()->shotFired, r.fires) << r.name;
        EXPECT_FALSE(battle()->charging) << r.name;
        if (r.fires) {
            EXPECT_GE(unit->getAttackPower(), r.lowest - 1e-6f) << r.name;
            EXPECT_LE(unit->getAttackPower(), r.highest + 1e-6f) << r.name;
        } else {
            EXPECT_FLOAT_EQ(unit->getAttackPower(), -1) << r.name;
        }
        if (r.turnSeconds == 0) {
            EXPECT_TRUE(battle()->inputLocked) << r.name << ": no new charge in this turn";
        } else if (!r.fires) {
            EXPECT_FALSE(battle()->inputLocked) << r.name << ": the turn goes on";
        }
    }
}

TEST_F(AimingTest, AWeakReleaseRestartsTheTurnTimersTick)
{
    battle()->openBattleTime(true);
    ASSERT_EQ(timerText(), "20");
    touchDown();
    seconds(2.5f);
    EXPECT_EQ(timerText(), "20") << "the charge stops the tick";
    battle()->TouchMoveAtMapToPoint(beside(-10));
    battle()->TouchEndMapToPoint(beside(-10));
    seconds(1.05f);
    EXPECT_EQ(timerText(), "19") << "a weak release starts it again";
}

TEST_F(AimingTest, TheAutomaticAttackAimsAtTheFirstCandidateOnTheMap)
{
    CFighter* monster = addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 20, 10);
    monster->getFighterInfo().type_id = 500;
    unit->getFighterInfo().attackDistance = 600;
    const float distance = monster->getPosition().x - unit->getPosition().x;
    BattleMge* b = battle();
    b->autoAttack = true;
    b->autoAimTargets[0] = {0, 1, 2, 3};      // no type: skipped
    b->autoAimTargets[1] = {777, 1, 2, 3};    // not on the map: skipped
    b->autoAimTargets[2] = {500, -30, 40, 10};
    unit->setDirection(CFighter::kFacingLeft);
    b->playAutoattackStat();
    EXPECT_TRUE(b->shotFired);
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingRight) << "it faces the target";
    EXPECT_FLOAT_EQ(unit->getAttackPower(), static_cast<float>(static_cast<int>(distance) * 100 / 600) / 100);
    EXPECT_FLOAT_EQ(hud()->getbattleBzNodeUI()->getBZPos(3).y, AutoPos_Y(40)) << "the candidate's curve";

    // No candidate on the map: it still fires, with no power.
    playersTurn();
    for (auto& t : b->autoAimTargets)
        t = {};
    b->playAutoattackStat();
    EXPECT_TRUE(b->shotFired);
    EXPECT_FLOAT_EQ(unit->getAttackPower(), 0);

    // Off, or the shot already away: nothing.
    playersTurn();
    b->autoAttack = false;
    b->playAutoattackStat();
    EXPECT_FALSE(b->shotFired);
}

TEST_F(AimingTest, EnergyBubblesFillTheGaugeToAHundredAtMost)
{
    digitStrip("common/img/img1220.pn", 2, 2);
    unit->setSp(96);
    battle()->setSpimgode(1);
    seconds(0.5f);
    EXPECT_EQ(unit->getSp(), 100) << "96 and one bubble";
    unit->setSp(0);
    battle()->setSpimgode(5);
    seconds(0.6f);
    EXPECT_EQ(unit->getSp(), 25);
}

TEST_F(AimingTest, AHitOnThePlayerSendsBubblesOnlyWhenTheItemServiceSaysSo)
{
    digitStrip("common/img/img1220.pn", 2, 2);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "bubbles on" : "bubbles off");
        ItemProcessor::getSingleton()->setEnergyBubbles(on);
        unit->setSp(0);
        // The values of the hit are not read.
        battle()->setPlayManaNode(10, 100, 3);
        seconds(0.6f);
        EXPECT_EQ(unit->getSp(), on ? 25 : 0);
    }
    ItemProcessor::purgeSingleton();
}

}  // namespace
