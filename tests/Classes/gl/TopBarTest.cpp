// The top bar of the player's turn: built anew each time, its minimap marks for the units with
// their pings and blinking, the prepared item slots, and a tap on a slot in a stage battle, in a
// match on the own turn and on the opponent's.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleItemsFixture.h"
#include "CCNode.h"
#include "SCButton.h"
#include "BattleMgeScene.h"
#include "GlobalFunctionScreen.h"
#include "SCMainScene.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// Fixture for the top bar: after the battle-items setup it hands the player the turn, skipping
// that step when the setup already failed.
class TopBarTest : public vqtest::BattleItemsFixture {
protected:
    void SetUp() override
    {
        BattleItemsFixture::SetUp();
        // An ASSERT in the base SetUp only returns from that SetUp, so this check stops
        // playersTurn from running on a broken setup.
        if (HasFatalFailure())
            return;
        playersTurn();
    }
    // Returns null when no top bar is on the UI node.
    static CCNode* bar() { return uiChild(BattleUIMge::kTagTopBar); }
    // Follows slot k's frame, tagged k, down to its button, also tagged k.
    static CCNode* slotButton(int k) { return child(bar(), {k, k}); }
    static int childrenTagged(CCNode* parent, int tag)
    {
        int n = 0;
        // Counts only direct children. A null parent or a missing children array gives 0.
        core2d::CCArray* children = parent ? parent->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            n += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == tag;
        return n;
    }
    // Prepared item k is a bag item of that effect.
    static void prepare(int k, int id, int effect, int data1 = 0)
    {
        // Puts five of the item in the bag before naming it as prepared item k.
        bagItem(id, effect, 5, data1);
        PVPBattle::getSingleton()->setPrepareinfo(k, id);
    }
};

TEST_F(TopBarTest, OpeningTwiceReplacesTheBarThatSlidesInAndOut)
{
    // The second open replaces the first bar. The bar starts 90 design units above the screen and
    // after 0.35 s rests 110 below the top.
    const float h = director()->getWinSize().height;
    hud()->showPvPPrepare();
    hud()->showPvPPrepare();
    EXPECT_EQ(childrenTagged(ui(), BattleUIMge::kTagTopBar), 1);
    EXPECT_FLOAT_EQ(bar()->getPositionY(), h + AutoPos_Y(90));
    seconds(0.35f);
    EXPECT_FLOAT_EQ(bar()->getPositionY(), h - AutoPos_Y(110));

    // Closing first moves the bar down to about 100 below the top before it slides out.
    hud()->ClosePvPPrepare();
    seconds(0.1f);
    EXPECT_NEAR(bar()->getPositionY(), h - AutoPos_Y(100), 1) << "first down a little";
    seconds(0.1f);
    // A bar opened while the old one slides out stays.
    hud()->showPvPPrepare();
    seconds(0.5f);
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->getPositionY(), h - AutoPos_Y(110));
    hud()->ClosePvPPrepare();
    // After 0.31 s the bar is gone, and the further close that follows must do nothing.
    seconds(0.31f);
    EXPECT_EQ(bar(), nullptr);
    hud()->ClosePvPPrepare();  // nothing to close
}

