// The special-skill gauge (fill, pull-out, firing at full SP), the torpedo reload column of
// room battles with its one-request lock, and the auto-attack switch of stage battles.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameMessageBody.h"
#include "BattleItemsFixture.h"
#include "CCNode.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "SCImage.h"
#include "SCLabel.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// Each test starts on the player's turn with item kSkill in the item table.
class SkillGaugeTest : public vqtest::BattleItemsFixture {
protected:
    // kSkill is the item id that the special-skill message carries and that the fire button later
    // sends.
    static constexpr int kSkill = 61;

    void SetUp() override
    {
        BattleItemsFixture::SetUp();
        // A fatal failure in the base set-up stops here, so nothing below runs on half-built
        // state.
        if (HasFatalFailure())
            return;
        playersTurn();
        // The last value, 15000, is what the unit records as its used map item once the skill
        // runs.
        itemTypes(itemRow(kSkill, 10400000, "Fury", 5, 15000));
    }
    static CCNode* gauge() { return uiChild(BattleUIMge::kTagGauge); }
    // Feeds a message 2007 with the special-skill id in its last value to the item processor, as
    // if from the server.
    static void specialSkill(int id)
    {
        HttpDataTrans::WSTransData prepared = vqtest::gameMessage(2007, {0, 0, 0, 0, 0, 0, id});
        ItemProcessor::getSingleton()->Update_prepareInfo(&prepared);
    }
    // The gauge's closed height: the window's top less the scaled 70.
    float closedY() { return director()->getWinSize().height - AutoPos_Y(70); }
    static bool shown(CCNode* parent, int tag)
    {
        // A missing parent or child counts as not shown.
        CCNode* c = parent ? parent->getChildByTag(tag) : nullptr;
        return c && c->getIsVisible();
    }
};

TEST_F(SkillGaugeTest, TheGaugeFillsWithTheUnitsSpAndPullsOutOnlyWithASpecialSkill)
{
    unit->setSp(50);
    hud()->showKillSkillNode();
    ASSERT_NE(gauge(), nullptr);
    // At 50 SP the gauge stays at its closed height.
    EXPECT_FLOAT_EQ(gauge()->getPositionY(), closedY());
    for (int tag : {1, 3, 4, 5})
        EXPECT_TRUE(shown(gauge(), tag)) << tag;
    EXPECT_FALSE(shown(gauge(), BattleUIMge::kTagGaugeFire));
    EXPECT_NE(dynamic_cast<VIZeridu::SCImage*>(gauge()->getChildByTag(5)), nullptr) << "the fill";

    // Special-skill id 0: never pulled out.
    unit->setSp(100);
    hud()->setShowSpSkill();
    // More time than the 0.3 s slide that follows, so the gauge would have moved if it were going
    // to.
    seconds(0.4f);
    EXPECT_FLOAT_EQ(gauge()->getPositionY(), closedY());
    EXPECT_FALSE(hud()->isSpecialPanelOpen());

    specialSkill(kSkill);
    hud()->setShowSpSkill();
    seconds(0.3f);
    frames(1);
    // Pulled out, the gauge sits a scaled 150 below its closed height.
    EXPECT_FLOAT_EQ(gauge()->getPositionY(), closedY() - AutoPos_Y(150));
    for (int tag : {3, 4, 5})
        EXPECT_FALSE(shown(gauge(), tag)) << tag;
    EXPECT_TRUE(shown(gauge(), BattleUIMge::kTagGaugeFire));
    EXPECT_NE(unit->getBackUINode()->getChildByTag(CFighter::kTagSpBuff), nullptr) << "the SP effect";
    EXPECT_TRUE(sent().empty()) << "a stage battle tells nobody";

    // In a match the opponent hears of it (1073 {13}).
    hud()->PackUp_skillNode();
    PVPBattle::getSingleton()->isPvp1v1 = true;
    PVPBattle::getSingleton()->myId = kPlayer;
    hud()->setShowSpSkill();
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1073, {13}}}));
}

