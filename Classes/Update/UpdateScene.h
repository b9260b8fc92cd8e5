// The first scene the launch runs: it reads the texts and the sound switches, starts the update
// processor and the operator bridge, shows the makers' animated logo and a still splash, then
// opens the resource update window, which the update processor drives until the map scene
// replaces this one.
#pragma once

#include "CCArmatureAnimation.h"
#include "SCBaseScene.h"

class UpdateWindowControllor;

namespace core2d {
class CCArmature;
}  // namespace core2d

namespace VIZeridu {

class UpdateScene : public SCBaseScene {
public:
    static constexpr int kCoverTag = 998;
    static constexpr int kLogoTag = 123;
    static constexpr int kUpdateWindowTag = 888;
    // Seconds the splash stays before the update window opens.
    static constexpr float kSplashSeconds = 0.5f;

    // Registers the game protocol's message handlers.
    UpdateScene();
    ~UpdateScene() override;

    bool init() override;
    void onEnter() override;

    int buildLogo();
    // The logo's movement events: complete (1) and loop complete (2) go on to the splash.
    void logoShade(core2d::CCArmature* armature, core2d::MovementEventType type, const char* movement);
    void splashScreen();
    void closeSplash();
    void updateFile(float dt);
    bool buildUpdateWindowControllor();
    // The child of the UI node with the window's tag; null without one.
    UpdateWindowControllor* getUpdateWnd();

private:
    // A white cover as large as the window, centred, under the cover tag; null on failure.
    SCNode* addCover();
};

}  // namespace VIZeridu
