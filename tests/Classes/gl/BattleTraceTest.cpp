// The battle trace: the lines an observer is handed for hits, statuses of units (not of
// objects), turn ends and gold, each with the tick it happened in, and none once the observer
// has gone. The trace is one sink of the units' reports; another sink hears them beside it.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleEvents.h"
#include "BattleTrace.h"
#include "CMapMgr.h"
#include "CombatFixture.h"

namespace {

struct TraceLines : BattleTrace::Observer {
    void onLine(unsigned int tick, const std::string& line) override
    {
        lines.push_back(std::to_string(tick) + " " + line);
    }
    std::vector<std::string> lines;
};

// Writes down every report, with the unit's id for a unit.
struct ReportLines : BattleEventSink {
    void unitHit(int shooter, int target, int damage, int hp) override
    {
        add("hit", {shooter, target, damage, hp});
    }
    void statusSet(CFighter* unit, int id, int turns) override { add("status", {unit->getId(), id, turns}); }
    void statusEnded(CFighter* unit, int id) override { add("status-end", {unit->getId(), id}); }
    void unitDied(int unit) override { add("death", {unit}); }
    void actionEnded(CFighter* unit) override { add("action-end", {unit ? unit->getId() : 0}); }
    void aimShown(CFighter* unit, const core2d::CCPoint* curve, int steps) override
    {
        add("aim", {unit->getId(), std::abs(static_cast<int>(curve[3].x)), steps});
    }
    void aimCharged(CFighter* unit, int shown, int steps) override { add("charge", {unit->getId(), shown, steps}); }
    void add(const char* what, std::initializer_list<int> values)
    {
        std::string line = what;
        for (int v : values)
            line += " " + std::to_string(v);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Takes a sink off the battle's events when the case ends, however it ends.
struct Uninstall {
    BattleEvents& events;
    BattleEventSink* sink;
    ~Uninstall() { events.uninstall(sink); }
};

class BattleTraceTest : public vqtest::CombatFixture {
protected:
    // A player (7), a monster (21) and a map object side by side.
    void addUnits()
    {
        player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
        monster = addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 8, 10);
        object = addUnit(kGreenUnit, 100000001, CFighter::kTypeMapObject, 12, 10);
    }
    CFighter* player = nullptr;
    CFighter* monster = nullptr;
    CFighter* object = nullptr;
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        CombatFixture::TearDown();
    }
};

TEST_F(BattleTraceTest, UnitsEventsReachTheObserverWithTheirTicks)
{
    addUnits();
    TraceLines trace;
    BattleTrace::setObserver(&trace);
    monster->setHuduen(BattleEffect::kShield, 3);
    object->setSkillInfo_action(BattleEffect::kBarrier, 2, 0, 0, 0);  // objects are not traced
    frames(2);
    monster->delhudun();
    monster->blastEffect_Hurt(BombSkillInfo(), 30, player);
    monster->blastEffect_Hurt(BombSkillInfo(), 500, nullptr);
    BattleMge::getSingleton()->endCurBallte(player);
    BattleMge::getSingleton()->endCurBallte(nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               "0 status 21 10600000 3", "2 status-end 21 10600000", "2 hit 7 21 30", "2 hp 21 70",
                               "2 hit 0 21 500", "2 hp 21 0", "2 turn-end 7", "2 turn-end 0"}));

    BattleTrace::setObserver(nullptr);
    player->blastEffect_Hurt(BombSkillInfo(), 10, monster);
    EXPECT_EQ(trace.lines.size(), 8u) << "no observer, no lines";
    EXPECT_EQ(BattleTrace::tick(), 0u);
}

