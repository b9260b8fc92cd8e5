// Tools, skill tools and torpedo tools of a match: relayed uses applied on the own turn and
// replayed on the other's, the multi-hit bookkeeping, whole-team items on the relayed targets,
// heals, the tool use sent with its targets, and relayed bodies that lie about their count or
// name units that are not on the map.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameMessageBody.h"
#include "BattleItemsFixture.h"
#include "CCNode.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

class PvpToolsTest : public vqtest::BattleItemsFixture {
protected:
    static constexpr int kRival = 23;

    void SetUp() override
    {
        BattleItemsFixture::SetUp();
        if (HasFatalFailure())
            return;
        rival = addUnit(kGreenUnit, kRival, CFighter::kTypeOpponent, 20, 10);
        rival->getFighterInfo().ucCamp = 2;
        PVPBattle* p = pvp();
        p->isPvp1v1 = true;
        p->myId = p->actingId = kPlayer;
        battle()->setcurPlayID(kPlayer);
        bundle.write("common/table/magictype.txt", "900|b|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|12345|3|2|0\n");
        itemTypes(itemRow(101, 10100003, "Triple", 5, 1234) + itemRow(102, 10100002, "Double", 5, 0) +
                  itemRow(103, 10500000, "Team", 5, 900) + itemRow(104, 30100001, "Line", 5, 0) +
                  itemRow(105, 10600000, "Shield", 5, 0) + itemRow(150001, 10700000, "Torpedo", 6, 150001));
    }
    static PVPBattle* pvp() { return PVPBattle::getSingleton(); }
    static HttpDataTrans::WSTransData msg(uint16_t id, const std::vector<int>& body)
    {
        return vqtest::gameMessage(id, body);
    }

    CFighter* rival = nullptr;
};

TEST_F(PvpToolsTest, AMultiHitToolCountsItsHitsOnBothPaths)
{
    for (int acting : {kPlayer, kRival}) {
        SCOPED_TRACE(acting);
        pvp()->actingId = acting;
        pvp()->multiHitSkill = pvp()->multiHitLeft = pvp()->multiHitTotal = 0;
        HttpDataTrans::WSTransData use = msg(1074, {acting, 101, 0});
        pvp()->pvp_1v1_useTool(&use);
        EXPECT_EQ(pvp()->multiHitSkill, 10100003);
        EXPECT_EQ(pvp()->multiHitLeft, 3);
        EXPECT_EQ(pvp()->multiHitTotal, 3);
        // Applied on the own turn (the shot's torpedo), only shown on the other's.
        CFighter* user = acting == kPlayer ? unit : rival;
        EXPECT_EQ(int(user->getCurSkill().idRole), acting == kPlayer ? 1234 : 0);
    }
    HttpDataTrans::WSTransData twice = msg(1082, {kRival, 102});
    pvp()->pvp_1v1_useSkillTool(&twice);
    EXPECT_EQ(pvp()->multiHitSkill, 10100002);
    EXPECT_EQ(pvp()->multiHitLeft, 2);
    HttpDataTrans::WSTransData shield = msg(1074, {kRival, 105, 0});
    pvp()->pvp_1v1_useTool(&shield);
    EXPECT_EQ(pvp()->multiHitSkill, 10600000) << "every tool names the skill";
    EXPECT_EQ(pvp()->multiHitLeft, 2) << "only multi-hit tools count hits";
    EXPECT_EQ(rival->getStatusEffect().stateId, 10600000) << "the replay shows the shield";
}

TEST_F(PvpToolsTest, AReplayedSkillToolTipsAfterItsEffectExceptTheLine)
{
    pvp()->actingId = kRival;
    rival->showSPbuf();
    HttpDataTrans::WSTransData line = msg(1082, {kRival, 104});
    pvp()->pvp_1v1_useSkillTool(&line);
    EXPECT_EQ(effectTip(), "str6139");
    EXPECT_EQ(rival->getBackUINode()->getChildByTag(CFighter::kTagSpBuff), nullptr);

    HttpDataTrans::WSTransData shield = msg(1082, {kRival, 105});
    pvp()->pvp_1v1_useSkillTool(&shield);
    EXPECT_EQ(effectTip(), "str6140");
    EXPECT_EQ(rival->getStatusEffect().stateId, 10600000);

    // On the own turn the skill tool is the player's kill skill.
    pvp()->actingId = kPlayer;
    HttpDataTrans::WSTransData mine = msg(1082, {kPlayer, 105});
    pvp()->pvp_1v1_useSkillTool(&mine);
    EXPECT_TRUE(unit->killSkillUsed);
    EXPECT_EQ(unit->getStatusEffect().stateId, 10600000);
}

