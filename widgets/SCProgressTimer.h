// A one-shot countdown for the game's scripts: an image shown as the engine's radial progress
// timer, running down from full to empty at a fixed step per frame, then reporting the end to
// a script handler and removing itself.
#pragma once

#include <cstdint>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace core2d {
class CCProgressTimer;
}

class SCProgressTimer : public VIZeridu::SCNode {
public:
    SCProgressTimer();
    ~SCProgressTimer() override;

    // Shows nothing until PlayActions.
    static SCProgressTimer* newProgressTimer();
    // The window's size; the per-frame update is scheduled here, once: taken off the stage
    // and put back, the widget stays where it stopped.
    bool init() override;

    // Only the first call does anything: file (found by the engine's file lookup) becomes a
    // counter-clockwise sweep starting at startPercentage, which reaches 0 after
    // duration x 10000 / startPercentage frames. The second argument is not used. A file
    // that does not load makes no timer: nothing is shown and the countdown never ends.
    void PlayActions(const char* file, float ignored, float startPercentage, float duration);
    // Called with the widget's tag when the countdown reaches 0.
    void luaSetSelectorOnActionsEnd(int handler) { luaActionsEndHandler = handler; }
    // Stored only: the widget removes itself at the end whatever the flag says.
    void setAutoRemove(bool remove) { autoRemove = remove; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;

    core2d::CCProgressTimer* getProgressTimer() const { return progressTimer; }

private:
    int luaActionsEndHandler = 0;
    bool autoRemove = false;
    core2d::CCRefPtr<core2d::CCProgressTimer> progressTimer;  // drawn by the widget, not a child
    int64_t elapsedFrames = 0;    // frames counted down so far, whatever their time
    float startPercentage = 0;    // the rate factor
    float duration = 0;
};
