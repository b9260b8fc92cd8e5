// Widgets against the engine's floor, on one offscreen OpenGL ES 1.1 context (1024 x 768
// pixels, content scale 1):
// - a whole director frame of N touch-enabled image buttons with image titles (N = 100 and
//   1,000) against 2N self-rendered sprites of the same two images in a plain scene, one draw
//   call per quad either way, every frame finished with glFinish;
// - one touch (began, then ended) through the touch dispatcher to 1,000 buttons that it does
//   not hit, against a plain loop of the same node-space conversions and rectangle tests.
// The frame benchmarks report "lit", the pixels one more frame drew, so a frame that draws
// nothing shows as such.
#include <vector>

#include <benchmark/benchmark.h>

#include "CCPointExtension.h"
#include "CCSet.h"
#include "CCSprite.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "support/BenchWidgets.h"

using namespace core2d;
using VIZeridu::SCButton;

namespace {

constexpr int kTouchButtons = 1000;
using vqbench::kWidgetViewHeight;
using vqbench::kWidgetViewWidth;

// Where item i stands: spread over the view.
CCPoint place(int i)
{
    return CCPoint(float((i * 37) % (kWidgetViewWidth - 32)), float((i * 53) % (kWidgetViewHeight - 32)));
}

SCButton* imageButton(int i)
{
    return vqbench::imageButton(place(i));
}

void BM_DirectorFrameImageButtons(benchmark::State& state)
{
    if (!vqbench::buttonImages()) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCScene* scene = CCScene::node();
    for (int i = 0; i < state.range(0); ++i)
        scene->addChild(imageButton(i));
    vqbench::runFrames(state, scene);
}
BENCHMARK(BM_DirectorFrameImageButtons)->Arg(100)->Arg(1000)->MinTime(1)->Unit(benchmark::kMicrosecond);

// The engine's floor: each button's two quads as two sprites of the same textures, placed as
// the button draws them (the title centred on the background).
void BM_Reference_DirectorFrameTwiceAsManySprites(benchmark::State& state)
{
    const vqbench::ButtonImages* loaded = vqbench::buttonImages();
    if (!loaded) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCScene* scene = CCScene::node();
    for (int i = 0; i < state.range(0); ++i) {
        CCSprite* back = CCSprite::spriteWithTexture(loaded->back);
        CCSprite* title = CCSprite::spriteWithTexture(loaded->title);
        back->setAnchorPoint(CCPointZero);
        title->setAnchorPoint(CCPointZero);
        back->setPosition(place(i));
        title->setPosition(ccpAdd(place(i), CCPoint(8, 8)));
        scene->addChild(back);
        scene->addChild(title);
    }
    vqbench::runFrames(state, scene);
}
BENCHMARK(BM_Reference_DirectorFrameTwiceAsManySprites)->Arg(100)->Arg(1000)->MinTime(1)->Unit(benchmark::kMicrosecond);

// 1,000 buttons in the lower half of the view and a touch in the upper half that none of them
// takes, the buttons drawn twice so that they are the dispatcher's receivers.
struct TouchSetup {
    std::vector<SCButton*> buttons;
    CCTouch* touch = new CCTouch(0, 1000, 10);  // view points: near the top right corner
    CCSet* set = new CCSet();

    TouchSetup()
    {
        CCScene* scene = CCScene::node();
        for (int i = 0; i < kTouchButtons; ++i) {
            SCButton* b = imageButton(i);
            b->setPosition(CCPoint(place(i).x, float((i * 53) % (kWidgetViewHeight / 2 - 32))));
            scene->addChild(b);
            buttons.push_back(b);
        }
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(scene);
        director->mainLoop();
        director->mainLoop();
        director->mainLoop();
        set->addObject(touch);
    }
};

TouchSetup* touchSetup()
{
    if (!vqbench::buttonImages())
        return nullptr;
    static TouchSetup setup;
    return &setup;
}

void BM_TouchThrough1000Buttons(benchmark::State& state)
{
    TouchSetup* s = touchSetup();
    if (!s) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCTouchDispatcher* dispatcher = CCTouchDispatcher::sharedDispatcher();
    if (dispatcher->servingList().size() != kTouchButtons) {
        state.SkipWithError("the buttons are not the dispatcher's receivers");
        return;
    }
    for (auto _ : state) {
        dispatcher->touchesBegan(s->set, nullptr);
        dispatcher->touchesEnded(s->set, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kTouchButtons * 2);
}
BENCHMARK(BM_TouchThrough1000Buttons)->Unit(benchmark::kMicrosecond);

// The floor: for every button, topmost first, the touch in its node space and the test against
// its rectangle, once for the beginning and once for the end.
void BM_Reference_PlainConversionLoop(benchmark::State& state)
{
    TouchSetup* s = touchSetup();
    if (!s) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    std::vector<SCButton*> topmostFirst(s->buttons.rbegin(), s->buttons.rend());
    int hits = 0;
    for (auto _ : state) {
        for (int phase = 0; phase < 2; ++phase)
            for (SCButton* b : topmostFirst) {
                const CCPoint p = b->convertTouchToNodeSpace(s->touch);
                const CCSize& size = b->getobContentSize();
                hits += CCRect::CCRectContainsPoint(CCRect(0, 0, size.width, size.height), p);
            }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kTouchButtons * 2);
}
BENCHMARK(BM_Reference_PlainConversionLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
