// Battle tips and banners: the dialogue tip and where its taps go, the flying tip, the effect
// tip, the touch marker, the special-skill effect and the PvE start banner, and each one's
// removal (also when the screen is released under it).
#include <gtest/gtest.h>

#include "BattleHudFixture.h"
#include "CCArray.h"
#include "GlobalFunctionScreen.h"
#include "SCButton.h"
#include "SCImage.h"
#include "SCString.h"
#include "SCTextBox.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// Derives from CCObject so that TipTarget::tapped can be cast to BattleUIMge::TipSelector and
// called on it; taps counts the calls.
class TipTarget : public core2d::CCObject {
public:
    void tapped(CCNode*) { ++taps; }
    int taps = 0;
};

class BattleTipsTest : public vqtest::BattleHudFixture {
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // Stops here after a fatal failure in the base setup, so nothing below runs on a
        // half-built fixture.
        if (HasFatalFailure())
            return;
        // Registers the effect animations and the face picture that the tips and the skill effect
        // below look up.
        effectAnimations({203701, 206701});
        image("common/img/face.png", 30, 50, 200, 0, 200);
    }

    // Counts the direct children of parent that carry tag. The comparison adds as 0 or 1, and a
    // null child array counts as zero.
    int count(CCNode* parent, int tag)
    {
        int n = 0;
        core2d::CCArray* children = parent->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            n += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == tag;
        return n;
    }
    // The portrait: the box's picture that stands on its foot.
    CCNode* portrait()
    {
        // Returns the first SCImage anchored at x 0.5 and y 0, or nullptr when the box has none.
        core2d::CCArray* children = box()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
            if (dynamic_cast<VIZeridu::SCImage*>(node) && node->getAnchorPoint().y == 0 && node->getAnchorPoint().x == 0.5f)
                return node;
        }
        return nullptr;
    }
    // The Lua handler appends "tap:<tag>;" to the global seen, so a tap with tag -1 leaves
    // "tap:-1;".
    int noting() { return handler("return function(tag) seen = (seen or '') .. 'tap:' .. tag .. ';' end"); }
    // The box of the top-most dialogue tip.
    CCNode* box()
    {
        // Keeps the last child with the dialogue tag, since later children stack above earlier
        // ones. At least one tip with a child must exist, or top stays null.
        CCNode* top = nullptr;
        core2d::CCArray* children = ui()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
            if (node->getTag() == BattleUIMge::kTagDialogueTip)
                top = node;
        }
        return static_cast<CCNode*>(top->getChildren()->objectAtIndex(0));
    }
    // Compares both axes with a tolerance of 0.01, enough for positions passed through AutoPos.
    static bool near(const CCPoint& a, const CCPoint& b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }
    // The battle's story tips move on by one with each ask.
    int storyTipsAsked() { return BattleMge::getSingleton()->storyTipIndex; }
    void storyTips()
    {
        // Four story tips with the index reset, so the first asked tip shows "a" and
        // storyTipsAsked starts at 0.
        BattleMge::getSingleton()->storyTips = {"a", "b", "c", "d"};
        BattleMge::getSingleton()->storyTipIndex = 0;
    }
    // The text of the top-most dialogue tip.
    std::string tipText()
    {
        // The text box is the box's child tagged 1. A tip made with a null text has none and gives
        // "".
        auto* text = dynamic_cast<VIZeridu::SCTextBox*>(box()->getChildByTag(1));
        return text ? text->getText() : "";
    }
    // The start banner's end runs the step the battle waits for: here the round banner's.
    bool movedOn() { return uiChild(BattleMge::kTagRoundBanner) != nullptr; }
    // Runs battle step 18, which the start-banner test expects to show the banner and set nextStep
    // to 5.
    void startBanner() { BattleMge::getSingleton()->BattlestepManagement(18); }
};

