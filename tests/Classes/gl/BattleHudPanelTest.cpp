// The battle screen's bottom panel: its tree and tags, its moves up and away and the move
// button, the water-flow indicator and animation, the torpedo counter, and the tear-down.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleHudFixture.h"
#include "DrawBzNode.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "SCImage.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// Notes the tag of each node as it leaves the stage.
class ExitNote : public VIZeridu::SCNode {
public:
    // Returns an autoreleased node, so the parent it is added to holds it; the log pointer must
    // stay alive for as long as the node can still leave the stage.
    static ExitNote* make(int tag, std::vector<int>* log)
    {
        auto* n = new ExitNote();
        n->autorelease();
        n->init();
        n->setTag(tag);
        n->exits = log;
        return n;
    }
    // Records the tag before the base exit runs, so the log lists nodes in the order the stage let
    // them go.
    void onExit() override
    {
        exits->push_back(getTag());
        VIZeridu::SCNode::onExit();
    }
    // Not owned; make sets it, and onExit writes through it without a check.
    std::vector<int>* exits = nullptr;
};

// Hero is not among the singletons the base tear-down purges, so its torpedo counts are zeroed
// here; the room flag is cleared before the base purges the map manager.
class BattleHudPanelTest : public vqtest::BattleHudFixture {
protected:
    void TearDown() override
    {
        Hero::getSingleton()->torpedoLimit = Hero::getSingleton()->torpedoesUsed = 0;
        CMapMgr::getSingleton()->setIsRoomPvp(false);
        BattleHudFixture::TearDown();
    }
    // Each lookup is null while no panel exists; child passes null on through its path of tags.
    CCNode* panel() { return uiChild(BattleUIMge::kTagPanel); }
    CCNode* back() { return child(panel(), {BattleUIMge::kTagPanelBack}); }
    CCNode* moveButton() { return child(panel(), {BattleUIMge::kTagMoveButton}); }
    // False as well when the child is missing.
    bool shown(CCNode* parent, int tag)
    {
        CCNode* c = child(parent, {tag});
        return c && c->getIsVisible();
    }
    // The panel's y on each of the next n tenths of a second.
    std::vector<float> ysEveryTenth(int n)
    {
        std::vector<float> ys;
        frames(1);  // a move starts on the frame after it is asked for
        for (int i = 0; i < n; ++i) {
            frames(6);
            ys.push_back(panel()->getPosition().y);
        }
        return ys;
    }
    // Design values are mapped through AutoPos_Y, so the same list holds for any window size.
    static void expectYs(const std::vector<float>& got, const std::vector<float>& design)
    {
        ASSERT_EQ(got.size(), design.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], AutoPos_Y(design[i]), 0.01f) << i;
    }
    // Counts every playEffect call whose path mentions buy.mp3, from the recording engine the
    // fixture installs.
    int playedBuy()
    {
        int n = 0;
        for (const SoundKit::SoundCall& c : SoundKit::RecordingAudioEngine::callsOf("playEffect"))
            n += c.path.find("buy.mp3") != std::string::npos;
        return n;
    }
};

