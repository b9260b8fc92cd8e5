// The stack of windows of one scene. A pushed window slides in from one side to the centre and
// slides out again when popped; an added window grows in as a pop-up where it stands and
// shrinks away when removed. Every step is reported to the controller's hooks and script
// handler, and a push plays the opening sound.
//
// Ownership: the scene holds the navigation controller, the stack holds its window
// controllers, each controller holds its window, and the scene's UI node holds the shown
// windows. A window on its way out keeps its controller alive until it has left the UI node.
#pragma once

#include <string>

#include "CCObject.h"
#include "CCRefPtr.h"
#include "SCNavigateStyle.h"

namespace core2d {
class CCArray;
class CCNode;
}  // namespace core2d

namespace VIZeridu {

class SCBaseScene;
class SCWindowController;

class SCNavigationController : public core2d::CCObject {
public:
    SCNavigationController();
    ~SCNavigationController() override;

    // Shows the controller's window as it stands, without animation, event or sound, on an
    // empty stack only; false otherwise.
    bool setRootWindowController(SCWindowController* controller);
    // Slides the window in from the style's side to the centre, unless a controller of its tag
    // is on stage already (stale ones of that tag are removed first).
    void pushWindowController(SCWindowController* controller, NavigateStyle style);
    // Slides the top window out to the style's side; controllers whose windows are no longer
    // shown are discarded on the way.
    void popWindowController(NavigateStyle style);
    // Grows the window in where it stands, as a pop-up; its close button removes the top.
    void addWindowController(SCWindowController* controller);
    // Shrinks the controller's window away, wherever it is in the stack.
    void removeWindowController(SCWindowController* controller);
    void removeTopWindowController();
    void removeWindowControllerByTag(int tag);
    // Takes the controller out and adds it again as a pop-up on top.
    void bringWindowControllerToTop(SCWindowController* controller);
    // Animated: removes the top until the stack is empty. Otherwise drops every controller at
    // once, with no animation and no event.
    void removeAllWindowControllers(bool animated);
    // The first controller of the tag whose window is shown; stale ones of the tag on the way
    // are removed.
    SCWindowController* getWindowControllerByTag(int tag);

    SCWindowController* rootWindowController();
    SCWindowController* topWindowController();
    core2d::CCArray* getWindowControllers() { return windowControllers; }
    SCBaseScene* bindScene() { return scene; }

    // The opening sound of every navigation controller.
    static void setMusicEnable(bool enable) { m_bMusciEnable = enable; }

    // What a pushed window's close button calls: a pop to the right.
    void onBackButtonClicked(core2d::CCNode* sender);
    // What an added window's close button calls: removes the top controller.
    void onCloseButtonClicked(core2d::CCNode* sender);

private:
    friend class SCBaseScene;

    // Puts the controller's window on the UI node and the controller on the stack.
    void show(SCWindowController* controller);
    // The add, from the binding on (also used to bring a controller to the top).
    void addAsPopUp(SCWindowController* controller);
    // The ends of the animations.
    void pushEnded();
    void addEnded();
    void removeFromParentAction(core2d::CCNode* window);
    void playOpenSound();
    // Drops without animation or event what removeAllWindowControllers(false) drops.
    void dropAll();

    static bool m_bMusciEnable;

    core2d::CCRefPtr<core2d::CCArray> windowControllers;  // the last is the top
    SCBaseScene* scene = nullptr;        // not retained; set by the scene
    std::string openSoundPath;           // found on first use
};

}  // namespace VIZeridu
