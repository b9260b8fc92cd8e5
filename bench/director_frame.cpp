// One empty-scene frame of the director's mainLoop against the floor of any frame: glClear and
// a buffer swap, on the same offscreen 960 x 640 OpenGL ES 1.1 context. Each frame is finished
// (glFinish) before the next, as a display would: otherwise the offscreen swap returns at once
// and the driver defers the clear, so neither loop would measure a frame.
#include <GLES/gl.h>

#include <benchmark/benchmark.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "support/BenchGL.h"

using namespace core2d;

namespace {

// The view, the director and an empty running scene, made once for the whole executable.
bool openView()
{
    static bool open = [] {
        if (!vqbench::openHeadlessView(CCEGLViewConfig()))
            return false;
        CCDirector* director = CCDirector::sharedDirector();
        director->setProjection(kCCDirectorProjection2D);
        director->enableRetinaDisplay(true);
        director->runWithScene(CCScene::node());
        return true;
    }();
    return open;
}

void BM_DirectorMainLoopEmptyScene(benchmark::State& state)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
}
BENCHMARK(BM_DirectorMainLoopEmptyScene);

void BM_Reference_ClearAndSwap(benchmark::State& state)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        view.swapBuffers();
        glFinish();
    }
}
BENCHMARK(BM_Reference_ClearAndSwap);

}  // namespace