TEST_F(BattleTipsTest, TheDialogueTipCoversTheScreenAndSlidesThePortraitIn)
{
    // A true sixth argument covers the screen: the cover is expected at z-order 10 with a black
    // background at alpha 160.
    hud()->BasicsTip("hello", nullptr, nullptr, 0, nullptr, true, 1.0f, 0);
    CCNode* cover = uiChild(BattleUIMge::kTagDialogueTip);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getZOrder(), 10);
    const core2d::ccColor4B dim = dynamic_cast<VIZeridu::SCNode*>(cover)->getBackgroundColor();
    EXPECT_EQ((std::vector<int>{dim.r, dim.g, dim.b, dim.a}), (std::vector<int>{0, 0, 0, 160}));
    EXPECT_NE(box()->getChildByTag(1), nullptr) << "the text box";
    // Closing each tip before the next one keeps box() and uiChild() pointing at the tip just
    // made.
    hud()->luaBattleClicked(nullptr);
    hud()->BasicsTip("hello", nullptr, nullptr, 0, nullptr, false, 1.0f, 0);
    // With the cover flag false the tip still stands at the same tag, but its background alpha is
    // 0.
    EXPECT_EQ(dynamic_cast<VIZeridu::SCNode*>(uiChild(BattleUIMge::kTagDialogueTip))->getBackgroundColor().a, 0);
    hud()->luaBattleClicked(nullptr);

    VIZeridu::SCString face("img/face.png");
    // side 0 slides the portrait in from the left and side 1 from the right, while side 2 leaves
    // it at (0, 0). given says whether a face was passed; a portrait is expected either way, with
    // a different resting x.
    const struct {
        unsigned char side;
        bool given;
        CCPoint from, to;
    } rows[] = {
        {0, true, CCPoint(-200, -10), CCPoint(12, -10)},  {0, false, CCPoint(-200, -10), CCPoint(-20, -10)},
        {1, true, CCPoint(800, -10), CCPoint(560, -10)},  {1, false, CCPoint(800, -10), CCPoint(570, -10)},
        {2, true, CCPoint(0, 0), CCPoint(0, 0)},
    };
    for (const auto& r : rows) {
        // A null text with scale 0.8: only the portrait and buttons are built, and the portrait
        // takes the scale.
        hud()->BasicsTip(nullptr, nullptr, nullptr, 0, r.given ? &face : nullptr, true, 0.8f, r.side);
        CCNode* p = portrait();
        ASSERT_NE(p, nullptr) << int(r.side) << r.given;
        EXPECT_TRUE(near(p->getPosition(), AutoPos(r.from.x, r.from.y))) << int(r.side) << r.given;
        EXPECT_FLOAT_EQ(p->getScale(), 0.8f);
        // By 0.12 s the slide is expected to have ended on its resting point.
        seconds(0.12f);
        EXPECT_TRUE(near(p->getPosition(), AutoPos(r.to.x, r.to.y))) << int(r.side) << r.given;
        EXPECT_EQ(box()->getChildByTag(1), nullptr) << "a null text leaves portrait and buttons";
        hud()->luaBattleClicked(nullptr);
        EXPECT_EQ(uiChild(BattleUIMge::kTagDialogueTip), nullptr);
    }
}

