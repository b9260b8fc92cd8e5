// A whole director frame of a scroll box holding 1,000 image buttons in a column, 10 of them
// in its viewport (culling on, so the other 990 are hidden each frame), against a plain scene
// of just those 10 buttons at the same places; offscreen OpenGL ES 1.1, 1024 x 768 pixels,
// content scale 1, every frame finished with glFinish. Both report "lit", the pixels one more
// frame drew, which must agree.
#include <benchmark/benchmark.h>

#include "CCScene.h"
#include "SCScrollBox.h"
#include "support/BenchWidgets.h"

using namespace core2d;
using VIZeridu::SCScrollBox;

namespace {

constexpr int kButtons = 1000;
constexpr int kInView = 10;
constexpr float kRow = 50;
const CCPoint kBoxAt(100, 100);
constexpr unsigned int kBoxWidth = 200;
constexpr unsigned int kBoxHeight = static_cast<unsigned int>(kInView * kRow);

// Button i in the content layer: a column from the top down, rows 0 to 9 inside the viewport.
CCPoint rowAt(int i)
{
    return CCPoint(20, kBoxHeight - kRow * float(i + 1) + 9);
}

void BM_DirectorFrameScrollBoxOf1000Buttons(benchmark::State& state)
{
    if (!vqbench::buttonImages()) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCScene* scene = CCScene::node();
    SCScrollBox* box = SCScrollBox::boxWithWidthHeight(kBoxWidth, kBoxHeight);
    box->setPosition(kBoxAt);
    box->setContentSize(CCSize(float(kBoxWidth), kRow * kButtons));
    for (int i = 0; i < kButtons; ++i)
        box->addChild(vqbench::imageButton(rowAt(i)));
    scene->addChild(box);
    vqbench::runFrames(state, scene);
}
BENCHMARK(BM_DirectorFrameScrollBoxOf1000Buttons)->MinTime(1)->Unit(benchmark::kMicrosecond);

void BM_Reference_DirectorFramePlainSceneOf10Buttons(benchmark::State& state)
{
    if (!vqbench::buttonImages()) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCScene* scene = CCScene::node();
    for (int i = 0; i < kInView; ++i) {
        const CCPoint at = rowAt(i);
        scene->addChild(vqbench::imageButton(CCPoint(kBoxAt.x + at.x, kBoxAt.y + at.y)));
    }
    vqbench::runFrames(state, scene);
}
BENCHMARK(BM_Reference_DirectorFramePlainSceneOf10Buttons)->MinTime(1)->Unit(benchmark::kMicrosecond);

}  // namespace
