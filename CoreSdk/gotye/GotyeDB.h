// The chat history store: the messages of each chat partner and group, each with a read mark,
// the known users and the unread counts, fed by the messaging client and by the messages the
// game sends. Nothing is kept before initialize (queries answer nothing, filing stores nothing).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GotyeAPI.h"

struct MessageItem {
    GotyeMessagePtr msg;
    bool hasRead = false;
};

class GotyeDB : public GotyeListener {
public:
    // The one store, made on first use; it then hears the client's received messages.
    static GotyeDB* defaultDB();
    // Drops the store (tests start afresh with the next defaultDB).
    static void purgeDefaultDB();

    // Empties the users, the histories of users and groups; the current target stays.
    void initialize();

    // A new list of the target's messages in filing order; none when it has no history.
    std::optional<std::vector<GotyeMessagePtr>> historyOfTarget(const GotyeChatTarget& target) const;
    // The same for the messages not read yet.
    std::optional<std::vector<GotyeMessagePtr>> unreadMsgWithTarget(const GotyeChatTarget& target) const;
    // A new, empty history for a user or group (replacing any earlier one); false for a room
    // and before initialize.
    bool initializeHistoryOfTarget(const GotyeChatTarget& target);
    void clearUnreadMsgWithTarget(const GotyeChatTarget& target);

    const std::optional<GotyeChatTarget>& currentTarget() const { return m_currentTarget; }
    // Also marks the target's messages read.
    void setCurrentTarget(const GotyeChatTarget& target);

    // Unread messages: 0 for rooms (1), over all groups for 2, over all users for any other kind.
    uint32_t unreadCountOfType(int32_t type) const;
    uint32_t unreadCountOfUser() const { return unreadCountOfType(GotyeUnitTypeUser); }
    uint32_t unreadCountOfGroup() const { return unreadCountOfType(GotyeUnitTypeGroup); }
    uint32_t totalUnreadCount() const { return unreadCountOfUser() + unreadCountOfGroup(); }

    void addUser(const GotyeChatTarget& user);
    std::vector<GotyeChatTarget> allUsers() const;

    // Files the message under its chat partner or group (messages to rooms are not kept), read
    // when that is the current target.
    void addMsg(const GotyeMessagePtr& message) { addMsgAtIndex(message, -1); }
    // At that position of the history; past its end the message is appended.
    void insertMsg(const GotyeMessagePtr& message, int32_t index) { addMsgAtIndex(message, index); }

    void onReceiveMessage(const GotyeMessagePtr& message) override { addMsg(message); }

private:
    GotyeDB() = default;
    using History = std::map<std::string, std::vector<MessageItem>>;

    void addMsgAtIndex(const GotyeMessagePtr& message, int32_t index);
    // The target's history table, null for a room.
    History* historiesOf(const GotyeChatTarget& target);
    const History* historiesOf(const GotyeChatTarget& target) const;
    const std::vector<MessageItem>* messgeItemsOfTarget(const GotyeChatTarget& target) const;

    bool m_initialised = false;
    std::optional<GotyeChatTarget> m_currentTarget;
    std::map<std::string, GotyeChatTarget> m_users;
    History m_historyOfUsers;
    History m_historyOfGroups;
};
