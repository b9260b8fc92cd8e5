/*
 * Keeps the local message store: per-target histories for users and for groups, a map of known
 * users, a list of group notifications, and the target now being viewed. defaultDB creates the one
 * instance and subscribes it to GotyeAPI for received messages and group notifications, and
 * purgeDefaultDB undoes this before deleting it. Nothing is filed until initialize sets the flag,
 * which also empties every collection. Each change posts one of three named notifications through
 * OVNotificationCenter.
 */
#include "GotyeDB.h"

#include <algorithm>

#include "GotyeVoiceDownload.h"
#include "OVNotificationCenter.h"

const char* const kGotyeUserChatDBUpdate = "gotye_user_chat_db_update";
const char* const kGotyeGroupDBUpdate = "gotye_group_db_update";
const char* const kGotyeGroupNotifyDBUpdate = "gotye_group_notify_db_update";

namespace {

GotyeDB* s_db = nullptr;

}  // namespace

GotyeDB* GotyeDB::defaultDB()
{
    if (!s_db) {
        s_db = new GotyeDB();
        GotyeAPI* api = GotyeAPI::getInstance();
        // Subscription follows the instance's lifetime; purgeDefaultDB's matching removals keep
        // the API from calling a deleted object.
        api->addListener(s_db, GotyeListenerTypeReceiveMessage);
        api->addListener(s_db, GotyeListenerTypeGroupNotification);
    }
    return s_db;
}

void GotyeDB::purgeDefaultDB()
{
    if (!s_db)
        return;
    GotyeAPI* api = GotyeAPI::getInstance();
    api->removeListener(s_db, GotyeListenerTypeReceiveMessage);
    api->removeListener(s_db, GotyeListenerTypeGroupNotification);
    delete s_db;
    s_db = nullptr;
}

void GotyeDB::initialize()
{
    // Calling initialize again wipes everything filed so far.
    m_initialised = true;
    m_groupNotifications.clear();
    m_users.clear();
    m_historyOfUsers.clear();
    m_historyOfGroups.clear();
}

void GotyeDB::post(const char* name)
{
    // Made once: a message is filed thousands of times a session, each time announced.
    static const OVNotification kUserUpdate{kGotyeUserChatDBUpdate, {}};
    static const OVNotification kGroupUpdate{kGotyeGroupDBUpdate, {}};
    static const OVNotification kNotifyUpdate{kGotyeGroupNotifyDBUpdate, {}};
    const OVNotification* notification = &kNotifyUpdate;
    // Names are compared by address, not by text. Only the three constants match, and any other
    // pointer, even one with equal text, posts the group-notification update.
    if (name == kGotyeUserChatDBUpdate)
        notification = &kUserUpdate;
    else if (name == kGotyeGroupDBUpdate)
        notification = &kGroupUpdate;
    OVNotificationCenter::defaultCenter()->postNotification(*notification);
}

void GotyeDB::postChangeOf(const GotyeChatTarget& target)
{
    post(target.isUser() ? kGotyeUserChatDBUpdate : kGotyeGroupDBUpdate);
}

// ---- Histories ------------------------------------------------------------------------------

GotyeDB::History* GotyeDB::historiesOf(const GotyeChatTarget& target)
{
    if (!m_initialised)
        return nullptr;
    // Rooms and unknown kinds have no history table, and before initialize no target has one.
    if (target.unitType == GotyeUnitTypeUser)
        return &m_historyOfUsers;
    if (target.unitType == GotyeUnitTypeGroup)
        return &m_historyOfGroups;
    return nullptr;
}

const GotyeDB::History* GotyeDB::historiesOf(const GotyeChatTarget& target) const
{
    // The const overload reuses the mutable lookup, which only finds a table and changes nothing.
    return const_cast<GotyeDB*>(this)->historiesOf(target);
}

const std::vector<MessageItem>* GotyeDB::messgeItemsOfTarget(const GotyeChatTarget& target) const
{
    const History* histories = historiesOf(target);
    if (!histories)
        return nullptr;
    const auto found = histories->find(target.uniqueID);
    return found == histories->end() ? nullptr : &found->second;
}

bool GotyeDB::initializeHistoryOfTarget(const GotyeChatTarget& target)
{
    History* histories = historiesOf(target);
    if (!histories)
        return false;
    (*histories)[target.uniqueID].clear();
    return true;
}

std::optional<std::vector<GotyeMessagePtr>> GotyeDB::historyOfTarget(const GotyeChatTarget& target) const
{
    const std::vector<MessageItem>* items = messgeItemsOfTarget(target);
    // nullopt means there is no table or no entry for this target; an existing but empty history
    // gives an empty vector.
    if (!items)
        return std::nullopt;
    std::vector<GotyeMessagePtr> out;
    for (const MessageItem& item : *items)
        out.push_back(item.msg);
    return out;
}

std::optional<std::vector<GotyeMessagePtr>> GotyeDB::unreadMsgWithTarget(const GotyeChatTarget& target) const
{
    const std::vector<MessageItem>* items = messgeItemsOfTarget(target);
    if (!items)
        return std::nullopt;
    std::vector<GotyeMessagePtr> out;
    for (const MessageItem& item : *items)
        if (!item.hasRead)
            out.push_back(item.msg);
    return out;
}

// ---- Read marks -----------------------------------------------------------------------------

void GotyeDB::markRead(History& histories)
{
    for (auto& [id, items] : histories)
        for (MessageItem& item : items)
            item.hasRead = true;
}

