#include "GotyeDB.h"

namespace {

GotyeDB* s_db = nullptr;

}  // namespace

GotyeDB* GotyeDB::defaultDB()
{
    if (!s_db) {
        s_db = new GotyeDB();
        GotyeAPI::getInstance()->addListener(s_db, GotyeListenerTypeReceiveMessage);
    }
    return s_db;
}

void GotyeDB::purgeDefaultDB()
{
    if (!s_db)
        return;
    GotyeAPI::getInstance()->removeListener(s_db, GotyeListenerTypeReceiveMessage);
    delete s_db;
    s_db = nullptr;
}

void GotyeDB::initialize()
{
    m_initialised = true;
    m_users.clear();
    m_historyOfUsers.clear();
    m_historyOfGroups.clear();
}

GotyeDB::History* GotyeDB::historiesOf(const GotyeChatTarget& target)
{
    if (!m_initialised)
        return nullptr;
    if (target.unitType == GotyeUnitTypeUser)
        return &m_historyOfUsers;
    if (target.unitType == GotyeUnitTypeGroup)
        return &m_historyOfGroups;
    return nullptr;
}

const GotyeDB::History* GotyeDB::historiesOf(const GotyeChatTarget& target) const
{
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

void GotyeDB::clearUnreadMsgWithTarget(const GotyeChatTarget& target)
{
    if (History* histories = historiesOf(target)) {
        const auto found = histories->find(target.uniqueID);
        if (found != histories->end())
            for (MessageItem& item : found->second)
                item.hasRead = true;
    }
}

void GotyeDB::setCurrentTarget(const GotyeChatTarget& target)
{
    m_currentTarget = target;
    clearUnreadMsgWithTarget(target);
}

uint32_t GotyeDB::unreadCountOfType(int32_t type) const
{
    if (type == GotyeUnitTypeRoom)
        return 0;
    const History& histories = type == GotyeUnitTypeGroup ? m_historyOfGroups : m_historyOfUsers;
    uint32_t count = 0;
    for (const auto& [id, items] : histories)
        for (const MessageItem& item : items)
            count += !item.hasRead;
    return count;
}

void GotyeDB::addUser(const GotyeChatTarget& user)
{
    if (m_initialised)
        m_users[user.uniqueID] = user;
}

std::vector<GotyeChatTarget> GotyeDB::allUsers() const
{
    std::vector<GotyeChatTarget> out;
    for (const auto& [id, user] : m_users)
        out.push_back(user);
    return out;
}

void GotyeDB::addMsgAtIndex(const GotyeMessagePtr& message, int32_t index)
{
    if (!message)
        return;
    GotyeChatTarget target;
    if (message->receiver.unitType == GotyeUnitTypeGroup) {
        target = message->receiver;
    } else if (message->receiver.unitType == GotyeUnitTypeUser) {
        const bool sentHere = message->sender.uniqueID == GotyeAPI::getInstance()->currentUserName();
        target = sentHere ? message->receiver : message->sender;
        if (m_users.find(target.uniqueID) == m_users.end())
            addUser(target);
    } else {
        return;  // rooms keep no history
    }
    if (!messgeItemsOfTarget(target) && !initializeHistoryOfTarget(target))
        return;
    std::vector<MessageItem>& items = (*historiesOf(target))[target.uniqueID];
    const bool read = m_currentTarget && m_currentTarget->uniqueID == target.uniqueID;
    const MessageItem item{message, read};
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        items.push_back(item);
    else
        items.insert(items.begin() + index, item);
}
