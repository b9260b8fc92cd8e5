// Scene transitions on the running director (480 x 320 points, frames of a fixed length): every
// class hands over to its incoming scene with each scene entered and exited once and touches
// off meanwhile; the draw orders, grids, fade colour and extra children of the families; and
// the transitions that cannot animate (no pictures, another transition running, no scene).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCGrid.h"
#include "CCTexture2D.h"
#include "CCTouchDispatcher.h"
#include "CCTransition.h"
#include "CCTransitionFade.h"
#include "CCTransitionFlip.h"
#include "CCTransitionMotion.h"
#include "CCTransitionPageTurn.h"
#include "CCTransitionRadial.h"
#include "CCTransitionTiles.h"
#include "DirectorFixture.h"
#include "NodeGLFixture.h"

using namespace core2d;
using namespace vqtest;

namespace {

// A scene that counts its enters and exits and is filled with one colour, three windows wide
// so that whichever scene is drawn last covers the window even while it moves.
class CountingScene : public CCScene {
public:
    // Calls init and then autorelease, so the scene lives only until the next pool drain unless
    // retained, which keep does. The quad is three windows in each direction and starts one window
    // to the left and below. For 480 x 320 it spans x from -480 to 960 and y from -320 to 640, so
    // the scene still fills the window while moved by up to a whole window.
    explicit CountingScene(Rgba color)
    {
        init();
        autorelease();
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        ColorQuad* quad = new ColorQuad(color, win.width * 3, win.height * 3);
        quad->setPosition(CCPoint(-win.width, -win.height));
        addChild(quad);
    }
    void onEnter() override
    {
        // The base handler runs first and only then is the enter counted. A test that expects
        // exactly one enter therefore catches a transition that enters a scene twice.
        CCScene::onEnter();
        ++enters;
    }
    void onEnterTransitionDidFinish() override
    {
        CCScene::onEnterTransitionDidFinish();
        ++finishes;
    }
    // Records the visibility at the moment of exit. Transitions hide the outgoing scene while they
    // run, and the tests expect it to be shown again before it exits.
    void onExit() override
    {
        CCScene::onExit();
        ++exits;
        visibleAtExit = getIsVisible();
    }

