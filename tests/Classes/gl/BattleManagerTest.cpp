// The battle manager's core: the player's unit made from the player model, the exit button and
// its confirmation, leaving the battle, message 1026 and the map items it grants.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameMessageBody.h"
#include "GameNetMsg.h"
#include "GameNetReceive.h"
#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "MapFixture.h"
#include "MapobjFighter.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SkillFighter.h"
#include "TableParser.h"
#include "TipWindow.h"

namespace {

using core2d::CCPoint;

// These tests build the player model, launch the map and then drive the battle manager singleton.
// torpedoBonus must be set before playerModel, which copies it.
class BattleManagerTest : public vqtest::MapFixture {
protected:
    static constexpr int kPlayer = 7;
    int torpedoBonus = 0;  // the stage's torpedo value (message 1015)

    BattleMge* battle() { return BattleMge::getSingleton(); }
    VIZeridu::SCNode* ui() { return getRunningScene()->getUINode(); }

    // The player model: id 7, a submarine of type 3 (look kRedUnit, sort 12, life 300) and a
    // torpedo of type 5 chosen for the battle, a start cell and the submarine distances.
    void playerModel()
    {
        auto* info = new SRV_USER_INFO();
        info->nID = kPlayer;
        info->ucLevel = 4;
        battleFighterInfo sub;
        sub.type_id = 3;
        sub.nLookface = kRedUnit;
        sub.nsort = 12;
        info->subData.push_back(sub);
        TorpedoInfo torpedo;
        torpedo.type = 5;
        torpedo.idRole = 31;
        torpedo.skillInfo.id = 31;
        torpedo.skillInfo.name = "torpedo_a";
        info->torpedoinfo.push_back(torpedo);
        Hero* hero = Hero::getSingleton();
        hero->setHeroInfo(info);
        battleSubData values;
        values.nLife = 300;
        values.distance = 420;
        values.yDistance = 90;
        values.nAtk = 650;
        // The stage's torpedo value is read at this point.
        // TheStagesTorpedoValueIsTheBaseOfThePlayersShots sets it to 200 before calling
        // playerModel.
        values.torpedoBonus = torpedoBonus;
        hero->setSkilldata(values);
        // The unit's cell comes out as 6, 9: the launched unit's usPosX and usPosY keep only the
        // whole parts.
        hero->battleStartPos = CCPoint(6.7f, 9.2f);
        // The prepare info goes through Update_prepareInfo, the same call a server message takes.
        HttpDataTrans::WSTransData prepare = vqtest::gameMessage(1000, {0, 3, 5, 0, 0, 0, 0});
        ItemProcessor::getSingleton()->Update_prepareInfo(&prepare);
    }

    // Only direct UI children that are TipWindows are collected, so the count is the number of
    // one-line messages on screen.
    std::vector<VIZeridu::SCNode*> tipWindows()
    {
        std::vector<VIZeridu::SCNode*> out;
        core2d::CCArray* children = ui()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* tip = dynamic_cast<TipWindow*>(children->objectAtIndex(i)))
                out.push_back(tip);
        return out;
    }
};