TEST_F(TopBarTest, TheMinimapMarksPlayersMonstersAndOpponentsWithPingsOnMonsters)
{
    // Together with the fixture's player unit, these are two monsters, one opponent, a map object
    // and gold.
    addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 20, 10);
    addUnit(kGreenUnit, 22, CFighter::kTypeMonster, 25, 15);
    addUnit(kGreenUnit, 23, CFighter::kTypeOpponent, 3, 3);
    addUnit(kGreenUnit, 24, CFighter::kTypeMapObject, 4, 4);
    addUnit(kGreenUnit, 25, CFighter::kTypeGold, 5, 4);
    hud()->showPvPPrepare();
    CCNode* minimap = child(bar(), {BattleUIMge::kTagMinimap});
    ASSERT_NE(minimap, nullptr);
    ASSERT_NE(minimap->getChildByTag(BattleUIMge::kTagMinimapBack), nullptr);

    // Marks in the map's element order, each where the unit stands on the scaled minimap.
    const core2d::CCSize mini = minimap->getContentSize();
    const core2d::CCSize map = scene->getMapSize();
    int j = 0, monsters = 0;
    // Only players, monsters and opponents take marks, tagged from kTagFirstMark in element order.
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector()) {
        auto* u = dynamic_cast<CFighter*>(element);
        const int type = u ? u->getType() : 0;
        if (type != CFighter::kTypePlayer && type != CFighter::kTypeMonster && type != CFighter::kTypeOpponent)
            continue;
        ++j;
        monsters += type == CFighter::kTypeMonster;
        CCNode* mark = minimap->getChildByTag(BattleUIMge::kTagFirstMark + j - 1);
        ASSERT_NE(mark, nullptr) << u->getId();
        const CCPoint p = u->getPosition();
        // x scales by the minimap width, but y is the minimap height less 100 * p.y / map.height.
        EXPECT_FLOAT_EQ(mark->getPosition().x, mini.width * p.x / map.width) << u->getId();
        EXPECT_FLOAT_EQ(mark->getPosition().y, mini.height - 100 * p.y / map.height) << u->getId();
    }
    EXPECT_EQ(j, 4) << "the player, two monsters, the opponent";
    EXPECT_EQ(minimap->getChildByTag(BattleUIMge::kTagFirstMark + 4), nullptr) << "no mark for objects or gold";
    // Each monster, and only a monster, gets a ping.
    EXPECT_EQ(childrenTagged(minimap, BattleUIMge::kTagMinimapPing), monsters);

    // Each mark blinks on its own after 0.1 s; the pings shrink away.
    CCNode* first = minimap->getChildByTag(BattleUIMge::kTagFirstMark);
    int flips = 0;
    bool was = first->getIsVisible();
    // Over 60 frames, 5 to 10 visibility flips are accepted.
    for (int f = 0; f < 60; ++f) {
        frames(1);
        flips += first->getIsVisible() != was;
        was = first->getIsVisible();
    }
    EXPECT_GE(flips, 5);
    EXPECT_LE(flips, 10) << "0.1 to 0.2 s a flip";
    seconds(0.5f);
    EXPECT_EQ(childrenTagged(minimap, BattleUIMge::kTagMinimapPing), 0);
    hud()->ClosePvPPrepare();
    seconds(0.35f);  // the blinking ends with the bar
}

TEST_F(TopBarTest, SlotsShowThePreparedItemsInTheBag)
{
    hud()->showPvPPrepare();
    for (int k = 1; k <= 3; ++k) {
        // Without prepared items each slot still has its frame but no button.
        ASSERT_NE(child(bar(), {k}), nullptr) << k;
        EXPECT_EQ(slotButton(k), nullptr) << "prepared id 0: an empty frame";
    }
    prepare(1, 30001, 10200000);
    // Slot 3 names an id that is not in the bag, so it gets no button either.
    PVPBattle::getSingleton()->setPrepareinfo(3, 30009);  // not in the bag
    hud()->showPvPPrepare();
    ASSERT_NE(slotButton(1), nullptr);
    EXPECT_EQ(slotButton(2), nullptr);
    EXPECT_EQ(slotButton(3), nullptr);
}

