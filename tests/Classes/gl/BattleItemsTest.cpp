// Items and kill skills in battle: every effect type on the unit through the top bar's slot,
// bag items sent to the server or refused, whole-team items on the enemies, kill skills with
// their animation, and the items the server used before the battle.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleItemsFixture.h"
#include "CCNode.h"
#include "../GameMessageBody.h"
#include "SCMainScene.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

class BattleItemsTest : public vqtest::BattleItemsFixture {
protected:
    // Each test starts from the player's turn. The base setup runs first, and playersTurn is
    // skipped when that setup hit a fatal ASSERT, so no test acts on a battle that never came up.
    void SetUp() override
    {
        BattleItemsFixture::SetUp();
        if (HasFatalFailure())
            return;
        playersTurn();
    }
    // The record's values are 101-104 in data1 and value2-value4, so each effect shows which one
    // it took.
    static ItemInfo record(int id, int effect)
    {
        ItemInfo info;
        info.id = id;
        // Each record's realid equals its id. The fixture's bagItem notes that items of one realid
        // replace each other, so the rows' distinct ids keep their records apart.
        info.realid = id;
        info.idType = effect;
        info.uIcon = 5;
        // data1 and param1 to param3 hold 101 to 104, and the rows' expectations name these
        // numbers. For example, effect 11600000 expects status {id, 101, 102, 0, 0}, so it took
        // data1 as its turns and param1 as its first value.
        info.data1 = 101;
        info.param1 = 102;
        info.param2 = 103;
        info.param3 = 104;
        info.usAmount = 1;
        // The name "item<id>" is what labelOf and effectTip are compared with when a row's label
        // is "id".
        info.strName = ("item" + std::to_string(id)).c_str();
        return info;
    }
    static std::array<int, 5> status(CFighter* u)
    {
        // Packing stateId, turns and three values into one array lets a single EXPECT_EQ check a
        // whole row. skipCount is left out and is checked on its own where it matters.
        const Additional_state& s = u->getStatusEffect();
        return {s.stateId, s.turnsLeft, s.value1, s.value2, s.value3};
    }
    static std::string labelOf(CFighter* u)
    {
        // Gives "" both when the unit carries no label and when the label has no text, so rows can
        // expect an empty string.
        VIZeridu::SCLabel* label = lastLabel(u);
        return label && label->getText() ? label->getText() : "";
    }
};

