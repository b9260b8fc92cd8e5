// The PvP turn panel (move and next, the bobbing hint), the pulsing turn arrow, the waiting
// banner and the battle chat's phrases with their cooling, in a room battle and in a match.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleItemsFixture.h"
#include "CCNode.h"
#include "GlobalFunctionScreen.h"
#include "TurnEndLog.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// Panel tests start on the local player's turn, with the player as both own and acting id.
class PvpPanelsTest : public vqtest::BattleItemsFixture {
protected:
    void SetUp() override
    {
        BattleItemsFixture::SetUp();
        if (HasFatalFailure())
            return;
        playersTurn();
        PVPBattle::getSingleton()->myId = PVPBattle::getSingleton()->actingId = kPlayer;
        // Installed after the base SetUp and removed before the base TearDown, so the log only
        // covers turn ends inside a test.
        turnLog.install();
    }
    void TearDown() override
    {
        turnLog.uninstall();
        BattleItemsFixture::TearDown();
    }
    static void room() { CMapMgr::getSingleton()->setIsRoomPvp(true); }
    static void match() { PVPBattle::getSingleton()->isPvp1v1 = true; }
    static CCNode* panel() { return uiChild(BattleUIMge::kTagPvpPanel); }
    static bool shown(int tag)
    {
        CCNode* c = child(panel(), {tag});
        return c && c->getIsVisible();
    }
    // Counts the UI children carrying the panel tag, so a second build would show up as 2.
    static int panels()
    {
        int n = 0;
        core2d::CCArray* children = ui()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            n += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == BattleUIMge::kTagPvpPanel;
        return n;
    }
    // The units whose turn ended.
    const std::vector<int>& ends() const { return turnLog.ids; }
    vqtest::TurnEndLog turnLog;
    CCNode* bubble() { return unit->getUINode()->getChildByTag(CFighter::kTagSpeech); }
    // The first node of that tag at or below the node (a scroller keeps its items in a layer
    // of its own).
    static CCNode* find(CCNode* node, int tag)
    {
        core2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* c = static_cast<CCNode*>(children->objectAtIndex(i));
            if (c->getTag() == tag)
                return c;
            if (CCNode* below = find(c, tag))
                return below;
        }
        return nullptr;
    }
    // The phrase numbered n is the node tagged n inside the bar's scroller.
    static CCNode* phrase(CCNode* bar, int n) { return find(child(bar, {BattleUIMge::kTagChatScroller}), n); }
};

TEST_F(PvpPanelsTest, ThePanelIsBuiltOnceAndOnlyInPvp)
{
    // Without a room or match flag the call builds nothing.
    hud()->set_pvp_BattleNode_action(true);
    EXPECT_EQ(panel(), nullptr) << "a stage battle has no PvP panel";

    room();
    battle()->moveMode = 1;
    // Calling twice must not add a second panel. Building also resets moveMode from 1 to 0 and
    // shows only the move button.
    hud()->set_pvp_BattleNode_action(true);
    hud()->set_pvp_BattleNode_action(true);
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(panel()->getIsVisible());
    EXPECT_EQ(battle()->moveMode, 0);
    EXPECT_TRUE(shown(BattleUIMge::kTagPvpMove));
    EXPECT_FALSE(shown(BattleUIMge::kTagPvpNext));
    EXPECT_FALSE(shown(BattleUIMge::kTagPvpHint));
    hud()->set_pvp_BattleNode_action(false);
    EXPECT_FALSE(panel()->getIsVisible());
}

TEST_F(PvpPanelsTest, MoveSwapsToNextAndEndsTheHintOnceInAMatch)
{
    match();
    hud()->set_pvp_BattleNode_action(true);
    hud()->showPvPPrepare();
    hud()->showpvp_moveImgTipNode(true);
    EXPECT_TRUE(shown(BattleUIMge::kTagPvpHint));

    // Pressing move switches to move mode, swaps in the next button and sends 1073 with 11. It
    // hides the hint and sets moveTipB, so the hint is not offered again.
    hud()->open_pvp_MoveClicked(nullptr);
    EXPECT_EQ(battle()->moveMode, 1);
    EXPECT_FALSE(shown(BattleUIMge::kTagPvpMove));
    EXPECT_TRUE(shown(BattleUIMge::kTagPvpNext));
    EXPECT_FALSE(shown(BattleUIMge::kTagPvpHint)) << "the first move ends the hint";
    EXPECT_EQ(battle()->moveTipB, 1);
    EXPECT_EQ(effectTip(), "str6136");
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1073, {11}}}));
    seconds(0.35f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagTopBar), nullptr) << "the top bar closes";
}

