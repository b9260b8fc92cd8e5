// A scripted touch input for the test build of the client: one event a line,
//
//     FRAME down|move|up X Y     a finger goes down, moves or lifts at view point (X, Y) when
//                                that frame is about to be drawn (frames count from 0)
//     repeat K                   (last line) the events above recur every K frames
//
// with blank lines and lines starting with '#' ignored. Events of one frame play in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct InputEvent {
    enum Kind { Down, Move, Up };
    uint32_t frame = 0;
    Kind kind = Down;
    float x = 0;
    float y = 0;
};

class InputScript {
public:
    // Reads the script; on a malformed one returns false with the line and the fault in error
    // and keeps nothing.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The events to feed before the frame is drawn, in file order.
    std::vector<InputEvent> eventsAt(uint32_t frame) const;
    uint32_t period() const { return m_period; }
    const std::vector<InputEvent>& events() const { return m_events; }

private:
    std::vector<InputEvent> m_events;  // by frame, file order within one
    uint32_t m_period = 0;             // 0: played once
};
