// The map manager's game scene and the one-line tips on its UI node: how a strip is built, when
// its bars open and its text shows, how it ends (by itself, by its buttons, by a touch outside,
// by its owner), and the window-open sound that the effects switch silences.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WindowFixture.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunction.h"
#include "SCBaseScene.h"
#include "SCDevice.h"
#include "SCLabel.h"
#include "SCWindowController.h"
#include "TableParser.h"
#include "TipWindow.h"

using namespace core2d;
using SoundKit::RecordingAudioEngine;

namespace {

// Records the native handlers a tip calls.
class TipAnswers : public CCObject {
public:
    // answers holds every callback in the order it arrived.
    std::vector<int> answers;
    // This records the tag the tip holds when it calls back; a tip removed by its owner holds
    // kLeftStageAnswer by then.
    void onReturn(CCNode* tip) { answers.push_back(tip->getTag()); }
    void onYes(CCNode*) { answers.push_back(TipWindow::kYesTag); }
};

class LineTips : public vqtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The unlock sound file is written, so the strip's open sound can be found by its path.
        bundle.write("common/Audio/Unlock.mp3", "sound");
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        // One frame lets the game scene that init puts in place become the running scene.
        frames(1);
        game = CMapMgr::getSingleton()->getGameScene();
        ASSERT_NE(game, nullptr);
        ui = game->getUINode();
        // s is the UI scale, used to turn design-unit offsets into points in the checks.
        s = uiScale();
    }
    void TearDown() override
    {
        setEffectMusicEnable(true);
        CMapMgr::purgeSingleton();
        TableParser::purgeSingleton();
        WindowFixture::TearDown();
    }

    // Bars 8 x 4 pixels, the icon 8 x 10.
    void writeBars()
    {
        // The bars are 8 pixels wide, so stretching them across the 480-point strip takes a scale
        // of 60.
        writeImage("kernal/tipline.png", 8, 4, vqtest::kGreen);
        writeImage("kernal/tipline2.png", 8, 4, vqtest::kGreen);
        writeImage("kernal/tipimg.png", 8, 10, vqtest::kGreen);
    }
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }
    CCNode* shownTip() { return ui->getChildByTag(TipWindow::TIP_WINDOW_TAG); }
    // A missing child counts as not shown.
    bool shown(CCNode* tip, int part)
    {
        CCNode* node = tip->getChildByTag(part);
        return node && node->getIsVisible();
    }
    size_t unlockSounds()
    {
        size_t n = 0;
        // Only sound calls whose path contains Unlock.mp3 are counted.
        for (const SoundKit::SoundCall& call : sounds())
            n += call.path.find("Unlock.mp3") != std::string::npos;
        return n;
    }
    // Taps a button of the strip, made 40 x 20 points so that it can be hit.
    void tapButton(CCNode* tip, int tag)
    {
        // The button is given a size so it can be hit, two frames let that take effect, and the
        // tap lands on its centre (20, 10) in world space.
        auto* button = static_cast<VIZeridu::SCButton*>(tip->getChildByTag(tag));
        ASSERT_NE(button, nullptr);
        button->setContentSize(CCSize(40, 20));
        frames(2);
        const CCPoint at = button->convertToWorldSpace(CCPoint(20, 10));
        tap(at.x, at.y);
    }

    GameScene* game = nullptr;
    VIZeridu::SCNode* ui = nullptr;
    CCPoint s;
    TipAnswers answers;
};

