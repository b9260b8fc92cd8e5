// A time-based repeat filter for message keys: a key received again within 5 s is refused.
// Nothing in the client records keys yet, so it refuses nothing until something does.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "CCObject.h"

class GameNetMsg : public core2d::CCObject {
public:
    // Made on first call; lives until the process ends.
    static GameNetMsg* getInstance();

    // Ages, in milliseconds, at which entries are dropped.
    static constexpr int kReceiveKeep = 5001;
    static constexpr int kSendKeep = 3001;
    static constexpr int kRepeatWindow = 5000;

    // Drops received entries of age kReceiveKeep or more and sent ones of age kSendKeep or more.
    void update(float dt);
    // False when the key was received less than kRepeatWindow ms ago; an older entry for the
    // key is removed and the key passes.
    bool rendDataLegal(int key);

    // Record a key as received or sent now.
    void addReceived(int key);
    void addSent(int key);
    size_t receivedCount() const { return m_received.size(); }
    size_t sentCount() const { return m_sent.size(); }

private:
    GameNetMsg() = default;

    using Entries = std::vector<std::pair<int, int>>;  // (key, time in ms)
    Entries m_sent;
    Entries m_received;
};
