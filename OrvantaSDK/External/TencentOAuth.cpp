/*
 * Stands in for the QQ login client: authorize settles each login from a process-wide script, as
 * cancelled when no host is active, or through a two-button dialog, and always reports through
 * finishAuthorisation on a later main-queue turn. getUserInfo answers from the script, or else
 * from the last manual login's profile. The script and the list of opened addresses live in one
 * shared State that every client reads.
 */
#include "TencentOAuth.h"

#include "OVUIAlert.h"
#include "OVUIHost.h"
#include "OVUIQueue.h"

namespace {

struct State {
    std::optional<TencentOAuth::Script> script;
    std::vector<std::string> opened;
};

// Built on first use and shared by every client, so a script set once applies to all later logins.
State& state()
{
    static State s_state;
    return s_state;
}

}  // namespace

void TencentOAuth::setScript(std::optional<Script> script)
{
    state().script = std::move(script);
    state().opened.clear();
}

const std::vector<std::string>& TencentOAuth::openedURLs()
{
    return state().opened;
}

std::shared_ptr<TencentOAuth> TencentOAuth::initWithAppId(const std::string& appId, TencentSessionDelegate* delegate)
{
    return std::make_shared<TencentOAuth>(appId, delegate);
}

// The permissions and inSafari arguments are ignored, and the result is always true. Each posted
// task holds the client weakly, so a client destroyed before its turn sends nothing.
bool TencentOAuth::authorize(const std::vector<std::string>&, bool)
{
    std::weak_ptr<TencentOAuth> weak = shared_from_this();
    if (state().script) {
        const Script script = *state().script;
        ovui::MainQueue::post([weak, script] {
            if (auto self = weak.lock())
                self->finishAuthorisation(script);
        });
        return true;
    }
    if (!ovui::Host::isActive()) {
        Script cancelled;
        cancelled.outcome = Script::Outcome::Cancel;
        ovui::MainQueue::post([weak, cancelled] {
            if (auto self = weak.lock())
                self->finishAuthorisation(cancelled);
        });
        return true;
    }
    // A manual run asks whether to log in as a sample QQ player.
    ovui::Alert::show("QQ 登录", "以示例 QQ 玩家登录？", {"取消", "登录"}, [weak](int button) {
        Script manual;
        // Button 1 logs in with the Script defaults for token and open ID; any other index
        // cancels.
        manual.outcome = button == 1 ? Script::Outcome::Token : Script::Outcome::Cancel;
        manual.profile.jsonResponse["nickname"] = "QQ玩家";
        manual.profile.jsonResponse["gender"] = "男";
        ovui::MainQueue::post([weak, manual] {
            if (auto self = weak.lock()) {
                // Kept so that a later getUserInfo without a script answers with this sample
                // profile.
                self->m_manualProfile = manual;
                self->finishAuthorisation(manual);
            }
        });
    });
    return true;
}

void TencentOAuth::finishAuthorisation(const Script& outcome)
{
    switch (outcome.outcome) {
    case Script::Outcome::Token:
        m_accessToken = outcome.accessToken;
        m_openId = outcome.openId;
        m_delegate->tencentDidLogin();
        break;
    // Still reported as a login, and the open ID from an earlier login is left in place.
    case Script::Outcome::NoToken:
        m_accessToken.clear();
        m_delegate->tencentDidLogin();
        break;
    case Script::Outcome::Cancel: m_delegate->tencentDidNotLogin(true); break;
    case Script::Outcome::NoNetwork: m_delegate->tencentDidNotNetWork(); break;
    }
}

bool TencentOAuth::getUserInfo()
{
    // The script wins over the manual profile; with neither there is no callback and the result is
    // false.
    const std::optional<Script> source = state().script ? state().script : m_manualProfile;
    if (!source)
        return false;
    std::weak_ptr<TencentOAuth> weak = shared_from_this();
    const APIResponse response = source->profile;
    ovui::MainQueue::post([weak, response] {
        if (auto self = weak.lock())
            self->m_delegate->getUserInfoResponse(response);
    });
    return true;
}

bool TencentOAuth::HandleOpenURL(const std::string& url)
{
    state().opened.push_back(url);
    return true;
}