TEST_F(PvpPanelsTest, NextEndsARoomTurnLaterAndTellsTheMatchServer)
{
    room();
    hud()->set_pvp_BattleNode_action(true);
    hud()->on_pvp_NextBattleClicked(nullptr);
    EXPECT_EQ(effectTip(), "str6137");
    // The room turn ends 2.2 s after the press: nothing has happened at 2.15 s, and it has ended
    // by 2.25 s.
    seconds(2.15f);
    EXPECT_TRUE(ends().empty());
    seconds(0.1f);
    EXPECT_EQ(ends(), std::vector<int>{kPlayer}) << "the turn ends 2.2 s later";
    EXPECT_TRUE(sent().empty()) << "a room battle tells no server";

    CMapMgr::getSingleton()->setIsRoomPvp(false);
    match();
    hud()->set_pvp_BattleNode_action(true);
    turnLog.ids.clear();
    // In a match the panel hides at once and 1073 with 12 goes out. Then 2008 follows a few frames
    // later, and the turn is never ended locally.
    hud()->on_pvp_NextBattleClicked(nullptr);
    EXPECT_FALSE(panel()->getIsVisible());
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1073, {12}}}));
    frames(5);
    EXPECT_TRUE(sent().empty());
    frames(2);
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{2008, {}}})) << "0.1 s later";
    EXPECT_TRUE(ends().empty());
}

TEST_F(PvpPanelsTest, TheHintBobsAndTheTurnArrowPulses)
{
    room();
    hud()->set_pvp_BattleNode_action(true);
    hud()->showpvp_moveImgTipNode(true);
    CCNode* hint = child(panel(), {BattleUIMge::kTagPvpHint});
    float low = 1e9f, high = -1e9f;
    // 150 frames cover at least one full bob, so the lowest and highest positions seen are the two
    // ends of its path.
    for (int f = 0; f < 150; ++f) {
        frames(1);
        low = std::min(low, hint->getPositionY());
        high = std::max(high, hint->getPositionY());
    }
    EXPECT_NEAR(low, AutoPos_Y(170), 0.5f);
    EXPECT_NEAR(high, AutoPos_Y(175), 0.5f);
    // Hiding the hint also puts it back at its resting height of 170.
    hud()->showpvp_moveImgTipNode(false);
    EXPECT_FALSE(hint->getIsVisible());
    EXPECT_FLOAT_EQ(hint->getPositionY(), AutoPos_Y(170));

    // A second call must leave a single arrow. It points along the unit's facing and grows from
    // 0.1 to full height in about 0.6 s, then starts over.
    hud()->setplayImg();
    hud()->setplayImg();
    CCNode* arrow = unit->getUINode()->getChildByTag(BattleUIMge::kTagTurnArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getRotation(), -90) << "the unit faces +x";
    EXPECT_FLOAT_EQ(arrow->getScaleY(), 0.1f);
    seconds(0.6f);
    EXPECT_NEAR(arrow->getScaleY(), 1, 0.05f);
    frames(2);
    EXPECT_LT(arrow->getScaleY(), 0.2f) << "and again";
    hud()->delplayImg();
    EXPECT_EQ(unit->getUINode()->getChildByTag(BattleUIMge::kTagTurnArrow), nullptr);

    hud()->showPvPWatTip();
    EXPECT_NE(uiChild(BattleUIMge::kTagWaitBanner), nullptr);
    hud()->colsePvPWatTip();
    EXPECT_EQ(uiChild(BattleUIMge::kTagWaitBanner), nullptr);
}

TEST_F(PvpPanelsTest, APhraseShowsABubbleIsSentInAMatchAndCoolsForTenSeconds)
{
    room();
    hud()->BattleChatNode();
    CCNode* bar = uiChild(BattleUIMge::kTagChatBar);
    ASSERT_NE(bar, nullptr);
    // Opening the chat bar builds its scroller. The left arrow shows there is more than one page
    // of phrases.
    hud()->addBattleChatNodeButtonClicked(nullptr);
    EXPECT_TRUE(hud()->isChatBarOpen());
    CCNode* third = phrase(bar, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(bar->getChildByTag(BattleUIMge::kTagChatArrowLeft), nullptr);

    // A phrase shows a speech bubble over the unit, closes the bar and starts the cooling. In a
    // room battle nothing is sent.
    hud()->ChatButtonClicked(third);
    EXPECT_NE(bubble(), nullptr);
    EXPECT_EQ(bar->getChildByTag(BattleUIMge::kTagChatScroller), nullptr) << "the bar closes";
    EXPECT_FALSE(hud()->isChatBarOpen());
    EXPECT_TRUE(sent().empty()) << "a room battle sends no phrase";

    // The bubble is removed, so a refused phrase can be seen to add none. The second phrase falls
    // inside the cooling and only gives a flying tip.
    unit->getUINode()->removeChildByTag(CFighter::kTagSpeech, true);
    hud()->addBattleChatNodeButtonClicked(nullptr);
    hud()->ChatButtonClicked(phrase(bar, 2));
    EXPECT_EQ(flyingTip(), "str6226");
    EXPECT_EQ(bubble(), nullptr);

    // Cooling lasts 10 s from the accepted phrase: it still holds at 9.9 s and is over by 10.1 s.
    seconds(9.9f);
    EXPECT_TRUE(hud()->isChatCooling());
    seconds(0.2f);
    EXPECT_FALSE(hud()->isChatCooling()) << "10 s after the phrase";
    match();
    hud()->addBattleChatNodeButtonClicked(nullptr);
    // In a match the phrase number is sent with 2019 as well as shown.
    hud()->ChatButtonClicked(phrase(bar, 5));
    EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{2019, {5}}}));
    EXPECT_NE(bubble(), nullptr);
}

}  // namespace
