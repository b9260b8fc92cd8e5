// A scripted touch input for the test build of the client: one event a line,
//
//     FRAME down|move|up X Y     a finger goes down, moves or lifts at view point (X, Y) when
//                                that frame is about to be drawn (frames count from 0)
//     turn N FRAME down|move|up X Y
//     turn N+ FRAME down|move|up X Y
//                                the same, FRAME frames after the local player's N-th own turn
//                                of a match began (N from 1); with "N+" in that turn and in each
//                                later one
//     FRAME shot                 that frame is the one the run's screenshot keeps (unless a
//                                later shot, or the last frame of a run with a frame count,
//                                takes its place)
//     repeat K                   (last line of a section) the section's frame-numbered events
//                                recur every K frames
//     after TEXT                 starts a section whose frames count from the first frame
//                                after the one in which the scripts printed a line equal to
//                                TEXT (the first time they do)
//
// with blank lines and lines starting with '#' ignored. Events of one frame play in file order.
// The lines before the first "after" are the first section, counted from the run's frame 0; the
// own turns' lines belong there. A section waiting for its line plays nothing; one that has
// begun plays whatever else is printed later.
// A match's own turns let a run play the same moves in each turn however long the turns before
// took: frame numbers alone cannot know when a turn comes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct InputEvent {
    enum Kind { Down, Move, Up, Shot };
    uint32_t frame = 0;
    Kind kind = Down;
    float x = 0;
    float y = 0;
    uint32_t turn = 0;        // 0: FRAME counts from the run's start; else the own turn it counts from
    bool laterTurns = false;  // and in every own turn after that one
};

class InputScript {
public:
    // Reads the script; on a malformed one returns false with the line and the fault in error
    // and keeps nothing.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The frame-numbered events to feed before the frame is drawn, in file order.
    std::vector<InputEvent> eventsAt(uint32_t frame) const;
    // The events of the local player's own turn (from 1) to feed that many frames into it.
    std::vector<InputEvent> turnEventsAt(uint32_t turn, uint32_t framesIntoTurn) const;
    uint32_t period() const { return m_period; }
    const std::vector<InputEvent>& events() const { return m_events; }

    // The sections that wait for a printed line, in file order.
    struct Marked {
        std::string marker;
        std::vector<InputEvent> events;  // frames counted from the section's start
        uint32_t period = 0;
    };
    const std::vector<Marked>& marked() const { return m_marked; }
    // The events of a marked section for the frame that is at frames since its start.
    std::vector<InputEvent> markedEventsAt(size_t section, uint32_t sinceStart) const;

private:
    using Events = std::vector<InputEvent>;
    // The events of that frame number, whatever it counts from.
    std::pair<Events::const_iterator, Events::const_iterator> atFrame(uint32_t frame) const;

    Events m_events;                   // by frame, file order within one
    uint32_t m_period = 0;             // 0: played once
    std::vector<Marked> m_marked;
};