TEST_F(BattleManagerTest, ThePlayersUnitComesFromThePlayerModel)
{
    writeMap(kMap);
    bundle.write("common/table/sub_sound.txt", "12|a|b|c|d|e|f|g|h\n");
    bundle.write("common/table/magictype.txt", "31|shot|1|torpedo_a|250\n");
    TableParser::getSingleton()->initData();
    // Before launch there is no map scene, so the unit cannot be made and the call returns false.
    EXPECT_FALSE(battle()->createMapPlayobj()) << "no map scene";
    playerModel();
    ASSERT_EQ(launch(), 1);  // step 0 makes the unit

    CFighter* unit = battle()->getcurPlay();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->getId(), kPlayer);
    EXPECT_EQ(battle()->getcurPlayID(), kPlayer);
    EXPECT_EQ(battle()->getcurBattlePlay(kPlayer), unit);
    EXPECT_EQ(unit->getType(), CFighter::kTypePlayer);
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingRight);
    EXPECT_TRUE(unit->getIsMapCenter());
    const battleFighterInfo& info = unit->getFighterInfo();
    EXPECT_EQ(info.type_id, 3);
    EXPECT_EQ(info.battleTorpedoinfo.type, 5);
    EXPECT_EQ(info.skillInfo.id, 31) << "the torpedo's projectile view";
    EXPECT_EQ(info.bomblook, "torpedo_a");
    EXPECT_EQ(info.attackDistance, 420);
    EXPECT_EQ(info.attackDistanceY, 90);
    EXPECT_EQ(info.usPosX, 6);
    EXPECT_EQ(info.usPosY, 9);
    // With no start position row the unit's mana is 100. The playposdata test shows a row
    // overriding it to 80.
    EXPECT_EQ(info.nCurrMana, 100);
    EXPECT_EQ(info.nCurrLife, 300);
    // lifeLeft starts equal to the unit's life of 300.
    EXPECT_EQ(battle()->lifeLeft, 300);
    EXPECT_EQ(battle()->reward.mapid, 5) << "the map's objects were placed after the unit, with a fresh reward";
    EXPECT_EQ(battle()->curAttackId, kPlayer);
    EXPECT_EQ(battle()->round, 1);
    EXPECT_TRUE(battle()->inputLocked);

    // The exit button: hidden in the window's top right corner.
    auto* exit = dynamic_cast<VIZeridu::SCButton*>(ui()->getChildByTag(battle()->exitButtonTag));
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->getIsVisible());
    const core2d::CCSize win = director()->getWinSize();
    // The button is inset by AutoPos_X(20) and AutoPos_Y(20) from the top right. Anchor x 1 makes
    // its right edge sit at that x.
    EXPECT_EQ(exit->getPosition().x, win.width - AutoPos_X(20));
    EXPECT_EQ(exit->getPosition().y, win.height - AutoPos_Y(20));
    EXPECT_EQ(exit->getAnchorPoint().x, 1);
}

TEST_F(BattleManagerTest, TheStagesTorpedoValueIsTheBaseOfThePlayersShots)
{
    writeMap(kMap);
    bundle.write("common/table/magictype.txt", "31|shot|1|torpedo_a|250\n");
    TableParser::getSingleton()->initData();
    torpedoBonus = 200;
    playerModel();
    ASSERT_EQ(launch(), 1);
    CFighter* unit = battle()->getcurPlay();
    ASSERT_NE(unit, nullptr);

    // Attack 650 against no defence doubles the base: the torpedo's 200, not the target's own
    // attack value of 10.
    battleFighterInfo fish = record(kGreenUnit, 40, 12, 9);
    fish.nDef = 0;
    CFighter* target = CFighter::create(fish, true, false);
    scene->addElement(target);
    // The shot is made from the unit's own skill info with the unit set as its attacker, so
    // getSkillHurt combines the unit's 650 attack with the stage's 200.
    SkillFighter* shot = SkillFighter::createSkill(unit->getFighterInfo().skillInfo);
    ASSERT_NE(shot, nullptr);
    shot->setattackFighter(unit);
    EXPECT_EQ(shot->getSkillHurt(target), 400);
}

TEST_F(BattleManagerTest, TheStartPositionTableOverridesPlaceMovePointsAndLook)
{
    writeMap(kMap);
    // The row puts the unit at column 4, row 3, with mana 80 and look unit_green. The expected
    // position multiplies the cell size by these and truncates to int.
    bundle.write("common/table/playposdata.txt", "5|4|3|0|0|80|650|500|12|unit_green\n");
    TableParser::getSingleton()->initData();
    playerModel();
    ASSERT_EQ(launch(), 1);
    CFighter* unit = battle()->getcurPlay();
    ASSERT_NE(unit, nullptr);
    const core2d::CCSize cell = scene->getCellSize();
    EXPECT_EQ(unit->getPosition().x, static_cast<int>(cell.width * 4));
    EXPECT_EQ(unit->getPosition().y, static_cast<int>(3 * cell.height));
    EXPECT_EQ(unit->getFighterInfo().nCurrMana, 80);
    EXPECT_EQ(unit->getFighterInfo().nLookface, "unit_green");
}