TEST_F(LineTips, TheMapManagerPutsItsGameSceneInPlaceOfTheRunningOne)
{
    // The map manager's scene is the running one and has its kTag; a second init keeps that same
    // scene.
    EXPECT_EQ(getRunningScene(), static_cast<VIZeridu::SCBaseScene*>(game));
    EXPECT_EQ(game->getTag(), GameScene::kTag);
    EXPECT_TRUE(CMapMgr::getSingleton()->init());
    EXPECT_EQ(CMapMgr::getSingleton()->getGameScene(), game);

    // A map finishing its launch brings the game scene back up and starts the stage battle.
    ui->addChild(VIZeridu::SCNode::node(), 0, CMapMgr::MAP_COVER_TAG);
    // While a plain CCScene runs, getRunningScene gives null.
    director()->replaceScene(CCScene::node());
    frames(1);
    EXPECT_EQ(getRunningScene(), nullptr);
    CMapMgr* maps = CMapMgr::getSingleton();
    // Finishing the launch brings the game scene back, opens the battle with a unit zoom of 0.5,
    // and removes the cover node.
    maps->launchMapFinish();
    frames(1);
    EXPECT_EQ(getRunningScene(), static_cast<VIZeridu::SCBaseScene*>(game));
    EXPECT_TRUE(maps->getopenBattle());
    EXPECT_TRUE(maps->getIsBattleMap());
    EXPECT_EQ(maps->getUnitZoomFactor(), 0.5f);
    EXPECT_EQ(ui->getChildByTag(CMapMgr::MAP_COVER_TAG), nullptr);

    // releaseObj clears both battle flags and sets the scene and UI scales, here set to 2, back to
    // 1.
    game->setScale(2);
    ui->setScale(2);
    maps->releaseObj();
    EXPECT_FALSE(maps->getopenBattle());
    EXPECT_FALSE(maps->getIsBattleMap());
    EXPECT_EQ(game->getScale(), 1);
    EXPECT_EQ(ui->getScale(), 1);
}

TEST_F(LineTips, WithoutAGameSceneTheTipGoesOnTheRunningSceneAndWithoutOneThereIsNone)
{
    // With the map manager purged there is no game scene, so the tip goes on the running scene's
    // UI node; with a plain scene running, both helpers return null.
    CMapMgr::purgeSingleton();
    VIZeridu::SCBaseScene* running = VIZeridu::SCBaseScene::getRunningScene();
    ASSERT_NE(running, nullptr);
    TipWindow* tip = showMessage("hello", 3);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(running->getUINode()->getChildByTag(TipWindow::TIP_WINDOW_TAG), tip);

    director()->replaceScene(CCScene::node());
    frames(1);
    EXPECT_EQ(showMessage("hello", 3), nullptr);
    EXPECT_EQ(lineNodeMessage("hello", colorRed(), 1, 1), nullptr);
}

TEST_F(LineTips, AStripOpensShowsItsTextWithASoundAndClosesItselfAfterSixSeconds)
{
    writeBars();
    TipWindow* tip = showMessage("hello", 3);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(shownTip(), tip);
    // The strip has the largest int as its z-order, 480 points as its width and 160 as its y.
    EXPECT_EQ(tip->getZOrder(), 0x7FFFFFFF);
    EXPECT_EQ(tip->getKind(), 1);
    EXPECT_TRUE(tip->isKindOfClass(&VIZeridu::SCDragNode::classSCDragNode));
    EXPECT_FALSE(tip->getFrameVisibled()) << "a strip shows no window frame";
    EXPECT_EQ(tip->getContentSize().width, 480);
    EXPECT_EQ(tip->getPosition().y, 160);
    auto* text = dynamic_cast<VIZeridu::SCLabel*>(tip->getChildByTag(TipWindow::kTextTag));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getText(), "hello");
    EXPECT_EQ(tip->getChildByTag(TipWindow::kYesTag), nullptr);
    EXPECT_EQ(tip->getChildByTag(TipWindow::kNoTag), nullptr);
    CCNode* upper = tip->getChildByTag(TipWindow::kUpperBarTag);
    CCNode* lower = tip->getChildByTag(TipWindow::kLowerBarTag);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // The bars start a screen height apart, stretched across the screen.
    EXPECT_EQ(upper->getPosition().y, 160);
    EXPECT_EQ(lower->getPosition().y, -160);
    EXPECT_EQ(upper->getScaleX(), 60);

    // At 0.4 s (24 frames) the text and icon are still hidden and no sound has played.
    seconds(0.4f);
    EXPECT_FALSE(shown(tip, TipWindow::kTextTag));
    EXPECT_FALSE(shown(tip, TipWindow::kIconTag));
    EXPECT_EQ(unlockSounds(), 0u);
    // By 0.6 s both are shown and the unlock sound has played once.
    seconds(0.2f);
    EXPECT_TRUE(shown(tip, TipWindow::kTextTag));
    EXPECT_TRUE(shown(tip, TipWindow::kIconTag));
    EXPECT_EQ(unlockSounds(), 1u);
    // Open around the icon's edges.
    EXPECT_FLOAT_EQ(upper->getPosition().y, 5 - 5 * s.y);
    // The bars close in around the 10-high icon, 5 above and 5 below its centre; at a UI scale of
    // 2 the upper bar is at -5 and the lower at 5.
    EXPECT_FLOAT_EQ(lower->getPosition().y, -5 + 5 * s.y);

    // The strip is still there at 5.8 s and gone at 6.1 s.
    seconds(5.2f);
    EXPECT_EQ(shownTip(), tip);
    seconds(0.3f);
    EXPECT_EQ(shownTip(), nullptr);
}

