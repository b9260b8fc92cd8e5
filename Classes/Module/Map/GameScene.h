// The game's one scene once the scripts have booted: a base scene (tag 2) whose UI node carries
// the windows, the battle screen and the map cover, and under which the map scene is drawn.
#pragma once

#include "SCBaseScene.h"

class GameScene : public VIZeridu::SCBaseScene {
public:
    static constexpr int kTag = 2;

    // Null when the base scene cannot be made.
    static GameScene* node();
    bool init() override;

    // The scene the map manager made, or null. Tips and windows stand on its UI node; they reach
    // it here rather than through the manager, which itself shows tips.
    static GameScene* current() { return s_current; }
    static void setCurrent(GameScene* scene) { s_current = scene; }

    // Kept for the scripts' main interface; no native code sets it.
    core2d::CCNode* getMainInterface() const { return mainInterface; }

private:
    static GameScene* s_current;
    core2d::CCNode* mainInterface = nullptr;
};