TEST_F(BattleItemsTest, EachEffectTypeWorksOnTheUnitAndTheUsedSlotEmpties)
{
    // There is one row per effect type. It gives the unit, the trajectory line and the pending
    // flag as they must be right after the item in slot 2 is used.
    struct Row {
        int effect;
        int torpedo;                // the chosen torpedo of the next shot, 0 for none
        bool modeIsId;              // the attack skill carries the item's id
        std::array<int, 5> status;  // id, turns, three values
        // Each unit starts at life 1 and sp 50, so any other life or sp in a row is the effect's
        // doing. mapItem and effect2 are the expected used map item and itemEffect2.
        int mapItem, life, sp, effect2;
        bool line, pending;
        const char* label;          // the text over the unit ("id" for the item's name)
    };
    // This is the status of an effect that leaves none behind.
    const std::array<int, 5> none{0, 0, 0, 0, 0};
    // Some worked rows: 10200000 raises life from 1 to 100 and shows a blank label. 11200000 drops
    // sp from 50 to 0. 10400000 sets the map item to data1's 101. 99 is a type that changes
    // nothing, yet it still empties the slot and is sent.
    const std::vector<Row> rows = {
        {10100002, 101, false, none, 0, 1, 50, 0, false, false, "id"},
        {10100003, 101, false, none, 0, 1, 50, 0, false, false, "id"},
        {10200000, 0, false, none, 0, 100, 50, 0, false, false, " "},
        {10300000, 0, false, none, 0, 1, 50, 0, false, true, "id"},
        {10400000, 0, false, none, 101, 1, 50, 0, false, false, "id"},
        {10500000, 0, false, none, 0, 1, 50, 0, false, false, ""},
        {10600000, 0, false, {10600000, 1, 0, 0, 0}, 0, 1, 50, 0, false, false, "id"},
        {10700000, 101, false, none, 0, 1, 50, 0, false, false, ""},
        {10800000, 101, false, none, 0, 1, 50, 104, false, false, "id"},
        {11100000, 101, true, none, 0, 1, 50, 0, false, false, ""},
        {11200000, 101, false, none, 0, 1, 0, 0, false, false, ""},
        {11400000, 101, false, none, 0, 1, 50, 0, false, false, "id"},
        {11600000, 0, false, {11600000, 101, 102, 0, 0}, 0, 1, 50, 0, false, false, "id"},
        {11700000, 101, true, {11700000, 102, 101, 0, 0}, 0, 1, 50, 0, false, false, "id"},
        {11800000, 0, false, {11800000, 1, 101, 102, 103}, 0, 1, 50, 0, false, false, "id"},
        {11900000, 0, false, {11900000, 1, 0, 0, 0}, 0, 1, 50, 0, false, false, "id"},
        {12000000, 0, false, {12000000, 1, 101, 102, 103}, 0, 1, 50, 0, false, false, "id"},
        {12100000, 0, false, {12100000, 1, 101, 102, 103}, 0, 1, 50, 0, false, false, "id"},
        {30100001, 102, false, none, 0, 1, 50, 0, true, false, "id"},
        {30100002, 102, false, none, 101, 1, 50, 0, false, false, "id"},
        {30100003, 102, false, {30100003, 1, 0, 0, 0}, 0, 1, 50, 0, false, false, "id"},
        {30100004, 101, true, {30100004, 102, 101, 0, 0}, 0, 1, 50, 0, false, false, "id"},
        {30100005, 104, false, {30100005, 1, 101, 102, 103}, 0, 1, 50, 0, false, false, "id"},
        {50100001, 0, false, none, 0, 1, 50, 0, true, false, "id"},
        {99, 0, false, none, 0, 1, 50, 0, false, false, ""},
    };
    PVPBattle* pvp = PVPBattle::getSingleton();
    // Rows take the ids 40001, 40002 and so on in order, so the closing loop can rebuild the
    // expected sent list from that range.
    int id = 40000;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.effect);
        ++id;
        CFighter* u = addUnit(kRedUnit, id, CFighter::kTypePlayer, 12, 10);
        battle()->setcurPlayID(id);
        // The flags, life, sp and trajectory are reset for every row, so each row's expectations
        // start from the same baseline no matter what the previous row's effect changed.
        battle()->spSkillPending = false;
        u->getFighterInfo().nCurrLife = 1;
        u->setSp(50);
        CMapMgr::getSingleton()->setShowTrajectory(false);
        ItemProcessor::getSingleton()->addItem(record(id, r.effect));
        // The item is put into prepare slot 2. showPvPPrepare then builds the top bar, whose child
        // {2, 2} is that slot's button.
        pvp->setPrepareinfo(2, id);
        hud()->showPvPPrepare();
        CCNode* button = child(uiChild(BattleUIMge::kTagTopBar), {2, 2});
        ASSERT_NE(button, nullptr);

        // These two calls, in this order, are how the item gets used. Every check below reads the
        // unit straight after them.
        hud()->itemSkillClicked(button);
        hud()->openitemSkillClicked(nullptr);
        // The chosen torpedo shows which field the effect read: 101 is data1, 102 is param1 and
        // 104 is param3.
        EXPECT_EQ(int(u->getCurSkill().idRole), r.torpedo);
        EXPECT_EQ(u->getSpecialMode(), r.modeIsId ? id : 0);
        EXPECT_EQ(status(u), r.status);
        EXPECT_EQ(u->getUsedMapItem(), r.mapItem);
        EXPECT_EQ(u->getFighterInfo().nCurrLife, r.life);
        EXPECT_EQ(u->getSp(), r.sp);
        EXPECT_EQ(u->itemEffect2, r.effect2);
        EXPECT_EQ(CMapMgr::getSingleton()->getShowTrajectory(), r.line);
        EXPECT_EQ(battle()->spSkillPending, r.pending);
        EXPECT_EQ(labelOf(u), std::string(r.label) == "id" ? "item" + std::to_string(id) : r.label);
        // The HUD heard of it: the slot is free and its button grows, shrinks and goes.
        EXPECT_EQ(pvp->getPrepareinfo(2), 0);
        EXPECT_EQ(effectTip(), "item" + std::to_string(id));
        // After 0.35 s the button's grow-and-shrink animation has ended and the button is gone.
        // The frame at {2} is kept.
        seconds(0.35f);
        EXPECT_EQ(child(uiChild(BattleUIMge::kTagTopBar), {2, 2}), nullptr);
        EXPECT_NE(child(uiChild(BattleUIMge::kTagTopBar), {2}), nullptr) << "the frame stays";
        // Removing each row's unit leaves only one player unit of the current id on the map at a
        // time.
        scene->removeElement(u);
    }
    // Every row sent message 1039 with its own id, in row order, and nothing else was sent.
    std::vector<vqtest::Sent> uses;
    for (int i = 40001; i <= id; ++i)
        uses.push_back({1039, {i}});
    EXPECT_EQ(sent(), uses);
}

