// The battle trace: the lines an observer is handed for hits, statuses of units (not of
// objects), turn ends and gold, each with the tick it happened in, and none once the observer
// has gone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleEffectCodes.h"
#include "BattleTrace.h"
#include "CombatFixture.h"

namespace {

struct TraceLines : BattleTrace::Observer {
    void onLine(unsigned int tick, const std::string& line) override
    {
        lines.push_back(std::to_string(tick) + " " + line);
    }
    std::vector<std::string> lines;
};

class BattleTraceTest : public vqtest::CombatFixture {
protected:
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        CombatFixture::TearDown();
    }
};

TEST_F(BattleTraceTest, UnitsEventsReachTheObserverWithTheirTicks)
{
    CFighter* player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
    CFighter* monster = addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 8, 10);
    CFighter* object = addUnit(kGreenUnit, 100000001, CFighter::kTypeMapObject, 12, 10);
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

}  // namespace
