// The client's run once its options are read: the file utilities pointed at the bundle and the
// data folder, the launch, the frames until the window closes, a signal arrives or the frame
// count is reached, the links' end and the screenshot. The shipped entry and the test build of
// the client share it; the test build adds its own work around the frames through the hooks.
#pragma once

#include <functional>
#include <string>

#include "ClientOptions.h"

namespace core2d {
class CCEGLView;
}

struct ClientRunHooks {
    // After the launch, before the first frame; false ends the run with status 1.
    std::function<bool()> afterLaunch;
    // At the start of every turn of the frame loop (the next frame's number is the director's
    // frame count).
    std::function<void()> beforeEachTurn;
    // After the frames, before the links end.
    std::function<void()> afterFrames;
};

// Writes the view's last captured frame to path as a PNG; false, with a message to stderr
// naming program, when no frame was captured or the file cannot be written.
bool writeScreenshot(const core2d::CCEGLView& view, const std::string& path, const char* program);

// Returns the process's exit status: 0 after a clean run, 1 when the window cannot be opened,
// a hook refuses or the screenshot cannot be written. program names the messages' sender.
int runClient(const ClientOptions& options, const char* program, const ClientRunHooks& hooks = {});
