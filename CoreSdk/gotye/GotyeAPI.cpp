/*
 * Implements the in-process messaging client. The game's calls only update a little state and
 * append a text line to m_calls, while the deliver functions play the service's answers back to
 * listeners. Listeners are kept as (listener, kind) pairs, and each delivery picks the pairs of
 * the kinds it serves. Login takes two steps: loginWithUsername remembers the name, and
 * deliverLoginResp with code 0 makes that name current and the client online.
 */
#include "GotyeAPI.h"

#include <algorithm>

const char* const GotyeAPIConfigAppKey = "GotyeAPIConfigAppKey";

namespace {

std::string idText(std::optional<int64_t> id)
{
    // An absent id is written as nil so the line keeps its field count, e.g. "reqHistoryMessage
    // bob nil 10 0".
    return id ? std::to_string(*id) : "nil";
}

}  // namespace

GotyeAPI* GotyeAPI::getInstance()
{
    // The instance is built on first use and never deleted; reset empties this same instance
    // instead of making a new one.
    static GotyeAPI* s_api = new GotyeAPI();
    return s_api;
}

void GotyeAPI::reset()
{
    m_listeners.clear();
    m_calls.clear();
    m_appKey.clear();
    m_pendingUser.clear();
    m_currentUserName.clear();
    m_online = false;
}

// ---- What the game calls --------------------------------------------------------------------

void GotyeAPI::initWithConfig(const std::map<std::string, std::string>& config)
{
    const auto key = config.find(GotyeAPIConfigAppKey);
    // A config without the key empties the app key rather than keeping an earlier one.
    m_appKey = key == config.end() ? "" : key->second;
    record("initWithConfig " + m_appKey);
}

void GotyeAPI::enableFilter(bool enable, int32_t type)
{
    // std::to_string of a bool gives 1 or 0, so enabling type 2 records "enableFilter 1 2".
    record("enableFilter " + std::to_string(enable) + " " + std::to_string(type));
}

void GotyeAPI::addListener(GotyeListener* listener, int32_t type)
{
    if (!listener)
        return;
    const std::pair<GotyeListener*, int32_t> entry(listener, type);
    // Only an identical pair is refused: the same listener under two kinds is stored twice, once
    // per kind.
    if (std::find(m_listeners.begin(), m_listeners.end(), entry) == m_listeners.end())
        m_listeners.push_back(entry);
}

void GotyeAPI::removeListener(GotyeListener* listener, int32_t type)
{
    const std::pair<GotyeListener*, int32_t> entry(listener, type);
    // The erase drops only the pair for this kind; a pair that is not present changes nothing.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), entry), m_listeners.end());
}

size_t GotyeAPI::listenerCount(int32_t type) const
{
    return std::count_if(m_listeners.begin(), m_listeners.end(), [type](const auto& e) { return e.second == type; });
}

void GotyeAPI::loginWithUsername(const std::string& name, const std::optional<std::string>& password)
{
    m_pendingUser = name;
    record("loginWithUsername " + name + " " + (password ? *password : "nil"));
}

void GotyeAPI::logout()
{
    // The client goes offline at once, but m_currentUserName keeps the last user.
    m_online = false;
    record("logout");
}

void GotyeAPI::sendMessage(const GotyeMessagePtr& message)
{
    // A null message is ignored and leaves no line.
    if (message)
        record("sendMessage " + message->description());
}

void GotyeAPI::startTalkTo(const GotyeChatTarget& target, int32_t whineMode, bool realTime, int32_t maxDuration)
{
    record("startTalkTo " + target.uniqueID + " " + std::to_string(whineMode) + " " + std::to_string(realTime) + " " +
           std::to_string(maxDuration));
}

void GotyeAPI::stopTalk()
{
    record("stopTalk");
}

void GotyeAPI::startPlay(const GotyeMessagePtr& message)
{
    if (message)
        record("startPlay " + message->description());
}

void GotyeAPI::stopPlay()
{
    record("stopPlay");
}

