// One window on a navigation controller's stack: it holds the window, carries the tag that
// identifies it in the stack, and tells its subclass hooks and its script handler when its
// window has slid in, starts to slide out, has grown in, starts to shrink away, or is back on
// top after the window above it left.
#pragma once

#include "CCObject.h"
#include "CCRefPtr.h"

namespace VIZeridu {

class SCNavigationController;
class SCWindow;

class SCWindowController : public core2d::CCObject {
public:
    SCWindowController();
    ~SCWindowController() override;

    // Null for a null window.
    static SCWindowController* controllerWithWindow(SCWindow* window);

    virtual bool getRemoveIng() { return removeIng; }
    virtual void setRemoveIng(bool removing) { removeIng = removing; }
    // Holds the window (letting go of an earlier one) and takes its tag; false for null.
    virtual bool init(SCWindow* window);
    // Hooks for subclasses; nothing here.
    virtual void onPushEnded() {}
    virtual void onPopBegan() {}
    virtual void onAddEnded() {}
    virtual void onRemovBegan() {}
    virtual void onBackToSelf() {}
    // Hands the script handler back to the script engine (the id stays recorded, and calling
    // it afterwards runs nothing).
    virtual void cleanup();

    SCWindow* getWindow() const { return window; }
    int getTag() const { return tag; }
    void setTag(int newTag) { tag = newTag; }
    // The stack the controller is in; null when it is in none.
    SCNavigationController* bindNavigationController() const { return navigationController; }
    // Called with (tag, event) for every event of the controller; the old id is not released.
    void luaSetSelectorOnEvent(int handler) { eventHandler = handler; }

    // -- for the navigation controller --
    void setNavigationController(SCNavigationController* controller) { navigationController = controller; }
    // The script handler with (tag, event); nothing without a handler.
    void sendEvent(int event);

private:
    // At the first tick after construction: a controller in no stack by then gives back its
    // script handler.
    void cleanupIfNotBound(float dt);

    bool removeIng = false;
    core2d::CCRefPtr<SCWindow> window;
    int tag = -1;
    int eventHandler = 0;
    SCNavigationController* navigationController = nullptr;  // not retained
};

}  // namespace VIZeridu
