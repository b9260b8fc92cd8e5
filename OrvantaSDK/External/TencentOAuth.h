// The QQ login client, which does not exist on this system: an in-process stand-in with the
// operations the login box relies on. Its outcome is scripted (tests) or, in manual runs, asked
// through a small dialog; without a display an unscripted login is refused as cancelled. Every
// callback reaches the delegate on the main queue, never inside the call that started it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

inline constexpr const char kOPEN_PERMISSION_GET_SIMPLE_USER_INFO[] = "get_simple_userinfo";

// The answer of the user-information request.
struct APIResponse {
    int retCode = 0;
    std::string errorMsg;
    Json::Value jsonResponse;
};

class TencentSessionDelegate {
public:
    virtual ~TencentSessionDelegate() = default;
    virtual void tencentDidLogin() = 0;
    virtual void tencentDidNotLogin(bool cancelled) = 0;
    virtual void tencentDidNotNetWork() = 0;
    virtual void tencentDidLogout() {}
    virtual void getUserInfoResponse(const APIResponse& response) = 0;
};

class TencentOAuth : public std::enable_shared_from_this<TencentOAuth> {
public:
    // What the next authorisations and profile requests give.
    struct Script {
        enum class Outcome { Token, NoToken, Cancel, NoNetwork };
        Outcome outcome = Outcome::Token;
        std::string accessToken = "qq-access-token";
        std::string openId = "qq-open-id";
        APIResponse profile;
    };
    static void setScript(std::optional<Script> script);
    // The addresses handed to HandleOpenURL (tests).
    static const std::vector<std::string>& openedURLs();

    // The delegate must outlive the client (its owner holds both).
    static std::shared_ptr<TencentOAuth> initWithAppId(const std::string& appId, TencentSessionDelegate* delegate);
    bool authorize(const std::vector<std::string>& permissions, bool inSafari);
    bool getUserInfo();
    static bool HandleOpenURL(const std::string& url);

    const std::string& appId() const { return m_appId; }
    const std::string& accessToken() const { return m_accessToken; }
    const std::string& openId() const { return m_openId; }

    TencentOAuth(std::string appId, TencentSessionDelegate* delegate) : m_appId(std::move(appId)), m_delegate(delegate) {}

private:
    void finishAuthorisation(const Script& outcome);

    std::string m_appId;
    TencentSessionDelegate* m_delegate;
    std::string m_accessToken;
    std::string m_openId;
    std::optional<Script> m_manualProfile;
};
