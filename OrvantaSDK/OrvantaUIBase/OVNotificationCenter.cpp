/*
 * Implements the notification centres and the reading of a notification's dictionary. Each centre
 * keeps a flat list of entries (id, observer key, name, handler, action) in the order they were
 * added, and posting calls the handlers whose name matches. On first use the default centre also
 * becomes the poster of the UI kit's system notices, wrapping each into a notification whose
 * object is its window or none.
 */
#include "OVNotificationCenter.h"

#include <algorithm>
#include <cctype>

#include "OVUISystemNotices.h"

const char* const kOVPlatformLoginResultNotification = "kOVPlatformLoginResultNotification";
const char* const kOVPlatformRigisterNotification = "kOVPlatformRigisterNotification";
const char* const kOVPlatformLogoutResultNotification = "kOVPlatformLogoutResultNotification";
const char* const kOVPlatformPaymentResultNotification = "kOVPlatformPaymentResultNotification";
const char* const kOVPlatformRechargeResultNotification = "kOVPlatformRechargeResultNotification";
const char* const kOVPlatformOpenNotification = "kOVPlatformOpenNotification";
const char* const kOVPlatformCloseNotification = "kOVPlatformCloseNotification";
const char* const kOVPlatfromAlixQuickPayEnd = "kOVPlatfromAlixQuickPayEnd";
const char* const kOVPlatfromQQloginEnd = "kOVPlatfromQQloginEnd";

std::string OVNotification::text(const std::string& key) const
{
    // Only a dictionary object has keys; any other object, or none, reads as empty.
    const OVDictionary* values = dictionary();
    if (!values)
        return "";
    auto it = values->find(key);
    return it == values->end() ? "" : it->second;
}

int64_t OVNotification::integer(const std::string& key) const
{
    const std::string value = text(key);
    // Leading spaces and one sign are skipped, then digits are read up to the first non-digit: "
    // 12abc" gives 12, "-7" gives -7, "abc" gives 0.
    size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i])))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    int64_t n = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        // Stops before n * 10 + 9 could pass INT64_MAX and returns the digits read so far: twenty
        // nines yield the first eighteen.
        if (n > (INT64_MAX - 9) / 10)
            break;  // more digits than any code holds
        n = n * 10 + (value[i] - '0');
    }
    return negative ? -n : n;
}

OVNotificationCenter* OVNotificationCenter::defaultCenter()
{
    // Made once as a function-local static and never deleted, so the pointer captured by the
    // poster stays valid for the whole process.
    static OVNotificationCenter* s_center = [] {
        auto* center = new OVNotificationCenter();
        // The kit's system notices reach the package's listeners through this centre.
        ovui::SystemNotices::setPoster([center](const std::string& name, ovui::Window* window, const Json::Value& info) {
            // A null window becomes an empty object, so window() returns null either way.
            OVNotification note(name, window ? OVNotification::Object(window) : OVNotification::Object(), info);
            center->postNotification(note);
        });
        return center;
    }();
    return s_center;
}

OVNotificationCenter* OVNotificationCenter::privateCenter()
{
    static OVNotificationCenter* s_center = new OVNotificationCenter();
    return s_center;
}

void OVNotificationCenter::addObserver(const void* observer, const std::string& name, Handler handler)
{
    // An empty handler is dropped. The empty action means addObserverOnce never counts this entry
    // as a duplicate.
    if (handler)
        m_entries.push_back({m_nextId++, observer, name, std::move(handler), ""});
}

bool OVNotificationCenter::addObserverOnce(const void* observer, const std::string& name, const std::string& action,
                                           Handler handler)
{
    if (!handler)
        return false;
    // With an empty action nothing matches, so the call adds like addObserver and returns true.
    const bool listening = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return !action.empty() && e.observer == observer && e.name == name && e.action == action;
    });
    if (listening)
        return false;
    // Ids start at 1 and are never reused, which lets postNotification tell a removed entry from
    // one added later.
    m_entries.push_back({m_nextId++, observer, name, std::move(handler), action});
    return true;
}

void OVNotificationCenter::removeObserver(const void* observer)
{
    // Erases every entry under that key, whatever its name.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.observer == observer; }),
                    m_entries.end());
}

void OVNotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.observer == observer && e.name == name; }),
                    m_entries.end());
}

void OVNotificationCenter::postNotification(const OVNotification& notification)
{
    // Observers may add or remove observers while they run: work from the ids of this moment.
    std::vector<uint64_t> due;
    for (const Entry& e : m_entries)
        if (e.name == notification.name)
            due.push_back(e.id);
    for (uint64_t id : due) {
        // Looked up again by id because a handler may have erased the entry or grown the vector.
        // Entries added during the post have ids that are not in due, so they are not called.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end())
            continue;
        Handler handler = it->handler;  // the entry may go while it runs
        handler(notification);
    }
}

size_t OVNotificationCenter::observerCount(const std::string& name) const
{
    // Counts entries, so an observer added twice counts twice.
    return size_t(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; }));
}
