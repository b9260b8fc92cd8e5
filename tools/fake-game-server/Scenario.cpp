/*
 * Reads scenario text into steps, turns send steps into packets, matches received packets against
 * expect steps, and plays a whole scenario against a live server by elapsed time. load reads a
 * file into text, parse splits the text into lines, parseLine reads each step's head, and
 * parseValues reads its values. While a scenario plays, one ScenarioCursor walks the server's
 * received list in order across all steps, so each message is consumed by at most one expectation.
 * describeMessage and describeFailure render what arrived for the failure text.
 */
#include "Scenario.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fakeserver {

namespace {

constexpr size_t kMaxScenarioBytes = 1u << 20;
constexpr size_t kMaxTextBytes = 65535;  // a text value's length field is 16 bits
// 60 * 60 * 60 = 216000, the largest count an expect line accepts.
constexpr int kMaxFrames = 60 * 60 * 60;  // an hour of frames

// Escapes quote and backslash so the result reads back through parseValues; a"b becomes "a\"b".
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string describeValue(const FakeValue& v)
{
    return v.tag == 4 ? quoted(v.text) : std::to_string(v.number);
}

bool sameValue(const ScenarioValue& want, const FakeValue& got)
{
    // A wildcard accepts a value of any tag.
    if (want.any)
        return true;
    // A text matches only a text with the same bytes, and a number never matches a text.
    if (want.value.tag == 4 || got.tag == 4)
        return want.value.tag == got.tag && want.value.text == got.text;
    // Numbers are numbers whatever width the client wrote them in.
    return want.value.number == got.number;
}

// Reads an integer that fits 32 bits; false otherwise.
bool readNumber(const std::string& word, int64_t low, int64_t high, int64_t& out)
{
    if (word.empty())
        return false;
    // errno is cleared so that an overflow reported by strtoll is not confused with an earlier
    // error.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    // The whole word must be consumed: "12x" leaves end on 'x' and fails. The range is checked
    // only after that.
    if (errno != 0 || !end || *end != '\0' || v < low || v > high)
        return false;
    out = v;
    return true;
}

std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The values after a colon: numbers, quoted texts and (when allowed) `*`, split by commas
// and/or blanks. False with a reason when one cannot be read.
bool parseValues(const std::string& text, bool wildcards, std::vector<ScenarioValue>& out, std::string& why)
{
    size_t at = 0;
    const size_t n = text.size();
    while (true) {
        // Blanks and commas are both separators and may repeat, so "1,,2" gives two values.
        while (at < n && (text[at] == ' ' || text[at] == '\t' || text[at] == ',' || text[at] == '\r'))
            ++at;
        if (at >= n)
            return true;
        if (text[at] == '"') {
            std::string value;
            ++at;
            bool closed = false;
            while (at < n) {
                char c = text[at++];
                // A backslash keeps whatever character follows it, so \" does not close the text.
                // A trailing backslash leaves the text unclosed.
                if (c == '\\' && at < n) {
                    value += text[at++];
                    continue;
                }
                if (c == '"') {
                    closed = true;
                    break;
                }
                value += c;
            }
            if (!closed) {
                why = "a text without its closing quote";
                return false;
            }
            // The limit is the most the 16-bit length field of a text can hold.
            if (value.size() > kMaxTextBytes) {
                why = "a text longer than 65535 bytes";
                return false;
            }
            out.push_back(ScenarioValue::str(std::move(value)));
            continue;
        }
        const size_t start = at;
        // A word runs to the next separator, so a quote inside it stays in the word and fails as a
        // number.
        while (at < n && text[at] != ' ' && text[at] != '\t' && text[at] != ',' && text[at] != '\r')
            ++at;
        const std::string word = text.substr(start, at - start);
        // `*` is accepted only where wildcards are allowed, which means in expectations.
        if (word == "*") {
            if (!wildcards) {
                why = "`*` in a send";
                return false;
            }
            out.push_back(ScenarioValue::wildcard());
            continue;
        }
        int64_t v = 0;
        if (!readNumber(word, INT32_MIN, INT32_MAX, v)) {
            why = "\"" + word + "\" is not a 32-bit integer, a quoted text or `*`";
            return false;
        }
        // Every number is kept as tag 3, whatever its size, and sameValue compares numbers
        // regardless of their width.
        out.push_back(ScenarioValue::num(int32_t(v)));
    }
}

bool parseLine(const std::string& raw, ScenarioStep& step, std::string& why)
{
    std::string head = raw;
    std::string body;
    bool hasBody = false;
    // The first colon outside quotes ends the head; quotes cannot appear before it.
    const size_t colon = raw.find(':');
    // With no colon the body stays empty: a send then has no values, and an expect takes any body.
    if (colon != std::string::npos) {
        head = raw.substr(0, colon);
        body = raw.substr(colon + 1);
        hasBody = true;
    }
    std::istringstream words(head);
    std::string kind, id, within, frames, framesWord, extra;
    // Missing words leave these strings empty, and the checks below then fail on them.
    words >> kind >> id;
    int64_t number = 0;
    if (kind != "expect" && kind != "send") {
        why = "a step begins with \"expect\" or \"send\"";
        return false;
    }
    if (!readNumber(id, 0, 65535, number)) {
        why = "the message id \"" + id + "\" is not a number from 0 to 65535";
        return false;
    }
    step.id = uint16_t(number);
    if (kind == "send") {
        // A send's head is only its kind and its id.
        if (words >> extra) {
            why = "unexpected \"" + extra + "\" after the id";
            return false;
        }
        step.kind = ScenarioStep::Send;
        step.anyBody = false;
        return parseValues(body, false, step.values, why);
    }
    step.kind = ScenarioStep::Expect;
    words >> within >> frames >> framesWord;
    // "frame" is accepted as well as "frames"; any further word before the colon is refused.
    if (within != "within" || (framesWord != "frames" && framesWord != "frame") || (words >> extra)) {
        why = "an expectation reads \"expect ID within N frames[: values]\"";
        return false;
    }
    if (!readNumber(frames, 1, kMaxFrames, number)) {
        why = "the frame count \"" + frames + "\" is not a number from 1 to " + std::to_string(kMaxFrames);
        return false;
    }
    step.withinFrames = int(number);
    // "expect 5 within 3 frames:" with nothing after the colon demands an empty body, unlike the
    // same line without a colon.
    step.anyBody = !hasBody;
    return parseValues(body, true, step.values, why);
}

}  // namespace

