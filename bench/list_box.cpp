// A list box of 1,000 image buttons coasting for 120 frames after a flick (inertia, culling
// of the items outside the viewport, the bars), against the buttons in view drawn for 120
// frames in a plain scene; offscreen OpenGL ES 1.1, 1024 x 768 pixels, content scale 1,
// every frame finished with glFinish. The flick goes in through the view as real touches.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "SCListBox.h"
#include "support/BenchWidgets.h"

using namespace core2d;
using VIZeridu::SCListBox;

namespace {

constexpr int kItems = 1000;
constexpr int kFrames = 120;
constexpr float kItemHeight = 32;  // an image button's height
const CCPoint kListAt(100, 100);
constexpr unsigned int kListWidth = 200;
constexpr unsigned int kListHeight = 512;
constexpr int kInView = static_cast<int>(kListHeight / kItemHeight);

void touch(void (CCEGLView::*entry)(int, const int64_t[], const float[], const float[]), float x, float y)
{
    const int64_t id = 0;
    const float viewY = CCDirector::sharedDirector()->getWinSize().height - y;
    (CCEGLView::sharedOpenGLView().*entry)(1, &id, &x, &viewY);
}

void frames(int n)
{
    for (int i = 0; i < n; ++i) {
        CCDirector::sharedDirector()->mainLoop();
        glFinish();
    }
}

void BM_ListBoxOf1000ItemsCoasting120Frames(benchmark::State& state)
{
    if (!vqbench::buttonImages()) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCScene* scene = CCScene::node();
    SCListBox* list = SCListBox::boxWithWidthHeight(kListWidth, kListHeight);
    list->setPosition(kListAt);
    list->setVisibleVerticalSlider(true);
    for (int i = 0; i < kItems; ++i)
        list->addItem(vqbench::imageButton(CCPointZero), SCListBox::AlignCenter);
    CCDirector::sharedDirector()->replaceScene(scene);
    scene->addChild(list);
    frames(20);
    const float x = kListAt.x + 100;
    const float y = kListAt.y + 200;
    auto flick = [&] {
        list->setCurOffset(CCPointZero);
        frames(2);
        touch(&CCEGLView::handleTouchesBegin, x, y);
        touch(&CCEGLView::handleTouchesMove, x, y + 10);
        touch(&CCEGLView::handleTouchesMove, x, y + 30);
        touch(&CCEGLView::handleTouchesEnd, x, y + 30);
    };
    // Warm-up: the first pass over the rows grows the rasteriser's buffers.
    flick();
    frames(kFrames);
    for (auto _ : state) {
        state.PauseTiming();
        flick();
        state.ResumeTiming();
        frames(kFrames);
    }
    state.counters["offset"] = list->getOffset().y;
    state.counters["lit"] = vqbench::framePixels();
    CCDirector::sharedDirector()->replaceScene(CCScene::node());
    frames(2);
}
BENCHMARK(BM_ListBoxOf1000ItemsCoasting120Frames)->MinTime(2)->Unit(benchmark::kMillisecond);

void BM_Reference_ItemsInView120Frames(benchmark::State& state)
{
    if (!vqbench::buttonImages()) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCScene* scene = CCScene::node();
    for (int i = 0; i < kInView; ++i)
        scene->addChild(vqbench::imageButton(
            CCPoint(kListAt.x + kListWidth / 2 - 16, kListAt.y + kListHeight - kItemHeight * float(i + 1))));
    CCDirector::sharedDirector()->replaceScene(scene);
    frames(20);
    for (auto _ : state)
        frames(kFrames);
    state.counters["lit"] = vqbench::framePixels();
    CCDirector::sharedDirector()->replaceScene(CCScene::node());
    frames(2);
}
BENCHMARK(BM_Reference_ItemsInView120Frames)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace
