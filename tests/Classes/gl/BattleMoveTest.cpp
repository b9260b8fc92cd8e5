// Battle units on the move: the player's walk on move points (arrival, points used up, mask
// cells, the turn's end), the position reports of player-versus-player walks, the bubble trail,
// the map pan before an attack, replayed opponent moves, zoom positions and the tutorial's moves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "GlobalFunction.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "TurnEndLog.h"

using core2d::CCPoint;

namespace {

// Receives the call-back after a pan, with the unit it is handed.
struct PanEnd : core2d::CCObject {
    void ended(core2d::CCObject* unit)
    {
        ++count;
        who = unit;
    }
    int count = 0;
    core2d::CCObject* who = nullptr;
};

class BattleMoveTest : public vqtest::BattleFixture {
protected:
    // Walking steps come every 0.01 s: each tick of 0.02 s takes exactly one.
    static void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            tick(0.02f);
    }
    void SetUp() override
    {
        BattleFixture::SetUp();
        turnLog.install();
    }
    void TearDown() override
    {
        turnLog.uninstall();
        BattleFixture::TearDown();
    }
    vqtest::TurnEndLog turnLog;
    static std::vector<std::string> moveReports()
    {
        std::vector<std::string> out;
        for (const std::string& c : PVPBattle::getSingleton()->calls())
            if (c.rfind("pvp_sendMoveData", 0) == 0)
                out.push_back(c);
        return out;
    }
    void trailArmatures()
    {
        preload("magic001", {"magic001"}, kGreen);
        preload("magic002", {"magic002"}, kBlue);
    }
    core2d::CCNode* trail(CFighter* unit, int tag) { return unit->getUINode()->getChildByTag(tag); }
    static float mirrorOf(core2d::CCNode* node)
    {
        auto* armature = dynamic_cast<VIZeridu::SCArmatureNode*>(node);
        return armature && armature->getArmature() ? armature->getArmature()->getRotationY() : -1;
    }
};

TEST_F(BattleMoveTest, AWalkSpendsAPointAStepAndEndsTheTurnWhenThePointsAreGone)
{
    const struct {
        const char* name;
        int cellX, cellY;  // the start
        CCPoint target;
        int mana, result;
        float endX;
        int manaLeft;
        std::vector<int> turnEnds;  // at the walk's end
        bool nextButton;            // the walk's end is the next-turn button (move mode left)
    } rows[] = {
        // 19.5 away counts as 19: arrived at the first tick, nothing spent.
        {"already there", 5, 10, CCPoint(179.5f, 320), 10, 0, 160, 10, {}, false},
        {"one move point", 5, 10, CCPoint(600, 320), 1, 0, 160, 0, {7}, false},
        // 9 steps of 4, then the tenth tick finds 1 point: 0, no step.
        {"ten move points", 5, 10, CCPoint(600, 320), 10, 0, 196, 0, {7}, false},
        // The button ends the turn of the battle's own player, which this map has not.
        {"the tutorial's second level", 5, 10, CCPoint(600, 320), 1, 250, 160, 0, {0}, true},
        // Cell (10, 3) is masked: the last free step is x 316; the point of the refused step is
        // spent and the turn goes on.
        {"into a mask cell", 5, 3, CCPoint(600, 96), 100, 0, 316, 60, {}, false},
    };
    CMapMgr::getSingleton()->initMapInfo();  // a stage battle
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        turnLog.ids.clear();
        BattleMge::getSingleton()->result = r.result;
        BattleMge::getSingleton()->moveMode = 1;
        CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, r.cellX, r.cellY);
        unit->getFighterInfo().nCurrMana = unit->getFighterInfo().nMaxMana = r.mana;
        const float startY = unit->getPosition().y;
        unit->moveToPosition(tapAt(r.target.x, r.target.y));
        EXPECT_EQ(unit->getCurActionId(), 5) << "move01";
        steps(120);
        EXPECT_EQ(unit->getPosition().x, r.endX);
        EXPECT_EQ(unit->getPosition().y, startY);
        EXPECT_EQ(unit->getFighterInfo().nCurrMana, r.manaLeft);
        EXPECT_EQ(unit->getCurActionId(), 1) << "it stands again";
        EXPECT_EQ(turnLog.ids, r.turnEnds);
        EXPECT_EQ(BattleMge::getSingleton()->moveMode == 0, r.nextButton);
        EXPECT_TRUE(moveReports().empty()) << "a stage battle reports nothing";
        scene->removeElement(unit);
    }
}

TEST_F(BattleMoveTest, APvpWalkReportsAtItsStartEveryPointFifteenSecondsAndAtItsEnd)
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->isPvp1v1 = true;
    pvp->myId = pvp->actingId = 7;
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);  // (160, 320)
    unit->getFighterInfo().nCurrMana = unit->getFighterInfo().nMaxMana = 20;
    unit->moveToPosition(tapAt(600, 320));
    steps(60);
    // Steps of 0.02 s: the time passes 0.15 at the eighth and sixteenth step; 19 steps in all.
    EXPECT_EQ(moveReports(), (std::vector<std::string>{"pvp_sendMoveData 160,320,3", "pvp_sendMoveData 192,320,3",
                                                       "pvp_sendMoveData 224,320,3", "pvp_sendMoveData 236,320,3"}));
    // The walk's start shows the aiming curve (range 300: five dots); its end passes the turn.
    EXPECT_NE(unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory), nullptr);
    const std::vector<CCPoint>& curve = BattleUIMge::getSingleton()->getTrajectoryPoints();
    ASSERT_EQ(curve.size(), 5u);
    EXPECT_FLOAT_EQ(curve[4].x, 300.0f * 4 / 5);
    // The walk's end is the next button: the move phase is over.
    EXPECT_NE(CMapMgr::getSingleton()->getGameScene()->getUINode()->getChildByTag(BattleUIMge::kTagEffectTip), nullptr);
    EXPECT_EQ(BattleMge::getSingleton()->moveMode, 0);
    EXPECT_TRUE(turnLog.ids.empty());

    // Another player's move replayed here: a queued move of 0.1 s, facing the way it goes.
    CFighter* rival = addUnit(kGreenUnit, 9, CFighter::kTypeOpponent, 15, 10);  // (480, 320)
    pvp->actingId = 9;
    rival->pvp_moveToPosition(CCPoint(420, 300));
    EXPECT_EQ(rival->getDirection(), CFighter::kFacingLeft);
    EXPECT_EQ(rival->getActionCount(), 1u);
    frames(12);
    EXPECT_NEAR(rival->getPosition().x, 420, 0.01);
    EXPECT_NEAR(rival->getPosition().y, 300, 0.01);
}

TEST_F(BattleMoveTest, TheBubbleTrailFollowsBehindTheSubmarine)
{
    trailArmatures();
    CMapMgr::getSingleton()->initMapInfo();
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
    unit->getFighterInfo().nCurrMana = 50;
    unit->moveToPosition(tapAt(600, 320));
    steps(3);
    frames(1);
    core2d::CCNode* first = trail(unit, CFighter::kTagTrail1);
    core2d::CCNode* second = trail(unit, CFighter::kTagTrail2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPosition().x, AutoPos(-150, 0).x);
    EXPECT_EQ(second->getPosition().x, AutoPos(-220, 25).x);
    EXPECT_EQ(second->getPosition().y, AutoPos(-220, 25).y);
    EXPECT_EQ(mirrorOf(first), 0);

    // Turned: placed again on the other side, mirrored, once the unit's own facing is asked for.
    unit->setDirection(CFighter::kFacingLeft);
    unit->OnMovePaoPao(CFighter::kFacingRight);
    EXPECT_EQ(first->getPosition().x, AutoPos(-150, 0).x) << "another facing than the unit's changes nothing";
    unit->OnMovePaoPao(CFighter::kFacingLeft);
    EXPECT_EQ(first->getPosition().x, AutoPos(150, 0).x);
    EXPECT_EQ(second->getPosition().x, AutoPos(220, 25).x);
    EXPECT_EQ(mirrorOf(first), 180);
    EXPECT_EQ(mirrorOf(second), 180);
    EXPECT_EQ(trail(unit, CFighter::kTagTrail1), first) << "shown once";

    unit->EndMovePaoPao();
    EXPECT_EQ(trail(unit, CFighter::kTagTrail1), nullptr);
    EXPECT_EQ(trail(unit, CFighter::kTagTrail2), nullptr);
}

TEST_F(BattleMoveTest, WithoutTrailArmaturesTheWalkGoesOn)
{
    CMapMgr::getSingleton()->initMapInfo();
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
    unit->getFighterInfo().nCurrMana = 50;
    unit->moveToPosition(tapAt(600, 320));
    steps(6);
    EXPECT_EQ(unit->getPosition().x, 160 + 5 * 4);
    EXPECT_EQ(trail(unit, CFighter::kTagTrail1), nullptr);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, 180) << "the map follows the walk";
}

