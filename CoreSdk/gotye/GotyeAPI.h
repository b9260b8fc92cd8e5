// The instant-messaging and voice client, as an in-process stand-in with the operations the
// game calls. It writes every call down, one line each, and does nothing else by itself: the
// service's answers (login, received messages, history, a finished recording, send results,
// playback) reach the listeners when a test delivers them. Recording and playback make no
// sound. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GotyeMessage.h"

// Kinds of listener: login events, received messages, message events, group notifications.
enum GotyeListenerType : int32_t {
    GotyeListenerTypeLogin = 0,
    GotyeListenerTypeReceiveMessage = 1,
    GotyeListenerTypeMessage = 3,
    GotyeListenerTypeGroupNotification = 6,
};

extern const char* const GotyeAPIConfigAppKey;

// What the client tells its listeners; each kind of listener hears its own events.
class GotyeListener {
public:
    virtual ~GotyeListener() = default;

    // Login events.
    virtual void onLoginResp(int32_t, const std::string& /*account*/, const std::string& /*appKey*/) {}
    // Received messages and message events.
    virtual void onReceiveMessage(const GotyeMessagePtr&) {}
    // Message events.
    virtual void onGetHistoryMessages(const std::vector<GotyeMessagePtr>&, std::optional<int64_t> /*before*/,
                                      const GotyeChatTarget&, bool /*include*/, int32_t /*result*/)
    {
    }
    virtual void onStartTalkTo(const GotyeChatTarget&, int32_t /*mode*/, bool /*realTime*/) {}
    virtual void onStopTalkTo(const GotyeChatTarget&, int32_t /*mode*/, bool /*realTime*/,
                              const std::string& /*filePath*/, int32_t /*durationMs*/, int32_t /*status*/)
    {
    }
    virtual void onSendMessage(const GotyeMessagePtr&, int32_t /*code*/) {}
    virtual void onStartPlay(const GotyeMessagePtr&) {}
    virtual void onPlaying(const GotyeMessagePtr&, int64_t /*position*/) {}
    virtual void onStopPlay(const GotyeMessagePtr&, int32_t /*status*/) {}
    virtual void onReceiveVoiceMessageFrom(const GotyeChatTarget&, const GotyeChatTarget&) {}
    virtual void onVoiceMessageEndFrom(const GotyeChatTarget&, const GotyeChatTarget&) {}
    virtual void onProgressUpdate(const std::string& /*url*/, int64_t /*received*/, int64_t /*total*/) {}
    // Group notifications.
    virtual void onReceiveGroupNotification(const GotyeNotifyPtr&) {}
};

class GotyeAPI {
public:
    static GotyeAPI* getInstance();

    // ---- What the game calls ------------------------------------------------------------------
    void initWithConfig(const std::map<std::string, std::string>& config);
    void enableFilter(bool enable, int32_t type);
    // A listener is added once per kind, however often it is asked; not owned.
    void addListener(GotyeListener* listener, int32_t type);
    void removeListener(GotyeListener* listener, int32_t type);
    // The answer comes through deliverLoginResp.
    void loginWithUsername(const std::string& name, const std::optional<std::string>& password);
    void logout();
    bool isOnline() const { return m_online; }
    // The name of the logged-in user ("" before the first login).
    const std::string& currentUserName() const { return m_currentUserName; }
    // The result comes through deliverSendResult.
    void sendMessage(const GotyeMessagePtr& message);
    void startTalkTo(const GotyeChatTarget& target, int32_t whineMode, bool realTime, int32_t maxDuration);
    // The recording comes through deliverStopTalk.
    void stopTalk();
    void startPlay(const GotyeMessagePtr& message);
    void stopPlay();
    // count messages before msgID (none: the newest), msgID itself too when include is set;
    // the batch comes through deliverHistory.
    void reqHistoryMessage(const GotyeChatTarget& target, std::optional<int64_t> msgID, int32_t count, bool include);
    void downloadResWithURL(const std::string& url, const std::string& saveTo);
    void updatePushMsgCount(uint32_t count);

    // The device token for pushed messages, under the push certificate's name.
    void registerRemoteNotificationWithDeviceToken(const std::vector<uint8_t>& deviceToken,
                                                   const std::string& certName);
    const std::vector<uint8_t>& deviceToken() const { return m_deviceToken; }
    const std::string& certName() const { return m_certName; }

    // ---- What the service answers (tests deliver it) ------------------------------------------
    // Code 0 puts the client online as the user last asked for.
    void deliverLoginResp(int32_t code);
    void deliverReceivedMessage(const GotyeMessagePtr& message);
    void deliverHistory(const std::vector<GotyeMessagePtr>& messages, std::optional<int64_t> before,
                        const GotyeChatTarget& target, bool include, int32_t result);
    void deliverStopTalk(const GotyeChatTarget& target, int32_t mode, bool realTime, const std::string& filePath,
                         int32_t durationMs, int32_t status);
    void deliverSendResult(const GotyeMessagePtr& message, int32_t code);
    void deliverStartPlay(const GotyeMessagePtr& message);
    void deliverPlaying(const GotyeMessagePtr& message, int64_t position);
    void deliverStopPlay(const GotyeMessagePtr& message, int32_t status);
    void deliverGroupNotification(const GotyeNotifyPtr& notification);

    // Every call of the game's side, one line each, e.g. "reqHistoryMessage bob 17 10 0".
    const std::vector<std::string>& calls() const { return m_calls; }
    // Back to a client that was never configured: offline, no listeners, no calls.
    void reset();
    size_t listenerCount(int32_t type) const;

private:
    GotyeAPI() = default;
    void record(std::string line) { m_calls.push_back(std::move(line)); }
    // The listeners of the kinds, as they are now: a listener may come and go while told.
    std::vector<GotyeListener*> listenersOf(std::initializer_list<int32_t> types) const;

    std::vector<std::pair<GotyeListener*, int32_t>> m_listeners;
    std::vector<std::string> m_calls;
    std::string m_appKey;
    std::string m_pendingUser;
    std::string m_currentUserName;
    bool m_online = false;
    std::vector<uint8_t> m_deviceToken;
    std::string m_certName;
};