void GotyeDB::clearUnreadMsgWithTarget(const GotyeChatTarget& target)
{
    if (History* histories = historiesOf(target)) {
        const auto found = histories->find(target.uniqueID);
        if (found != histories->end())
            for (MessageItem& item : found->second)
                item.hasRead = true;
    }
    // The update is posted even when the target had no history.
    postChangeOf(target);
}

void GotyeDB::clearAllUnreadMsg()
{
    markRead(m_historyOfGroups);
    post(kGotyeGroupDBUpdate);
    markRead(m_historyOfUsers);
    post(kGotyeUserChatDBUpdate);
}

void GotyeDB::setCurrentTarget(const GotyeChatTarget& target)
{
    m_currentTarget = target;
    clearUnreadMsgWithTarget(target);
}

uint32_t GotyeDB::unreadCountOfType(int32_t type) const
{
    // Rooms keep no history, so their count is 0; any type other than room or group counts user
    // histories.
    if (type == GotyeUnitTypeRoom)
        return 0;
    const History& histories = type == GotyeUnitTypeGroup ? m_historyOfGroups : m_historyOfUsers;
    uint32_t count = 0;
    for (const auto& [id, items] : histories)
        for (const MessageItem& item : items)
            count += !item.hasRead;
    return count;
}

// ---- Users ----------------------------------------------------------------------------------

void GotyeDB::addUser(const GotyeChatTarget& user)
{
    // Before initialize the user is not stored, but the update is still posted.
    if (m_initialised)
        m_users[user.uniqueID] = user;
    post(kGotyeUserChatDBUpdate);
}

void GotyeDB::removeUser(const GotyeChatTarget& user)
{
    m_users.erase(user.uniqueID);
    m_historyOfUsers.erase(user.uniqueID);
    post(kGotyeUserChatDBUpdate);
}

std::vector<GotyeChatTarget> GotyeDB::allUsers() const
{
    std::vector<GotyeChatTarget> out;
    out.reserve(m_users.size());
    for (const auto& [id, user] : m_users)
        out.push_back(user);
    // Scripts walk the list by index between calls: one fixed order.
    std::sort(out.begin(), out.end(),
              [](const GotyeChatTarget& a, const GotyeChatTarget& b) { return a.uniqueID < b.uniqueID; });
    return out;
}

std::optional<std::string> GotyeDB::keyOfTarget(const GotyeChatTarget& target)
{
    // Rooms have no key; users, groups and any other kind are keyed by uniqueID.
    if (target.unitType == GotyeUnitTypeRoom)
        return std::nullopt;
    return target.uniqueID;
}

// ---- Filing ---------------------------------------------------------------------------------

const GotyeChatTarget* GotyeDB::targetOf(const GotyeMessage& message)
{
    // What the service sends is not trusted: a message without both ends belongs nowhere.
    if (message.sender.uniqueID.empty() || message.receiver.uniqueID.empty())
        return nullptr;
    if (message.receiver.unitType == GotyeUnitTypeGroup)
        return &message.receiver;
    if (message.receiver.unitType != GotyeUnitTypeUser)
        return nullptr;  // rooms keep no history, unknown kinds neither
    // Whether the local user sent the message picks the partner. With alice logged in, bob→alice
    // is filed under bob, and alice→bob is also filed under bob.
    const bool sentHere = message.sender.uniqueID == GotyeAPI::getInstance()->currentUserName();
    const GotyeChatTarget& partner = sentHere ? message.receiver : message.sender;
    // A user's conversation partner is a user; anything else would become a user entry.
    return partner.isUser() ? &partner : nullptr;
}

void GotyeDB::addMsgAtIndex(const GotyeMessagePtr& message, int32_t index)
{
    if (!message)
        return;
    const GotyeChatTarget* found = targetOf(*message);
    if (!found)
        return;
    const GotyeChatTarget& target = *found;
    // An unknown partner is added to the user list first, which posts a user update of its own.
    if (target.isUser() && m_users.find(target.uniqueID) == m_users.end())
        addUser(target);
    History* histories = historiesOf(target);
    if (!histories)
        return;  // before initialize
    // A target without history gets a new, empty one.
    std::vector<MessageItem>& items = (*histories)[target.uniqueID];
    // A message for the target being viewed is filed as already read and posts no change; any
    // other message posts one.
    const bool read = m_currentTarget && m_currentTarget->uniqueID == target.uniqueID;
    // A negative or too-large index appends: index 5 into 3 items appends, while index 0 puts the
    // message first.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        items.push_back(MessageItem{message, read});
    else
        items.insert(items.begin() + index, MessageItem{message, read});
    if (!read)
        postChangeOf(target);
}

void GotyeDB::onReceiveMessage(const GotyeMessagePtr& message)
{
    addMsg(message);
    downloadVoiceMessage(message);
}

// ---- Group notifications --------------------------------------------------------------------

void GotyeDB::onReceiveGroupNotification(const GotyeNotifyPtr& notification)
{
    if (!notification)
        return;
    // Before initialize the notification is dropped, but the update still posts.
    if (m_initialised)
        m_groupNotifications.push_back(notification);
    post(kGotyeGroupNotifyDBUpdate);
}

void GotyeDB::removeNotification(const GotyeNotifyPtr& notification)
{
    // Every stored pointer equal to this one is removed; one that is not stored changes nothing,
    // but the update is still posted.
    m_groupNotifications.erase(std::remove(m_groupNotifications.begin(), m_groupNotifications.end(), notification),
                               m_groupNotifications.end());
    post(kGotyeGroupNotifyDBUpdate);
}
