// The application's delegate towards the platform: the launch (screen, GL view, root view
// controller, engine application, the operator package and its toolkit host, pumped once a frame)
// and the callbacks of pushed-message registration, which only the platform calls.
#pragma once

#include <cstdint>
#include <vector>

#include "ClientOptions.h"

class RootViewController;

namespace ovui {
class Window;
}

class AppController {
public:
    // The launch in order; returns after the engine has started and before its first frame.
    // False when the window cannot be opened or the engine refuses to start.
    bool applicationDidFinishLaunchingWithOptions(const ClientOptions& options);

    // The root view controller, through which the messaging bridge reaches the platform.
    static RootViewController* sharedViewController();
    // The game's main window as the operator package sees it: its top-level views (toasts,
    // banners, the floating button) float over the game. Key and visible from the launch.
    static ovui::Window* window();

    // The device token goes to the messaging client under the push certificate's name.
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken);
    // Logged and shown in an alert that never holds up the frames.
    void didFailToRegisterForRemoteNotificationsWithError(const char* error);
    void didReceiveRemoteNotification(const char* payload);
};
