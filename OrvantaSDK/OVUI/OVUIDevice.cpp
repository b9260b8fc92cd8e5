/*
 * Holds device and application state as file-level statics: the idiom, the keyboard's height and
 * shown flag, the browser program and a map of scheme routes. Keyboard show and hide post paired
 * notes through SystemNotices with the current height and a fixed 0.25 s duration. openURL sends
 * web addresses to a detached browser process and other schemes to their registered routes,
 * logging and refusing the rest.
 */
#include "OVUIDevice.h"

#include <cctype>
#include <map>

#include "CCCommon.h"
#include "OVUIHost.h"
#include "OVUIProcess.h"
#include "OVUISystemNotices.h"

// Each note's name is its own text, so observers may match on either the constant or the literal.
const char* const UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const char* const UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
const char* const UIApplicationDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
const char* const UIApplicationWillChangeStatusBarOrientationNotification =
    "UIApplicationWillChangeStatusBarOrientationNotification";
const char* const UIApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";

namespace ovui {

namespace {

Idiom s_idiom = Idiom::Phone;
float s_keyboardHeight = 0;
bool s_keyboardShown = false;
constexpr double kKeyboardSeconds = 0.25;
const char kDefaultBrowser[] = "xdg-open";
std::string s_browser = kDefaultBrowser;

std::map<std::string, std::function<void(const std::string&)>>& routes()
{
    static std::map<std::string, std::function<void(const std::string&)>> s_routes;
    return s_routes;
}

// Every keyboard note carries the current height and the fixed duration, with no sender object.
void postKeyboard(const char* name)
{
    Json::Value info;
    info["height"] = static_cast<double>(s_keyboardHeight);
    info["duration"] = kKeyboardSeconds;
    SystemNotices::post(name, nullptr, info);
}

// The scheme in lower case, or "" when the text does not start with "scheme:".
std::string schemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return "";
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return "";
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool startBrowser(const std::string& url)
{
    return Process::startDetached(s_browser, url);
}

}  // namespace

Idiom Device::userInterfaceIdiom()
{
    return s_idiom;
}

void Device::setUserInterfaceIdiom(Idiom idiom)
{
    s_idiom = idiom;
}

bool Device::isLandscape()
{
    // Equal width and height counts as portrait.
    return Host::screenWidth() > Host::screenHeight();
}

Orientation Device::orientation()
{
    return isLandscape() ? Orientation::LandscapeRight : Orientation::Portrait;
}

Rect Device::screenBounds()
{
    return {0, 0, Host::screenWidth(), Host::screenHeight()};
}

int Device::screenScale()
{
    return Host::scale();
}

void Keyboard::setHeight(float points)
{
    // Negative heights clamp to 0.
    s_keyboardHeight = points > 0 ? points : 0;
}

float Keyboard::height()
{
    return s_keyboardHeight;
}

bool Keyboard::isShown()
{
    return s_keyboardShown;
}

void Keyboard::show()
{
    // Repeated calls post nothing, so observers see one will/did pair per change.
    if (s_keyboardShown)
        return;
    s_keyboardShown = true;
    postKeyboard(UIKeyboardWillShowNotification);
    postKeyboard(UIKeyboardDidShowNotification);
}

void Keyboard::hide()
{
    if (!s_keyboardShown)
        return;
    s_keyboardShown = false;
    postKeyboard(UIKeyboardWillHideNotification);
    postKeyboard(UIKeyboardDidHideNotification);
}

bool Application::canOpenURL(const std::string& url)
{
    const std::string scheme = schemeOf(url);
    // Makes the same choice as openURL without opening anything.
    return scheme == "http" || scheme == "https" || routes().count(scheme) > 0;
}

bool Application::openURL(const std::string& url)
{
    const std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https")
        return startBrowser(url);
    auto it = routes().find(scheme);
    if (it == routes().end()) {
        core2d::CCLog("operator package: refused to open \"%s\"", url.c_str());
        return false;
    }
    // The copy keeps the callable alive while it runs, even if it erases or overwrites its own map
    // entry.
    auto route = it->second;  // the route may replace itself
    route(url);
    return true;
}

void Application::setSchemeRoute(const std::string& scheme, std::function<void(const std::string&)> route)
{
    // Keys are lower-cased to match schemeOf, which lower-cases the address's scheme; e.g. a route
    // set for "ABC" catches "abc:x" and "Abc:x".
    std::string key;
    for (char c : scheme)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (route)
        routes()[key] = std::move(route);
    else
        routes().erase(key);
}

void Application::setBrowserProgram(const std::string& program)
{
    s_browser = program.empty() ? kDefaultBrowser : program;
}

void Application::didReceiveMemoryWarning()
{
    SystemNotices::post(UIApplicationDidReceiveMemoryWarningNotification);
}

}  // namespace ovui
