// The game's engine application: the engine set-up that ends in the first scene, and what the
// game does when it goes to the background and comes back.
#pragma once

#include "CCApplication.h"

namespace core2d {
class CCLuaEngine;
}

class AppDelegate : public core2d::CCApplication {
public:
    bool initInstance() override;
    // Director, script engine and first scene.
    bool applicationDidFinishLaunching() override;
    // Records the background, drops unused animations, ends the sound engine and stops the frames.
    void applicationDidEnterBackground() override;
    // Starts the frames and plays the last background music again.
    void applicationWillEnterForeground() override;
    // The director resumes on its own when the window gets the focus back.
    virtual void applicationDidBecomeActive();

    // Where the launch takes its script engine; tests make it fail. Null restores the Lua engine.
    using ScriptEngineMaker = core2d::CCLuaEngine* (*)();
    static void setScriptEngineMaker(ScriptEngineMaker maker);

private:
    // A second minimise, or a restore without one, changes nothing.
    bool m_bInBackground = false;
};