TEST_F(BattleMoveTest, ThePanSlidesTheMapCentreOntoTheUnitThenCallsBack)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
    unit->setPosition(CCPoint(660, 340));  // 500 right of and 20 below the pan's start
    PanEnd end;
    unit->setMoveEnd(&end, callfuncO_selector(PanEnd::ended));
    unit->setMoveFighterPos(CCPoint(160, 320));

    std::vector<CCPoint> centres;
    std::vector<int> ends;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        centres.push_back(CMapMgr::getSingleton()->getMapCenter());
        ends.push_back(end.count);
    }
    size_t first = 0;
    while (first < centres.size() && centres[first].x != 230)
        ++first;
    ASSERT_LT(first, centres.size()) << "the pan never started";
    EXPECT_EQ(first, 2u) << "0.03 s after it was asked for";
    const float xs[] = {230, 300, 370, 440, 510, 580, 650, 660};
    const float ys[] = {330, 340, 340, 340, 340, 340, 340, 340};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(centres[first + i].x, xs[i]) << "frame " << i + 1;
        EXPECT_EQ(centres[first + i].y, ys[i]) << "frame " << i + 1;
    }
    // The ninth frame finds it arrived, centres on the unit and arms the call-back, which comes
    // 0.03 s (two frames) later, once, with the unit.
    const size_t armed = first + 8;
    EXPECT_EQ(centres[armed].x, 660);
    EXPECT_EQ(ends[armed + 1], 0);
    EXPECT_EQ(ends[armed + 2], 1);
    EXPECT_EQ(ends.back(), 1);
    EXPECT_EQ(end.who, unit);
}

TEST_F(BattleMoveTest, APanBeforeAnAttackStartsFromTheMapCentre)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);  // (160, 320)
    CMapMgr::getSingleton()->initMapCenterPosition(400, 320);
    unit->setMoveTopos(2, 0.5f);
    frames(3);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, 330);
    frames(10);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, 160);
    EXPECT_EQ(unit->getCurActionId(), 1) << "an uncharged shot plays no charge";
}

TEST_F(BattleMoveTest, ZoomPositionsFollowTheMapManagersFactor)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);  // (320, 480)
    unit->initZoomPos();
    EXPECT_EQ(unit->getTmpezoomPos().x, 320);
    EXPECT_EQ(unit->getTmpezoomPos().y, 480);
    CMapMgr::getSingleton()->launchMapFinish();  // a loaded map: 0.5
    unit->initZoomPos();
    EXPECT_FLOAT_EQ(unit->getTmpezoomPos().x, 160);
    EXPECT_FLOAT_EQ(unit->getTmpezoomPos().y, 480 + 0.5f * 480 / 25);
    EXPECT_EQ(unit->getTCurzoomPos().x, 320);
    EXPECT_EQ(unit->getTCurzoomPos().y, 480);
}

TEST_F(BattleMoveTest, TheTutorialBossMakesItsEntrance)
{
    CFighter* boss = addUnit(kBlueBoss, 8, CFighter::kTypeMonster, 10, 15, CFighter::kArmatureBoss);
    boss->setDirection(CFighter::kFacingLeft);
    const CCPoint start = boss->getPosition();
    boss->setNovicebattleBossMoveAction();
    EXPECT_TRUE(boss->getIsMapCenter()) << "the map follows the boss";
    frames(45);  // 0.75 s: still waiting
    EXPECT_EQ(boss->getPosition().x, start.x);
    EXPECT_EQ(boss->getDirection(), CFighter::kFacingLeft);
    frames(12);  // 0.95 s: turned, on its way right
    EXPECT_EQ(boss->getDirection(), CFighter::kFacingRight);
    EXPECT_GT(boss->getPosition().x, start.x);
    frames(108);  // 2.75 s: the first move is done, the second under way
    EXPECT_NEAR(boss->getPosition().x, start.x + AutoPos(352, 0).x, 0.01);
    EXPECT_LT(boss->getPosition().y, start.y);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, static_cast<int>(boss->getPosition().x));
    EXPECT_TRUE(Novicebattle::getSingleton()->calls().empty());
    frames(60);  // 3.75 s
    EXPECT_NEAR(boss->getPosition().x, start.x + AutoPos(352, -224).x, 0.01);
    EXPECT_NEAR(boss->getPosition().y, start.y + AutoPos(352, -224).y, 0.01);
    EXPECT_EQ(boss->getDirection(), CFighter::kFacingLeft);
    EXPECT_FALSE(boss->getIsMapCenter());
    EXPECT_EQ(Novicebattle::getSingleton()->calls(), std::vector<std::string>{"MonsterBossMoveEnd"});

    // A plain tutorial move.
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
    unit->setPlayArmatureAction(12, true);
    unit->setNovicebattleMoveAction(CCPoint(260, 300), 0.5f);
    EXPECT_EQ(unit->getCurActionId(), 1);
    frames(40);
    EXPECT_NEAR(unit->getPosition().x, 260, 0.01);
    EXPECT_NEAR(unit->getPosition().y, 300, 0.01);
    EXPECT_EQ(unit->getActionCount(), 0u);
}

}  // namespace