TEST_F(SkillGaugeTest, TheFireButtonRunsTheSkillOnlyAtFullSp)
{
    specialSkill(kSkill);
    hud()->showKillSkillNode();
    // 99 SP is one short of full.
    unit->setSp(99);
    hud()->setShowSpSkill();
    seconds(0.4f);
    hud()->UseSkillClicked(0);
    EXPECT_FALSE(hud()->isSpecialPanelOpen()) << "the gauge goes back";
    EXPECT_EQ(unit->getSp(), 99);
    // At 99 SP the skill does not run and no SP is spent.
    EXPECT_FALSE(unit->killSkillUsed);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(gauge()->getPositionY(), closedY());

    unit->setSp(100);
    hud()->setShowSpSkill();
    seconds(0.4f);
    // moveMode 1 blocks firing, and the panel stays open.
    battle()->moveMode = 1;
    hud()->UseSkillClicked(0);
    EXPECT_TRUE(hud()->isSpecialPanelOpen()) << "nothing while the unit may move";
    battle()->moveMode = 0;
    hud()->UseSkillClicked(0);
    EXPECT_EQ(unit->getSp(), 0);
    EXPECT_TRUE(unit->killSkillUsed) << "a stage battle runs it here";
    EXPECT_EQ(unit->getUsedMapItem(), 15000);
    EXPECT_TRUE(sent().empty());

    // In a match it goes to the server (1082 {skill}).
    PVPBattle::getSingleton()->isPvp1v1 = true;
    PVPBattle::getSingleton()->myId = kPlayer;
    // The flag is reset so the check at the end shows the match path does not set it.
    unit->killSkillUsed = false;
    unit->setSp(100);
    hud()->setShowSpSkill();
    // Clears what was sent earlier, so only the fire button's message is compared.
    sent();
    hud()->UseSkillClicked(0);
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1082, {kSkill}}}));
    EXPECT_FALSE(unit->killSkillUsed);
}

TEST_F(SkillGaugeTest, TheReloadColumnSendsOneTorpedoChoiceUntilThePanelGoesDown)
{
    Hero::getSingleton()->torpedoLimit = 9;
    Hero::getSingleton()->torpedoesUsed = 2;
    // With a limit of 9 and 2 used, the count shown is 7, drawn as one digit node.
    hud()->UpdateReloadTorpedoBut();
    CCNode* button = child(ui(), {BattleUIMge::kTagReloadColumn, BattleUIMge::kTagReloadButton});
    ASSERT_NE(button, nullptr);
    // No torpedo item chosen: the count is the limit minus the torpedoes used (one digit).
    CCNode* number = nullptr;
    core2d::CCArray* children = button->getChildren();
    // The last child that is not the flash is taken as the number node.
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (static_cast<CCNode*>(children->objectAtIndex(i))->getTag() != BattleUIMge::kTagReloadFlash)
            number = static_cast<CCNode*>(children->objectAtIndex(i));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getChildrenCount(), 1u) << "7";
    EXPECT_NE(button->getChildByTag(BattleUIMge::kTagReloadFlash), nullptr);
    seconds(0.75f);
    // 0.75 s is just past the flash's 0.7 s.
    EXPECT_EQ(button->getChildByTag(BattleUIMge::kTagReloadFlash), nullptr) << "the flash goes after 0.7 s";

    // No torpedo items: refused, nothing opens.
    hud()->ReloadTorpedoButtonClicked(nullptr);
    EXPECT_EQ(flyingTip(), "str2034");
    EXPECT_FALSE(hud()->isReloadListOpen());

    bagItem(150001, 0, 6, 0, 3);
    bagItem(150002, 0, 7, 0, 1);
    // With two torpedo items in the bag, the list opens with its header.
    hud()->ReloadTorpedoButtonClicked(nullptr);
    ASSERT_TRUE(hud()->isReloadListOpen());
    CCNode* column = uiChild(BattleUIMge::kTagReloadColumn);
    ASSERT_NE(column->getChildByTag(BattleUIMge::kTagReloadList), nullptr);
    EXPECT_NE(column->getChildByTag(BattleUIMge::kTagReloadHeader), nullptr);

    VIZeridu::SCDragNode* choice = VIZeridu::SCDragNode::node();
    choice->setTag(150001);
    hud()->selectTorpedoButtonClicked(choice);
    // The first choice is sent and sets the lock, so a second choice and a second tap are refused
    // until the lock is released.
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{2020, {150001}}}));
    EXPECT_TRUE(hud()->getIspvpUse());
    choice->setTag(150002);
    hud()->selectTorpedoButtonClicked(choice);
    EXPECT_EQ(takeMessage(), "str6228");
    hud()->ReloadTorpedoButtonClicked(nullptr);
    EXPECT_EQ(takeMessage(), "str6229");
    EXPECT_TRUE(hud()->isReloadListOpen()) << "a refusal changes nothing";
    EXPECT_TRUE(sent().empty());

    // Putting the panel down releases the lock.
    hud()->DownBZNodeAction();
    EXPECT_FALSE(hud()->getIspvpUse());
    choice->setTag(150009);
    hud()->selectTorpedoButtonClicked(choice);
    // 150009 is not among the items given to the bag.
    EXPECT_EQ(takeMessage(), "str6227") << "no longer in the bag";
    EXPECT_FALSE(hud()->getIspvpUse());
    EXPECT_TRUE(sent().empty());

    // Closing the list slides it away and removes it.
    hud()->ReloadTorpedoButtonClicked(nullptr);
    // The list starts to close at once but is removed only after its slide, 0.15 s here.
    EXPECT_FALSE(hud()->isReloadListOpen());
    seconds(0.15f);
    EXPECT_EQ(column->getChildByTag(BattleUIMge::kTagReloadList), nullptr);
}

