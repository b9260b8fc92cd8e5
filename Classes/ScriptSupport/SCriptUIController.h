// The window controller that wraps a window the server opened by script, so that it can be
// stacked on a scene's navigation controller like any window of the game's own.
#pragma once

#include "SCWindowController.h"

class SCriptUIController : public VIZeridu::SCWindowController {
public:
    // Exactly the base's init: holds the window and takes its tag.
    bool init(VIZeridu::SCWindow* window) override;
};
