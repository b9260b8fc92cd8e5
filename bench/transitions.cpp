// One frame of each scene transition at 480 x 320 points against a frame of the same two
// scenes drawn side by side without a transition (the reference), on the offscreen OpenGL ES
// 1.1 context. Each scene is a window-sized colour layer with a smaller one on it. The
// transitions are long (an hour), so every measured frame is one of the animation; each frame
// is finished (glFinish) before the next, as a display would.
#include <GLES/gl.h>

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLayerColor.h"
#include "CCScene.h"
#include "CCTransitionFade.h"
#include "CCTransitionFlip.h"
#include "CCTransitionMotion.h"
#include "CCTransitionPageTurn.h"
#include "CCTransitionRadial.h"
#include "CCTransitionTiles.h"
#include "support/BenchGL.h"

using namespace core2d;

namespace {

constexpr float kDuration = 3600;

bool openView()
{
    static bool open = [] {
        CCEGLViewConfig config;
        config.widthInPixels = 480;
        config.heightInPixels = 320;
        config.screenScale = 1;
        if (!vqbench::openHeadlessView(config))
            return false;
        CCDirector* director = CCDirector::sharedDirector();
        director->setProjection(kCCDirectorProjection2D);
        director->runWithScene(CCScene::node());
        director->mainLoop();
        return true;
    }();
    return open;
}

// A window-sized layer of the colour with a quarter-sized one of its inverse on it.
CCNode* content(const ccColor4B& colour)
{
    CCLayerColor* back = CCLayerColor::layerWithColor(colour);
    CCLayerColor* front = CCLayerColor::layerWithColorWidthHeight(
        ccc4(255 - colour.r, 255 - colour.g, 255 - colour.b, 255), 240, 160);
    front->setPosition(CCPoint(120, 80));
    back->addChild(front);
    return back;
}

CCScene* scene(const ccColor4B& colour)
{
    CCScene* s = CCScene::node();
    s->addChild(content(colour));
    return s;
}

void frames(benchmark::State& state)
{
    CCDirector* director = CCDirector::sharedDirector();
    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
}

// Runs the scene (after two frames to switch to it and start its actions) for the benchmark.
void measure(benchmark::State& state, CCScene* running)
{
    CCDirector* director = CCDirector::sharedDirector();
    director->replaceScene(running);
    director->mainLoop();
    director->mainLoop();
    frames(state);
}

void BM_Reference_TwoScenes(benchmark::State& state)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCScene* both = CCScene::node();
    both->addChild(content(ccc4(200, 40, 40, 255)));
    both->addChild(content(ccc4(40, 200, 40, 255)));
    measure(state, both);
}
BENCHMARK(BM_Reference_TwoScenes);

using Factory = std::function<CCScene*(CCScene*)>;

void BM_Transition(benchmark::State& state, const Factory& make)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    director->replaceScene(scene(ccc4(200, 40, 40, 255)));
    director->mainLoop();
    CCScene* transition = make(scene(ccc4(40, 200, 40, 255)));
    if (!transition) {
        state.SkipWithError("the transition could not be made");
        return;
    }
    measure(state, transition);
}

const int registered = [] {
    const std::vector<std::pair<const char*, Factory>> kinds = {
        {"RotoZoom", [](CCScene* s) { return CCTransitionRotoZoom::transitionWithDuration(kDuration, s); }},
        {"JumpZoom", [](CCScene* s) { return CCTransitionJumpZoom::transitionWithDuration(kDuration, s); }},
        {"MoveInL", [](CCScene* s) { return CCTransitionMoveInL::transitionWithDuration(kDuration, s); }},
        {"SlideInL", [](CCScene* s) { return CCTransitionSlideInL::transitionWithDuration(kDuration, s); }},
        {"ShrinkGrow", [](CCScene* s) { return CCTransitionShrinkGrow::transitionWithDuration(kDuration, s); }},
        {"FlipX", [](CCScene* s) { return CCTransitionFlipX::transitionWithDuration(kDuration, s); }},
        {"ZoomFlipAngular",
         [](CCScene* s) { return CCTransitionZoomFlipAngular::transitionWithDuration(kDuration, s); }},
        {"Fade", [](CCScene* s) { return CCTransitionFade::transitionWithDuration(kDuration, s); }},
        {"CrossFade", [](CCScene* s) { return CCTransitionCrossFade::transitionWithDuration(kDuration, s); }},
        {"TurnOffTiles", [](CCScene* s) { return CCTransitionTurnOffTiles::transitionWithDuration(kDuration, s); }},
        {"SplitCols", [](CCScene* s) { return CCTransitionSplitCols::transitionWithDuration(kDuration, s); }},
        {"FadeTR", [](CCScene* s) { return CCTransitionFadeTR::transitionWithDuration(kDuration, s); }},
        {"PageTurn", [](CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(kDuration, s, false); }},
        {"RadialCCW", [](CCScene* s) { return CCTransitionRadialCCW::transitionWithDuration(kDuration, s); }},
    };
    for (const auto& kind : kinds) {
        const Factory make = kind.second;
        benchmark::RegisterBenchmark((std::string("BM_Transition/") + kind.first).c_str(),
                                     [make](benchmark::State& state) { BM_Transition(state, make); });
    }
    return 0;
}();

}  // namespace
