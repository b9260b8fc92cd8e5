// The chat history store driven by arbitrary bytes as the messaging service's deliveries and the
// game's store operations. The bytes are read as operations, one byte each followed by its
// arguments (missing bytes read as 0):
//   0 receive, 1 file as sent here, 2 insert at a position: message type, sender, receiver,
//     media flags (1: a download address, 2: a saved path), and for 2 the signed position;
//   3 make current, 4 mark read, 5 remove user, 6 group notification, 11 queries: a chat unit;
//   7 mark all read; 8 initialize; 9 remove the n-th notification: n;
//   10 the local user logs in again.
// A chat unit is one byte: kind in the two high bits (user, room, group, an unknown kind), a
// name from a small list in the others (the empty name and the local user's among them).
// Whatever the bytes, users are named users, rooms keep nothing, and each voice message with an
// address is fetched once at most.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "CCFileUtils.h"
#include "GotyeAPI.h"
#include "GotyeDB.h"

namespace {

const char* const kNames[] = {"", "captain", "bob", "carol", "divers", "lobby", "\xE8\x88\xB0"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : (m_at++, 0); }
    GotyeChatTarget unit()
    {
        const uint8_t b = byte();
        static const int32_t kinds[] = {GotyeUnitTypeUser, GotyeUnitTypeRoom, GotyeUnitTypeGroup, 7};
        GotyeChatTarget t;
        t.unitType = kinds[b >> 6];
        t.uniqueID = t.name = kNames[(b & 0x3F) % kNameCount];
        return t;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

GotyeMessagePtr readMessage(Reader& in, int64_t id)
{
    auto m = std::make_shared<GotyeMessage>();
    m->msgID = id;
    m->type = in.byte() % 4;
    m->sender = in.unit();
    m->receiver = in.unit();
    const uint8_t flags = in.byte();
    if (flags & 1)
        m->media.downloadURL = "http://media/" + std::to_string(id);
    if (flags & 2)
        m->media.savedPath = "/saved/" + std::to_string(id);
    return m;
}

void check(GotyeDB* db)
{
    for (const GotyeChatTarget& user : db->allUsers())
        if (!user.isUser() || user.uniqueID.empty())
            __builtin_trap();
    if (db->historyOfTarget(GotyeChatTarget::room("lobby")) || db->totalUnreadCount() < db->unreadCountOfUser())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    core2d::CCFileUtils::setDocumentsPath("/fuzz/Documents");
    GotyeDB::purgeDefaultDB();
    GotyeAPI* api = GotyeAPI::getInstance();
    api->reset();
    api->loginWithUsername("captain", std::nullopt);
    api->deliverLoginResp(0);
    GotyeDB* db = GotyeDB::defaultDB();

    Reader in(data, size);
    std::set<std::string> fetchable;  // the addresses a download may be asked for
    int64_t nextId = 1;
    while (!in.done()) {
        switch (in.byte() % 12) {
        case 0: {
            const GotyeMessagePtr m = readMessage(in, nextId++);
            if (m->type == GotyeMessageTypeVoice && m->media.savedPath.empty() && !m->media.downloadURL.empty())
                fetchable.insert(m->media.downloadURL);
            api->deliverReceivedMessage(m);
            break;
        }
        case 1:
            db->addMsg(readMessage(in, nextId++));
            break;
        case 2: {
            const GotyeMessagePtr m = readMessage(in, nextId++);
            db->insertMsg(m, static_cast<int8_t>(in.byte()));
            break;
        }
        case 3:
            db->setCurrentTarget(in.unit());
            break;
        case 4:
            db->clearUnreadMsgWithTarget(in.unit());
            break;
        case 5:
            db->removeUser(in.unit());
            break;
        case 6: {
            auto n = std::make_shared<GotyeNotify>();
            n->group = in.unit();
            api->deliverGroupNotification(n);
            break;
        }
        case 7:
            db->clearAllUnreadMsg();
            break;
        case 8:
            db->initialize();
            break;
        case 9: {
            const size_t n = in.byte();
            const auto& kept = db->groupNotifications();
            db->removeNotification(n < kept.size() ? kept[n] : std::make_shared<GotyeNotify>());
            break;
        }
        case 10:
            api->loginWithUsername(kNames[in.byte() % kNameCount], std::nullopt);
            api->deliverLoginResp(0);
            break;
        default: {
            const GotyeChatTarget t = in.unit();
            db->historyOfTarget(t);
            db->unreadMsgWithTarget(t);
            db->messgeItemsOfTarget(t);
            GotyeDB::keyOfTarget(t);
            break;
        }
        }
        check(db);
    }
    const std::string kDownload = "downloadResWithURL ";
    for (const std::string& call : api->calls()) {
        if (call.rfind(kDownload, 0) != 0)
            continue;
        const size_t end = call.find(' ', kDownload.size());
        if (!fetchable.erase(call.substr(kDownload.size(), end - kDownload.size())))
            __builtin_trap();  // a second fetch, or one nobody could ask for
    }
    GotyeDB::purgeDefaultDB();
    api->reset();
    return 0;
}