// ---- steps ----

Bytes ScenarioStep::packet() const
{
    // Numbers go out as 32-bit tag-3 values and texts as tag 4. A wildcard, which parsing keeps
    // out of sends, would go out as the number 0.
    FakePacket p(id);
    for (const ScenarioValue& v : values) {
        if (v.value.tag == 4)
            p.str(v.value.text);
        else
            p.i32(int32_t(v.value.number));
    }
    return p.bytes();
}

bool ScenarioStep::matches(const ReceivedMessage& message) const
{
    // The id recorded with the message is compared before any decoding.
    if (message.id != id)
        return false;
    if (anyBody)
        return true;
    std::vector<FakeValue> got;
    // A malformed body or a different value count fails; after that, values are compared position
    // by position.
    if (!decodeBody(message.packet, got) || got.size() != values.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (!sameValue(values[i], got[i]))
            return false;
    return true;
}

std::string ScenarioStep::text() const
{
    std::string out = kind == Send ? "send " + std::to_string(id)
                                    : "expect " + std::to_string(id) + " within " + std::to_string(withinFrames) +
                                          " frames";
    // An expect that takes any body prints no colon, so its text parses back to the same step.
    if (kind == Expect && anyBody)
        return out;
    out += ":";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : " ") + (values[i].any ? std::string("*") : describeValue(values[i].value));
    return out;
}

// ---- scenarios ----

Scenario& Scenario::expect(uint16_t id, int withinFrames)
{
    ScenarioStep step;
    step.id = id;
    step.withinFrames = withinFrames;
    steps.push_back(std::move(step));
    return *this;
}

Scenario& Scenario::expect(uint16_t id, int withinFrames, std::vector<ScenarioValue> values)
{
    expect(id, withinFrames);
    // Even an empty list here turns anyBody off, so the body must then be empty.
    steps.back().anyBody = false;
    steps.back().values = std::move(values);
    return *this;
}

Scenario& Scenario::send(uint16_t id, std::vector<ScenarioValue> values)
{
    ScenarioStep step;
    step.kind = ScenarioStep::Send;
    step.id = id;
    step.anyBody = false;
    step.values = std::move(values);
    steps.push_back(std::move(step));
    return *this;
}

bool Scenario::parse(const std::string& text, Scenario& out, std::string& error)
{
    // Steps collect in a local scenario and reach out only on success, so a failed parse leaves
    // out untouched.
    Scenario parsed;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so reported numbers match the file.
        ++line;
        const std::string content = trim(raw);
        if (content.empty() || content[0] == '#')
            continue;
        ScenarioStep step;
        std::string why;
        if (!parseLine(content, step, why)) {
            error = "line " + std::to_string(line) + ": " + why + " (\"" + content + "\")";
            return false;
        }
        // Kept so that a failure can name the scenario line.
        step.line = line;
        parsed.steps.push_back(std::move(step));
    }
    out = std::move(parsed);
    return true;
}

