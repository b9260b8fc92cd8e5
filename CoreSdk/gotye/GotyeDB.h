// The chat history store: the messages of each chat partner and group, each with a read mark,
// the known users, the unread counts and the group notifications, fed by the messaging client
// (received messages and notifications) and by the messages the game sends. Nothing is kept
// before initialize (queries answer nothing, filing stores nothing), though the change
// notifications are still posted. Changes are announced on the default notification centre,
// with no object. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "GotyeAPI.h"

// A user was added or removed, an unread message was filed for a user, read marks were set.
extern const char* const kGotyeUserChatDBUpdate;
// An unread message was filed for a group, read marks of a group were set.
extern const char* const kGotyeGroupDBUpdate;
// A group notification was added or removed.
extern const char* const kGotyeGroupNotifyDBUpdate;

struct MessageItem {
    GotyeMessagePtr msg;
    bool hasRead = false;
};

class GotyeDB : public GotyeListener {
public:
    // The one store, made on first use; it then hears the client's received messages and
    // group notifications.
    static GotyeDB* defaultDB();
    // Drops the store (tests start afresh with the next defaultDB).
    static void purgeDefaultDB();

    // Empties the users, the histories of users and groups and the notifications; the current
    // target stays.
    void initialize();

    // The target's items in filing order; null for a room or a target without history.
    const std::vector<MessageItem>* messgeItemsOfTarget(const GotyeChatTarget& target) const;
    // A new list of the target's messages in filing order; none when it has no history.
    std::optional<std::vector<GotyeMessagePtr>> historyOfTarget(const GotyeChatTarget& target) const;
    // The same for the messages not read yet.
    std::optional<std::vector<GotyeMessagePtr>> unreadMsgWithTarget(const GotyeChatTarget& target) const;
    // A new, empty history for a user or group (replacing any earlier one); false for a room
    // and before initialize.
    bool initializeHistoryOfTarget(const GotyeChatTarget& target);
    // Marks the target's messages read and announces it (also when it has no history).
    void clearUnreadMsgWithTarget(const GotyeChatTarget& target);
    // Marks every message read: groups first, then users, each announced.
    void clearAllUnreadMsg();

    const std::optional<GotyeChatTarget>& currentTarget() const { return m_currentTarget; }
    // Also marks the target's messages read.
    void setCurrentTarget(const GotyeChatTarget& target);

    // Unread messages: 0 for rooms (1), over all groups for 2, over all users for any other kind.
    uint32_t unreadCountOfType(int32_t type) const;
    uint32_t unreadCountOfUser() const { return unreadCountOfType(GotyeUnitTypeUser); }
    uint32_t unreadCountOfGroup() const { return unreadCountOfType(GotyeUnitTypeGroup); }
    uint32_t totalUnreadCount() const { return unreadCountOfUser() + unreadCountOfGroup(); }

    // Under its unique id, replacing an earlier entry.
    void addUser(const GotyeChatTarget& user);
    // The entry and the user's history go.
    void removeUser(const GotyeChatTarget& user);
    // In the order of their ids.
    std::vector<GotyeChatTarget> allUsers() const;
    // The key a target's history is filed under: none for a room.
    static std::optional<std::string> keyOfTarget(const GotyeChatTarget& target);

    // Files the message under its chat partner or group, read when that is the current target.
    // Messages to rooms are not kept, nor messages without a sender or receiver or whose
    // partner is not a user.
    void addMsg(const GotyeMessagePtr& message) { addMsgAtIndex(message, -1); }
    // At that position of the history; past its end the message is appended.
    void insertMsg(const GotyeMessagePtr& message, int32_t index) { addMsgAtIndex(message, index); }

    const std::vector<GotyeNotifyPtr>& groupNotifications() const { return m_groupNotifications; }
    void removeNotification(const GotyeNotifyPtr& notification);

    // Files it and, for a voice message, fetches its sound into the Documents folder.
    void onReceiveMessage(const GotyeMessagePtr& message) override;
    void onReceiveGroupNotification(const GotyeNotifyPtr& notification) override;

private:
    GotyeDB() = default;
    using History = std::unordered_map<std::string, std::vector<MessageItem>>;

    void addMsgAtIndex(const GotyeMessagePtr& message, int32_t index);
    // Whom the message belongs to: its group, or the user at the other end; none when the
    // message is not to be filed.
    static const GotyeChatTarget* targetOf(const GotyeMessage& message);
    // The target's history table, null for a room and before initialize.
    History* historiesOf(const GotyeChatTarget& target);
    const History* historiesOf(const GotyeChatTarget& target) const;
    static void markRead(History& histories);
    static void post(const char* name);
    // The change notification of the target's kind.
    static void postChangeOf(const GotyeChatTarget& target);

    bool m_initialised = false;
    std::optional<GotyeChatTarget> m_currentTarget;
    std::vector<GotyeNotifyPtr> m_groupNotifications;
    std::unordered_map<std::string, GotyeChatTarget> m_users;
    History m_historyOfUsers;
    History m_historyOfGroups;
};
