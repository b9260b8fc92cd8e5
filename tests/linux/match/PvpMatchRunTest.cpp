// A one-against-one match between two test builds of the client, each a process with a data
// folder of its own, a fixed clock step and one battle seed, against one stand-in game host:
// both log in through the operator's login box (driven on a virtual display), ask for a match
// (2039) and are paired (1056); the first to ask acts first. Each client's input drags from its
// submarine away from its foe, which fires while it is that player's turn. Every shot reaches the
// other as 1052, its hurts as 1059 and 1053, each turn's end (2008) brings 1054, and the killing
// shot ends the match. In the whole match the first player uses its prepared shield from the top
// bar in its first turn (1074, which comes back to it and reaches the other, who replays it), and
// the second lets its first turn run out (1073 {12}, then 2008). The winner reports
// 1051 {1, reward, the loser's name},
// the loser 1051 {0, reward, its own name} and opens its defeat window. The two battle traces
// (tick column dropped) agree on every hit, life and death line, equal the goldens
// tests/data/battle/pvp_a.trace and pvp_b.trace (VQ_UPDATE_GOLDEN=1 rewrites them), and a
// second match, played at the same time against a stand-in of its own, gives the same traces.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ClientProcess.h"
#include "FakeOperatorServer.h"
#include "FakePacket.h"
#include "GoldenTrace.h"
#include "LoginRoad.h"
#include "OVUIFixture.h"
#include "StandIn.h"
#include "TestDir.h"
#include "WaitUntil.h"

namespace {

using fakeserver::FakeValue;

constexpr uint32_t kSeed = 20261213;
// A match of a few turns a side; each frame is drawn at most 60 times a second.
constexpr int kMaxFrames = 60 * 240;
// A bound on a match's wall time for a loaded machine (its turn that runs out alone takes 30 s
// of the fixed clock): two matches side by side stay within the run's limit.
constexpr auto kMatchLimit = std::chrono::seconds(1000);

// The drag, in view points (480 x 320 at the client's content scale of 2): down on the
// player's submarine, 60 points away from the foe in three frames, lifted three frames later.
// The match's sea covers the window at 0.7 of its size and the view stays at its top left:
// the first player's submarine is at (42, 105), left of its foe, the second's at (210, 105).
constexpr float kTouchY = 100, kPull = 60;

std::string dragScript(float subX, float direction)
{
    std::ostringstream s;
    s << "# every 300 frames: a drag from the submarine away from the foe\n";
    s << "0 down " << subX << " " << kTouchY << "\n";
    for (int step = 1; step <= 3; ++step)
        s << step << " move " << subX + direction * kPull * step / 3 << " " << kTouchY << "\n";
    s << "6 up " << subX + direction * kPull << " " << kTouchY << "\n";
    s << "repeat 300\n";
    return s.str();
}

// The same drag in the own turns that turns names ("N": the N-th, "N+": it and each later one),
// that many frames into the turn.
std::string turnDragScript(float subX, float direction, const std::string& turns, int frame)
{
    std::ostringstream s;
    const std::string at = "turn " + turns + " ";
    s << "# own turn " << turns << ": a drag from the submarine away from the foe\n";
    s << at << frame << " down " << subX << " " << kTouchY << "\n";
    for (int step = 1; step <= 3; ++step)
        s << at << frame + step << " move " << subX + direction * kPull * step / 3 << " " << kTouchY << "\n";
    s << at << frame + 6 << " up " << subX + direction * kPull << " " << kTouchY << "\n";
    return s.str();
}

// The tool match's prepared tool: the sample bundle's shield (an item type of effect 10600000).
constexpr int32_t kShieldTool = 30001, kShieldEffect = 10600000;
// The first prepared slot of the top bar, in view points: the bar's slots start at the window's
// centre, 55 points below its top, and each button sits 19 points into its slot.
constexpr float kSlotX = 259, kSlotY = 36;

// What a match is played with: each side's input, and the first player's prepared tool (0: none).
struct Plan {
    std::string inputA, inputB;
    int32_t tool = 0;
};

// Each drags in every turn, at the next multiple of 300 frames.
Plan plainPlan()
{
    return {dragScript(42, -1), dragScript(210, +1), 0};
}

// A taps its prepared shield 1 s into its first turn and fires 0.5 s later, then 1 s into each
// of its later turns. B lets its first turn run out and fires 0.5 s into each later one. The
// other device may still show its banner when the tap's use arrives: it holds the use until its
// turn has started.
Plan toolPlan()
{
    std::ostringstream a;
    a << "# the first prepared slot, once\n";
    a << "turn 1 60 down " << kSlotX << " " << kSlotY << "\n";
    a << "turn 1 62 up " << kSlotX << " " << kSlotY << "\n";
    return {a.str() + turnDragScript(42, -1, "1", 90) + turnDragScript(42, -1, "2+", 60),
            turnDragScript(210, +1, "2+", 30), kShieldTool};
}

struct Side {
    pid_t pid = -1;
    std::string out, trace, data, input;
    int32_t connection = 0;
};

struct Match {
    std::vector<std::string> a, b;           // trace lines without their tick
    std::string rawA, rawB;                  // the traces as written, ticks and all
    std::string outA, outB;                  // what each client printed
    std::map<uint32_t, std::vector<std::vector<FakeValue>>> sent;  // per connection: 1051 bodies
    std::vector<fakeserver::ReceivedMessage> received;
    size_t paired = 0;  // connections in a match before the clients were ended
};

std::vector<std::string> traceEvents(const std::string& path)
{
    std::vector<std::string> events;
    std::istringstream in(vqtest::readFile(path));
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            events.push_back(line.substr(space + 1));
    }
    return events;
}

