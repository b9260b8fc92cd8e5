// The turn timer: its node and label, the once-a-second tick with the countdown of the last five
// seconds, the time-out that ends the player's turn, the beginner who is never timed, the PvP
// length, and the move hint five seconds into the turn.
#include <algorithm>

#include <gtest/gtest.h>

#include "BattleFlowFixture.h"
#include "CMonsterMgr.h"
#include "PVPBattle.h"
#include "TurnEndLog.h"

namespace {

// Each test starts on the player's turn; reading scriptCalls here means later reads see only the
// calls the test itself causes.
class TurnTimerTest : public vqtest::BattleFlowFixture {
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        playersTurn();
        scriptCalls();
    }
    // The big countdown numbers shown so far (each goes after 0.2 s).
    int numbersShown = 0;
    // Steps one second as 60 single frames and counts every frame where the countdown number
    // appears after a frame without it, so a number that stays up for several frames counts once.
    void countSecond()
    {
        for (int i = 0; i < 60; ++i) {
            frames(1);
            numbersShown += uiChild(BattleMge::kTagCountdownNumber) != nullptr && !numberSeen;
            numberSeen = uiChild(BattleMge::kTagCountdownNumber) != nullptr;
        }
    }
    // Kept across countSecond calls, so a number still showing when one second ends is not counted
    // again in the next.
    bool numberSeen = false;
};

TEST_F(TurnTimerTest, OpeningTwiceRemovesTheTimerAndLeavesNoneRunning)
{
    battle()->openBattleTime(true);
    ASSERT_NE(uiChild(BattleMge::kTagBattleTimer), nullptr);
    EXPECT_EQ(timerText(), "20");
    battle()->openBattleTime(true);
    EXPECT_EQ(uiChild(BattleMge::kTagBattleTimer), nullptr);
    // With the timer closed by the second open, three seconds pass and turnSeconds stays at its
    // starting 20, which shows no tick is running.
    seconds(3);
    EXPECT_EQ(battle()->turnSeconds, 20) << "no tick runs";

    // Closing without a timer takes the turn arrow and the move hint away.
    PVPBattle::getSingleton()->actingId = kPlayer;
    VIZeridu::SCDragNode* arrow = VIZeridu::SCDragNode::node();
    unit->getUINode()->addChild(arrow, 0, BattleUIMge::kTagTurnArrow);
    VIZeridu::SCDragNode* panel = VIZeridu::SCDragNode::node();
    ui()->addChild(panel, 0, BattleUIMge::kTagPvpPanel);
    VIZeridu::SCDragNode* hint = VIZeridu::SCDragNode::node();
    panel->addChild(hint, 0, BattleUIMge::kTagPvpHint);
    // The arrow and hint were placed under the tags that closing looks for; closing with no timer
    // must still remove the arrow and hide the hint.
    battle()->openBattleTime(false);
    EXPECT_EQ(unit->getUINode()->getChildByTag(BattleUIMge::kTagTurnArrow), nullptr);
    EXPECT_FALSE(hint->getIsVisible());
}

TEST_F(TurnTimerTest, TheLastFiveSecondsCountDownAndTheTimeOutEndsTheTurn)
{
    CFighter* monster = addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 20, 10);
    CMonsterMgr::getSingleton()->addFighter(monster);
    battle()->turnSeconds = 8;
    battle()->openBattleTime(true);
    // Half a second of offset puts each read in the middle between two once-a-second ticks rather
    // than on a tick frame.
    frames(30);  // the checks fall between the ticks
    std::vector<std::string> labels;
    std::vector<int> sounds;
    // With 8 seconds the label reads 7 down to 1, then empty at the time-out; the sound count is a
    // running total, starting at the tick that shows 5.
    for (int second = 0; second < 8; ++second) {
        countSecond();
        labels.push_back(timerText());
        sounds.push_back(played("countdown_01.mp3"));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", ""}));
    EXPECT_EQ(sounds, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6})) << "at 5, 4, 3, 2, 1 and 0";
    // Six numbers (5 to 0), each gone after 0.2 s, so each appears and clears within its own
    // second.
    EXPECT_EQ(numbersShown, 6);
    EXPECT_TRUE(battle()->timedOut);
    EXPECT_EQ(uiChild(BattleMge::kTagBattleTimer), nullptr);
    // The monster added above is who the turn passes to once the player's time runs out.
    EXPECT_EQ(battle()->curAttackId, 21) << "the monster's turn";
}

TEST_F(TurnTimerTest, ABeginnerKeepsTheLabelAndGetsTheRoleWindow)
{
    battle()->subattackmoveTip = 0;
    battle()->openBattleTime(true);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"nbRole_openWnd"});
    // Twenty-five seconds is past the 20-second limit, yet the label, the timeout flag and the
    // turn must stay unchanged.
    seconds(25);
    EXPECT_EQ(timerText(), "20");
    EXPECT_FALSE(battle()->timedOut);
    EXPECT_EQ(battle()->curAttackId, kPlayer);
}

TEST_F(TurnTimerTest, TheTimeOutInMoveModeEndsTheTurnThroughTheNextButton)
{
    CMonsterMgr::getSingleton()->addFighter(addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 20, 10));
    battle()->turnSeconds = 1;
    battle()->moveMode = 1;
    battle()->openBattleTime(true);
    // Installed after opening, and install clears its lists, so only turn ends from the time-out
    // are recorded.
    vqtest::TurnEndLog turnEnds;
    turnEnds.install();
    // Just past the one-second turn (63 frames), so exactly one tick has fired.
    seconds(1.05f);
    EXPECT_EQ(turnEnds.ids, std::vector<int>{kPlayer}) << "the next button ends the player's turn";
    EXPECT_EQ(battle()->moveMode, 0);
    const std::vector<std::string> calls = scriptCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "unShowMoveTip"), calls.end());
    EXPECT_EQ(battle()->curAttackId, 21);
}

TEST_F(TurnTimerTest, APvpTurnLastsThirtySeconds)
{
    PVPBattle::getSingleton()->isPvp1v1 = true;
    battle()->openBattleTime(true);
    EXPECT_EQ(timerText(), "30");
    EXPECT_EQ(battle()->turnSeconds, 30);
    // The flag lives on the singleton, not the fixture, so it is set back by hand.
    PVPBattle::getSingleton()->isPvp1v1 = false;
}

}  // namespace
