// What the widget benchmarks share: the engine's hidden view (1024 x 768 pixels, content scale
// 1, 2D projection) with the director drawing into it, two button images in a temporary bundle
// that the UI lookup reads, image buttons made of them, and whole director frames timed with
// glFinish. bench/CMakeLists.txt builds every bench/*.cpp as its own executable, so this stays a
// header.
#pragma once

#include <GLES/gl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGL.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "SCButton.h"
#include "SCPath.h"
#include "SCWidgetImage.h"

namespace vqbench {

constexpr int kWidgetViewWidth = 1024;
constexpr int kWidgetViewHeight = 768;
constexpr const char* kButtonBackground = "kernal/bench_back.png";  // 32 x 32 pixels
constexpr const char* kButtonTitle = "kernal/bench_title.png";      // 16 x 16 pixels

// The view with a 2D projection, made once.
inline bool openWidgetView()
{
    static bool open = [] {
        core2d::CCEGLViewConfig config;
        config.widthInPixels = kWidgetViewWidth;
        config.heightInPixels = kWidgetViewHeight;
        config.screenScale = 1;
        if (!openHeadlessView(config))
            return false;
        core2d::CCDirector::sharedDirector()->setProjection(core2d::kCCDirectorProjection2D);
        return true;
    }();
    return open;
}

// A square image of one colour with a soft round edge, saved under the bundle's common folder.
inline void saveButtonImage(const std::filesystem::path& bundle, const char* name, int side, const unsigned char rgb[3])
{
    std::vector<unsigned char> pixels(size_t(side * side * 4));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x - side / 2.0f + 0.5f, dy = y - side / 2.0f + 0.5f;
            unsigned char* p = &pixels[size_t(y * side + x) * 4];
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
            p[3] = dx * dx + dy * dy < side * side / 4.0f ? 255 : 128;
        }
    core2d::CCImage image;
    image.initWithImageData(pixels.data(), int(pixels.size()), core2d::kCCImageFormatRawData, 1, 1, side, side);
    const std::filesystem::path file = bundle / "common" / core2d::ccShippedImageName(name);
    std::filesystem::create_directories(file.parent_path());
    image.saveToFile(file.c_str(), false);
}

// A temporary bundle holding both images, with the UI lookup pointed at it; removed when the
// benchmark ends. The textures are those the buttons load, kept for references that draw them
// as sprites.
struct ButtonImages {
    std::filesystem::path root;
    core2d::CCTexture2D* back = nullptr;
    core2d::CCTexture2D* title = nullptr;

    ButtonImages()
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = std::filesystem::temp_directory_path() / ("bench-widgets-" + std::to_string(stamp));
        const unsigned char blue[3] = {40, 160, 220}, orange[3] = {240, 150, 30};
        saveButtonImage(root / "bundle", kButtonBackground, 32, blue);
        saveButtonImage(root / "bundle", kButtonTitle, 16, orange);
        core2d::CCFileUtils::setBundlePath((root / "bundle").string());
        core2d::CCFileUtils::setDocumentsPath((root / "data").string());
        VIZeridu::SCPath::purgeSingleton();
        back = VIZeridu::loadWidgetTexture(kButtonBackground);
        title = VIZeridu::loadWidgetTexture(kButtonTitle);
        CC_SAFE_RETAIN(back);
        CC_SAFE_RETAIN(title);
    }
    ~ButtonImages() { std::filesystem::remove_all(root); }
};

// The view and the images, or null when either cannot be had.
inline const ButtonImages* buttonImages()
{
    if (!openWidgetView())
        return nullptr;
    static ButtonImages loaded;
    return loaded.back && loaded.title ? &loaded : nullptr;
}

// A touch-enabled 32 x 32 button with a 16 x 16 image title, at the given place.
inline VIZeridu::SCButton* imageButton(const core2d::CCPoint& at)
{
    VIZeridu::SCButton* b = VIZeridu::SCButton::button(0);
    b->setBackgroundImage(kButtonBackground);
    b->setTitle(kButtonTitle);
    b->setPosition(at);
    return b;
}

// The pixels one more frame draws that are not black.
inline double framePixels()
{
    core2d::CCEGLView& view = core2d::CCEGLView::sharedOpenGLView();
    view.captureNextFrame();
    core2d::CCDirector::sharedDirector()->mainLoop();
    size_t lit = 0;
    for (size_t k = 0; k < view.capturedPixels().size(); k += 4)
        lit += (view.capturedPixels()[k] | view.capturedPixels()[k + 1] | view.capturedPixels()[k + 2]) != 0;
    return double(lit);
}

// Times whole director frames of the scene (each finished with glFinish), reports the lit
// pixels as "lit", then leaves an empty scene running.
inline void runFrames(benchmark::State& state, core2d::CCScene* scene)
{
    core2d::CCDirector* director = core2d::CCDirector::sharedDirector();
    director->replaceScene(scene);
    // Warm-up: the first frames with many draws grow the rasteriser's buffers.
    for (int i = 0; i < 20; ++i)
        director->mainLoop();
    for (auto _ : state) {
        director->mainLoop();
        glFinish();
    }
    state.counters["lit"] = framePixels();
    director->replaceScene(core2d::CCScene::node());
    director->mainLoop();
    director->mainLoop();
}

}  // namespace vqbench