void GotyeAPI::reqHistoryMessage(const GotyeChatTarget& target, std::optional<int64_t> msgID, int32_t count,
                                 bool include)
{
    record("reqHistoryMessage " + target.uniqueID + " " + idText(msgID) + " " + std::to_string(count) + " " +
           std::to_string(include));
}

void GotyeAPI::downloadResWithURL(const std::string& url, const std::string& saveTo)
{
    record("downloadResWithURL " + url + " " + saveTo);
}

void GotyeAPI::updatePushMsgCount(uint32_t count)
{
    record("updatePushMsgCount " + std::to_string(count));
}

void GotyeAPI::registerRemoteNotificationWithDeviceToken(const std::vector<uint8_t>& deviceToken,
                                                         const std::string& certName)
{
    // The token and certificate name are only stored and are not recorded as a call.
    m_deviceToken = deviceToken;
    m_certName = certName;
}

// ---- What the service answers ---------------------------------------------------------------

std::vector<GotyeListener*> GotyeAPI::listenersOf(std::initializer_list<int32_t> types) const
{
    // Builds a snapshot, so listeners added or removed during a delivery loop do not change who is
    // told this time. A listener registered under two of the asked kinds appears once, so a
    // listener of both ReceiveMessage and Message hears a received message a single time.
    std::vector<GotyeListener*> out;
    for (const auto& [listener, type] : m_listeners)
        if (std::find(types.begin(), types.end(), type) != types.end() &&
            std::find(out.begin(), out.end(), listener) == out.end())
            out.push_back(listener);
    return out;
}

void GotyeAPI::deliverLoginResp(int32_t code)
{
    // A non-zero code leaves the online flag and current name as they were. Listeners are told
    // either way, with the name that was asked for.
    if (code == 0) {
        m_online = true;
        m_currentUserName = m_pendingUser;
    }
    for (GotyeListener* l : listenersOf({GotyeListenerTypeLogin}))
        l->onLoginResp(code, m_pendingUser, m_appKey);
}

void GotyeAPI::deliverReceivedMessage(const GotyeMessagePtr& message)
{
    // Received messages reach listeners of both the receive-message and message kinds. The
    // deliveries below, up to the group notification, serve message listeners alone.
    for (GotyeListener* l : listenersOf({GotyeListenerTypeReceiveMessage, GotyeListenerTypeMessage}))
        l->onReceiveMessage(message);
}

void GotyeAPI::deliverHistory(const std::vector<GotyeMessagePtr>& messages, std::optional<int64_t> before,
                              const GotyeChatTarget& target, bool include, int32_t result)
{
    for (GotyeListener* l : listenersOf({GotyeListenerTypeMessage}))
        l->onGetHistoryMessages(messages, before, target, include, result);
}

void GotyeAPI::deliverStopTalk(const GotyeChatTarget& target, int32_t mode, bool realTime, const std::string& filePath,
                               int32_t durationMs, int32_t status)
{
    for (GotyeListener* l : listenersOf({GotyeListenerTypeMessage}))
        l->onStopTalkTo(target, mode, realTime, filePath, durationMs, status);
}

void GotyeAPI::deliverSendResult(const GotyeMessagePtr& message, int32_t code)
{
    for (GotyeListener* l : listenersOf({GotyeListenerTypeMessage}))
        l->onSendMessage(message, code);
}

void GotyeAPI::deliverStartPlay(const GotyeMessagePtr& message)
{
    for (GotyeListener* l : listenersOf({GotyeListenerTypeMessage}))
        l->onStartPlay(message);
}

void GotyeAPI::deliverPlaying(const GotyeMessagePtr& message, int64_t position)
{
    for (GotyeListener* l : listenersOf({GotyeListenerTypeMessage}))
        l->onPlaying(message, position);
}

void GotyeAPI::deliverStopPlay(const GotyeMessagePtr& message, int32_t status)
{
    for (GotyeListener* l : listenersOf({GotyeListenerTypeMessage}))
        l->onStopPlay(message, status);
}

void GotyeAPI::deliverGroupNotification(const GotyeNotifyPtr& notification)
{
    for (GotyeListener* l : listenersOf({GotyeListenerTypeGroupNotification}))
        l->onReceiveGroupNotification(notification);
}
