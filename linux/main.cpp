// The client's entry: reads the options, points the file utilities at the bundle and the data
// folder, launches, runs frames until the window closes, a signal arrives or the frame count is
// reached, and writes the screenshot.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppController.h"
#include "AppDelegate.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCSanitizerHooks.h"
#include "ClientOptions.h"
#include "ProcessSignals.h"
#include "SCDataTransThread.h"
#include "WSDataTransThread.h"

using namespace core2d;

// The one engine application, made before main runs.
static AppDelegate s_sharedApplication;

namespace {

bool writeScreenshot(const CCEGLView& view, const std::string& path)
{
    const std::vector<uint8_t>& pixels = view.capturedPixels();
    if (pixels.empty()) {
        std::fprintf(stderr, "velquorvusk: no frame was drawn, so there is no screenshot\n");
        return false;
    }
    CCImage image;
    if (!image.initWithImageData(const_cast<uint8_t*>(pixels.data()), static_cast<int>(pixels.size()),
                                 kCCImageFormatRawData, 1, 1, view.capturedWidth(), view.capturedHeight())) {
        std::fprintf(stderr, "velquorvusk: cannot take the frame's pixels\n");
        return false;
    }
    // The image chooses its format by name; write under a PNG name, then give it the one asked for.
    const std::string pngPath = path.find(".png") != std::string::npos ? path : path + ".tmp.png";
    if (!image.saveToFile(pngPath.c_str(), false) ||
        (pngPath != path && std::rename(pngPath.c_str(), path.c_str()) != 0)) {
        std::fprintf(stderr, "velquorvusk: cannot write %s\n", path.c_str());
        std::remove(pngPath.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    ClientOptions options;
    std::string error;
    if (!parseClientOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "velquorvusk: %s\n%s", error.c_str(), clientUsage());
        return 2;
    }
    if (options.headless)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!options.bundle.empty())
        CCFileUtils::setBundlePath(options.bundle);
    if (!options.data.empty())
        CCFileUtils::setDocumentsPath(options.data);
    installProcessSignals();

    AppController controller;
    if (!controller.applicationDidFinishLaunchingWithOptions(options)) {
        std::fprintf(stderr, "velquorvusk: the window could not be opened\n");
        return 1;
    }
    CCApplication& app = CCApplication::sharedApplication();
    app.setFrameLimit(options.frames, !options.screenshot.empty());
    app.runLoop();
    // The game link and the engine links the scripts opened end with the loop: a thread still
    // running would outlive what it uses while the process ends.
    HttpDataTrans::WSDataTransThread::ResetDefaultThread();
    VIZeridu::SCDataTransThread::stopAll();
    if (!options.screenshot.empty() && !writeScreenshot(CCEGLView::sharedOpenGLView(), options.screenshot))
        return 1;
    return 0;
}
