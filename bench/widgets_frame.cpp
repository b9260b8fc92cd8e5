// Widgets against the engine's floor, on one offscreen OpenGL ES 1.1 context (1024 x 768
// pixels, content scale 1):
// - a whole director frame of N touch-enabled image buttons with image titles (N = 100 and
//   1,000) against 2N self-rendered sprites of the same two images in a plain scene, one draw
//   call per quad either way, every frame finished with glFinish;
// - one touch (began, then ended) through the touch dispatcher to 1,000 buttons that it does
//   not hit, against a plain loop of the same node-space conversions and rectangle tests.
// The frame benchmarks report "lit", the pixels one more frame drew, so a frame that draws
// nothing shows as such.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCPointExtension.h"
#include "CCScene.h"
#include "CCSet.h"
#include "CCSprite.h"
#include "CCTextureCache.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "SCButton.h"
#include "SCPath.h"
#include "SCWidgetImage.h"
#include "support/BenchGL.h"

using namespace core2d;
using VIZeridu::SCButton;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kTouchButtons = 1000;
const char* const kBackground = "kernal/bench_back.png";
const char* const kTitle = "kernal/bench_title.png";

// The view with a 2D projection, made once.
bool openView()
{
    static bool open = [] {
        CCEGLViewConfig config;
        config.widthInPixels = kWidth;
        config.heightInPixels = kHeight;
        config.screenScale = 1;
        if (!vqbench::openHeadlessView(config))
            return false;
        CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
        return true;
    }();
    return open;
}

// A square image of one colour with a soft round edge, saved under the bundle's common folder.
void saveImage(const std::filesystem::path& bundle, const char* name, int side, const unsigned char rgb[3])
{
    std::vector<unsigned char> pixels(size_t(side * side * 4));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x - side / 2.0f + 0.5f, dy = y - side / 2.0f + 0.5f;
            unsigned char* p = &pixels[size_t(y * side + x) * 4];
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
            p[3] = dx * dx + dy * dy < side * side / 4.0f ? 255 : 128;
        }
    CCImage image;
    image.initWithImageData(pixels.data(), int(pixels.size()), kCCImageFormatRawData, 1, 1, side, side);
    const std::filesystem::path file = bundle / "common" / ccShippedImageName(name);
    std::filesystem::create_directories(file.parent_path());
    image.saveToFile(file.c_str(), false);
}

// A temporary bundle holding both images, with the UI lookup pointed at it; removed when the
// benchmark ends. The textures are those the buttons load, kept for the sprites.
struct Images {
    std::filesystem::path root;
    CCTexture2D* back = nullptr;
    CCTexture2D* title = nullptr;

    Images()
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = std::filesystem::temp_directory_path() / ("bench-widgets-" + std::to_string(stamp));
        const unsigned char blue[3] = {40, 160, 220}, orange[3] = {240, 150, 30};
        saveImage(root / "bundle", kBackground, 32, blue);
        saveImage(root / "bundle", kTitle, 16, orange);
        CCFileUtils::setBundlePath((root / "bundle").string());
        CCFileUtils::setDocumentsPath((root / "data").string());
        VIZeridu::SCPath::purgeSingleton();
        back = VIZeridu::loadWidgetTexture(kBackground);
        title = VIZeridu::loadWidgetTexture(kTitle);
        CC_SAFE_RETAIN(back);
        CC_SAFE_RETAIN(title);
    }
    ~Images() { std::filesystem::remove_all(root); }
};

const Images* images()
{
    if (!openView())
        return nullptr;
    static Images loaded;
    return loaded.back && loaded.title ? &loaded : nullptr;
}

// Where item i stands: spread over the view.
CCPoint place(int i)
{
    return CCPoint(float((i * 37) % (kWidth - 32)), float((i * 53) % (kHeight - 32)));
}

SCButton* imageButton(int i)
{
    SCButton* b = SCButton::button(0);
    b->setBackgroundImage(kBackground);
    b->setTitle(kTitle);
    b->setPosition(place(i));
    return b;
}

double framePixels()
{
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    view.captureNextFrame();
    CCDirector::sharedDirector()->mainLoop();
    size_t lit = 0;
    for (size_t k = 0; k < view.capturedPixels().size(); k += 4)
        lit += (view.capturedPixels()[k] | view.capturedPixels()[k + 1] | view.capturedPixels()[k + 2]) != 0;
    return double(lit);
}

void runFrames(benchmark::State& state, CCScene* scene)
{
    CCDirector* director = CCDirector::sharedDirector();
    director->replaceScene(scene);
    // Warm-up: the first frames with many draws grow the rasteriser's buffers.
    for (int i = 0; i < 20; ++i)
        director->mainLoop();
    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
    state.counters["lit"] = framePixels();
    director->replaceScene(CCScene::node());
    director->mainLoop();
    director->mainLoop();
}

void BM_DirectorFrameImageButtons(benchmark::State& state)
{
    if (!images()) {
        state.SkipWithError("no offscreen GL context or images");
        return;
    }
    CCScene* scene = CCScene::node();
    for (int i = 0; i < state.range(0); ++i)
        scene->addChild(imageButton(i));
    runFrames(state, scene);
}
BENCHMARK(BM_DirectorFrameImageButtons)->Arg(100)->Arg(1000)->MinTime(1)->Unit(benchmark::kMicrosecond);

// The engine's floor: each button's two quads as two sprites of the same textures, placed as
// the button draws them (the title centred on the background).
void BM_Reference_DirectorFrameTwiceAsManySprites(benchmark::State& state)
{
    const Images* loaded = images();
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
    runFrames(state, scene);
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
            b->setPosition(CCPoint(place(i).x, float((i * 53) % (kHeight / 2 - 32))));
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
    if (!images())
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