TEST_F(BattleItemsTest, ABagItemIsSentAndUsedOrRefusedWithNothingSent)
{
    // 777 is in no bag, so the call returns false and shows str6011.
    EXPECT_FALSE(battle()->play_UseDrugs(777));
    EXPECT_EQ(takeMessage(), "str6011");
    bagItem(30001, 10200000, 5, 7);
    // With current play id 0 there is no player unit, so even a real bag item is refused with the
    // same message.
    battle()->setcurPlayID(0);
    EXPECT_FALSE(battle()->play_UseDrugs(30001)) << "no unit of the player";
    EXPECT_EQ(takeMessage(), "str6011");
    EXPECT_TRUE(sent().empty());

    battle()->setcurPlayID(kPlayer);
    unit->getFighterInfo().nCurrLife = 50;
    // skillInUse is set to 1 beforehand so that the successful use can be seen clearing it to 0.
    battle()->skillInUse = 1;
    EXPECT_TRUE(battle()->play_UseDrugs(30001));
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1039, {30001}}}));
    // Life 50 plus the item's data1 of 7 gives 57. The potion heals by its data1.
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 57);
    EXPECT_EQ(battle()->skillInUse, 0);
    EXPECT_EQ(takeMessage(), "");

    // A potion of no strength heals nothing.
    bagItem(30002, 10200000, 5, 0);
    // With data1 0 the item is still sent and used, and life stays at 57.
    EXPECT_TRUE(battle()->play_UseDrugs(30002));
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 57);
}

TEST_F(BattleItemsTest, AWholeTeamItemGivesEveryEnemyTheStatusAndTheMapComesBack)
{
    // Bomb skill 900: status 12345 for 3 turns, 2 skips.
    bundle.write("common/table/magictype.txt", "900|b|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|12345|3|2|0\n");
    // The tables are read again so the magictype row written above is seen.
    TableParser::getSingleton()->initData();
    CFighter* first = addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 20, 10);
    CFighter* second = addUnit(kGreenUnit, 22, CFighter::kTypeMonster, 25, 5);
    CFighter* rival = addUnit(kGreenUnit, 23, CFighter::kTypeOpponent, 5, 5);
    // Camp 2 is what puts this opponent among the enemies. friendUnit is an opponent left at its
    // default camp, and it is spared.
    rival->getFighterInfo().ucCamp = 2;
    CFighter* friendUnit = addUnit(kGreenUnit, 24, CFighter::kTypeOpponent, 6, 5);
    CFighter* object = addUnit(kGreenUnit, 25, CFighter::kTypeMapObject, 7, 5);
    // An item of effect 10500000 with data1 900 names the bomb skill 900 written above.
    bagItem(30500, 10500000, 5, 900);

    ASSERT_TRUE(battle()->play_UseDrugs(30500));
    const std::array<int, 5> struck{12345, 3, 0, 0, 0};
    for (CFighter* enemy : {first, second, rival}) {
        EXPECT_EQ(status(enemy), struck) << enemy->getId();
        EXPECT_EQ(enemy->getStatusEffect().skipCount, 2);
    }
    for (CFighter* spared : {friendUnit, object, unit})
        EXPECT_EQ(status(spared)[0], 0) << spared->getId();
    // enemyTargets is filled and emptied inside the one call, so nothing is left in it afterwards.
    EXPECT_TRUE(battle()->enemyTargets.empty()) << "the list holds units only for that call";
    // The map centres on the first enemy, stays there through 0.55 s, and is back on the player's
    // unit by 0.65 s.
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, first->getPosition().x) << "the first enemy";
    seconds(0.55f);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, first->getPosition().x);
    seconds(0.1f);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, unit->getPosition().x) << "the player's unit 0.6 s later";

    // With no enemy on the map nothing gets a status and the map stays.
    for (CFighter* enemy : {first, second, rival})
        scene->removeElement(enemy);
    // Moving the centre to 1,1 makes any later recentering show.
    CMapMgr::getSingleton()->initMapCenterPosition(1, 1);
    bagItem(30501, 10500000, 5, 900);
    ASSERT_TRUE(battle()->play_UseDrugs(30501));
    // 0.7 s is longer than the 0.6 s return, so the unchanged centre shows that no move was
    // started.
    seconds(0.7f);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, 1);
}