TEST_F(BattleTraceTest, AnotherSinkHearsWhatUnitsReportBesideTheTraceUntilItIsRemoved)
{
    addUnits();
    TraceLines trace;
    BattleTrace::setObserver(&trace);
    ReportLines reports;
    BattleEvents& events = player->battleContext().events();
    events.install(&reports);
    events.install(&reports);  // once is enough
    const Uninstall remove{events, &reports};

    monster->setHuduen(BattleEffect::kShield, 3);
    object->setSkillInfo_action(BattleEffect::kBarrier, 2, 0, 0, 0);
    monster->delhudun();
    monster->blastEffect_Hurt(BombSkillInfo(), 30, player);
    Additional_state frozen;
    frozen.stateId = BattleEffect::kFrozen;
    frozen.turnsLeft = 1;
    frozen.skipCount = 1;
    player->setStatusEffect(frozen);
    ASSERT_TRUE(player->isPlayStatus());  // the skipped turn is the unit's action end
    monster->removeFighter(0);
    // The sink hears the object's status too: leaving objects out is the trace's choice.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"status 21 10600000 3", "status 100000001 " +
                                                           std::to_string(BattleEffect::kBarrier) + " 2",
                                                       "status-end 21 10600000", "hit 7 21 30 70", "action-end 7",
                                                       "death 21"}));
    ASSERT_EQ(trace.lines, (std::vector<std::string>{"0 status 21 10600000 3", "0 status-end 21 10600000",
                                                     "0 hit 7 21 30", "0 hp 21 70", "0 turn-end 7", "0 death 21"}));

    events.uninstall(&reports);
    player->blastEffect_Hurt(BombSkillInfo(), 10, nullptr);
    EXPECT_EQ(reports.lines.size(), 6u) << "a removed sink hears nothing";
    // The trace still hears the hit, and the end of the freeze the hit thaws.
    EXPECT_EQ(std::vector<std::string>(trace.lines.begin() + 6, trace.lines.end()),
              (std::vector<std::string>{"0 hit 0 7 10", "0 hp 7 90",
                                        "0 status-end 7 " + std::to_string(BattleEffect::kFrozen)}));
}

// A unit reports to the battle it was made in, not to whichever battle runs; a battle made
// beside the running one hears the map until it ends, and the map's listeners are put back then.
TEST_F(BattleTraceTest, AUnitReportsToItsOwnBattleAndABattleHearsTheMapForItsLifetime)
{
    addUnits();
    BattleContext& running = player->battleContext();
    ReportLines heardByRunning, heardByOther;
    running.events().install(&heardByRunning);
    const Uninstall remove{running.events(), &heardByRunning};
    MapBattleListener* const starts = CMapMgr::getBattleListener();
    MapTouchListener* const touches = CMapMgr::getTouchListener();
    ASSERT_NE(starts, nullptr);
    ASSERT_NE(touches, nullptr);
    {
        BattleContext other;
        EXPECT_NE(CMapMgr::getBattleListener(), starts);
        EXPECT_NE(CMapMgr::getTouchListener(), touches);
        other.events().install(&heardByOther);
        auto* stranger = new CFighter(other);
        stranger->setId(22);
        stranger->setHuduen(BattleEffect::kShield, 3);
        monster->setHuduen(BattleEffect::kShield, 2);
        stranger->release();
    }
    EXPECT_EQ(heardByOther.lines, (std::vector<std::string>{"status 22 10600000 3"}));
    EXPECT_EQ(heardByRunning.lines, (std::vector<std::string>{"status 21 10600000 2"}));
    EXPECT_EQ(CMapMgr::getBattleListener(), starts);
    EXPECT_EQ(CMapMgr::getTouchListener(), touches);
}

// What the player sees of a unit's play is reported too: the HUD is the sink that draws it, and
// another sink hears the same reports beside it.
TEST_F(BattleTraceTest, TheAimAndItsChargeAreReportsThatTheHudDraws)
{
    addUnits();
    ReportLines reports;
    BattleEvents& events = player->battleContext().events();
    events.install(&reports);
    const Uninstall remove{events, &reports};

    player->drawnode();
    player->drawBzLineNode(50);
    const int range = player->getFighterInfo().attackDistance;
    const int steps = range / 60;
    ASSERT_GT(steps, 1);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"aim 7 " + std::to_string(range) + " " + std::to_string(steps),
                                                       "charge 7 " + std::to_string(steps / 2) + " " +
                                                           std::to_string(steps)}));
    EXPECT_NE(player->getUINode()->getChildByTag(CFighter::kTagCurve), nullptr) << "the HUD drew the aim";
}

}  // namespace
