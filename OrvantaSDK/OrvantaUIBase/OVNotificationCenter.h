// How the operator's package tells the game (and its own parts) what happened: notifications by
// name, each with an object (a user, a dictionary of texts, a text, a JSON value, a window, or
// none) and user info, delivered at once to every observer of the name, in the order they were
// added. The package posts on the main thread only, so every observer runs there. Besides the
// default centre the package has a private one for its request results.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <json/json.h>

#include "OVDictionary.h"
#include "UserInfomation.h"

namespace ovui {
class Window;
}

// The notifications the package posts.
extern const char* const kOVPlatformLoginResultNotification;     // object: the user
extern const char* const kOVPlatformRigisterNotification;
extern const char* const kOVPlatformLogoutResultNotification;    // "error_code", "error_msg"
extern const char* const kOVPlatformPaymentResultNotification;   // "orderNo", "code"
extern const char* const kOVPlatformRechargeResultNotification;
extern const char* const kOVPlatformOpenNotification;
extern const char* const kOVPlatformCloseNotification;
// Posted by the host when the wallet client or the QQ client returns to the application (object:
// the opened address); the payment pages and the login box observe them.
extern const char* const kOVPlatfromAlixQuickPayEnd;
extern const char* const kOVPlatfromQQloginEnd;

struct OVNotification {
    using Object = std::variant<std::monostate, UserInfomation, OVDictionary, std::string, Json::Value, ovui::Window*>;

    OVNotification() = default;
    OVNotification(std::string name_, Object object_ = {}, Json::Value userInfo_ = {})
        : name(std::move(name_)), object(std::move(object_)), userInfo(std::move(userInfo_))
    {
    }

    std::string name;
    Object object;
    Json::Value userInfo;  // null when the note carries none

    // The object as a user, a dictionary, a text, a JSON value or a window; null when it is
    // something else.
    const UserInfomation* user() const { return std::get_if<UserInfomation>(&object); }
    const OVDictionary* dictionary() const { return std::get_if<OVDictionary>(&object); }
    const std::string* textObject() const { return std::get_if<std::string>(&object); }
    const Json::Value* json() const { return std::get_if<Json::Value>(&object); }
    ovui::Window* window() const
    {
        auto w = std::get_if<ovui::Window*>(&object);
        return w ? *w : nullptr;
    }
    // The dictionary's text for key; "" when there is none.
    std::string text(const std::string& key) const;
    // The leading decimal integer of that text (0 when there is none).
    int64_t integer(const std::string& key) const;
};

class OVNotificationCenter {
public:
    using Handler = std::function<void(const OVNotification&)>;

    static OVNotificationCenter* defaultCenter();
    // The package's own centre for request results, made on first use.
    static OVNotificationCenter* privateCenter();

    // The observer is only a key for removal. Adding the same observer and name twice makes
    // two entries, each called.
    void addObserver(const void* observer, const std::string& name, Handler handler);
    // The same, unless the observer already listens to the name with that action (a non-empty
    // key naming what the handler does): then nothing changes. False when nothing was added.
    bool addObserverOnce(const void* observer, const std::string& name, const std::string& action, Handler handler);
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers() { m_entries.clear(); }
    // Calls the observers of the name; an observer removed meanwhile is not called.
    void postNotification(const OVNotification& notification);

    size_t observerCount(const std::string& name) const;

private:
    struct Entry {
        uint64_t id;
        const void* observer;
        std::string name;
        Handler handler;
        std::string action;
    };

    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
};
