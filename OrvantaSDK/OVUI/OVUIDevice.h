// What the package asks of the device and the application: the system version (always "9.0":
// no branch for older systems is built), the interface idiom, the orientation (from the game
// window's aspect), the keyboard's height (none on a PC) and opening addresses.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "OVUIGeometry.h"

// Keyboard notes, posted on the default centre with user info {"height", "duration"}.
extern const char* const UIKeyboardWillShowNotification;
extern const char* const UIKeyboardDidShowNotification;
extern const char* const UIKeyboardWillHideNotification;
extern const char* const UIKeyboardDidHideNotification;
extern const char* const UIApplicationDidReceiveMemoryWarningNotification;
// Posted (no object) around a change of the interface orientation, when the game window turns
// from wider than high to higher than wide or back.
extern const char* const UIApplicationWillChangeStatusBarOrientationNotification;
extern const char* const UIApplicationDidChangeStatusBarOrientationNotification;

namespace ovui {

enum class Idiom { Phone, Pad };
// The platform's orientations, as 1 << value gives the mask bits.
enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

class Device {
public:
    static std::string systemVersion() { return "9.0"; }
    static Idiom userInterfaceIdiom();
    static void setUserInterfaceIdiom(Idiom idiom);
    // Landscape right when the game window is wider than high, else portrait.
    static Orientation orientation();
    static bool isLandscape();
    // The screen (the game window) in points.
    static Rect screenBounds();
    static int screenScale();
    // A non-loopback network interface is up, unless tests set the answer (none: ask again).
    static bool hasNetwork();
    static void setNetworkOverride(std::optional<bool> up);
    // The hardware, as uname gives it.
    static std::string machine();
};

class Keyboard {
public:
    // The height the keyboard notes report (0 unless configured).
    static void setHeight(float points);
    static float height();
    static bool isShown();
    // Posts will-show and did-show once when the keyboard was hidden; hide is the reverse.
    static void show();
    static void hide();
};

class Application {
public:
    // http and https go to the desktop's browser; the application's own schemes go to their
    // routes in-process; anything else is refused (false).
    static bool openURL(const std::string& url);
    static bool canOpenURL(const std::string& url);
    // A route for an in-process scheme ("velquorvusk"); null removes it.
    static void setSchemeRoute(const std::string& scheme, std::function<void(const std::string& url)> route);
    // The program started for web addresses (looked up in PATH); tests point it at a recorder.
    // Empty restores "xdg-open".
    static void setBrowserProgram(const std::string& program);
    // Posts UIApplicationDidReceiveMemoryWarningNotification (the game's memory warning).
    static void didReceiveMemoryWarning();
};

}  // namespace ovui
