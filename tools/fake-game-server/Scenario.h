// A scripted conversation with one client: steps that expect a message from the client within
// a number of frames (with its values, `*` for any) and steps that send one. Built in code or
// read from a text of one step a line:
//
//     # a comment
//     expect 1015 within 120 frames: 1002
//     send 1031: 2, 21, 500, "Eel", 11
//     expect 1016 within 65 frames: *, *, *
//
// Numbers are 32-bit integers; texts are in double quotes (\" and \\ escaped). An expect
// without a colon takes any body. The scenario says what to do; who plays it (a test stepping
// the client's frames, or the stand-in against a real client by the wall clock) counts frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FakeGameServer.h"
#include "FakePacket.h"

namespace fakeserver {

// One value of a step: a number, a text, or (in expectations) any value.
struct ScenarioValue {
    bool any = false;
    FakeValue value;

    static ScenarioValue num(int32_t v) { return {false, FakeValue::num(v)}; }
    static ScenarioValue str(std::string v) { return {false, FakeValue::str(std::move(v))}; }
    static ScenarioValue wildcard() { return {true, {}}; }
};

struct ScenarioStep {
    enum Kind { Expect, Send };
    Kind kind = Expect;
    uint16_t id = 0;
    int withinFrames = 0;    // expectations: how many frames the message may take
    bool anyBody = true;     // expectations: no values given, any body passes
    std::vector<ScenarioValue> values;
    int line = 0;            // line of the text it came from, 0 when built in code

    // The packet a send step writes.
    Bytes packet() const;
    // True when a received packet is what this expectation waits for (id and body).
    bool matches(const ReceivedMessage& message) const;
    // The step as its text line ("expect 1016 within 65 frames: *, 1, \"a\"").
    std::string text() const;
};

class Scenario {
public:
    Scenario& expect(uint16_t id, int withinFrames);
    Scenario& expect(uint16_t id, int withinFrames, std::vector<ScenarioValue> values);
    Scenario& send(uint16_t id, std::vector<ScenarioValue> values = {});

    // Parses a whole text; false, with a message naming the line, when a line is malformed.
    // Nothing is kept from a text that fails.
    static bool parse(const std::string& text, Scenario& out, std::string& error);
    // Reads and parses a file (at most 1 MiB).
    static bool load(const std::string& path, Scenario& out, std::string& error);

    std::vector<ScenarioStep> steps;
};

// A received message as a step's text shows it: "1016{3, 1, \"a\"}"; "1016{malformed}" when
// its body cannot be read.
std::string describeMessage(const ReceivedMessage& message);

// Where a player of a scenario stands: the step under way and the messages it has looked at.
// Players feed it what the server received; it says when a step is met or has failed.
class ScenarioCursor {
public:
    explicit ScenarioCursor(size_t firstMessage = 0) : m_next(firstMessage) {}
    // Looks at the messages not yet seen. For an expectation: true once the message has arrived
    // (it is then consumed); a message of that id with another body fails at once. Other ids
    // are noted as what did arrive and passed over.
    bool met(const ScenarioStep& step, const std::vector<ReceivedMessage>& received);
    bool failed() const { return !m_mismatch.empty(); }
    // The message of the expected id whose body differed, described; "" when none.
    const std::string& mismatch() const { return m_mismatch; }
    // What arrived while the current step waited (described), for the failure text.
    const std::vector<std::string>& seen() const { return m_seen; }
    // The next step starts: forget what was seen.
    void nextStep() { m_seen.clear(); }
    size_t position() const { return m_next; }

private:
    size_t m_next;
    std::vector<std::string> m_seen;
    std::string m_mismatch;
};

// The failure text of a step: "step 3 (expect 1016 within 65 frames: *) failed at frame 70:
// <reason>; arrived: 1039{5}, 1016{1, 2}" ("arrived: nothing" when nothing came).
std::string describeFailure(size_t index, const ScenarioStep& step, int frame, const std::string& reason,
                            const std::vector<std::string>& seen);

// Plays a scenario against whatever client connects to the server, by the wall clock: a
// frame is 1/60 s. Waits at most connectMs for the client first; expectations look at all the
// server received from the start. False, with the failure
// described (step, frame, what did arrive), when an expectation is missed or a send fails.
// progress, when given, hears each step as it is met.
bool playByWallClock(FakeGameServer& server, const Scenario& scenario, int connectMs, std::string& failure,
                     const std::function<void(const std::string&)>& progress = nullptr);

}  // namespace fakeserver