TEST_F(LineTips, ANewTipReplacesTheOldOne)
{
    writeBars();
    TipWindow* first = showMessage("one", 0);
    // The first tip is retained, so reading its parent after it is removed reads a live object.
    first->retain();
    TipWindow* second = lineNodeMessage("two", colorRed(), 0, 0);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(shownTip(), second);
    int tips = 0;
    // Exactly one child of the UI node carries the tip tag.
    for (int i = 0; i < static_cast<int>(ui->getChildrenCount()); ++i)
        tips += static_cast<CCNode*>(ui->getChildren()->objectAtIndex(i))->getTag() == TipWindow::TIP_WINDOW_TAG;
    EXPECT_EQ(tips, 1);
    first->release();
}

TEST_F(LineTips, WithoutBarImagesTheTextStaysHiddenAndTheStripStillEnds)
{
    // Without bar images the strip has no bars and no icon, its text never shows, and it still
    // closes after the 6.2 s waited here.
    TipWindow* quiet = showMessage("hello", 0);
    ASSERT_NE(quiet, nullptr);
    for (int part : {TipWindow::kUpperBarTag, TipWindow::kLowerBarTag, TipWindow::kIconTag})
        EXPECT_EQ(quiet->getChildByTag(part), nullptr) << part;
    seconds(1);
    EXPECT_FALSE(shown(quiet, TipWindow::kTextTag));
    seconds(5.2f);
    EXPECT_EQ(shownTip(), nullptr);

    // Asked for buttons, it has none, waits, and a touch outside takes it away at once.
    TipWindow* asking = lineNodeMessage("sure?", colorWhite(), 1, 1);
    // Asked for buttons, the strip without images has none; it stays past 7 s, and one tap outside
    // removes it within the same call.
    EXPECT_EQ(asking->getChildByTag(TipWindow::kYesTag), nullptr);
    seconds(7);
    EXPECT_EQ(shownTip(), asking);
    tap(10, 10);
    EXPECT_EQ(shownTip(), nullptr);
}

TEST_F(LineTips, ButtonsWaitAndNoClosesAtOnceOnlyWithAScriptHandler)
{
    writeBars();
    TipWindow* tip = lineNodeMessage("sure?", colorWhite(), 1, 1);
    CCNode* yes = tip->getChildByTag(TipWindow::kYesTag);
    CCNode* no = tip->getChildByTag(TipWindow::kNoTag);
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    // With two buttons, yes stands 30 design units left of the centre at 240 and no 30 right, both
    // 20 units down; they show by 0.6 s.
    EXPECT_FLOAT_EQ(yes->getPosition().x, 240 - 30 * s.x);
    EXPECT_FLOAT_EQ(no->getPosition().x, 240 + 30 * s.x);
    EXPECT_FLOAT_EQ(no->getPosition().y, -20 * s.y);
    EXPECT_FALSE(yes->getIsVisible());
    seconds(0.6f);
    EXPECT_TRUE(yes->getIsVisible());
    EXPECT_TRUE(no->getIsVisible());
    seconds(7);
    ASSERT_EQ(shownTip(), tip);

    // No without a script handler: the bars fly out first.
    tapButton(tip, TipWindow::kNoTag);
    EXPECT_EQ(shownTip(), tip);
    EXPECT_FALSE(shown(tip, TipWindow::kTextTag));
    seconds(0.4f);
    EXPECT_EQ(shownTip(), nullptr);

    // With one: it hears 318 and the strip goes at once.
    tip = lineNodeMessage("sure?", colorWhite(), 1, 1);
    // With a script handler on no, the handler gets 318 and the strip goes within the tap.
    tip->luaSetLineBtnYES_NO(0, handler("return function(v) seen = (seen or '') .. 'no:' .. v .. ';' end"));
    seconds(0.6f);
    tapButton(tip, TipWindow::kNoTag);
    EXPECT_EQ(global("seen"), "no:318;");
    EXPECT_EQ(shownTip(), nullptr);

    // Yes calls both handlers, then the bars fly out.
    forget();
    // After forget(), seen holds only what follows; with one button, yes sits at the centre x of
    // 240.
    tip = lineNodeMessage("sure?", colorWhite(), 1, 0);
    EXPECT_FLOAT_EQ(tip->getChildByTag(TipWindow::kYesTag)->getPosition().x, 240);
    // The native yes selector and the script handler both run; the script one gets 317, and the
    // strip then takes 0.4 s to go.
    tip->setSetLineBtnYESSelector(&answers, callfuncN_selector(TipAnswers::onYes));
    seconds(0.6f);
    tip->luaSetLineBtnYES_NO(handler("return function(v) seen = (seen or '') .. 'yes:' .. v .. ';' end"), 0);
    tapButton(tip, TipWindow::kYesTag);
    EXPECT_EQ(global("seen"), "yes:317;");
    EXPECT_EQ(answers.answers, std::vector<int>{TipWindow::kYesTag});
    EXPECT_EQ(shownTip(), tip);
    seconds(0.4f);
    EXPECT_EQ(shownTip(), nullptr);
}