TEST_F(BattleTipsTest, ATapGoesToTheScriptTheTargetOrTheNextStoryTip)
{
    storyTips();
    // A script handler gets the button's tag; the top-most tip goes.
    hud()->BasicsTip("first", nullptr, nullptr, 0, nullptr, true, 1.0f, 0);
    hud()->showLogTip("second", noting());
    ASSERT_EQ(count(ui(), BattleUIMge::kTagDialogueTip), 2);
    // The last child of the UI is the log tip just pushed on top of "first".
    CCNode* top = static_cast<CCNode*>(ui()->getChildren()->lastObject());
    // A tap at (240, 200) lands on the top-most tip. Its Lua handler is given tag -1, and only
    // that tip is removed.
    tap(CCPoint(240, 200));
    EXPECT_EQ(global("seen"), "tap:-1;");
    EXPECT_EQ(count(ui(), BattleUIMge::kTagDialogueTip), 1);
    EXPECT_NE(uiChild(BattleUIMge::kTagDialogueTip), top);
    EXPECT_EQ(storyTipsAsked(), 0);

    // Without handler or selector a tap asks for the next story tip, which waits for its tap.
    tap(CCPoint(240, 200));
    EXPECT_EQ(count(ui(), BattleUIMge::kTagDialogueTip), 1);
    EXPECT_EQ(storyTipsAsked(), 1);
    EXPECT_EQ(tipText(), "a");

    // A selector without its target counts as none.
    hud()->showBattleTip("x", static_cast<BattleUIMge::TipSelector>(&TipTarget::tapped), nullptr, nullptr, true, 1, 0);
    tap(CCPoint(240, 200));
    EXPECT_EQ(storyTipsAsked(), 2);
    EXPECT_EQ(count(ui(), BattleUIMge::kTagDialogueTip), 2) << "story tip a under story tip b";
    EXPECT_EQ(tipText(), "b");

    // A target and its selector: the tap is theirs, closing is theirs too.
    TipTarget target;
    // With a target the tap goes only to TipTarget::tapped. The tip stays and no story tip is
    // asked, so three tips stand until one is closed by hand.
    hud()->showBattleTip("x", static_cast<BattleUIMge::TipSelector>(&TipTarget::tapped), &target, nullptr, true, 1, 0);
    tap(CCPoint(240, 200));
    EXPECT_EQ(target.taps, 1);
    EXPECT_EQ(storyTipsAsked(), 2);
    EXPECT_EQ(count(ui(), BattleUIMge::kTagDialogueTip), 3);
    hud()->luaBattleClicked(nullptr);
}

TEST_F(BattleTipsTest, FlyingAndEffectTipsRiseOrSweepAndGo)
{
    hud()->showTip("+5", 1.0f, core2d::ccc4(255, 0, 0, 255));
    CCNode* label = uiChild(BattleUIMge::kTagFlyingTip);
    ASSERT_NE(label, nullptr);
    const float y0 = label->getPosition().y;
    // The flying tip starts AutoPos_Y(100) above y 160.
    EXPECT_FLOAT_EQ(y0, 160 + AutoPos_Y(100));
    seconds(0.5f);
    // At 0.5 s it has risen about AutoPos_Y(100), within AutoPos_Y(10).
    EXPECT_NEAR(label->getPosition().y, y0 + AutoPos_Y(100), AutoPos_Y(10)) << "halfway up";
    seconds(0.55f);
    // After 1.05 s in all the label has been removed.
    EXPECT_EQ(uiChild(BattleUIMge::kTagFlyingTip), nullptr);

    hud()->showEffectTip("combo");
    ASSERT_NE(uiChild(BattleUIMge::kTagEffectTip), nullptr);
    // The effect tip holds three children: two sweeps and the text.
    EXPECT_EQ(uiChild(BattleUIMge::kTagEffectTip)->getChildrenCount(), 3u) << "two sweeps and the text";
    seconds(1.55f);
    EXPECT_NE(uiChild(BattleUIMge::kTagEffectTip), nullptr);
    seconds(0.1f);
    // It is still up at 1.55 s and gone by 1.65 s.
    EXPECT_EQ(uiChild(BattleUIMge::kTagEffectTip), nullptr);
}

