/*
 * Reads touch lines that a test appends to a file while the client runs, and hands each one out
 * when its own turn and frame come. poll reads whatever was appended, parses the complete lines
 * into m_pending, and moves later any line that arrives too late for its frame in the current
 * turn. due removes the ready front of m_pending. awaitLine polls until a new line has been read.
 * A bad line or an overlong unfinished line sets m_broken and stops all further reading.
 */
#include "LiveInput.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "InputNumbers.h"

using inputnumbers::parseCoordinate;
using inputnumbers::parseFrame;

namespace {

// A test writes a few lines a turn: far below these.
constexpr size_t kMaxLineBytes = 4096;
constexpr size_t kMaxPending = 10000;

}  // namespace

LiveInput::~LiveInput()
{
    if (m_file)
        std::fclose(m_file);
}

bool LiveInput::open(const std::string& path, std::string& error)
{
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        error = "cannot read the live input " + path;
    return m_file != nullptr;
}

bool LiveInput::parseLine(const std::string& line, Event& out, std::string& error)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    out = Event{};
    // The word count picks the form: six words for a touch, five for a shot with its path, four
    // for a wait.
    const bool shot = w.size() == 5 && w[3] == "shot";
    const bool wait = w.size() == 4 && w[3] == "wait";
    // The size test runs first, so w[0] is read only when there are four to six words.
    if ((w.size() != 6 && !shot && !wait) || w[0] != "turn") {
        error = "expected \"turn N FRAME down|move|up X Y\", \"turn N FRAME shot PATH\" or \"turn N FRAME wait\"";
        return false;
    }
    if (!parseFrame(w[1], out.touch.turn) || out.touch.turn == 0 || !parseFrame(w[2], out.touch.frame)) {
        error = "N is an own turn from 1 and FRAME a whole number of frames";
        return false;
    }
    if (wait) {
        out.wait = true;
        return true;
    }
    if (shot) {
        out.touch.kind = InputEvent::Shot;
        out.path = w[4];
        return true;
    }
    if (w[3] == "down")
        out.touch.kind = InputEvent::Down;
    else if (w[3] == "move")
        out.touch.kind = InputEvent::Move;
    else if (w[3] == "up")
        out.touch.kind = InputEvent::Up;
    else {
        error = "the event is down, move, up or shot";
        return false;
    }
    if (!parseCoordinate(w[4], out.touch.x) || !parseCoordinate(w[5], out.touch.y)) {
        error = "X and Y are view points (finite numbers)";
        return false;
    }
    return true;
}

void LiveInput::poll(uint32_t turn, uint32_t framesIntoTurn)
{
    if (!m_file || m_broken)
        return;
    char buffer[1024];
    size_t got = 0;
    // Clearing the end-of-file flag lets fread see bytes appended since the last poll.
    std::clearerr(m_file);  // what was appended since the last end of file
    while ((got = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) {
        m_partial.append(buffer, got);
        for (size_t end; (end = m_partial.find('\n')) != std::string::npos;) {
            const std::string line = m_partial.substr(0, end);
            m_partial.erase(0, end + 1);
            // Blank lines, or lines of only whitespace and a CR, are skipped.
            if (line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            Event e;
            std::string error;
            // One refused line ends live input for the rest of the run, including every line after
            // it in the file.
            if (!parseLine(line, e, error) || m_pending.size() >= kMaxPending) {
                std::printf("input: live line \"%s\" refused (%s); no more live input is read\n", line.c_str(),
                            error.empty() ? "too many waiting lines" : error.c_str());
                m_broken = true;
                return;
            }
            // A line whose frame has already passed in the current turn is moved later. With
            // framesIntoTurn 10 and frame 7, late becomes 4 and the line plays at frame 11. The
            // lateness is kept per turn, so later lines of that turn shift by the same amount and
            // keep their spacing.
            if (turn > 0 && e.touch.turn == turn) {
                uint32_t& late = m_lateBy[turn];
                if (e.touch.frame + late <= framesIntoTurn)
                    late = framesIntoTurn + 1 - e.touch.frame;
                e.touch.frame += late;
            }
            m_pending.push_back(e);
            ++m_linesRead;
        }
        // Complete lines have already been taken out, so only an unfinished line can exceed the
        // cap.
        if (m_partial.size() > kMaxLineBytes) {
            std::printf("input: a live line is longer than %zu bytes; no more live input is read\n", kMaxLineBytes);
            m_broken = true;
            return;
        }
    }
}

std::vector<LiveInput::Event> LiveInput::due(uint32_t turn, uint32_t framesIntoTurn)
{
    std::vector<Event> out;
    std::vector<Event> kept;
    for (Event& e : m_pending) {
        // When turn is 0, nothing is dropped or delivered; every line stays pending.
        if (turn > 0 && e.touch.turn < turn) {
            std::printf("input: own turn %u ended before its live line (frame %u) came; dropped\n", e.touch.turn,
                        e.touch.frame);
            continue;
        }
        // In file order: nothing overtakes a line still waiting.
        if (kept.empty() && turn > 0 && e.touch.turn == turn && e.touch.frame <= framesIntoTurn)
            out.push_back(std::move(e));
        else
            kept.push_back(std::move(e));
    }
    m_pending = std::move(kept);
    return out;
}

bool LiveInput::awaitLine(uint32_t turn, uint32_t framesIntoTurn, int deadlineMs)
{
    const size_t before = m_linesRead;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    // Stops early with false if the file is closed or reading has broken.
    while (m_file && !m_broken && m_linesRead == before) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        poll(turn, framesIntoTurn);
    }
    return m_linesRead != before;
}