TEST_F(PvpToolsTest, AWholeTeamToolStrikesTheRelayedTargetsOnTheMapOnly)
{
    pvp()->actingId = kRival;
    HttpDataTrans::WSTransData none = msg(1074, {kRival, 103, 2, 98, 99});
    pvp()->pvp_1v1_useTool(&none);
    EXPECT_EQ(pvp()->toolTargets, (std::vector<int>{98, 99}));
    CMapMgr::getSingleton()->initMapCenterPosition(1, 1);
    seconds(0.7f);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, 1) << "no target on the map: no centring";
    EXPECT_EQ(unit->getStatusEffect().stateId, 0);

    HttpDataTrans::WSTransData team = msg(1074, {kRival, 103, 2, 98, kPlayer});
    pvp()->pvp_1v1_useTool(&team);
    EXPECT_EQ(unit->getStatusEffect().stateId, 12345);
    EXPECT_EQ(unit->getStatusEffect().skipCount, 2);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, unit->getPosition().x);
    seconds(0.65f);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, rival->getPosition().x) << "back to the acting unit";
}

// The other device's banner may end first and its player use a tool at once: a use that comes
// while this device's banner is up waits for the turn start, as a shot does, so that the start
// neither counts the new shield down nor forgets the multi-hit count.
TEST_F(PvpToolsTest, AToolUsedDuringTheBannerWaitsForTheTurnStart)
{
    for (CFighter* u : {unit, rival})
        pvp()->fighterInfos.push_back(u->getFighterInfo());  // the turn start counts their statuses down
    pvp()->actingId = kRival;
    pvp()->showPvPHuiheNode();
    ASSERT_TRUE(pvp()->bannerShowing);
    HttpDataTrans::WSTransData shield = msg(1074, {kRival, 105, 0});
    pvp()->pvp_1v1_useTool(&shield);
    HttpDataTrans::WSTransData twice = msg(1082, {kRival, 102});
    pvp()->pvp_1v1_useSkillTool(&twice);
    HttpDataTrans::WSTransData torpedo = msg(2020, {kRival, 150001});
    pvp()->pvp_1v1_useTorpedo_tools(&torpedo);
    EXPECT_EQ(rival->getStatusEffect().stateId, 0) << "not yet";
    EXPECT_EQ(pvp()->multiHitSkill, 0);
    EXPECT_EQ(int(rival->getCurSkill().idRole), 0);
    seconds(2.7f);
    ASSERT_FALSE(pvp()->bannerShowing);
    EXPECT_EQ(rival->getStatusEffect().stateId, 10600000);
    EXPECT_EQ(rival->getStatusEffect().turnsLeft, 1) << "the start did not count it down";
    EXPECT_EQ(pvp()->multiHitSkill, 10100002) << "the start did not clear it";
    EXPECT_EQ(pvp()->multiHitLeft, 2);
    EXPECT_EQ(battle()->getCurUseTorpedoId(), 0) << "the other's torpedo is only shown";
    EXPECT_TRUE(pvp()->heldTools.empty());

    // After the banner a use is applied at once.
    HttpDataTrans::WSTransData triple = msg(1074, {kRival, 101, 0});
    pvp()->pvp_1v1_useTool(&triple);
    EXPECT_EQ(pvp()->multiHitLeft, 3);
}

// The relay decides how many uses come: the held ones are capped, the rest applied at once.
TEST_F(PvpToolsTest, TheUsesHeldDuringTheBannerAreCapped)
{
    pvp()->actingId = kRival;
    pvp()->showPvPHuiheNode();
    ASSERT_TRUE(pvp()->bannerShowing);
    for (size_t i = 0; i < PVPBattle::kMaxHeldTools; ++i) {
        HttpDataTrans::WSTransData use = msg(1074, {kRival, 101, 1, kPlayer});
        pvp()->pvp_1v1_useTool(&use);
    }
    EXPECT_EQ(pvp()->multiHitSkill, 0) << "all held";
    HttpDataTrans::WSTransData beyond = msg(1082, {kRival, 102});
    pvp()->pvp_1v1_useSkillTool(&beyond);
    EXPECT_EQ(pvp()->heldTools.size(), PVPBattle::kMaxHeldTools);
    EXPECT_EQ(pvp()->multiHitSkill, 10100002) << "applied at once";
}

