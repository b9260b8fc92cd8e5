// The test build of the client played from a fresh data folder with mouse events only, as a new
// player would: the opening story, the tutorial battle to its hand-over (every tap and drag from
// an input script), the operator package's login box (typed into from outside on the virtual
// display) and the stage battle the sample scripts ask the stand-in for. The window is the
// tutorial tests' 480 x 320 points at scale 1, so that the script's points are theirs. The
// screenshots are read back: the warning screen, the tutorial's first turn, the login waiting
// after the tutorial, and the stage battle.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClientProcess.h"
#include "ClientShot.h"
#include "FakeOperatorServer.h"
#include "LoginRoad.h"
#include "OVUIFixture.h"
#include "StandIn.h"
#include "TestDir.h"

namespace {

using vqtest::Rgb;

// The story takes this many frames from the start (the version check answered at once); the
// tutorial starts in it.
constexpr int kTutorialStart = 1577;
constexpr uint32_t kSeed = 59;

// One tap (no drag) or drag of the tutorial as its own test plays it: the frame counted from the
// tutorial's start, the point from the window's top-left corner, and the drag's way.
struct Gesture {
    int frame;
    float x, y, dx, dy;
};

// The warning's two tips, the opening tips, the straight shot, the boss's and the curve lesson's
// tips, the curve's three handles, the curved shot, the salvo's and the item bar's tips, the
// sheep item, the tips to the card and the ultimate skill; frames and points as the tutorial's
// own test has them, but for the straight shot's start: coming later than there (below), the
// shot finds the camera come to rest with the hero in the window's middle.
const std::vector<Gesture>& tutorialGestures()
{
    static const std::vector<Gesture> all = {
        {56, 240, 160, 0, 0},      {59, 240, 160, 0, 0},      {129, 240, 160, 0, 0}, {132, 240, 160, 0, 0},
        {221, 241, 163.2f, -120, 0},                       {329, 240, 160, 0, 0}, {548, 240, 160, 0, 0},
        {625, 163.004f, 264, 0, -12}, {633, 242.348f, 264, 0, -12},                  {641, 321.691f, 264, 0, -12},
        {651, 240, 160, 0, 0},     {654, 135.8f, 163.2f, -10, 0},                    {754, 240, 160, 0, 0},
        {915, 240, 160, 0, 0},     {921, 257.17f, 39.295f, 0, 0},                    {996, 240, 160, 0, 0},
        {999, 240, 160, 0, 0},     {1032, 46, 110, 0, 0},
    };
    return all;
}

// Every lesson waits for its touch, so each gesture may come later than in the tutorial's own
// test, never earlier: the first half a second late, each next one a quarter second more, so
// that a slower launch or lesson never meets a touch too soon.
int gestureFrame(size_t i)
{
    return kTutorialStart + tutorialGestures()[i].frame + 30 + 15 * static_cast<int>(i);
}

// The input script: a tap is a down and an up in one frame; a drag goes down, moves at most 4
// points a frame and lifts the frame after its last move.
std::string tutorialScript()
{
    std::ostringstream out;
    for (size_t i = 0; i < tutorialGestures().size(); ++i) {
        const Gesture& g = tutorialGestures()[i];
        int f = gestureFrame(i);
        out << f << " down " << g.x << " " << g.y << "\n";
        const int steps = (g.dx == 0 && g.dy == 0) ? 0 : static_cast<int>(std::max(std::abs(g.dx), std::abs(g.dy)) / 4) + 1;
        for (int k = 1; k <= steps; ++k)
            out << ++f << " move " << g.x + g.dx * k / steps << " " << g.y + g.dy * k / steps << "\n";
        out << (steps ? f + 1 : f) << " up " << g.x + g.dx << " " << g.y + g.dy << "\n";
    }
    return out.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The trace file's events without their frame column.
std::vector<std::string> traceEvents(const std::string& path)
{
    std::vector<std::string> out;
    for (const std::string& line : lines(vqtest::readFile(path)))
        out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

std::vector<std::string> golden(const std::string& name)
{
    return lines(vqtest::readFile(std::string(VQ_TEST_DATA_DIR) + "/battle/" + name));
}

bool has(const std::vector<std::string>& all, const std::string& one)
{
    return std::find(all.begin(), all.end(), one) != all.end();
}

// The runs check for leaks like every test: a leak report ends the client with a failure.
const std::vector<std::string> kRunEnvironment = {"ASAN_OPTIONS=detect_leaks=1"};

// One run of the test build on a fresh data folder against the stand-ins, for a number of
// frames, with the tutorial's script; the operator's login box is driven from outside when asked.
class ClientPlays : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.start());
        ASSERT_TRUE(operatorServer.start());
        // The package's window opens on a virtual display.
        ASSERT_FALSE(vqtest::OVUIFixture::display().empty()) << "cannot start Xvfb";
        vqtest::seedSavedAccount(dir.file("data"));
        dir.write("input", tutorialScript());
    }