TEST_F(BattleManagerTest, TheExitConfirmationAsksOnlyWhileTheBattleMayBeLeft)
{
    writeMap(kMap);
    playerModel();
    ASSERT_EQ(launch(), 1);
    struct Case {
        int result;
        bool recentReport;  // 1016 went out less than 5 s ago
        const char* tip;    // the message shown, or null
        bool dialog;
    };
    // The report's window is the last case: it lasts 5 s.
    const Case cases[] = {
        {100, false, "str6070", false}, {300, false, "str6070", false}, {9, false, nullptr, false},
        {10, false, nullptr, false},    {0, false, nullptr, true},      {0, true, "str6069", false},
    };
    for (const Case& c : cases) {
        // The UI is cleared for every case so that tips and dialogs from earlier cases are not
        // counted.
        ui()->removeAllChildrenWithCleanup(true);
        battle()->result = c.result;
        if (c.recentReport)
            GameNetMsg::getInstance()->addReceived(1016);
        battle()->TwiceConfirmExit(nullptr);
        const std::vector<VIZeridu::SCNode*> tips = tipWindows();
        EXPECT_EQ(tips.size(), c.tip ? 1u : 0u) << c.result;
        VIZeridu::SCNode* dialog = dynamic_cast<VIZeridu::SCNode*>(ui()->getChildByTag(battle()->exitDialogTag));
        EXPECT_EQ(dialog != nullptr, c.dialog) << c.result;
        if (dialog) {
            // Z order 10000 keeps the dialog above the rest of the UI.
            EXPECT_EQ(dialog->getZOrder(), 10000);
            VIZeridu::SCNode* panel = nullptr;
            core2d::CCArray* children = dialog->getChildren();
            for (unsigned i = 0; children && i < children->count(); ++i)
                if (auto* n = dynamic_cast<VIZeridu::SCNode*>(children->objectAtIndex(i)))
                    if (n->getChildByTag(BattleMge::kTagExitConfirm))
                        panel = n;
            ASSERT_NE(panel, nullptr);
            EXPECT_NE(panel->getChildByTag(BattleMge::kTagExitCancel), nullptr);
            // Closing through DestoryTwiceConfirmExit must take the whole dialog off the UI.
            battle()->DestoryTwiceConfirmExit(nullptr);
            EXPECT_EQ(ui()->getChildByTag(battle()->exitDialogTag), nullptr);
        }
    }
}

TEST_F(BattleManagerTest, LeavingReleasesTheMapAndOpensTheGameScreen)
{
    writeMap(kMap);
    playerModel();
    ASSERT_EQ(launch(), 1);
    // Reading the log here empties it, so the later read sees only the calls EndGame made.
    luaCalls();
    // Each piece of state is set beforehand so that EndGame's clearing of it can be seen.
    battle()->curveEditorShown = 1;
    battle()->actedIds = {21, 22};
    ui()->addChild(VIZeridu::SCNode::node(), 0, battle()->exitDialogTag);  // the confirmation
    battle()->EndGame(nullptr);
    EXPECT_EQ(battle()->curveEditorShown, 0);
    EXPECT_TRUE(battle()->actedIds.empty());
    EXPECT_EQ(ui()->getChildByTag(battle()->exitDialogTag), nullptr);
    EXPECT_EQ(ui()->getChildByTag(battle()->exitButtonTag), nullptr);
    EXPECT_EQ(battle()->getcurPlay(), nullptr) << "the map went with its units";
    const std::vector<std::string> lua = luaCalls();
    EXPECT_NE(std::find(lua.begin(), lua.end(), "openGameScreen_Wnd"), lua.end());
}

TEST_F(BattleManagerTest, LookupsOfNoUnitAndTheIdleGesturesDoNothing)
{
    writeMap(kMap);
    playerModel();
    ASSERT_EQ(launch(), 1);
    // Ids 0 and -1 match no unit. The type lookup finds the player by its submarine type 3.
    EXPECT_EQ(battle()->getcurBattlePlay(0), nullptr);
    EXPECT_EQ(battle()->getcurBattlePlay(-1), nullptr);
    EXPECT_EQ(battle()->getcurTypeBattlePlay(3), battle()->getcurPlay());
    EXPECT_EQ(battle()->getcurTypeBattlePlay(0), nullptr);
    const CCPoint before = battle()->getcurPlay()->getPosition();
    // With no move started, neither gesture shifts the player's unit.
    battle()->slideToPoint(CCPoint(10, 10), CCPoint(200, 200));
    battle()->doubleclickToPoint(CCPoint(10, 10));
    EXPECT_EQ(battle()->getcurPlay()->getPosition().x, before.x);
}

