/*
 * Keeps two lists of (key, millisecond time) pairs and ages them against getCurrentTime. update
 * prunes both lists by their keep ages. rendDataLegal prunes first, then judges a key by its first
 * remaining received entry.
 */
#include "GameNetMsg.h"

#include <algorithm>
#include <cstdint>

#include "GlobalFunctionClock.h"

namespace {

// Milliseconds since time, on the wrapping 32-bit clock.
int ageOf(int time, int now)
{
    // Subtracting as unsigned keeps ages right across the clock's wrap. For example, time
    // 0xFFFFFF00 and now 0x100 give 512.
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(time));
}

void dropOlder(std::vector<std::pair<int, int>>& entries, int keep, int now)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const std::pair<int, int>& e) { return ageOf(e.second, now) >= keep; }),
                  entries.end());
}

}  // namespace

GameNetMsg* GameNetMsg::getInstance()
{
    static GameNetMsg* s_instance = new GameNetMsg();
    return s_instance;
}

void GameNetMsg::update(float)
{
    const int now = getCurrentTime();
    dropOlder(m_received, kReceiveKeep, now);
    dropOlder(m_sent, kSendKeep, now);
}

bool GameNetMsg::rendDataLegal(int key)
{
    update(0);
    const int now = getCurrentTime();
    for (auto it = m_received.begin(); it != m_received.end(); ++it) {
        if (it->first != key)
            continue;
        // Only the first entry for the key is examined. At age 4999 the key is refused. At age
        // 5000 the entry survives update, because update drops only 5001 or more, and it is erased
        // here so the key passes.
        if (ageOf(it->second, now) < kRepeatWindow)
            return false;
        m_received.erase(it);
        return true;
    }
    return true;
}

void GameNetMsg::addReceived(int key)
{
    m_received.emplace_back(key, getCurrentTime());
}

void GameNetMsg::addSent(int key)
{
    m_sent.emplace_back(key, getCurrentTime());
}
