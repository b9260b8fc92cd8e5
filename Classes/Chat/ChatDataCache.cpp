#include "ChatDataCache.h"

#include <algorithm>
#include <cstring>

ChatDataCache* ChatDataCache::_singleton = nullptr;

namespace {

// A name list of a channel never grows past this: chat lines come from other players.
constexpr size_t kMaxNames = 200;
constexpr size_t kMaxNameBytes = 126;

}  // namespace

ChatDataCache* ChatDataCache::getSingleton()
{
    if (!_singleton)
        _singleton = new ChatDataCache();
    return _singleton;
}

void ChatDataCache::purgeSingleton()
{
    if (_singleton)
        _singleton->release();
    _singleton = nullptr;
}

void ChatDataCache::getMessageObjinfo(const char* line, int)
{
    if (!line)
        return;
    const char* plus = std::strchr(line, '+');
    if (!plus || plus == line)
        return;
    std::string name(line, std::min(static_cast<size_t>(plus - line), kMaxNameBytes));
    // A leading colour code belongs to the markup, not to the name.
    if (name.size() > 1 && name[0] == '*')
        name.erase(0, 2);
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end())
        return;
    if (names.size() == kMaxNames)
        names.erase(names.begin());
    names.push_back(name);
}