TEST_F(BattleTipsTest, TwoMapTapsLeaveOneMarker)
{
    hud()->showTouchPos(CCPoint(100, 100));
    seconds(0.4f);
    // A second tap replaces the first marker instead of adding one, so only the marker at (200,
    // 120) stands.
    hud()->showTouchPos(CCPoint(200, 120));
    EXPECT_EQ(count(scene, BattleUIMge::kTagTouchMarker), 1);
    EXPECT_TRUE(near(scene->getChildByTag(BattleUIMge::kTagTouchMarker)->getPosition(), CCPoint(200, 120)));
    seconds(0.65f);
    // 0.65 s after the second tap it still stands, even though the first marker would have ended
    // at 0.7 s from its own start.
    EXPECT_EQ(count(scene, BattleUIMge::kTagTouchMarker), 1) << "the second keeps its own 0.7 s";
    seconds(0.1f);
    EXPECT_EQ(count(scene, BattleUIMge::kTagTouchMarker), 0);
}

TEST_F(BattleTipsTest, TheSkillEffectPlaysItsOpeningThenHandsToTheUnit)
{
    preload("fx_open", {"fx_open_01"}, kGreen);
    preload("fx_main", {"fx_main_01"}, kBlue);
    // A blank or empty main effect name shows neither effect node.
    for (const char* nothing : {" ", ""}) {
        hud()->EskillEffect(nothing, "fx_open", unit);
        EXPECT_EQ(uiChild(BattleUIMge::kTagSkillEffect2), nullptr);
        EXPECT_EQ(uiChild(BattleUIMge::kTagSkillEffect), nullptr);
    }
    hud()->EskillEffect("fx_main", "fx_open", unit);
    ASSERT_NE(uiChild(BattleUIMge::kTagSkillEffect2), nullptr);
    ASSERT_NE(uiChild(BattleUIMge::kTagSkillEffect), nullptr);
    // The main effect node starts hidden while the opening plays.
    EXPECT_FALSE(uiChild(BattleUIMge::kTagSkillEffect)->getIsVisible());
    seconds(0.5f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagSkillEffect2), nullptr) << "the unit took the opening away";
}

TEST_F(BattleTipsTest, TheStartBannerEndsAndMovesTheBattleOn)
{
    startBanner();
    // Step 18 sets the step that follows the banner to 5 at once, before the banner ends.
    EXPECT_EQ(BattleMge::getSingleton()->nextStep, 5);
    CCNode* banner = uiChild(BattleUIMge::kTagStartBanner);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->getChildByTag(1), nullptr);
    seconds(2.45f);
    // The banner's inner part, tagged 1, is still there at 2.45 s and gone by 2.55 s. The battle
    // does not move on until the whole banner has gone, by 2.85 s.
    EXPECT_NE(banner->getChildByTag(1), nullptr);
    seconds(0.1f);
    EXPECT_EQ(banner->getChildByTag(1), nullptr);
    EXPECT_FALSE(movedOn());
    seconds(0.3f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagStartBanner), nullptr);
    EXPECT_TRUE(movedOn()) << "step 5 after the banner";
}

TEST_F(BattleTipsTest, ReleasingTheScreenMidTipLeavesNothingRunning)
{
    startBanner();
    hud()->showEffectTip("x");
    hud()->showTip("y", 1, core2d::ccc4(255, 255, 255, 255));
    hud()->showLogTip("z", 0);
    hud()->showTouchPos(CCPoint(50, 50));
    seconds(0.3f);
    hud()->releaseBattleScreen();
    for (int tag : {BattleUIMge::kTagStartBanner, BattleUIMge::kTagEffectTip, BattleUIMge::kTagFlyingTip,
                    BattleUIMge::kTagDialogueTip, BattleUIMge::kTagTouchMarker})
        EXPECT_EQ(uiChild(tag), nullptr) << tag;
    // The touch marker is a child of the map scene (see count(scene, ...)), so it is taken off
    // there before time runs on.
    scene->removeChildByTag(BattleUIMge::kTagTouchMarker, true);
    // Three seconds outlasts the 2.85 s the banner needs, so a banner that survived the release
    // would have shown the round banner.
    seconds(3);
    EXPECT_FALSE(movedOn()) << "a released banner moves nothing on";
}

}  // namespace
