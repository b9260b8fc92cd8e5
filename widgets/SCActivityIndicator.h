// The client's one modal waiting indicator: a dark translucent layer over the whole window with
// a looping animation in the middle and an optional line of text, put above everything in the
// running scene. While it is shown it takes every touch. It closes itself after 5 seconds.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCLabel;

class SCActivityIndicator : public SCNode {
public:
    // The one instance, made on first use without init.
    static SCActivityIndicator* getSingleton();
    // Takes the instance off the stage, cancels everything scheduled on it and lets go of it;
    // the next getSingleton makes a fresh one, whose init succeeds again only with initAgain
    // (scripts' purge keeps the rule that init succeeds once per process).
    static void purgeSingleton(bool initAgain = true);

    // Succeeds once per instance: the window-sized dark layer with the waiting animation.
    bool init() override;

    // Claims every touch; registered as a swallowing targeted handler above everything.
    bool ccTouchBegan(core2d::CCTouch* touch, core2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    // While showing is allowed: shown without text, closing after 5 seconds whatever seconds
    // says.
    void show(float seconds);
    // Shown (again) on the running scene with the text (none for null or empty), closing after
    // seconds. Nothing without a running scene.
    void showWithText(const char* text, float seconds);
    // Cancels the automatic close; takes the indicator off the stage when it is shown.
    void close();

    bool getShowAble() const { return showAble; }
    void setShowAble(bool able) { showAble = able; }

private:
    SCActivityIndicator();
    ~SCActivityIndicator() override;

    void closeAfterDelay(float dt);
    // The looping waiting animation in the window's centre.
    bool addWaitingAnimation();

    static SCActivityIndicator* s_singleton;

    bool showAble = true;
    bool closePending = false;  // the automatic close is scheduled; every message closes us
    core2d::CCRefPtr<SCLabel> waitingLabel;  // made by the first showWithText
};

}  // namespace VIZeridu