TEST_F(PvpToolsTest, ATorpedoToolOutsideAMatchIsAppliedOnAnyTurn)
{
    bagItem(150001, 10700000, 6, 150001, 2);
    pvp()->isPvp1v1 = false;
    pvp()->actingId = kRival;
    HttpDataTrans::WSTransData change = msg(2020, {kRival, 150001});
    pvp()->pvp_1v1_useTorpedo_tools(&change);
    EXPECT_EQ(battle()->getCurUseTorpedoId(), 150001);
    EXPECT_EQ(int(rival->getCurSkill().idRole), 150001);
    EXPECT_NE(uiChild(BattleUIMge::kTagReloadColumn), nullptr) << "the reload column is rebuilt";
    EXPECT_EQ(played("zhuangtian.mp3"), 1);

    // In a match on the other's turn only the replay.
    battle()->setCurUseTorpedoId(0);
    pvp()->isPvp1v1 = true;
    HttpDataTrans::WSTransData replay = msg(2020, {kRival, 150001});
    pvp()->pvp_1v1_useTorpedo_tools(&replay);
    EXPECT_EQ(battle()->getCurUseTorpedoId(), 0);
}

TEST_F(PvpToolsTest, TheToolUseCarriesTheTargetsAndAHealHeals)
{
    CFighter* other = addUnit(kGreenUnit, 24, CFighter::kTypeMonster, 22, 10);
    battle()->getAllyang(unit);
    std::vector<int64_t> body{103, 2};
    for (CFighter* u : battle()->enemyTargets)
        body.push_back(u->getId());
    pvp()->pvp_1v1_send_useTool(103);
    EXPECT_TRUE(battle()->enemyTargets.empty());
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1074, body}}));

    other->getFighterInfo().nCurrLife = 40;
    HttpDataTrans::WSTransData heal = msg(1075, {24, 25});
    pvp()->pvp_1v1_addHp(&heal);
    EXPECT_EQ(other->getFighterInfo().nCurrLife, 65);
}

TEST_F(PvpToolsTest, RelayedBodiesAreReadNoFurtherThanTheyGo)
{
    // A count of 2^31 - 1 over two ids: the list holds what the body holds.
    HttpDataTrans::WSTransData liar = msg(1074, {kRival, 105, INT_MAX, 7, 8});
    pvp()->pvp_1v1_useTool(&liar);
    EXPECT_EQ(pvp()->toolTargets, (std::vector<int>{7, 8}));
    HttpDataTrans::WSTransData negative = msg(1074, {kRival, 105, INT_MIN, 7});
    pvp()->pvp_1v1_useTool(&negative);
    EXPECT_TRUE(pvp()->toolTargets.empty());

    // Units that are not on the map: a message for tools, nothing for the rest.
    for (uint16_t id : {1074, 1082}) {
        HttpDataTrans::WSTransData absent = msg(id, {555, 105, 0});
        id == 1074 ? pvp()->pvp_1v1_useTool(&absent) : pvp()->pvp_1v1_useSkillTool(&absent);
        EXPECT_EQ(takeMessage(), "str6011") << id;
    }
    HttpDataTrans::WSTransData heal = msg(1075, {555, 10});
    pvp()->pvp_1v1_addHp(&heal);
    HttpDataTrans::WSTransData torpedo = msg(2020, {555, 150001});
    pvp()->pvp_1v1_useTorpedo_tools(&torpedo);
    EXPECT_EQ(takeMessage(), "");
    EXPECT_EQ(battle()->getCurUseTorpedoId(), 0);

    // An id outside the tables: the default record, its empty icon, no effect.
    rival->setStatusEffect(Additional_state());
    HttpDataTrans::WSTransData unknown = msg(1074, {kRival, 999999, 0});
    pvp()->pvp_1v1_useTool(&unknown);
    EXPECT_EQ(pvp()->multiHitSkill, 0);
    EXPECT_EQ(rival->getStatusEffect().stateId, 0);
    // Empty bodies read as nothing.
    for (uint16_t id : {1074, 1075, 1082, 2020}) {
        HttpDataTrans::WSTransData empty = msg(id, {});
        switch (id) {
        case 1074: pvp()->pvp_1v1_useTool(&empty); break;
        case 1075: pvp()->pvp_1v1_addHp(&empty); break;
        case 1082: pvp()->pvp_1v1_useSkillTool(&empty); break;
        default: pvp()->pvp_1v1_useTorpedo_tools(&empty); break;
        }
    }
}

}  // namespace