    // The counters start at zero, so a scene that is kept but never run, as in the runs without an
    // outgoing scene, adds nothing to the sums the tests check.
    int enters = 0;
    int finishes = 0;
    int exits = 0;
    bool visibleAtExit = false;
};

using Factory = std::function<CCTransitionScene*(float, CCScene*)>;
// Pairs a name, used only in failure messages, with a factory that takes the duration and the
// incoming scene.
struct Kind {
    const char* name;
    Factory make;
};

// Built once on first use as a function-local static. It holds 31 factories, among them FlipX with
// a left-over orientation, ZoomFlipY with a down-over orientation and the page turn both forwards
// and backwards.
const std::vector<Kind>& everyKind()
{
    static const std::vector<Kind> kinds = {
        {"RotoZoom", [](float d, CCScene* s) { return CCTransitionRotoZoom::transitionWithDuration(d, s); }},
        {"JumpZoom", [](float d, CCScene* s) { return CCTransitionJumpZoom::transitionWithDuration(d, s); }},
        {"MoveInL", [](float d, CCScene* s) { return CCTransitionMoveInL::transitionWithDuration(d, s); }},
        {"MoveInR", [](float d, CCScene* s) { return CCTransitionMoveInR::transitionWithDuration(d, s); }},
        {"MoveInT", [](float d, CCScene* s) { return CCTransitionMoveInT::transitionWithDuration(d, s); }},
        {"MoveInB", [](float d, CCScene* s) { return CCTransitionMoveInB::transitionWithDuration(d, s); }},
        {"SlideInL", [](float d, CCScene* s) { return CCTransitionSlideInL::transitionWithDuration(d, s); }},
        {"SlideInR", [](float d, CCScene* s) { return CCTransitionSlideInR::transitionWithDuration(d, s); }},
        {"SlideInT", [](float d, CCScene* s) { return CCTransitionSlideInT::transitionWithDuration(d, s); }},
        {"SlideInB", [](float d, CCScene* s) { return CCTransitionSlideInB::transitionWithDuration(d, s); }},
        {"ShrinkGrow", [](float d, CCScene* s) { return CCTransitionShrinkGrow::transitionWithDuration(d, s); }},
        {"FlipX", [](float d, CCScene* s) { return CCTransitionFlipX::transitionWithDuration(d, s); }},
        {"FlipXLeft",
         [](float d, CCScene* s) { return CCTransitionFlipX::transitionWithDuration(d, s, kOrientationLeftOver); }},
        {"FlipY", [](float d, CCScene* s) { return CCTransitionFlipY::transitionWithDuration(d, s); }},
        {"FlipAngular", [](float d, CCScene* s) { return CCTransitionFlipAngular::transitionWithDuration(d, s); }},
        {"ZoomFlipX", [](float d, CCScene* s) { return CCTransitionZoomFlipX::transitionWithDuration(d, s); }},
        {"ZoomFlipY",
         [](float d, CCScene* s) { return CCTransitionZoomFlipY::transitionWithDuration(d, s, kOrientationDownOver); }},
        {"ZoomFlipAngular",
         [](float d, CCScene* s) { return CCTransitionZoomFlipAngular::transitionWithDuration(d, s); }},
        {"Fade", [](float d, CCScene* s) { return CCTransitionFade::transitionWithDuration(d, s); }},
        {"CrossFade", [](float d, CCScene* s) { return CCTransitionCrossFade::transitionWithDuration(d, s); }},
        {"TurnOffTiles", [](float d, CCScene* s) { return CCTransitionTurnOffTiles::transitionWithDuration(d, s); }},
        {"SplitCols", [](float d, CCScene* s) { return CCTransitionSplitCols::transitionWithDuration(d, s); }},
        {"SplitRows", [](float d, CCScene* s) { return CCTransitionSplitRows::transitionWithDuration(d, s); }},
        {"FadeTR", [](float d, CCScene* s) { return CCTransitionFadeTR::transitionWithDuration(d, s); }},
        {"FadeBL", [](float d, CCScene* s) { return CCTransitionFadeBL::transitionWithDuration(d, s); }},
        {"FadeUp", [](float d, CCScene* s) { return CCTransitionFadeUp::transitionWithDuration(d, s); }},
        {"FadeDown", [](float d, CCScene* s) { return CCTransitionFadeDown::transitionWithDuration(d, s); }},
        {"PageTurn", [](float d, CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(d, s, false); }},
        {"PageTurnBack", [](float d, CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(d, s, true); }},
        {"RadialCCW", [](float d, CCScene* s) { return CCTransitionRadialCCW::transitionWithDuration(d, s); }},
        {"RadialCW", [](float d, CCScene* s) { return CCTransitionRadialCW::transitionWithDuration(d, s); }},
    };
    return kinds;
}

bool gridActive(CCNode* node)
{
    // Checks the grid for null first, so a node that never had a grid counts as inactive rather
    // than being dereferenced.
    return node->getGrid() && node->getGrid()->isActive();
}

bool touchesOn()
{
    // The dispatcher's global switch; the tests expect transitions to turn it off while they are
    // alive and the hand-over to turn it on again.
    return CCTouchDispatcher::sharedDispatcher()->isDispatchEvents();
}

class TransitionTest : public DirectorFixture {
protected:
    void TearDown() override
    {
        // Sets the maximum texture size back to 0 before the fixture's own teardown, so a limit
        // set by one test (256 below) does not reach the next test.
        CCTexture2D::setMaxTextureSize(0);
        DirectorFixture::TearDown();
    }
    // Ends the director (scenes exited and cleaned up) and gives it the view again.
    void startOver()
    {
        // Detaching ends the director, so running scenes are exited and cleaned up; reattaching
        // leaves a director with no running scene for the next case.
        detachView();
        attachView();
    }
    void frame(double seconds = 1.0 / 60)
    {
        // The clock is advanced before the main loop, so that loop sees exactly this step. With
        // the default of 1/60 s, 60 frames make one second, and a 0.5 s transition needs about 30
        // of them.
        advanceTime(seconds);
        director()->mainLoop();
    }
    // A counting scene the test keeps alive until it ends.
    CountingScene* keep(Rgba color)
    {
        // The scene arrives autoreleased; the Keeper retains it so it outlives pool drains and is
        // released only when the fixture itself is destroyed.
        CountingScene* scene = new CountingScene(color);
        m_kept.emplace_back(scene);
        return scene;
    }
    // A kept counting scene, running after one frame.
    CountingScene* runScene(Rgba color)
    {
        CountingScene* scene = keep(color);
        director()->runWithScene(scene);
        // One frame lets the director switch to the scene, so it has entered before the caller
        // goes on.
        frame();
        return scene;
    }
    // Frames until the scene runs; false when it does not within the limit. With touches,
    // checks every frame that they are on exactly when the scene runs.
    bool runUntil(CCScene* scene, int maxFrames, const char* name, bool checkTouches = true)
    {
        // Returns true on the first frame in which the scene runs, so later frames are left to the
        // caller. With touches checked, every frame before that must have them off and the arrival
        // frame must have them on.
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            const bool arrived = director()->getRunningScene() == scene;
            if (checkTouches) {
                EXPECT_EQ(touchesOn(), arrived) << name << " frame " << i;
            }
            if (arrived)
                return true;
        }
        return false;
    }
    // The captured pixel at the point (x, y), origin bottom left.
    Rgba capturedAt(int x, int y) const
    {
        const std::vector<uint8_t>& px = view().capturedPixels();
        // Captured rows are flipped against the y axis, and each pixel takes 4 bytes. In a 480 x
        // 320 capture the point (240, 160) is in row 320 - 1 - 160 = 159, so i = (159 * 480 + 240)
        // * 4 = 306240.
        const size_t i = (static_cast<size_t>(view().capturedHeight() - 1 - y) * view().capturedWidth() + x) * 4;
        return Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    Rgba centreOfNextFrame(double seconds)
    {
        // The capture is asked for before the frame, so it holds the pixels that this frame draws.
        view().captureNextFrame();
        frame(seconds);
        return capturedAt(240, 160);
    }

private:
    // Holds one retain per object. The noexcept move empties the source, so when the vector grows
    // only the moved-to Keeper releases; the declared move also means no implicit copy exists that
    // could release twice.
    struct Keeper {
        explicit Keeper(CCObject* o) : object(o) { object->retain(); }
        Keeper(Keeper&& other) noexcept : object(other.object) { other.object = nullptr; }
        ~Keeper()
        {
            if (object)
                object->release();
        }
        CCObject* object;
    };
    // Destroyed with the fixture object, which gtest does after TearDown, so the kept scenes are
    // released only after the director has been taken down.
    std::vector<Keeper> m_kept;
};

TEST_F(TransitionTest, EveryKindHandsOverWithEachSceneEnteredAndExitedOnce)
{
    // Without an outgoing scene the transition itself is run first. The scene made as out is kept
    // but never run, so its exits stay 0 and the sum at the end is 2 instead of 3.
    for (bool withOutgoing : {true, false}) {
        for (const Kind& kind : everyKind()) {
            const std::string name = std::string(kind.name) + (withOutgoing ? "" : " (no outgoing scene)");
            CountingScene* out = keep(kRed);
            CountingScene* in = keep(kGreen);
            if (withOutgoing) {
                director()->runWithScene(out);
                frame();
            }
            CCTransitionScene* transition = kind.make(0.5f, in);
            ASSERT_NE(transition, nullptr) << name;
            // Touches are already off right after the transition is made, before the director has
            // it.
            EXPECT_FALSE(touchesOn()) << name;
            if (withOutgoing)
                director()->replaceScene(transition);
            else
                director()->runWithScene(transition);

            // 60 frames make one second, twice the 0.5 s duration.
            ASSERT_TRUE(runUntil(in, 60, name.c_str())) << name;
            EXPECT_EQ(in->enters, 1) << name;
            EXPECT_EQ(in->finishes, 1) << name;
            EXPECT_EQ(in->exits, 0) << name;
            EXPECT_TRUE(in->getIsVisible()) << name;
            EXPECT_FALSE(gridActive(in)) << name;
            if (withOutgoing) {
                EXPECT_EQ(out->enters, 1) << name;
                EXPECT_EQ(out->exits, 1) << name;
                // Although transitions hide the outgoing scene, it has to be visible again by the
                // time it exits.
                EXPECT_TRUE(out->visibleAtExit) << name;
                EXPECT_FALSE(gridActive(out)) << name;
            }
            // A few more frames change nothing.
            frame();
            frame();
            EXPECT_EQ(director()->getRunningScene(), in) << name;
            // With an outgoing scene the sum is one enter and one finish of the incoming scene
            // plus one exit of the outgoing one; a repeated callback would push it past 3.
            EXPECT_EQ(in->enters + in->finishes + out->exits, withOutgoing ? 3 : 2) << name;
            // Starting over between kinds makes the next case begin with no running scene.
            startOver();
        }
    }
}

TEST_F(TransitionTest, TileTransitionsUseEighteenByTwelveTilesAndThePageSixteenByTwelve)
{
    struct Case {
        const char* name;
        Factory make;
        int columns, rows;
    };
    const std::vector<Case> cases = {
        {"TurnOffTiles", [](float d, CCScene* s) { return CCTransitionTurnOffTiles::transitionWithDuration(d, s); },
         18, 12},
        {"FadeTR", [](float d, CCScene* s) { return CCTransitionFadeTR::transitionWithDuration(d, s); }, 18, 12},
        {"FadeDown", [](float d, CCScene* s) { return CCTransitionFadeDown::transitionWithDuration(d, s); }, 18, 12},
        {"PageTurn", [](float d, CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(d, s, false); }, 16,
         12},
    };
    // The shared tile grid is 18 columns wide, the width the tile cases below expect.
    EXPECT_EQ(ccTransitionTileGrid().x, 18);
    for (const Case& c : cases) {
        CountingScene* out = runScene(kRed);
        CountingScene* in = keep(kGreen);
        director()->replaceScene(c.make(1, in));
        frame();  // enters
        frame();  // the first step installs the grid
        ASSERT_TRUE(gridActive(out)) << c.name;
        EXPECT_EQ(out->getGrid()->getGridSize().x, c.columns) << c.name;
        EXPECT_EQ(out->getGrid()->getGridSize().y, c.rows) << c.name;
        // 90 frames leave half a second beyond the 1 s duration.
        ASSERT_TRUE(runUntil(in, 90, c.name)) << c.name;
        EXPECT_FALSE(gridActive(out)) << c.name;
        startOver();
    }
}

TEST_F(TransitionTest, FadeCoversTheWindowWithItsColourHalfWay)
{
    struct Case {
        const char* name;
        CCTransitionScene* (*make)(CCScene*);
        Rgba middle;
    };
    const Case cases[] = {
        {"red", [](CCScene* s) -> CCTransitionScene* {
             return CCTransitionFade::transitionWithDuration(1, s, ccc3(255, 0, 0));
         },
         kRed},
        {"black", [](CCScene* s) -> CCTransitionScene* { return CCTransitionFade::transitionWithDuration(1, s); },
         Rgba{0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        runScene(kBlue);
        CountingScene* in = keep(kGreen);
        CCTransitionScene* fade = c.make(in);
        fade->retain();  // looked at after it has gone
        director()->replaceScene(fade);
        frame(0.25);  // enters
        EXPECT_EQ(centreOfNextFrame(0.25), kBlue) << c.name;  // the first step: still transparent
        // The fade's colour layer is found by its tag on the transition, and z order 2 puts it
        // above both scenes.
        CCNode* layer = fade->getChildByTag(kSceneFade);
        ASSERT_NE(layer, nullptr) << c.name;
        EXPECT_EQ(layer->getZOrder(), 2) << c.name;
        frame(0.25);
        EXPECT_EQ(centreOfNextFrame(0.25), c.middle) << c.name;  // d/2
        // Three quarters: half of the incoming scene shows through.
        const Rgba mixed = centreOfNextFrame(0.25);
        EXPECT_NEAR(mixed.g, 128, 2) << c.name;
        // Integer halving gives 127 for the red case and 0 for the black one; a tolerance of 2
        // allows for rounding in the blend.
        EXPECT_NEAR(mixed.r, c.middle.r / 2, 2) << c.name;
        ASSERT_TRUE(runUntil(in, 30, c.name)) << c.name;
        EXPECT_EQ(fade->getChildByTag(kSceneFade), nullptr) << c.name;  // removed on exit
        // This release balances the retain taken before the hand-over.
        fade->release();
        EXPECT_EQ(centreOfNextFrame(0.25), kGreen) << c.name;
        startOver();
    }
}

TEST_F(TransitionTest, SlideInLeftDrawsTheOutgoingSceneOnTopAndRightTheIncoming)
{
    struct Case {
        const char* name;
        Factory make;
        Rgba onTop;
    };
    const std::vector<Case> cases = {
        {"L", [](float d, CCScene* s) { return CCTransitionSlideInL::transitionWithDuration(d, s); }, kRed},
        {"R", [](float d, CCScene* s) { return CCTransitionSlideInR::transitionWithDuration(d, s); }, kGreen},
        {"T", [](float d, CCScene* s) { return CCTransitionSlideInT::transitionWithDuration(d, s); }, kRed},
        {"B", [](float d, CCScene* s) { return CCTransitionSlideInB::transitionWithDuration(d, s); }, kGreen},
    };
    for (const Case& c : cases) {
        CountingScene* out = runScene(kRed);
        CountingScene* in = keep(kGreen);
        director()->replaceScene(c.make(1, in));
        frame();
        frame();
        // Both scenes are three windows wide: the one drawn last covers the window.
        EXPECT_EQ(centreOfNextFrame(0.5), c.onTop) << c.name;
        // Only the first letter of the case name picks the expected offset; the vertical slides, T
        // and B, must keep both scenes at the same x.
        EXPECT_EQ(in->getPosition().x - out->getPosition().x,
                  c.name[0] == 'L' ? -479.5f : c.name[0] == 'R' ? 479.5f : 0) << c.name;
        ASSERT_TRUE(runUntil(in, 90, c.name)) << c.name;
        // After the hand-over the incoming scene is back at the origin.
        EXPECT_EQ(in->getPosition().x, 0) << c.name;
        startOver();
    }
}

TEST_F(TransitionTest, PageTurnBackwardsShowsTheIncomingSceneOnlyFromItsFirstStep)
{
    runScene(kRed);
    CountingScene* in = keep(kGreen);
    director()->replaceScene(CCTransitionPageTurn::transitionWithDuration(1, in, true));
    frame();  // enters
    EXPECT_FALSE(in->getIsVisible());
    EXPECT_FALSE(gridActive(in));
    frame();  // first step: shown, and the page turned away (reversed time starts at its end)
    EXPECT_TRUE(in->getIsVisible());
    ASSERT_TRUE(gridActive(in));
    EXPECT_EQ(in->getGrid()->getGridSize().x, 16);
    // Half way the incoming page, drawn over the outgoing scene, covers part of the window.
    frame(0.5);
    view().captureNextFrame();
    // A frame of zero seconds draws the state reached so far without moving the animation on.
    frame(0);
    int green = 0;
    // Samples 12 points along the middle row, at x = 0, 40, ..., 440; at least one must show the
    // incoming green.
    for (int x = 0; x < 480; x += 40)
        green += capturedAt(x, 160) == kGreen;
    EXPECT_GT(green, 0);
    ASSERT_TRUE(runUntil(in, 90, "page turn"));
}

TEST_F(TransitionTest, FinishHidesTheOutgoingSceneUntilTheHandOver)
{
    CountingScene* out = runScene(kRed);
    CountingScene* in = keep(kGreen);
    // The base transition does not animate: its end is called by hand.
    CCTransitionScene* transition = CCTransitionScene::transitionWithDuration(1, in);
    director()->replaceScene(transition);
    frame();
    // The incoming scene is moved and scaled by hand, so that finish can be seen resetting it to
    // position 0 and scale 1.
    in->setPosition(CCPoint(30, 40));
    in->setScale(2);
    transition->finish();
    EXPECT_FALSE(out->getIsVisible());
    EXPECT_TRUE(in->getIsVisible());
    EXPECT_EQ(in->getPosition().x, 0);
    EXPECT_EQ(in->getScale(), 1);
    // finish alone does not hand over, so touches stay off until the director's next tick.
    EXPECT_FALSE(touchesOn());
    EXPECT_EQ(centreOfNextFrame(1.0 / 60), kGreen);  // the hand-over comes with this frame's tick
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_EQ(out->exits, 1);
    EXPECT_TRUE(out->visibleAtExit);
    EXPECT_TRUE(touchesOn());
}

TEST_F(TransitionTest, RadialWipeSitsAboveTheScenesAndGoesOnExit)
{
    CountingScene* out = runScene(kRed);
    CountingScene* in = keep(kGreen);
    CCTransitionScene* radial = CCTransitionRadialCW::transitionWithDuration(1, in);
    director()->replaceScene(radial);
    frame();
    CCNode* wipe = radial->getChildByTag(kSceneRadial);
    ASSERT_NE(wipe, nullptr);
    EXPECT_EQ(wipe->getZOrder(), 2);
    // At the first step the picture of the outgoing scene covers the incoming one.
    EXPECT_EQ(centreOfNextFrame(1.0 / 60), kRed);
    EXPECT_FALSE(out->getIsVisible());
    radial->retain();
    ASSERT_TRUE(runUntil(in, 90, "radial"));
    EXPECT_EQ(radial->getChildByTag(kSceneRadial), nullptr);
    radial->release();
}

TEST_F(TransitionTest, PictureTransitionsWithoutARenderTextureChangeScenesAtOnce)
{
    const std::vector<Kind> kinds = {
        {"CrossFade", [](float d, CCScene* s) { return CCTransitionCrossFade::transitionWithDuration(d, s); }},
        {"RadialCCW", [](float d, CCScene* s) { return CCTransitionRadialCCW::transitionWithDuration(d, s); }},
    };
    CCTexture2D::setMaxTextureSize(256);  // a window-sized texture no longer fits
    for (const Kind& kind : kinds) {
        CountingScene* out = runScene(kRed);
        CountingScene* in = keep(kGreen);
        // A 10 s duration against a limit of 3 frames: only a change of scene that comes at once
        // passes.
        director()->replaceScene(kind.make(10, in));
        ASSERT_TRUE(runUntil(in, 3, kind.name)) << kind.name;
        EXPECT_EQ(out->exits, 1) << kind.name;
        EXPECT_EQ(in->finishes, 1) << kind.name;
        startOver();
    }
}

TEST_F(TransitionTest, ATransitionStartedDuringAnotherStillRunsAndHandsOver)
{
    CountingScene* a = keep(kRed);
    CountingScene* b = keep(kGreen);
    CountingScene* c = keep(kBlue);
    director()->runWithScene(a);
    frame();
    // The first transition runs two frames before the second one replaces it.
    CCTransitionScene* t1 = CCTransitionFadeTR::transitionWithDuration(0.5f, b);
    director()->replaceScene(t1);
    frame();
    frame();
    CCTransitionScene* t2 = CCTransitionMoveInL::transitionWithDuration(1, c);
    director()->replaceScene(t2);
    // The touch check is off here; touches are checked once after the hand-over instead.
    ASSERT_TRUE(runUntil(c, 90, "second", false));
    frame();
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(b->exits, 1);
    // b entered but was replaced before its transition ended, so its finish callback never ran.
    EXPECT_EQ(b->finishes, 0);
    EXPECT_EQ(c->enters, 1);
    EXPECT_EQ(c->finishes, 1);
    EXPECT_EQ(centreOfNextFrame(1.0 / 60), kBlue);

    // The same with the first transition ending before the second one.
    CountingScene* d = keep(kRed);
    CountingScene* e = keep(kGreen);
    director()->replaceScene(CCTransitionFade::transitionWithDuration(1, d));
    frame();
    frame();
    // The 0.2 s slide starts two frames into the 1 s fade and so ends well before the fade would
    // have.
    director()->replaceScene(CCTransitionSlideInR::transitionWithDuration(0.2f, e));
    ASSERT_TRUE(runUntil(e, 90, "shorter", false));
    // 70 frames of 1/60 s add about 1.17 s, more than the fade's full second.
    for (int i = 0; i < 70; ++i)  // past the end of the first one
        frame();
    EXPECT_EQ(director()->getRunningScene(), e);
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(c->exits, 1);
    EXPECT_EQ(d->enters, 1);
    EXPECT_EQ(d->exits, 1);
    EXPECT_EQ(e->enters, 1);
    EXPECT_EQ(e->finishes, 1);
}

TEST_F(TransitionTest, TransitionsOfNoSceneOrTheRunningOneAreRefusedAndUnrunOnesLetTouchesGo)
{
    CountingScene* a = keep(kRed);
    director()->runWithScene(a);
    frame();
    // Making a transition is refused, with null as the result, both for no incoming scene and for
    // the scene that is already running; touches stay on because neither transition was made.
    EXPECT_EQ(CCTransitionFade::transitionWithDuration(1, nullptr), nullptr);
    EXPECT_EQ(CCTransitionFlipX::transitionWithDuration(1, a), nullptr);
    EXPECT_TRUE(touchesOn());

    // Made and dropped: touches come back when it goes, not before another one has gone.
    CCTransitionScene* first = CCTransitionMoveInB::transitionWithDuration(1, keep(kGreen));
    // The first transition is retained by hand. The second one is only autoreleased and goes when
    // the pool drains in the next frame.
    first->retain();
    CCTransitionPageTurn::transitionWithDuration(1, keep(kBlue), false);
    EXPECT_FALSE(touchesOn());
    frame();  // the autorelease pool lets the second one go
    EXPECT_FALSE(touchesOn());
    first->release();
    // Touches come back only when the last transition made is gone, and the running scene was
    // never exited.
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(a->exits, 0);
}

}  // namespace
