// One entry of the logged-in user's menu list ("menus" of the login answer): what a tap does,
// its icons, page and caption, and where it is shown. The floating menu shows the entries in use
// with bit 1 of the trigger point, the browser's tab row those with bit 4.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

class OVMenuInfo {
public:
    // Trigger-point bits.
    static constexpr int32_t kFloatingMenu = 1;
    static constexpr int32_t kBrowserTabs = 4;

    // None for anything but a JSON object. The integers take the value's integer reading
    // (numbers truncated, numeric texts their leading number, anything else 0); a text key
    // gives none when absent or not a text, "" for null.
    static std::optional<OVMenuInfo> ovrMenuInfoFromDictionary(const Json::Value& dictionary);
    // The entries of a "menus" value in order; none when it is not a list, elements that are
    // not objects skipped.
    static std::vector<OVMenuInfo> menusOf(const Json::Value* menus);

    bool isSupported() const { return support == 1; }
    bool showsOnFloatingMenu() const { return isSupported() && (triggerPoint & kFloatingMenu) != 0; }
    bool showsOnBrowserTabs() const { return isSupported() && (triggerPoint & kBrowserTabs) != 0; }

    int32_t action = 0;
    std::optional<std::string> pic;
    std::optional<std::string> picPressed;  // "pic_press"
    std::optional<std::string> url;
    std::optional<std::string> title;
    int32_t triggerPoint = 0;  // "trigger_point"
    int32_t support = 0;
};