// With a limit of 30 and 5 used, 25 are left; the counter's node 120 is expected to hold two
// children here and one once 28 are used (2 left).
TEST_F(BattleHudPanelTest, ThePanelIsBuiltWithEveryControlInItsPlace)
{
    Hero::getSingleton()->torpedoLimit = 30;
    Hero::getSingleton()->torpedoesUsed = 5;
    hud()->battleUIBzInterfaceNode();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getContentSize().width, CCWinSize(690, 250).width);
    EXPECT_EQ(panel()->getContentSize().height, CCWinSize(690, 250).height);
    EXPECT_EQ(panel()->getPosition().x, 240);
    EXPECT_EQ(panel()->getAnchorPoint().y, 0);
    for (int tag : {14101, 14102, 14103, 14110, 14111, 14112})
        EXPECT_NE(child(panel(), {tag}), nullptr) << tag;
    for (int tag : {1300, 1301, 1302, 1303, 1304, 1306, 1307, 1308, 1309, 1310, 1311})
        EXPECT_NE(child(back(), {tag}), nullptr) << tag;
    EXPECT_NE(child(back(), {1304, 1305}), nullptr);
    for (int tag : {10, 11, 12, 13})
        EXPECT_NE(child(moveButton(), {tag}), nullptr) << tag;
    for (int tag : {120, 121, 122, 123})
        EXPECT_NE(child(panel(), {14111, tag}), nullptr) << tag;
    EXPECT_EQ(child(panel(), {14111, 120})->getChildrenCount(), 2u) << "25 torpedoes left";
    EXPECT_TRUE(shown(back(), 1311));
    EXPECT_FALSE(shown(back(), 1307));

    // The curve editor must be the very node the HUD hands out, built with these sampling settings
    // and with the manager noting it as shown.
    auto* editor = dynamic_cast<DrawBzNode*>(child(panel(), {14102}));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(hud()->getbattleBzNodeUI(), editor);
    EXPECT_FLOAT_EQ(editor->getDraw_per(), 0.92f);
    EXPECT_EQ(editor->getSampleCount(), 50);
    EXPECT_EQ(editor->getYDraw_per(), 120);
    EXPECT_EQ(BattleMge::getSingleton()->curveEditorShown, 1);
    // Only the y of control point 3 is checked: it follows the second value, -20, through AutoPos.
    hud()->updateBzData(10, -20, 30);
    EXPECT_NEAR(editor->getBZPos(3).y, AutoPos(0, -20).y, 1.0f);

    // Facing -x: the other pair of arrows and the frame on the right.
    unit->setDirection(CFighter::kFacingLeft);
    hud()->updateBzInterfaceDir();
    EXPECT_TRUE(shown(back(), 1301) && shown(back(), 1302));
    EXPECT_FALSE(shown(back(), 1300) || shown(back(), 1303));
    EXPECT_EQ(child(panel(), {14103})->getAnchorPoint().x, 1);
    unit->setDirection(CFighter::kFacingRight);
    hud()->updateBzInterfaceDir();
    EXPECT_TRUE(shown(back(), 1300) && shown(back(), 1303));
    EXPECT_EQ(child(panel(), {14103})->getPosition().x, AutoPos(88, 102).x);

    Hero::getSingleton()->torpedoesUsed = 28;
    hud()->UpdateTotalBomb();
    EXPECT_EQ(child(panel(), {14111, 120})->getChildrenCount(), 1u) << "2 left";
}

// A larger vertical range gives a taller frame under 14103 and is passed on to the editor's
// vertical scale.
TEST_F(BattleHudPanelTest, RangeRoomBattleAndMissingUnitShapeThePanel)
{
    unit->getFighterInfo().attackDistanceY = 160;
    hud()->battleUIBzInterfaceNode();
    EXPECT_EQ(child(panel(), {14103})->getContentSize().height, CCWinSize(1, 146).height);
    EXPECT_EQ(hud()->getbattleBzNodeUI()->getYDraw_per(), 160);

    CMapMgr::getSingleton()->setIsRoomPvp(true);
    hud()->battleUIBzInterfaceNode();
    EXPECT_EQ(child(panel(), {14111}), nullptr) << "no torpedo counter in a room battle";
    EXPECT_EQ(uiChild(BattleUIMge::kTagReloadColumn), nullptr);
    EXPECT_NE(uiChild(BattleUIMge::kTagChatBar), nullptr) << "a room battle has its chat button";

    // The old screen goes first; then, with no current unit (id 0), building leaves no panel at
    // all.
    hud()->releaseBattleScreen();
    BattleMge::getSingleton()->setcurPlayID(0);
    hud()->battleUIBzInterfaceNode();
    EXPECT_EQ(panel(), nullptr) << "no unit, no panel";
}