bool Scenario::load(const std::string& path, Scenario& out, std::string& error)
{
    // Binary mode keeps '\r', which trim and parseValues treat as a blank.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text;
    char buffer[4096];
    // The loop also takes the last short chunk, where read fails but gcount is still positive.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, size_t(file.gcount()));
        // Checked after each chunk, so an oversized file is given up on soon after the limit is
        // passed rather than read whole.
        if (text.size() > kMaxScenarioBytes) {
            error = path + ": longer than 1 MiB";
            return false;
        }
    }
    if (!parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::string describeMessage(const ReceivedMessage& message)
{
    std::vector<FakeValue> values;
    if (!decodeBody(message.packet, values))
        return std::to_string(message.id) + "{malformed}";
    std::string out = std::to_string(message.id) + "{";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + describeValue(values[i]);
    return out + "}";
}

// ---- playing ----

bool ScenarioCursor::met(const ScenarioStep& step, const std::vector<ReceivedMessage>& received)
{
    // Reads onward from m_next and stops for good once a mismatch is recorded. Messages read here
    // stay consumed for the steps that follow.
    while (m_next < received.size() && m_mismatch.empty()) {
        const ReceivedMessage& message = received[m_next++];
        // m_next has already moved past the matching message, so it is consumed.
        if (step.matches(message))
            return true;
        const std::string described = describeMessage(message);
        m_seen.push_back(described);
        // The same id with another body fails the step. The message is still listed in m_seen.
        if (message.id == step.id)
            m_mismatch = described;
    }
    return false;
}

std::string describeFailure(size_t index, const ScenarioStep& step, int frame, const std::string& reason,
                            const std::vector<std::string>& seen)
{
    std::string out = "step " + std::to_string(index + 1);
    if (step.line > 0)
        out += " (line " + std::to_string(step.line) + ")";
    out += " \"" + step.text() + "\" failed at frame " + std::to_string(frame) + ": " + reason + "; arrived: ";
    if (seen.empty())
        return out + "nothing";
    for (size_t i = 0; i < seen.size(); ++i)
        out += (i ? ", " : "") + seen[i];
    return out;
}

bool playByWallClock(FakeGameServer& server, const Scenario& scenario, int connectMs, std::string& failure,
                     const std::function<void(const std::string&)>& progress)
{
    using Clock = std::chrono::steady_clock;
    const auto connectBy = Clock::now() + std::chrono::milliseconds(connectMs);
    // Polls in 50 ms slices until a client arrives, the server stops, or the time runs out. The
    // client count below decides the result.
    while (server.running() && Clock::now() < connectBy && !server.waitForClient(50)) {
    }
    if (server.clientCount() == 0) {
        failure = "no client connected within " + std::to_string(connectMs) + " ms";
        return false;
    }
    const auto start = Clock::now();
    auto frameNow = [&] {
        // Frames follow elapsed milliseconds: 1000 ms gives 60, and 16 ms gives 0, since the
        // division rounds down.
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() * 60 / 1000);
    };
    // Starting at message 0 means messages the client sent before an expect step began still count
    // toward it.
    ScenarioCursor cursor(0);  // everything the client sent since it connected
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        const ScenarioStep& step = scenario.steps[i];
        // Only the seen list is cleared here; the position carries over from the previous step.
        cursor.nextStep();
        if (step.kind == ScenarioStep::Send) {
            if (!server.send(step.packet())) {
                failure = describeFailure(i, step, frameNow(), "the client is gone", {});
                return false;
            }
        } else {
            // The frame budget becomes milliseconds: 120 frames give 2000 ms, and 65 frames give
            // 1083 ms after truncation.
            const auto deadline = Clock::now() + std::chrono::milliseconds(int64_t(step.withinFrames) * 1000 / 60);
            bool met = false;
            // The cursor is checked before the deadline, so a message already received passes even
            // once time is up. Between checks the loop waits up to 10 ms, passing the cursor's
            // position plus one.
            while (!(met = cursor.met(step, server.received())) && !cursor.failed() && Clock::now() < deadline &&
                   server.running())
                server.waitForMessages(cursor.position() + 1, 10);
            if (!met) {
                failure = describeFailure(i, step, frameNow(),
                                          cursor.failed() ? "another body" : "the message did not come", cursor.seen());
                return false;
            }
        }
        // Progress is reported after every step, sends as well as met expectations.
        if (progress)
            progress("frame " + std::to_string(frameNow()) + ": " + step.text());
    }
    return true;
}

}  // namespace fakeserver
