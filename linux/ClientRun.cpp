/*
 * Runs the client from parsed options to an exit status: it points the file utilities at the
 * bundle and data folders, installs the signal handlers, launches through the app controller and
 * hands the frame loop to the shared application. The caller's hooks run after the launch, at each
 * loop turn and after the frames. After the loop the links are stopped, and only then is the
 * optional screenshot taken from the view's last captured frame.
 */
#include "ClientRun.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppController.h"
#include "CCApplication.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "ProcessSignals.h"
#include "SCDataTransThread.h"
#include "WSDataTransThread.h"

using namespace core2d;

bool writeScreenshot(const CCEGLView& view, const std::string& path, const char* program)
{
    const std::vector<uint8_t>& pixels = view.capturedPixels();
    if (pixels.empty()) {
        std::fprintf(stderr, "%s: no frame was drawn, so there is no screenshot\n", program);
        return false;
    }
    CCImage image;
    // The pixels go in as raw data at the captured width and height; the const_cast only meets the
    // pointer type the image takes.
    if (!image.initWithImageData(const_cast<uint8_t*>(pixels.data()), static_cast<int>(pixels.size()),
                                 kCCImageFormatRawData, 1, 1, view.capturedWidth(), view.capturedHeight())) {
        std::fprintf(stderr, "%s: cannot take the frame's pixels\n", program);
        return false;
    }
    // The image chooses its format by name; write under a PNG name, then give it the one asked for.
    const std::string pngPath = path.find(".png") != std::string::npos ? path : path + ".tmp.png";
    // Example: "out.jpg" holds no ".png", so the image is saved as "out.jpg.tmp.png" and then
    // renamed, and any failure removes that name. "a.png.bak" contains ".png" and is written
    // directly.
    if (!image.saveToFile(pngPath.c_str(), false) ||
        (pngPath != path && std::rename(pngPath.c_str(), path.c_str()) != 0)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
        std::remove(pngPath.c_str());
        return false;
    }
    return true;
}

int runClient(const ClientOptions& options, const char* program, const ClientRunHooks& hooks)
{
    // Set before the controller opens the window, so the launch already uses the offscreen driver.
    if (options.headless)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!options.bundle.empty())
        CCFileUtils::setBundlePath(options.bundle);
    if (!options.data.empty())
        CCFileUtils::setDocumentsPath(options.data);
    installProcessSignals();

    AppController controller;
    if (!controller.applicationDidFinishLaunchingWithOptions(options)) {
        std::fprintf(stderr, "%s: the window could not be opened\n", program);
        return 1;
    }
    if (hooks.afterLaunch && !hooks.afterLaunch())
        return 1;
    CCApplication& app = CCApplication::sharedApplication();
    app.setFrameLimit(options.frames, !options.screenshot.empty());
    app.runLoop(hooks.beforeEachTurn);
    if (hooks.afterFrames)
        hooks.afterFrames();
    // The game link and the engine links the scripts opened end with the loop: a thread still
    // running would outlive what it uses while the process ends.
    HttpDataTrans::WSDataTransThread::ResetDefaultThread();
    VIZeridu::SCDataTransThread::stopAll();
    if (!options.screenshot.empty() && !writeScreenshot(CCEGLView::sharedOpenGLView(), options.screenshot, program))
        return 1;
    return 0;
}
