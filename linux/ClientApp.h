// The client's application object until the game's own takes over: it opens the view, sets up
// the director as the game does and runs an empty scene.
#pragma once

#include "CCApplication.h"
#include "ClientOptions.h"

class ClientApp : public core2d::CCApplication {
public:
    explicit ClientApp(const ClientOptions& options) : m_options(options) {}

    bool initInstance() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    bool launched() const { return m_bLaunched; }

private:
    ClientOptions m_options;
    bool m_bLaunched = false;
};