// Only the lines that both sides see the same: hits, lives and deaths.
std::vector<std::string> shared(const std::vector<std::string>& events)
{
    std::vector<std::string> out;
    for (const std::string& e : events)
        if (e.rfind("hit ", 0) == 0 || e.rfind("hp ", 0) == 0 || e.rfind("death ", 0) == 0)
            out.push_back(e);
    return out;
}

class PvpMatchRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = vqtest::OVUIFixture::display();
        ASSERT_FALSE(display.empty()) << "cannot start Xvfb";
        const std::string write = std::string("'") + VQ_SAMPLE_BUNDLE_TOOL + "' --pvp '" + bundleDir.file("bundle") +
                                  "' >/dev/null";
        ASSERT_EQ(std::system(write.c_str()), 0) << write;
    }

    std::vector<std::string> clientArgs(const Side& side, const fakeserver::StandIn& standIn,
                                         const fakeoperator::FakeOperatorServer& operatorServer) const
    {
        auto& s = const_cast<fakeserver::StandIn&>(standIn);
        return {"--headless", "--frames", std::to_string(kMaxFrames), "--bundle", bundleDir.file("bundle"), "--data",
                side.data, "--game-host", "127.0.0.1", "--game-port", std::to_string(s.gamePort()), "--http-port",
                std::to_string(s.httpPort()), "--operator-base", operatorServer.httpBase(), "--operator-tls-base",
                operatorServer.httpsBase(), "--operator-ca", operatorServer.caFile(), "--fixed-step",
                "--battle-seed", std::to_string(kSeed), "--input", side.input, "--battle-trace", side.trace};
    }

    // Starts one side and logs it in through its login box. Matches played side by side share
    // the display: one login box at a time is driven, and no other client starts meanwhile,
    // whose window could take the typing's focus.
    void start(Side& side, const fakeserver::StandIn& standIn, const fakeoperator::FakeOperatorServer& operatorServer,
               const vqtest::TestDir& dir, const std::string& name)
    {
        const std::lock_guard<std::mutex> oneLoginAtATime(loginMutex);
        side.data = dir.file(name + "-data");
        side.out = dir.file(name + ".out");
        side.trace = dir.file(name + ".trace");
        vqtest::seedSavedAccount(side.data);
        vqtest::seedReturningPlayer(side.data);
        side.pid = vqtest::spawnProgram(VQ_TEST_CLIENT_EXE, clientArgs(side, standIn, operatorServer), side.out,
                                        {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=1"});
        ASSERT_GT(side.pid, 0);
        const std::string drive = "DISPLAY='" + display + "' DRIVE_LOGIN_PID=" + std::to_string(side.pid) +
                                  " bash '" + VQ_TEST_DATA_DIR + "/../../scripts/drive-login' " +
                                  fakeoperator::kKnownAccountName + " demo1234 >'" + dir.file(name + ".drive") +
                                  "' 2>&1";
        ASSERT_EQ(std::system(drive.c_str()), 0) << vqtest::readFile(dir.file(name + ".drive"));
    }

    static size_t count(fakeserver::StandIn& standIn, uint16_t id)
    {
        size_t n = 0;
        for (const fakeserver::ReceivedMessage& m : standIn.game()->received())
            n += m.id == id;
        return n;
    }

    // Plays until done says the match has gone far enough (by default: both clients reported
    // its end), then ends both clients.
    Match play(const Plan& plan,
               const std::function<bool(fakeserver::StandIn&, const Side&, const Side&)>& done =
                   [](fakeserver::StandIn& s, const Side&, const Side&) { return count(s, 1051) >= 2; })
    {
        Match match;
        fakeserver::StandIn::Options options;
        options.firstPlayerTool = plan.tool;
        fakeserver::StandIn standIn(options);
        EXPECT_TRUE(standIn.start());
        fakeoperator::FakeOperatorServer operatorServer;
        EXPECT_TRUE(operatorServer.start());
        vqtest::TestDir dir;
        Side a, b;
        a.input = dir.write("a.input", plan.inputA);
        b.input = dir.write("b.input", plan.inputB);
        start(a, standIn, operatorServer, dir, "a");
        // The first to ask for a match acts first: the second starts once the first waits.
        const bool asked = vqtest::waitUntil([&] { return count(standIn, 2039) >= 1; }, 120000, 50);
        EXPECT_TRUE(asked) << vqtest::readFile(a.out);
        if (asked)
            start(b, standIn, operatorServer, dir, "b");
        const bool ended = vqtest::waitUntil([&] { return done(standIn, a, b); },
                                             static_cast<int>(kMatchLimit.count() * 1000), 100);
        match.paired = standIn.pairedConnections();
        std::string heard;
        for (const std::string& e : standIn.events())
            heard += e.rfind("http ", 0) == 0 ? "" : e + "; ";
        EXPECT_TRUE(ended) << "the match did not go far enough\n--- a ---\n"
                           << vqtest::readFile(a.out) << "\n--- b ---\n"
                           << vqtest::readFile(b.out) << "\n--- traces ---\n"
                           << vqtest::readFile(a.trace) << "---\n"
                           << vqtest::readFile(b.trace) << "\n--- the stand-in heard ---\n"
                           << heard;
        for (Side* side : {&a, &b}) {
            if (side->pid <= 0)
                continue;
            kill(side->pid, SIGTERM);
            EXPECT_EQ(vqtest::waitClient(side->pid), 0) << side->out;
        }
        match.a = traceEvents(a.trace);
        match.b = traceEvents(b.trace);
        match.rawA = vqtest::readFile(a.trace);
        match.rawB = vqtest::readFile(b.trace);
        match.outA = vqtest::readFile(a.out);
        match.outB = vqtest::readFile(b.out);
        match.received = standIn.game()->received();
        for (const fakeserver::ReceivedMessage& m : match.received) {
            std::vector<FakeValue> values;
            if (m.id == 1051 && fakeserver::decodeBody(m.packet, values))
                match.sent[m.connection].push_back(values);
        }
        return match;
    }

    std::string display;
    vqtest::TestDir bundleDir;
    std::mutex loginMutex;
};

bool tracesHitEach(const Side& a, const Side& b)
{
    for (const Side* side : {&a, &b}) {
        const std::vector<std::string> events = traceEvents(side->trace);
        int hp = 0;
        for (const std::string& e : events)
            hp += e.rfind("hp ", 0) == 0;
        if (hp < 2)  // a hit on each unit
            return false;
    }
    return true;
}

TEST_F(PvpMatchRunTest, TwoClientsArePairedTakeTurnsAndTraceTheSameHits)
{
    const Match match = play(plainPlan(), [](fakeserver::StandIn& standIn, const Side& a, const Side& b) {
        return count(standIn, 2008) >= 2 && tracesHitEach(a, b);
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(match.paired, 2u);
    std::map<uint32_t, int> shots, turnEnds, asks;
    for (const fakeserver::ReceivedMessage& m : match.received) {
        if (m.id == 2039)
            ++asks[m.connection];
        if (m.id == 2008)
            ++turnEnds[m.connection];
        if (m.id != 1052)
            continue;
        ++shots[m.connection];
        // A shot: the three heights, firing x 100, skill 0, extra 0, start (x, y) and power.
        std::vector<FakeValue> values;
        ASSERT_TRUE(fakeserver::decodeBody(m.packet, values));
        ASSERT_EQ(values.size(), 9u);
        EXPECT_EQ(values[4].number, 0) << "skill";
        EXPECT_EQ(values[5].number, 0) << "extra";
    }
    ASSERT_EQ(asks.size(), 2u) << "two clients asked for the match";
    for (const auto& [connection, n] : asks) {
        EXPECT_EQ(n, 1) << connection;
        EXPECT_GE(shots[connection], 1) << "each fired in its turn: " << connection;
        EXPECT_GE(turnEnds[connection], 1) << connection;
    }
    // Both traces tell the same hits in the same order, as far as the shorter one goes.
    const std::vector<std::string> a = shared(match.a), b = shared(match.b);
    const size_t n = std::min(a.size(), b.size());
    ASSERT_GE(n, 4u);
    EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + n), std::vector<std::string>(b.begin(), b.begin() + n));
}

TEST_F(PvpMatchRunTest, TwoClientsPlayAMatchToItsEndAndASecondMatchRepeatsIt)
{
    // The repeat is played at the same time, against a stand-in of its own: the two take the
    // wall time of one, and each client's trace depends on its seed and input alone.
    std::future<Match> repeat = std::async(std::launch::async, [this] { return play(toolPlan()); });
    const Match first = play(toolPlan());
    const Match second = repeat.get();
    ASSERT_FALSE(HasFailure());

    int shots = 0, turnEnds = 0;
    for (const fakeserver::ReceivedMessage& m : first.received) {
        shots += m.id == 1052;
        turnEnds += m.id == 2008;
    }
    EXPECT_GE(shots, 2) << "both fired";
    EXPECT_GE(turnEnds, 1);
    // Every shot: the three heights, firing x 100, skill 0, extra 0, start (x, y) and power.
    for (const fakeserver::ReceivedMessage& m : first.received) {
        if (m.id != 1052)
            continue;
        std::vector<FakeValue> values;
        ASSERT_TRUE(fakeserver::decodeBody(m.packet, values));
        ASSERT_EQ(values.size(), 9u);
        EXPECT_EQ(values[4].number, 0) << "skill";
        EXPECT_EQ(values[5].number, 0) << "extra";
    }
    // The end: one winner, one loser, each reporting once with the loser's name.
    ASSERT_EQ(first.sent.size(), 2u);
    std::vector<std::vector<FakeValue>> reports;
    for (const auto& [connection, bodies] : first.sent) {
        ASSERT_EQ(bodies.size(), 1u) << connection;
        ASSERT_EQ(bodies[0].size(), 3u);
        reports.push_back(bodies[0]);
    }
    std::sort(reports.begin(), reports.end(),
              [](const auto& x, const auto& y) { return x[0].number > y[0].number; });
    EXPECT_EQ(reports[0][0].number, 1) << "the winner";
    EXPECT_EQ(reports[1][0].number, 0) << "the loser";
    EXPECT_EQ(reports[0][2].text, reports[1][2].text) << "both name the loser";
    const bool aLost = first.outA.find("pvpReward_FailureWnd") != std::string::npos;
    const bool bLost = first.outB.find("pvpReward_FailureWnd") != std::string::npos;
    EXPECT_NE(aLost, bLost) << "exactly one defeat window";

    // A is the first to ask. Its prepared shield went out once, before its first shot: the tool
    // and no targets (a shield is the user's own); both devices put it on A's unit, the replaying
    // one as well, before the first hit.
    uint32_t connA = 0, connB = 0;
    for (const fakeserver::ReceivedMessage& m : first.received) {
        if (m.id == 2039 && connA == 0)
            connA = m.connection;
        else if (m.id == 2039 && connB == 0 && m.connection != connA)
            connB = m.connection;
    }
    // B let its first turn run out: its first acts are the state "next" (12) and the attack end,
    // no shot between; its move tip's window was offered, which lets the turn's time run.
    std::vector<std::pair<uint16_t, std::vector<FakeValue>>> actsB;
    for (const fakeserver::ReceivedMessage& m : first.received) {
        static const uint16_t kActs[] = {1052, 1058, 1073, 1074, 1082, 2008, 2020};
        if (m.connection != connB || std::find(std::begin(kActs), std::end(kActs), m.id) == std::end(kActs))
            continue;
        std::vector<FakeValue> values;
        EXPECT_TRUE(fakeserver::decodeBody(m.packet, values)) << m.id;
        actsB.emplace_back(m.id, values);
    }
    ASSERT_GE(actsB.size(), 2u);
    EXPECT_EQ(actsB[0].first, 1073);
    ASSERT_EQ(actsB[0].second.size(), 1u);
    EXPECT_EQ(actsB[0].second[0].number, 12) << "the time-out's next";
    EXPECT_EQ(actsB[1].first, 2008) << "then the attack end, no shot between";
    EXPECT_NE(first.outB.find("nbRole_openWnd"), std::string::npos);
    std::vector<std::vector<FakeValue>> toolsA;
    bool shotBeforeTool = false;
    for (const fakeserver::ReceivedMessage& m : first.received) {
        std::vector<FakeValue> values;
        if (m.connection == connA) {
            if (m.id == 1052 && toolsA.empty())
                shotBeforeTool = true;
            if (m.id == 1074 && fakeserver::decodeBody(m.packet, values))
                toolsA.push_back(values);
        }
    }
    ASSERT_EQ(toolsA.size(), 1u) << "one tool use";
    ASSERT_EQ(toolsA[0].size(), 2u);
    EXPECT_EQ(toolsA[0][0].number, kShieldTool);
    EXPECT_EQ(toolsA[0][1].number, 0) << "no targets";
    EXPECT_FALSE(shotBeforeTool) << "the tool was used before the first shot";
    const std::string shield = "status " + std::to_string(fakeserver::StandIn::kAccountId) + " " +
                               std::to_string(kShieldEffect) + " 1";
    for (const std::vector<std::string>* trace : {&first.a, &first.b}) {
        const auto put = std::find(trace->begin(), trace->end(), shield);
        const auto hit = std::find_if(trace->begin(), trace->end(),
                                      [](const std::string& e) { return e.rfind("hit ", 0) == 0; });
        EXPECT_TRUE(put != trace->end() && put < hit) << (trace == &first.a ? "a" : "b") << ": " << shield;
    }
    // Both traces tell the same battle, and it is the golden one.
    EXPECT_FALSE(shared(first.a).empty());
    EXPECT_EQ(shared(first.a), shared(first.b)) << "--- a ---\n" << first.rawA << "--- b ---\n" << first.rawB;
    vqtest::expectGoldenTrace(first.a, "pvp_a.trace");
    vqtest::expectGoldenTrace(first.b, "pvp_b.trace");

    EXPECT_EQ(second.a, first.a) << "--- a ---\n" << second.rawA << "--- b ---\n" << second.rawB;
    EXPECT_EQ(second.b, first.b);
}

}  // namespace