// After the call the panel dips, overshoots to -232 and settles at -204, then is hidden; the move
// button shows the other pair of its images.
TEST_F(BattleHudPanelTest, ThePanelComesUpWithABounceAndGoesAwayHidden)
{
    hud()->battleUIBzInterfaceNode();
    expectYs(ysEveryTenth(4), {-224, -204, -232, -204});
    frames(1);
    EXPECT_FALSE(panel()->getIsVisible());
    EXPECT_TRUE(shown(moveButton(), 11) && shown(moveButton(), 13));

    // Coming up plays the buy sound once and bounces from -10 to 0 with a small overshoot to -3.
    hud()->UpBZNodeAction();
    EXPECT_EQ(playedBuy(), 1);
    EXPECT_TRUE(panel()->getIsVisible());
    EXPECT_TRUE(shown(moveButton(), 10) && shown(moveButton(), 12));
    EXPECT_FALSE(shown(moveButton(), 11) || shown(moveButton(), 13));
    expectYs(ysEveryTenth(4), {-10, 0, -3, 0});
    frames(1);
    EXPECT_FALSE(hud()->isPanelBusy());

    // The panel covers the bottom of the window while up.
    const vqtest::Rgba backColour = colourOf("img/img1003.pn");
    EXPECT_TRUE(looksLike(pixelAt(CCPoint(240, 20)), backColour)) << pixelAt(CCPoint(240, 20));
    hud()->DownBZNodeAction();
    seconds(0.5f);
    EXPECT_FALSE(looksLike(pixelAt(CCPoint(240, 20)), backColour));
}

// The top bar from showPvPPrepare goes away with the panel, about 0.2 s after the move ends.
TEST_F(BattleHudPanelTest, TheMoveButtonTucksThePanelAndIgnoresTwoTapsWhileItMoves)
{
    hud()->battleUIBzInterfaceNode();
    hud()->UpBZNodeAction();
    hud()->showPvPPrepare();
    seconds(0.5f);

    // Tucking the panel away takes the top bar with it; two taps during the move open nothing.
    tapOn(moveButton());
    // Both calls land while the tuck is still moving, so the panel's ys are those of a single
    // tuck.
    EXPECT_TRUE(hud()->isPanelBusy());
    hud()->onMoveBzClicked(nullptr);
    hud()->onMoveBzClicked(nullptr);
    expectYs(ysEveryTenth(2), {-214, -204});
    frames(1);
    EXPECT_FALSE(hud()->isPanelBusy());
    EXPECT_TRUE(shown(moveButton(), 11));
    seconds(0.2f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagTopBar), nullptr);

    // The panel is resting here, so this call raises it at once and brings the top bar back.
    hud()->onMoveBzClicked(nullptr);  // up again: the top bar comes
    EXPECT_NE(uiChild(BattleUIMge::kTagTopBar), nullptr);
    hud()->onMoveBzClicked(nullptr);
    hud()->onMoveBzClicked(nullptr);
    hud()->onMoveBzClicked(nullptr);  // the third tap while busy moves it
    expectYs(ysEveryTenth(2), {-214, -204});
    seconds(0.2f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagTopBar), nullptr) << "and the bar goes again";
}

// The button moves between design y 280 and 290, half a second each way; checks allow 0.6 points
// of slack.
TEST_F(BattleHudPanelTest, TheMoveButtonBobsUntilItIsRemoved)
{
    hud()->battleUIBzInterfaceNode();
    const float low = AutoPos(120, 280).y, high = AutoPos(120, 290).y;
    seconds(0.4f);  // the panel's move away ends by starting the bob afresh
    frames(1);
    for (int round = 0; round < 3; ++round) {
        seconds(0.5f);
        EXPECT_NEAR(moveButton()->getPosition().y, high, 0.6f) << round;
        seconds(0.5f);
        EXPECT_NEAR(moveButton()->getPosition().y, low, 0.6f) << round;
    }
    // A move restarts the bob from the bottom once it is over.
    hud()->UpBZNodeAction();
    seconds(0.45f);
    EXPECT_LT(moveButton()->getPosition().y, low + 0.5f * (high - low));
    // Removed mid-bob: its call-back never runs again.
    hud()->releaseBattleScreen();
    seconds(1.2f);
    EXPECT_EQ(panel(), nullptr);
}

