// The body of a game request as the senders describe it: a list of values written in order,
// 32-bit integers and texts, and when the waiting indicator goes up.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct GameNetValue {
    GameNetValue(int value) : number(value) {}
    GameNetValue(std::string value) : isText(true), text(std::move(value)) {}
    GameNetValue(const char* value) : isText(true), text(value ? value : "") {}

    bool isText = false;
    int32_t number = 0;
    std::string text;
};

using GameNetBody = std::vector<GameNetValue>;

// Whether the waiting indicator is shown before the message is written, after it, or not at
// all, and the seconds handed to it.
struct GameNetWait {
    enum When { kNone, kBefore, kAfter };
    When when = kNone;
    float seconds = 0;

    static GameNetWait none() { return {}; }
    static GameNetWait before(float s) { return {kBefore, s}; }
    static GameNetWait after(float s) { return {kAfter, s}; }
};
