// The scene of every screen: a full-window UI node above everything else that receives the
// screen's windows, and the navigation controller that stacks them.
#pragma once

#include "CCRefPtr.h"
#include "CCScene.h"

namespace VIZeridu {

class SCNavigationController;
class SCNode;

class SCBaseScene : public core2d::CCScene {
public:
    SCBaseScene();
    // Frees the windows still on the stack or on their way out, then the stack.
    ~SCBaseScene() override;

    // Null when init fails.
    static SCBaseScene* scene();
    // The UI node at z order 2147483647 and a navigation controller bound to this scene;
    // false without a director, or when it has run before.
    bool init() override;

    SCNode* getUINode() const { return uiNode; }
    SCNavigationController* getNavigationController() const { return navigationController; }

    // The director's running scene when it is a base scene; null otherwise.
    static SCBaseScene* getRunningScene();

private:
    // Declared in this order so that the stack goes before the node its windows are on.
    core2d::CCRefPtr<SCNode> uiNode;  // besides being a child
    core2d::CCRefPtr<SCNavigationController> navigationController;
};

}  // namespace VIZeridu
