// A one-line label that counts seconds down to zero and tells the scripts on every tick and at
// the end (cool-downs, event timers, time-limited offers). The count is read from the wall
// clock, not from the ticks, so time spent in the background or in late frames still counts.
#pragma once

#include <cstdint>
#include <string>

#include "SCNode.h"

namespace VIZeridu {
class SCLabel;
}

class CountDownNode : public VIZeridu::SCNode {
public:
    // How the seconds are written.
    enum DisplayType { kSeconds = 0, kMinutesSeconds = 1, kHoursMinutesSeconds = 2 };
    static constexpr int kLabelTag = 1;

    ~CountDownNode() override = default;

    // Autoreleased; null when the label cannot be made.
    static CountDownNode* newCountDownNode(int type = kMinutesSeconds, int size = 12);
    using VIZeridu::SCNode::init;
    // size is fitted to the screen class.
    bool init(int type, int size = 12);

    // Counts seconds (negative counts as 0) from now, ticking every interval; restarts a
    // running count. The duration shows at once.
    void setTime(int seconds, float interval = 1.0f);
    void setColor(const core2d::ccColor4B& colour);
    // Called with no arguments at the end and on every tick before it.
    void luasetSelectorOnClose(int handler) { m_nCloseHandler = handler; }
    void luasetCountDowning(int handler) { m_nTickHandler = handler; }
    int getTime() const { return m_nDuration; }
    int getRestTime() const { return m_nRest; }

    // Writes the seconds by the display type (nothing for another type); the node takes the
    // label's new size.
    void showTime(int seconds);
    // The text of the seconds in a display type; "" for another type.
    static std::string formatTime(int type, int seconds);

    void onCountDown(float dt);
    // A count that leaves the scene stops: no handler hears of it after that.
    void onExit() override;

private:
    CountDownNode() = default;

    // Calls a script handler with no arguments; the node outlives what the handler does.
    void callHandler(int handler);

    int m_nDuration = 0;
    int64_t m_nStartSecond = 0;
    int m_nType = -1;
    int m_nCloseHandler = 0;
    int m_nTickHandler = 0;
    int m_nRest = 0;
    VIZeridu::SCLabel* m_pLabel = nullptr;  // child, tag 1
};
