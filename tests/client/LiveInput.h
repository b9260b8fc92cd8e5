// Input that a test writes while the run goes on, in answer to what the run has drawn: lines
// appended to a file, read at the start of every frame, one a line,
//
//     turn N FRAME down|move|up X Y   a finger at view point (X, Y), FRAME frames after the
//                                     local player's N-th own turn began (N from 1)
//     turn N FRAME shot PATH          that frame is written to PATH (a PNG) once it is drawn,
//                                     and the run prints "input: frame F written to PATH"
//     turn N FRAME wait               the run draws no further frame until the test appends a
//                                     line (its answer to a shot written by then): however
//                                     long the test takes, its answer lands on the frames it
//                                     names, so a run plays the same frames run after run
//
// A line read after its frame has passed is moved to the next frame, and the later lines of its
// turn move as far with it: a test that answers late still plays every touch, in order and as
// far apart as it wrote them (a drag stays a drag, not a flick). A line of an own turn that has
// already ended is dropped with a printed note. Lines are kept in file order; a malformed one ends the
// reading with a message (the run goes on without the rest).
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "InputScript.h"

class LiveInput {
public:
    struct Event {
        InputEvent touch;   // touch.turn and touch.frame say when; kind Shot for a frame to write
        std::string path;   // the PNG a shot is written to
        bool wait = false;  // hold the run until a further line comes
    };

    ~LiveInput();
    // Opens the file (which may still be empty); false with the reason in error.
    bool open(const std::string& path, std::string& error);
    // Reads the whole lines appended since the last call, during own turn `turn` (0: none has
    // begun yet) framesIntoTurn frames into it.
    void poll(uint32_t turn, uint32_t framesIntoTurn);
    // Takes out the events due in own turn `turn` (0: none runs) framesIntoTurn frames into it,
    // in file order; events of earlier turns are dropped.
    std::vector<Event> due(uint32_t turn, uint32_t framesIntoTurn);
    // Reads until a further whole line has come, or the deadline passed (false then).
    bool awaitLine(uint32_t turn, uint32_t framesIntoTurn, int deadlineMs);

    // One line into an event; false with the fault in error.
    static bool parseLine(const std::string& line, Event& out, std::string& error);

private:
    std::FILE* m_file = nullptr;
    std::string m_partial;        // a line not yet ended by its newline
    std::vector<Event> m_pending;
    std::map<uint32_t, uint32_t> m_lateBy;  // own turn: frames its lines are moved by
    bool m_broken = false;
    size_t m_linesRead = 0;
};