TEST_F(LineTips, ATouchOutsideClosesUnlessAButtonHandlerWaits)
{
    writeBars();
    const int onClose = handler("return function(tag) seen = (seen or '') .. 'close:' .. tag .. ';' end");
    // The yes handler set to 1 makes the strip wait: a tap outside calls the close handler with
    // 888888 but keeps the strip.
    TipWindow* waiting = lineNodeMessage("sure?", colorWhite(), 1, 0);
    waiting->luaSetOnCloseTipWin(onClose);
    waiting->luaSetLineBtnYES_NO(1, 0);
    seconds(0.6f);
    tap(10, 10);
    EXPECT_EQ(global("seen"), "close:888888;");
    seconds(1);
    EXPECT_EQ(shownTip(), waiting);

    TipWindow* plain = showMessage("hello", 0);
    plain->luaSetOnCloseTipWin(onClose);
    seconds(0.6f);
    // A tap inside the strip leaves it in place; with setOutSpaceClose(false), a tap outside does
    // too.
    tap(240, 170);  // inside the strip
    seconds(0.4f);
    EXPECT_EQ(shownTip(), plain);
    plain->setOutSpaceClose(false);
    tap(10, 10);
    seconds(0.4f);
    EXPECT_EQ(shownTip(), plain);
    // Once outside closing is on again, a tap outside calls the close handler, and the strip is
    // gone 0.4 s later.
    plain->setOutSpaceClose(true);
    forget();
    tap(10, 10);
    EXPECT_EQ(global("seen"), "close:888888;");
    seconds(0.4f);
    EXPECT_EQ(shownTip(), nullptr);
}

TEST_F(LineTips, ATipTakenAwayByItsOwnerAnswers1024Once)
{
    TipWindow* tip = showMessage("hello", 0);
    tip->setReturnSelector(&answers, callfuncN_selector(TipAnswers::onReturn));
    // The tip is retained, so it survives its removal and can be added and removed once more.
    tip->retain();
    tip->removeFromParentAndCleanup(true);
    EXPECT_EQ(answers.answers, std::vector<int>{TipWindow::kLeftStageAnswer});
    ui->addChild(tip);
    // The second removal adds no answer, so an owner's removal answers only once.
    tip->removeFromParentAndCleanup(true);
    EXPECT_EQ(answers.answers.size(), 1u);
    tip->release();
}

TEST_F(LineTips, SwitchingEffectsOffSilencesTheWindowOpenSound)
{
    // With effects off, pushing a window plays no sound; with effects on, the second push plays
    // exactly one.
    setEffectMusicEnable(false);
    VIZeridu::SCWindowController* wc = VIZeridu::SCWindowController::controllerWithWindow(window(5));
    game->getNavigationController()->pushWindowController(wc, VIZeridu::NavigateStyleRightToLeft);
    seconds(0.5f);
    EXPECT_TRUE(sounds().empty());

    setEffectMusicEnable(true);
    game->getNavigationController()->pushWindowController(
        VIZeridu::SCWindowController::controllerWithWindow(window(6)), VIZeridu::NavigateStyleRightToLeft);
    seconds(0.5f);
    EXPECT_EQ(sounds().size(), 1u);
}

}  // namespace