// Directions 1 to 4 each show their own icon; 0 and 5 both fall to 1311, and every other icon in
// 1307 to 1311 is hidden.
TEST_F(BattleHudPanelTest, TheFlowIndicatorShowsTheDirectionAndStrength)
{
    hud()->battleUIBzInterfaceNode();
    BattleMge::getSingleton()->flowValue = 50;
    const struct {
        int direction, icon;
    } rows[] = {{1, 1308}, {2, 1310}, {3, 1307}, {4, 1309}, {0, 1311}, {5, 1311}};
    for (const auto& r : rows) {
        hud()->setFolwImg(r.direction);
        for (int icon = 1307; icon <= 1311; ++icon)
            EXPECT_EQ(shown(back(), icon), icon == r.icon) << r.direction << " " << icon;
    }
    // With flowValue 50 the strength bar is 49 design points wide.
    EXPECT_NEAR(child(back(), {1304, 1305})->getContentSize().width, CCWinRect(0, 0, 49, 15).size.width, 0.01f);
    EXPECT_EQ(child(back(), {1306})->getChildrenCount(), 2u);

    // Calm values 0 and 5 leave the flow layer at the origin, and it is gone within 1.3 s.
    for (int calm : {0, 5}) {
        hud()->showFlowNode(calm);
        CCNode* layer = uiChild(BattleUIMge::kTagFlowLayer);
        ASSERT_NE(layer, nullptr) << calm;
        EXPECT_GT(layer->getChildrenCount(), 0u);
        seconds(0.6f);
        EXPECT_EQ(layer->getPosition().x, 0) << "no slide";
        EXPECT_EQ(layer->getPosition().y, 0);
        EXPECT_TRUE(shown(back(), 1311));
        seconds(0.7f);
        EXPECT_EQ(uiChild(BattleUIMge::kTagFlowLayer), nullptr);
    }

    // Direction 2 slides the layer toward -x and shows 1310, the icon the table above pairs with
    // 2.
    hud()->showFlowNode(2);
    CCNode* layer = uiChild(BattleUIMge::kTagFlowLayer);
    seconds(0.6f);
    EXPECT_LT(layer->getPosition().x, 0) << "sliding toward -x";
    EXPECT_TRUE(shown(back(), 1310));
    seconds(0.7f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagFlowLayer), nullptr);
}

TEST_F(BattleHudPanelTest, ReleasingTheScreenRemovesItsNodesInOrderAndTwiceIsHarmless)
{
    // Tag 1203 appears twice, so two nodes of one tag must both go; the order is the removal order
    // the release is expected to follow.
    const std::vector<int> order = {8000,  80,    81,    82,    2100,  9222,  9223,  9224,  9225,  9226,  9227,
                                    9228,  9229,  14100, 4100,  4110,  4111,  4112,  54322, 54323, 54324, 54325,
                                    54326, 54327, 54328, 54329, 4102,  4103,  1600,  70022, 10021, 12010, 15010,
                                    16010, 16011, 1202,  1201,  1203,  1203,  1501,  1774};
    std::vector<int> exits;
    // Added in reverse, so the order in which the nodes leave comes from the release itself, not
    // from the order of the children.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        ui()->addChild(ExitNote::make(*it, &exits));
    ui()->addChild(ExitNote::make(555, &exits));
    hud()->releaseBattleScreen();
    EXPECT_EQ(exits, order);
    // A second release finds none of those tags and adds no exits.
    hud()->releaseBattleScreen();
    EXPECT_EQ(exits.size(), order.size());
    ASSERT_NE(uiChild(555), nullptr) << "other nodes stay";
    // Removed here while exits still lives, since the node's onExit writes into that vector.
    uiChild(555)->removeFromParentAndCleanup(true);
}

}  // namespace