TEST_F(BattleItemsTest, AKillSkillSpendsTheEnergyAndPlaysItsAnimationOnce)
{
    // Kill skill 61 is backed by an item row of effect 10400000. Its last value, 15000, comes back
    // below as the unit's used map item.
    itemTypes(itemRow(61, 10400000, "Fury", 5, 15000));
    unit->setSp(100);
    // Id 0 names no skill: str6014 is shown and both the energy and the used flag stay as they
    // were.
    battle()->Killskills(0);
    EXPECT_EQ(takeMessage(), "str6014");
    EXPECT_EQ(unit->getSp(), 100);
    EXPECT_FALSE(unit->killSkillUsed);

    // The prepare panel is opened here so that its closing after the animation can be checked.
    hud()->showPvPPrepare();
    battle()->Killskills(61);
    EXPECT_TRUE(unit->killSkillUsed);
    EXPECT_EQ(unit->getSp(), 0);
    EXPECT_EQ(unit->getUsedMapItem(), 15000) << "the skill's item record worked";
    CCNode* animation = unit->getUINode()->getChildByTag(BattleMge::kTagKillSkillAnimation);
    ASSERT_NE(animation, nullptr);
    // The animation sits at -49, -67 on the unit's UI node.
    EXPECT_EQ(animation->getPosition().x, -49);
    EXPECT_EQ(animation->getPosition().y, -67);
    seconds(0.35f);
    EXPECT_EQ(unit->getUINode()->getChildByTag(BattleMge::kTagKillSkillAnimation), nullptr) << "gone when complete";
    EXPECT_EQ(uiChild(BattleUIMge::kTagTopBar), nullptr) << "the prepare panel closes";

    // Message 1039 fires the kill skill only when it names the prepared one.
    unit->killSkillUsed = false;
    // This prepare info ends with 61, the kill skill that a later 1039 must name.
    HttpDataTrans::WSTransData prepared = vqtest::gameMessage(2007, {0, 7, 150001, 0, 0, 0, 61});
    ItemProcessor::getSingleton()->Update_prepareInfo(&prepared);
    // 1039 naming another skill (60) or 0 leaves the kill skill unused.
    for (int skill : {60, 0}) {
        HttpDataTrans::WSTransData other = vqtest::gameMessage(1039, {skill});
        ItemProcessor::getSingleton()->useItemCallBack(&other);
    }
    // A 1039 with an empty body also fires nothing.
    HttpDataTrans::WSTransData empty = vqtest::gameMessage(1039, {});
    ItemProcessor::getSingleton()->useItemCallBack(&empty);
    EXPECT_FALSE(unit->killSkillUsed);
    HttpDataTrans::WSTransData mine = vqtest::gameMessage(1039, {61});
    ItemProcessor::getSingleton()->useItemCallBack(&mine);
    EXPECT_TRUE(unit->killSkillUsed);
}

TEST_F(BattleItemsTest, ItemsTheServerUsedBeforeTheBattleWorkInOrderOnce)
{
    // Potion 30001 has effect 10200000 with value 5, and Might 30002 has effect 10400000 with
    // value 7000.
    itemTypes(itemRow(30001, 10200000, "Potion", 0, 5) + itemRow(30002, 10400000, "Might", 0, 7000));
    unit->getFighterInfo().nCurrLife = 50;
    // The body is a count of 3 and then ids in use order. 424242 has no item type row.
    HttpDataTrans::WSTransData used = vqtest::gameMessage(1036, {3, 30002, 30001, 424242});
    ItemProcessor* items = ItemProcessor::getSingleton();
    items->getBattle_UseItemInfo(&used);
    // The second call finds the list already emptied. Life is 50 + 5 = 55 only once, and Might's
    // 7000 becomes the used map item.
    items->_UseItemInfo();
    items->_UseItemInfo();
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 55);
    EXPECT_EQ(unit->getUsedMapItem(), 7000);
    EXPECT_TRUE(items->getBattleUseItems().empty());

    // A later list replaces an unused one.
    HttpDataTrans::WSTransData first = vqtest::gameMessage(1036, {1, 30001});
    // The one-potion list is replaced by the empty one before use, so life stays at 55.
    items->getBattle_UseItemInfo(&first);
    HttpDataTrans::WSTransData none = vqtest::gameMessage(1036, {0});
    items->getBattle_UseItemInfo(&none);
    items->_UseItemInfo();
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 55);
}

}  // namespace
