/*
 * Parses the hand-written input script into sections of frame-sorted touch events and answers, per
 * frame, which of them to feed. parse fills a local list of sections and sorts each one by frame,
 * keeping file order within a frame. Only then does it replace m_events, m_period and m_marked, so
 * a failed parse leaves the previous script in place. eventsAt and turnEventsAt search the first
 * section through atFrame's binary search, which relies on that sort; markedEventsAt searches a
 * later section the same way.
 */
#include "InputScript.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "InputNumbers.h"

using inputnumbers::parseCoordinate;
using inputnumbers::parseFrame;

namespace {

// A script is written by hand or by a test: far below these.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr size_t kMaxEvents = 100000;

// The printed line a section waits for: a line of a script's output, not a paragraph.
constexpr size_t kMaxMarkerBytes = 256;
constexpr size_t kMaxSections = 64;

void sortByFrame(std::vector<InputEvent>& events)
{
    // stable_sort keeps the events of one frame in the order they were written, which is what
    // playing them in file order rests on.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

}  // namespace

bool InputScript::parse(const std::string& text, std::string& error)
{
    if (text.size() > kMaxScriptBytes) {
        error = "the input script is larger than 1 MiB";
        return false;
    }
    // Section 0 counts from the run's start; the others from their printed line.
    std::vector<Marked> sections(1);
    size_t eventCount = 0;
    std::istringstream in(text);
    std::string line;
    // number counts every line, blank and comment lines included, so error messages match the
    // file's own line numbers.
    for (int number = 1; std::getline(in, line); ++number) {
        // Dropping a trailing CR lets files with CRLF endings parse the same way.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // w[0] is never empty because >> yields only nonempty words, so w[0][0] is a real
        // character.
        if (w.empty() || w[0][0] == '#')
            continue;
        auto fail = [&](const std::string& what) {
            error = "input line " + std::to_string(number) + " \"" + line + "\": " + what;
            return false;
        };
        // These references are taken before the push_back below, which is followed by continue, so
        // they are never used after the vector grows.
        std::vector<InputEvent>& events = sections.back().events;
        uint32_t& period = sections.back().period;
        if (w[0] == "after") {
            // The marker is the raw rest of the line after the keyword, trimmed of blanks and
            // tabs, so inner spacing is kept exactly: "after  Round 2 " gives "Round 2".
            const size_t start = line.find_first_not_of(" \t", line.find("after") + 5);
            const size_t end = line.find_last_not_of(" \t");
            if (start == std::string::npos || end < start)
                return fail("\"after TEXT\" needs the printed line to wait for");
            if (end + 1 - start > kMaxMarkerBytes)
                return fail("the printed line to wait for is longer than 256 bytes");
            // sections already holds section 0, so sizes 1 to 64 pass and at most 64 "after"
            // sections can be added.
            if (sections.size() > kMaxSections)
                return fail("more than 64 sections");
            sections.push_back(Marked{line.substr(start, end + 1 - start), {}, 0});
            continue;
        }
        // A nonzero period means this section has had its "repeat", so only "after" may follow.
        if (period != 0)
            return fail("nothing but \"after\" may follow \"repeat\"");
        if (w[0] == "repeat") {
            if (w.size() != 2 || !parseFrame(w[1], period) || period == 0)
                return fail("\"repeat K\" needs a positive whole number of frames");
            // With "repeat 30", an event at frame 30 fails, because frame % 30 is never 30. Turn
            // events are exempt: turnEventsAt ignores the period.
            for (const InputEvent& e : events)
                if (e.turn == 0 && e.frame >= period)
                    return fail("an event at frame " + std::to_string(e.frame) + " would never recur within " +
                                w[1] + " frames");
            continue;
        }
        // A shot line is recognised before the four-word check below, so its two words are not
        // refused.
        if (w.size() == 2 && w[1] == "shot") {
            InputEvent e;
            e.kind = InputEvent::Shot;
            if (!parseFrame(w[0], e.frame))
                return fail("the frame is not a whole number from 0 to 2147483647");
            if (++eventCount > kMaxEvents)
                return fail("more than 100000 events");
            events.push_back(e);
            continue;
        }
        InputEvent e;
        if (w[0] == "turn") {
            if (sections.size() > 1)
                return fail("own turns' events come before the first \"after\"");
            // "turn 3+" sets laterTurns and parses "3". A missing N gives an empty word, which
            // parseFrame refuses before the erase below.
            std::string n = w.size() > 1 ? w[1] : std::string();
            e.laterTurns = !n.empty() && n.back() == '+';
            if (e.laterTurns)
                n.pop_back();
            if (!parseFrame(n, e.turn) || e.turn == 0)
                return fail("\"turn N\" or \"turn N+\" needs an own turn from 1");
            // Removes "turn N" so the rest is checked as an ordinary FRAME line; at least two
            // words exist here, since an empty N has already failed.
            w.erase(w.begin(), w.begin() + 2);
        }
        if (w.size() != 4)
            return fail("expected \"FRAME down|move|up X Y\", \"turn N FRAME down|move|up X Y\", \"FRAME shot\", "
                        "\"repeat K\" or \"after TEXT\"");
        if (!parseFrame(w[0], e.frame))
            return fail("the frame is not a whole number from 0 to 2147483647");
        if (w[1] == "down")
            e.kind = InputEvent::Down;
        else if (w[1] == "move")
            e.kind = InputEvent::Move;
        else if (w[1] == "up")
            e.kind = InputEvent::Up;
        else
            return fail("the event is down, move or up");
        if (!parseCoordinate(w[2], e.x) || !parseCoordinate(w[3], e.y))
            return fail("X and Y are view points (finite numbers)");
        // eventCount runs across all sections, so the 100000 cap applies to the whole script.
        if (++eventCount > kMaxEvents)
            return fail("more than 100000 events");
        events.push_back(e);
    }
    for (Marked& section : sections)
        sortByFrame(section.events);
    // Members change only here, after every line has parsed.
    m_events = std::move(sections.front().events);
    m_period = sections.front().period;
    m_marked.assign(std::make_move_iterator(sections.begin() + 1), std::make_move_iterator(sections.end()));
    return true;
}

bool InputScript::load(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script " + path;
        return false;
    }
    std::string text(kMaxScriptBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return parse(text, error);
}

std::vector<InputEvent> InputScript::eventsAt(uint32_t frame) const
{
    // With "repeat 10", frame 23 plays the events written for frame 3.
    const uint32_t at = m_period ? frame % m_period : frame;
    std::vector<InputEvent> out;
    for (auto e = atFrame(at); e.first != e.second; ++e.first)
        if (e.first->turn == 0)
            out.push_back(*e.first);
    return out;
}

std::vector<InputEvent> InputScript::turnEventsAt(uint32_t turn, uint32_t framesIntoTurn) const
{
    std::vector<InputEvent> out;
    // framesIntoTurn is not reduced by the period. A "turn 2+" event plays in turn 2 and every
    // later turn; a "turn 2" event plays in turn 2 only.
    for (auto e = atFrame(framesIntoTurn); e.first != e.second; ++e.first)
        if (e.first->turn != 0 && (e.first->turn == turn || (e.first->laterTurns && turn > e.first->turn)))
            out.push_back(*e.first);
    return out;
}

std::pair<InputScript::Events::const_iterator, InputScript::Events::const_iterator> InputScript::atFrame(
    uint32_t frame) const
{
    InputEvent key;
    key.frame = frame;
    // equal_range needs m_events sorted by frame, which parse's sortByFrame guarantees.
    return std::equal_range(m_events.begin(), m_events.end(), key,
                            [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

std::vector<InputEvent> InputScript::markedEventsAt(size_t section, uint32_t sinceStart) const
{
    // A section number past the end yields no events rather than failing.
    if (section >= m_marked.size())
        return {};
    const Marked& m = m_marked[section];
    const uint32_t at = m.period ? sinceStart % m.period : sinceStart;
    InputEvent key;
    key.frame = at;
    const auto range = std::equal_range(m.events.begin(), m.events.end(), key,
                                        [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return std::vector<InputEvent>(range.first, range.second);
}