    // The run's exit status; its output, trace and last frame are in out, trace and shot.
    int play(int frames, bool driveLogin = false)
    {
        const std::vector<std::string> args = {
            "--headless", "--frames", std::to_string(frames), "--screenshot", dir.file("shot.png"),
            "--size", "480x320", "--content-scale", "1", "--bundle", VQ_SAMPLE_BUNDLE, "--data", dir.file("data"),
            "--game-host", "127.0.0.1", "--game-port", std::to_string(standIn.gamePort()), "--http-port",
            std::to_string(standIn.httpPort()), "--operator-base", operatorServer.httpBase(), "--operator-tls-base",
            operatorServer.httpsBase(), "--operator-ca", operatorServer.caFile(), "--fixed-step", "--input",
            dir.file("input"), "--battle-seed", std::to_string(kSeed), "--battle-trace", dir.file("trace")};
        const pid_t client = vqtest::spawnProgram(VQ_TEST_CLIENT_EXE, args, dir.file("out"), kRunEnvironment);
        if (client <= 0)
            return -1;
        if (driveLogin) {
            // The box waits above the game from the story's end. It is filled in once the
            // tutorial's last touch is behind it (while the login's requests are under way the
            // game swallows touches, which a lesson would miss): when the trace file, written
            // line by line, holds the tutorial's kills.
            const size_t tutorialEvents = golden("tutorial.trace").size();
            EXPECT_TRUE(vqtest::waitUntil([&] { return traceEvents(dir.file("trace")).size() >= tutorialEvents; },
                                          (frames / 60 + 60) * 1000, 100))
                << "the tutorial was not played";
            const std::string drive = std::string("DRIVE_LOGIN_PID=") + std::to_string(client) + " bash '" +
                                      VQ_TEST_DATA_DIR + "/../../scripts/drive-login' " +
                                      fakeoperator::kKnownAccountName + " demo1234 1 >'" + dir.file("drive") + "' 2>&1";
            EXPECT_EQ(std::system(drive.c_str()), 0) << vqtest::readFile(dir.file("drive"));
        }
        const int status = vqtest::waitClient(client, std::chrono::seconds(frames / 60 + 120));
        out = vqtest::readFile(dir.file("out"));
        return status;
    }
    bool said(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }
    bool shot(vqtest::Shot& s) { return s.load(dir.file("shot.png")); }

    fakeserver::StandIn standIn{fakeserver::StandIn::Options{}};
    fakeoperator::FakeOperatorServer operatorServer;
    vqtest::TestDir dir;
    std::string out;
};

// The tutorial's colours (tools/fixtures TutorialWriter) and the sample stage's.
const Rgb kWarningText{255, 0, 0};
const Rgb kTutorialHero{230, 230, 30};
const Rgb kTutorialBoss{200, 30, 200};
const Rgb kPanel{24, 64, 112};
const Rgb kSubmarine{240, 200, 30};
const Rgb kEel{40, 200, 90};
const Rgb kHudPanel{40, 40, 120};