TEST_F(SkillGaugeTest, TheAutoSwitchSpendsItsItemAndIsOffAtTheNextTurn)
{
    hud()->createAutoAttackNodeScreen();
    CCNode* off = child(ui(), {BattleUIMge::kTagAutoAttack, BattleUIMge::kTagAutoOff});
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(shown(uiChild(BattleUIMge::kTagAutoAttack), BattleUIMge::kTagAutoOn));

    hud()->autoattackClicked(off);
    // With no auto-attack item in the bag, a tap gives a red tip and nothing else.
    EXPECT_EQ(flyingTip(), "str6236");
    auto* tip = dynamic_cast<VIZeridu::SCLabel*>(uiChild(BattleUIMge::kTagFlyingTip));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getColor().r, 255);
    EXPECT_EQ(tip->getColor().g, 0);
    seconds(1.45f);
    // 1.45 s is just short of the tip's 1.5 s.
    EXPECT_NE(uiChild(BattleUIMge::kTagFlyingTip), nullptr) << "for 1.5 s";
    seconds(0.1f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagFlyingTip), nullptr);
    EXPECT_FALSE(battle()->autoAttack);
    EXPECT_TRUE(off->getIsVisible());
    EXPECT_TRUE(sent().empty());

    bagItem(BattleUIMge::kAutoAttackItem, 0);
    // A timed-out turn refuses the switch even with the item in the bag.
    battle()->timedOut = true;
    hud()->autoattackClicked(off);
    EXPECT_FALSE(battle()->autoAttack) << "the turn has run out";
    battle()->timedOut = false;
    hud()->autoattackClicked(off);
    // The switch sends the item's id in a message 1039 when it is accepted.
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1039, {BattleUIMge::kAutoAttackItem}}}));
    EXPECT_TRUE(battle()->autoAttack);
    EXPECT_FALSE(off->getIsVisible());
    EXPECT_TRUE(battle()->shotFired) << "the turn fires by itself";
    // A second tap while on sends nothing.
    hud()->autoattackClicked(off);
    EXPECT_TRUE(sent().empty()) << "while on, taps are ignored";

    // Closing the switch at the next turn turns it off and shows the off button again.
    hud()->setCloseButAutoAttack();
    EXPECT_FALSE(battle()->autoAttack);
    EXPECT_TRUE(off->getIsVisible());
}

}  // namespace