TEST_F(TopBarTest, AStageBattleTapUsesTheItemAndASecondTapWithinPointSevenSecondsIsRefused)
{
    prepare(2, 30001, 10200000, 5);
    prepare(3, 30002, 10400000, 9000);
    hud()->showPvPPrepare();
    CCNode* used = slotButton(2);
    // The press sends 1039 with the item id, frees slot 2 and records it as the last slot.
    hud()->itemSkillClicked(used);
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1039, {30001}}}));
    EXPECT_EQ(PVPBattle::getSingleton()->getPrepareinfo(2), 0);
    EXPECT_EQ(hud()->getLastItemSlot(), 2);

    // A press while the first use is pending shows str6217, sends nothing and keeps slot 3
    // prepared.
    hud()->itemSkillClicked(slotButton(3));
    EXPECT_EQ(flyingTip(), "str6217");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(PVPBattle::getSingleton()->getPrepareinfo(3), 30002);

    // The used button grows to 1.1, shrinks and goes.
    seconds(0.2f);
    EXPECT_NEAR(used->getScale(), 1.1f, 0.01f);
    seconds(0.1f);
    frames(1);
    EXPECT_EQ(slotButton(2), nullptr);
    // After about 0.75 s in all the pending use ends, so slot 3's press is sent as 1039.
    seconds(0.45f);
    EXPECT_FALSE(hud()->isItemUsePending());
    hud()->itemSkillClicked(slotButton(3));
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1039, {30002}}}));
}

TEST_F(TopBarTest, InAMatchTheOwnTurnSendsTheToolAndTheOpponentsTurnUsesItHere)
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    // In a match on the own turn, the acting id is the player's.
    pvp->isPvp1v1 = true;
    pvp->myId = pvp->actingId = kPlayer;
    CFighter* rival = addUnit(kGreenUnit, 23, CFighter::kTypeOpponent, 20, 10);
    // Only the unit with camp 2 and the monster are expected among the targets. Unit 24 keeps its
    // default camp and is left out.
    rival->getFighterInfo().ucCamp = 2;
    addUnit(kGreenUnit, 24, CFighter::kTypeOpponent, 21, 10);  // the player's own camp
    CFighter* monster = addUnit(kGreenUnit, 25, CFighter::kTypeMonster, 22, 10);
    itemTypes(itemRow(30500, 10500000, "Team", 5, 900));
    prepare(1, 30500, 10500000, 900);
    prepare(2, 30001, 10200000, 5);
    hud()->showPvPPrepare();

    hud()->itemSkillClicked(slotButton(1));
    // The targets in the map's order: whichever of the two comes first.
    std::vector<int64_t> ids;
    for (CFighter* u : battlescene::unitsOnMap())
        if (u == rival || u == monster)
            ids.push_back(u->getId());
    // Message 1074 carries the item id, the target count 2, then the target ids in map order.
    std::vector<int64_t> body{30500, 2};
    body.insert(body.end(), ids.begin(), ids.end());
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1074, body}}));
    EXPECT_TRUE(battle()->enemyTargets.empty());
    EXPECT_EQ(pvp->getPrepareinfo(1), 30500) << "freed when the server's answer is applied";
    EXPECT_NE(slotButton(1), nullptr);

    hud()->openitemSkillClicked(nullptr);
    // This hands the turn to the opponent, id 23, so the tool is used here: 1039 is sent and slot
    // 2 is freed at once.
    pvp->actingId = 23;
    hud()->itemSkillClicked(slotButton(2));
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1039, {30001}}})) << "the opponent's turn: used here";
    EXPECT_EQ(pvp->getPrepareinfo(2), 0);
}

TEST_F(TopBarTest, AnEffectNoSlotWasPressedForTakesNoButton)
{
    prepare(1, 30001, 10200000);
    hud()->showPvPPrepare();
    // The item is used through the battle, not through a slot press, so slot 1 keeps both its
    // button and its prepared id.
    battle()->useItemSkill(ItemProcessor::getSingleton()->getSkillItem(30001), unit);
    hud()->pvpUseItemSkillClicked();
    seconds(0.4f);
    EXPECT_NE(slotButton(1), nullptr);
    EXPECT_EQ(PVPBattle::getSingleton()->getPrepareinfo(1), 30001);
}

}  // namespace