TEST_F(BattleManagerTest, Message1026GrantsTheTorpedoLimitAndMapItems)
{
    writeMap(kMap);
    playerModel();
    ASSERT_EQ(launch(), 1);
    luaCalls();
    Hero* hero = Hero::getSingleton();
    // torpedoesUsed starts at 4 so that message 1026 can be seen resetting it to 0.
    hero->torpedoesUsed = 4;
    auto* panel = VIZeridu::SCNode::node();
    ui()->addChild(panel, 0, BattleMge::kTagUseItemPanel);

    // The handlers are registered before process is given message 1026.
    GameNetReceive::getInstance()->initNetReceive();
    // The body gives limit 12 and then 2 pairs, (501, 7) and (502, 8).
    HttpDataTrans::WSTransData grant = vqtest::gameMessage(1026, {12, 2, 501, 7, 502, 8});
    GameNetReceive::getInstance()->process(1026, &grant);
    EXPECT_EQ(hero->torpedoLimit, 12);
    EXPECT_EQ(hero->torpedoesUsed, 0);
    ASSERT_EQ(battle()->useItemInfos.size(), 2u);
    EXPECT_EQ(battle()->useItemInfos[1].id, 502);
    EXPECT_EQ(battle()->useItemInfos[1].value, 8);
    EXPECT_EQ(ui()->getChildByTag(BattleMge::kTagUseItemPanel), nullptr);
    const std::vector<std::string> lua = luaCalls();
    EXPECT_NE(std::find(lua.begin(), lua.end(), "copyGameOpenGame"), lua.end());

    // The count is the server's word: a short body ends the pairs, a huge count allocates nothing.
    HttpDataTrans::WSTransData cut = vqtest::gameMessage(1026, {3, 2147483647, 601, 1, 602});
    GameNetReceive::getInstance()->process(1026, &cut);
    ASSERT_EQ(battle()->useItemInfos.size(), 1u);
    EXPECT_EQ(battle()->useItemInfos[0].id, 601);
    EXPECT_EQ(hero->torpedoLimit, 3);

    // A count of 0 empties the list, and torpedoesUsed is reset again.
    HttpDataTrans::WSTransData none = vqtest::gameMessage(1026, {0, 0});
    hero->torpedoesUsed = 2;
    GameNetReceive::getInstance()->process(1026, &none);
    EXPECT_TRUE(battle()->useItemInfos.empty());
    EXPECT_EQ(hero->torpedoesUsed, 0);
}

TEST_F(BattleManagerTest, GrantedItemsAppearAtThePlayersTurnAndSomeAreUsedUpThere)
{
    writeMap(kMap);
    // Templates by their movement (column 1): 0 still, 1 falling, 2 dip, 3 bounce, 4 bounce animated.
    std::string rows;
    // Rows 80 to 84 carry movement modes 0 to 4 in column 1, with the rest of the row the same.
    for (int mode = 0; mode < 5; ++mode)
        rows += std::to_string(80 + mode) + "|" + std::to_string(mode) + "|4|5|0|1|10|3|100|100|0|" + kGreenUnit +
                "|stand\n";
    bundle.write("common/table/s_instance_special_objects.txt", rows);
    TableParser::getSingleton()->inituserMapitem();
    playerModel();
    ASSERT_EQ(launch(), 1);
    HttpDataTrans::WSTransData grant =
        vqtest::gameMessage(1026, {0, 6, 80, 1, 81, 1, 82, 1, 83, 1, 84, 1, 99, 1});
    battle()->useMapitemSendData(&grant);
    ASSERT_EQ(battle()->useItemInfos.size(), 6u);
    // Each of the five rows gets an object, while 99 gets none. Pairs 80, 81 and 83 are used up on
    // the spot.
    battle()->crareUseMapitem();
    std::vector<int> kept;
    for (const Mapuseiteminfo& pair : battle()->useItemInfos)
        kept.push_back(pair.id);
    EXPECT_EQ(kept, std::vector<int>({82, 84, 99})) << "still, falling and bounce are used up; 99 has no row";
    EXPECT_EQ(battle()->getUseItemObjects().size(), 5u);

    // Each way of forgetting them lets go of them (LeakSanitizer watches).
    battle()->removeAllUseMapitemOBJ();
    EXPECT_TRUE(battle()->getUseItemObjects().empty());
    battle()->crareUseMapitem();
    EXPECT_EQ(battle()->getUseItemObjects().size(), 2u);
    CFighter* first = battle()->getUseItemObjects()[0];
    // Removing one object with its id also drops pair 82 from the list, leaving 84 and 99.
    battle()->removeUseMapitem(first, 82);
    EXPECT_EQ(battle()->getUseItemObjects().size(), 1u);
    EXPECT_EQ(battle()->useItemInfos.size(), 2u);
    battle()->removeAllUseMapitem();
    EXPECT_TRUE(battle()->getUseItemObjects().empty());
    EXPECT_TRUE(battle()->useItemInfos.empty());
    // After both lists are emptied there is nothing to create.
    battle()->crareUseMapitem();
    EXPECT_TRUE(battle()->getUseItemObjects().empty());
}

}  // namespace