TEST_F(ClientPlays, TheStoryEndsOnTheTutorialsWarningScreen)
{
    ASSERT_EQ(play(kTutorialStart + 40), 0) << out;
    EXPECT_TRUE(said("login_openWnd")) << out;
    vqtest::Shot s;
    ASSERT_TRUE(shot(s));
    // The red warning across the top half on black, nothing of a map yet.
    EXPECT_GT(s.count(0, 0, s.width(), s.height() / 2, kWarningText, 40), 20) << "the red warning";
    EXPECT_GT(s.countAll(Rgb{0, 0, 0}, 8), s.width() * s.height() / 2) << "the black screen";
    EXPECT_EQ(s.countAll(kTutorialHero), 0);
}

TEST_F(ClientPlays, TheTutorialsFirstTurnShowsTheMapAndItsUnits)
{
    // Up to the straight shot's drag: the hero's turn, its aim not yet taken.
    ASSERT_EQ(play(gestureFrame(4) - 1), 0) << out;
    vqtest::Shot s;
    ASSERT_TRUE(shot(s));
    EXPECT_GT(s.countAll(kTutorialHero), 200) << "the hero";
    EXPECT_EQ(s.countAll(kWarningText, 10), 0) << "the warning is gone";
    EXPECT_LT(s.countAll(Rgb{0, 0, 0}, 8), s.width() * s.height() / 4) << "the map's sea fills the screen";
    EXPECT_TRUE(traceEvents(dir.file("trace")).empty()) << "no shot yet";
}

// Without a login the tutorial is played to its hand-over, and the game waits for the login:
// the trace is the tutorial's own, and the game server hears nothing.
TEST_F(ClientPlays, ANewPlayerPlaysTheTutorialByMouseAndThenWaitsForTheLogin)
{
    const int handOver = gestureFrame(tutorialGestures().size() - 1) + 60 * 25;
    ASSERT_EQ(play(handOver), 0) << out;
    EXPECT_TRUE(said("openloginInterfaceServerList")) << out;
    EXPECT_EQ(traceEvents(dir.file("trace")), golden("tutorial.trace"));
    for (const std::string& e : standIn.events())
        EXPECT_EQ(e.rfind("game ", 0), std::string::npos) << e;
    vqtest::Shot s;
    ASSERT_TRUE(shot(s));
    // The sample's waiting panel over the released map.
    EXPECT_GT(s.countAll(kPanel, 6), s.width() * s.height() / 8) << "the login panel";
    EXPECT_EQ(s.countAll(kTutorialBoss), 0) << "the tutorial's map is gone";
}

// With the login typed into the package's box after the tutorial, the game goes on to the game
// server and the stage battle.
TEST_F(ClientPlays, ANewPlayerLogsInAfterTheTutorialAndReachesTheStageBattle)
{
    const int handOver = gestureFrame(tutorialGestures().size() - 1) + 60 * 25;
    ASSERT_EQ(play(handOver + 60 * 25, true), 0) << out;
    const std::vector<std::string> events = standIn.events();
    for (const char* e : {"game 5001", "game 1001", "game 1015"})
        EXPECT_TRUE(has(events, e)) << e << " in " << ::testing::PrintToString(events);
    size_t at = 0;
    for (const char* line : {"login_openWnd", "openloginInterfaceServerList", "loginInterfaceStartCloud",
                             "EntercopyCallBack", "copyGameOpenGame"}) {
        const size_t found = out.find(std::string(line) + "\n", at);
        EXPECT_NE(found, std::string::npos) << line << " in order in:\n" << out;
        if (found != std::string::npos)
            at = found;
    }
    const std::vector<std::string> trace = traceEvents(dir.file("trace"));
    const std::vector<std::string> tutorial = golden("tutorial.trace");
    ASSERT_GE(trace.size(), tutorial.size());
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + static_cast<long>(tutorial.size())), tutorial);

    vqtest::Shot s;
    ASSERT_TRUE(shot(s));
    // The window shows the map's left part: the submarine and the first monster (the boss
    // waits further right).
    EXPECT_GT(s.countAll(kSubmarine), 30) << "the submarine";
    EXPECT_GT(s.countAll(kEel), 30) << "the eel";
    EXPECT_GT(s.countAll(kHudPanel, 6), 500) << "the HUD's panel";
    EXPECT_LT(s.countAll(Rgb{0, 0, 0}, 8), s.width() * s.height() / 10) << "the sea behind the map";
}

}  // namespace
