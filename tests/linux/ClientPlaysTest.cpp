// The test build of the client played from a fresh data folder with mouse events only, as a new
// player would: the opening story, the tutorial battle to its hand-over (every tap and drag from
// an input script), the operator package's login box (typed into from outside on the virtual
// display) and the stage battle the sample scripts ask the stand-in for, won and lost. Each run
// goes in the client's own window (960 x 640 pixels at content scale 2) and in the tutorial
// tests' 480 x 320 at scale 1: both are 480 x 320 points, so the script's points are theirs.
// The stage is played as a person plays it: at each own turn the test looks at the frame the
// run drew and drags from the submarine it sees toward the monsters it sees. The screenshots
// are read back: the warning screen, the tutorial's first turn, the login waiting after the
// tutorial, and the stage battle; and no text the road shows is a text key's raw name.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "ClientProcess.h"
#include "ClientShot.h"
#include "SampleColours.h"
#include "FakeOperatorServer.h"
#include "LoginRoad.h"
#include "OVUIFixture.h"
#include "StageAimer.h"
#include "StandIn.h"
#include "../Classes/gl/GoldenTrace.h"
#include "TestDir.h"

namespace {

using vqtest::Rgb;

// The last boot script's print: the story starts in the frame the scripts are loaded, once the
// version check is answered. The answer comes from another thread, so the frames before it
// depend on the machine's load; the story's own frames do not (the run steps a fixed time).
const char kBootEnds[] = "boot_stage.lua";

// The frames from the boot scripts' print to the tutorial's start, and at most this many before
// that print: a run's frame count leaves room for a version check answered late.
constexpr int kTutorialStart = 1393;
constexpr int kBootFrames = 60 * 60;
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

// The input script, its frames counted from the boot scripts' print: a tap is a down and an up
// in one frame; a drag goes down, moves at most 4 points a frame and lifts the frame after its
// last move.
std::string tutorialScript()
{
    std::ostringstream out;
    out << "after " << kBootEnds << "\n";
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

// A battle's events as three streams, each in its own order: the hits and life changes, then the
// deaths, then the turn ends. A death and another unit's turn end that fall within a frame of
// each other may come in either order from run to run (the death waits on its unit's removal
// timer, the turn end on the shot's end), so the streams are compared, not how they interleave.
std::vector<std::string> streams(std::vector<std::string> events)
{
    auto starts = [](const char* prefix) {
        return [prefix](const std::string& e) { return e.rfind(prefix, 0) == 0; };
    };
    const auto rest = std::stable_partition(events.begin(), events.end(), [&](const std::string& e) {
        return !starts("death ")(e) && !starts("turn-end ")(e);
    });
    std::stable_partition(rest, events.end(), starts("death "));
    return events;
}

// The stage part of a whole run against its golden file, stream by stream (VQ_UPDATE_GOLDEN=1
// writes the file).
void expectGoldenStreams(const std::vector<std::string>& trace, const std::string& name)
{
    if (const char* update = std::getenv("VQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        vqtest::expectGoldenTrace(trace, name);
        return;
    }
    EXPECT_EQ(streams(trace), streams(golden(name)));
}

bool has(const std::vector<std::string>& all, const std::string& one)
{
    return std::find(all.begin(), all.end(), one) != all.end();
}

// The runs check for leaks like every test: a leak report ends the client with a failure.
const std::vector<std::string> kRunEnvironment = {"ASAN_OPTIONS=detect_leaks=1"};

// The line the sample scripts print when the stage's turns start.
const char kStageStarts[] = "statecopyMap";

const Rgb kHudPanel{40, 40, 120};
const std::vector<Rgb> kMonsterColours = {vqtest::kEel, vqtest::kPike, vqtest::kRay, vqtest::kBoss};

// A player's turn: its frame is looked at this far into it (the banner is gone and the view has
// come to rest on the submarine), and the drag starts a little later.
constexpr int kLookAt = 30, kDragFrom = 40;

// A person wins the sample stage in a handful of turns.
constexpr int kHandfulOfTurns = 8;

// A window the client runs in: its options, its content scale (which the operator package's
// login box follows) and the golden of its won stage.
struct Window {
    const char* name;
    std::vector<std::string> args;
    const char* scale;
    const char* wonTrace;
};

// Test names and messages show a window by its name.
void PrintTo(const Window& window, std::ostream* out) { *out << window.name; }

// The shipped client's own window (no options: 960 x 640 pixels at content scale 2) and the
// tutorial tests' (480 x 320 at scale 1).
const Window kWindows[] = {
    {"Shipped", {}, "2", "client_stage_won.trace"},
    {"Small", {"--size", "480x320", "--content-scale", "1"}, "1", "client_stage_won_small.trace"},
};

// How a run ends: after its frames, or (when set) once the stand-in has heard the event, the
// client has printed the line or the input's screenshot frame was drawn and kept.
struct Ending {
    std::string standInEvent;
    std::string printed;
    bool shot = false;
};

// One run of the test build against the stand-ins, with an input script and, for the stage, a
// player who answers each own turn's frame with a drag; the operator's login box is driven from
// outside when asked.
class ClientPlays : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(operatorServer.start());
        // The package's window opens on a virtual display.
        ASSERT_FALSE(vqtest::OVUIFixture::display().empty()) << "cannot start Xvfb";
        vqtest::seedSavedAccount(dir.file("data"));
        dir.write("input", tutorialScript());
        dir.write("live", "");
    }

    // The run's exit status; its output, trace and last frame are in out, trace and shot.
    int play(int frames, bool driveLogin = false, const Ending& until = Ending{})
    {
        standIn = std::make_unique<fakeserver::StandIn>(standInOptions);
        if (!standIn->start())
            return -1;
        std::vector<std::string> args = {
            "--headless", "--frames", std::to_string(frames), "--screenshot", dir.file("shot.png"), "--bundle",
            VQ_SAMPLE_BUNDLE, "--data", dir.file("data"), "--game-host", "127.0.0.1", "--game-port",
            std::to_string(standIn->gamePort()), "--http-port", std::to_string(standIn->httpPort()), "--operator-base",
            operatorServer.httpBase(), "--operator-tls-base", operatorServer.httpsBase(), "--operator-ca",
            operatorServer.caFile(), "--fixed-step", "--input", dir.file("input"), "--battle-seed", std::to_string(kSeed),
            "--battle-trace", dir.file("trace"), "--live-input", dir.file("live"), "--labels", dir.file("labels")};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        if (until.shot) {
            // The client says when the shot's frame has been drawn and kept: the run can end then.
            std::filesystem::create_directories(dir.file("shots"));
            args.insert(args.end(), {"--shots", dir.file("shots")});
        }
        turn = 0;
        monstersSide = 1;
        aimFailures.clear();
        if (aiming)
            lookAtTurn(1);
        const pid_t client = vqtest::spawnProgram(VQ_TEST_CLIENT_EXE, args, dir.file("out"), kRunEnvironment);
        if (client <= 0)
            return -1;
        const int waitMs = static_cast<int>(vqtest::clientLimit(frames).count() * 1000);
        if (driveLogin) {
            // The box waits above the game from the story's end. A new player's is filled in
            // once the tutorial's last touch is behind it (while the login's requests are under
            // way the game swallows touches, which a lesson would miss): when the trace file,
            // written line by line, holds the tutorial's kills.
            if (!returning) {
                const size_t tutorialEvents = golden("tutorial.trace").size();
                EXPECT_TRUE(vqtest::waitUntil(
                    [&] { return traceEvents(dir.file("trace")).size() >= tutorialEvents; }, waitMs, 100))
                    << "the tutorial was not played";
            }
            const std::string drive = std::string("DRIVE_LOGIN_PID=") + std::to_string(client) + " bash '" +
                                      VQ_TEST_DATA_DIR + "/../../scripts/drive-login' " +
                                      fakeoperator::kKnownAccountName + " demo1234 " + GetParam().scale + " >'" + dir.file("drive") + "' 2>&1";
            EXPECT_EQ(std::system(drive.c_str()), 0) << vqtest::readFile(dir.file("drive"));
        }
        if (!until.standInEvent.empty() || !until.printed.empty() || until.shot) {
            const bool came = vqtest::waitUntil(
                [&] {
                    if (waitpid(client, nullptr, WNOHANG) != 0)
                        return true;  // ended early: the checks say what is missing
                    const std::string sofar = vqtest::readFile(dir.file("out"));
                    if (aiming)
                        answerTurn(sofar);
                    if (!until.printed.empty() && sofar.find(until.printed + "\n") != std::string::npos)
                        return true;
                    if (until.shot && sofar.find("input: wrote ") != std::string::npos)
                        return true;
                    return !until.standInEvent.empty() && standIn->waitForEvent(until.standInEvent, 0);
                },
                waitMs, 100);
            EXPECT_TRUE(came) << "neither \"" << until.standInEvent << "\" nor \"" << until.printed
                              << "\" nor the screenshot's frame came";
            // What the checks look at has happened by now: the stand-in heard the last report,
            // the window the battle's end decided on has opened, or the shot's frame is kept.
            kill(client, SIGTERM);  // the client ends its run cleanly
        }
        const int status = vqtest::waitClient(client, vqtest::clientLimit(frames));
        out = vqtest::readFile(dir.file("out"));
        return status;
    }

    // The frame of own turn n, once the run has drawn it.
    std::string turnShot(int n) { return dir.file("turn-" + std::to_string(n) + ".png"); }
    void live(const std::string& lines)
    {
        std::ofstream file(dir.file("live"), std::ios::app | std::ios::binary);
        file << lines;
    }
    // The frame after the look waits for the answer: the drag lands on its frames however long
    // the aiming takes, so runs with one seed play the same frames.
    void lookAtTurn(int n)
    {
        const std::string at = "turn " + std::to_string(n) + " ";
        live(at + std::to_string(kLookAt) + " shot " + turnShot(n) + "\n" + at + std::to_string(kLookAt + 1) + " wait\n");
    }

    // Once the run has written the frame of the turn under way: a drag aimed from it, and a
    // look at the next turn.
    void answerTurn(const std::string& sofar)
    {
        const int next = turn + 1;
        if (sofar.find(" written to " + turnShot(next) + "\n") == std::string::npos)
            return;
        turn = next;
        vqtest::Shot s;
        vqtest::Drag drag;
        if (!s.load(turnShot(turn)) || !vqtest::aimFrom(s, vqtest::kSubmarine, kMonsterColours, monstersSide, drag)) {
            aimFailures += "turn " + std::to_string(turn) + ": " + drag.why + "\n";
            return;
        }
        if (aimAway) {  // from the submarine's other side, the other way
            drag.x = 2 * drag.subX - drag.x;
            drag.dx = -drag.dx;
        }
        aims += "turn " + std::to_string(turn) + ": " + drag.why + "; drag from (" + std::to_string(int(drag.x)) +
                ", " + std::to_string(int(drag.y)) + ") by " + std::to_string(int(drag.dx)) + "\n";
        live(vqtest::dragLines(turn, kDragFrom, drag));
        lookAtTurn(turn + 1);
    }

    // The stage is played from the screen: toward the monsters, or away from them.
    void playStageFromTheScreen(bool away = false)
    {
        aiming = true;
        aimAway = away;
    }

    // A run of the tutorial's touches up to a frame counted like theirs, which the screenshot
    // keeps.
    int playTutorialTo(int frame)
    {
        dir.write("input", tutorialScript() + std::to_string(frame) + " shot\n");
        return play(frame + kBootFrames, false, Ending{"", "", true});
    }
    bool said(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }
    // What the run was given and when, for a failure's message.
    std::string touches() const
    {
        std::string given;
        for (const std::string& line : lines(out))
            if (line.rfind("input: ", 0) == 0)
                given += line + "\n";
        return given;
    }
    bool shot(vqtest::Shot& s) { return s.load(dir.file("shot.png")); }
    // A returning player's folder: no story, no tutorial, straight to the login.
    void returningPlayer()
    {
        vqtest::seedReturningPlayer(dir.file("data"));
        returning = true;
    }
    // The texts the run's labels showed that are a text key's raw name ("str" and digits).
    std::vector<std::string> rawTextKeys()
    {
        static const std::regex key("str[0-9]+");
        std::vector<std::string> raw;
        for (const std::string& text : lines(vqtest::readFile(dir.file("labels"))))
            if (std::regex_search(text, key))
                raw.push_back(text);
        return raw;
    }

    fakeserver::StandIn::Options standInOptions;
    std::unique_ptr<fakeserver::StandIn> standIn;
    fakeoperator::FakeOperatorServer operatorServer;
    vqtest::TestDir dir;
    std::string out;
    bool returning = false;
    bool aiming = false, aimAway = false;
    int turn = 0;              // the own turns looked at so far
    int monstersSide = 1;      // where the monsters were seen last: +1 right, -1 left
    std::string aims;          // what each turn's frame showed and the drag it got
    std::string aimFailures;   // the turns whose frame showed nothing to aim from
};

INSTANTIATE_TEST_SUITE_P(Windows, ClientPlays, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

TEST_P(ClientPlays, TheStoryEndsOnTheTutorialsWarningScreen)
{
    ASSERT_EQ(playTutorialTo(kTutorialStart + 40), 0) << out;
    EXPECT_TRUE(said("login_openWnd")) << out;
    vqtest::Shot s;
    ASSERT_TRUE(shot(s));
    // The red warning across the top half on black, nothing of a map yet.
    EXPECT_GT(s.count(0, 0, s.width(), s.height() / 2, vqtest::kWarningRed, 40), 20) << "the red warning";
    EXPECT_GT(s.countAll(Rgb{0, 0, 0}, 8), s.width() * s.height() / 2) << "the black screen";
    EXPECT_EQ(s.countAll(vqtest::kTutorialHero), 0);
}

TEST_P(ClientPlays, TheTutorialsFirstTurnShowsTheMapAndItsUnits)
{
    // Up to the straight shot's drag: the hero's turn, its aim not yet taken.
    ASSERT_EQ(playTutorialTo(gestureFrame(4) - 1), 0) << out;
    vqtest::Shot s;
    ASSERT_TRUE(shot(s));
    EXPECT_GT(s.countAll(vqtest::kTutorialHero), 200) << "the hero";
    EXPECT_EQ(s.countAll(vqtest::kWarningRed, 10), 0) << "the warning is gone";
    EXPECT_LT(s.countAll(Rgb{0, 0, 0}, 8), s.width() * s.height() / 4) << "the map's sea fills the screen";
    EXPECT_TRUE(traceEvents(dir.file("trace")).empty()) << "no shot yet";
}

// Without a login the tutorial is played to its hand-over, and the game waits for the login:
// the trace is the tutorial's own, and the game server hears nothing. The screenshot is taken
// a second after the hand-over.
TEST_P(ClientPlays, ANewPlayerPlaysTheTutorialByMouseAndThenWaitsForTheLogin)
{
    dir.write("input", tutorialScript() + "after openloginInterfaceServerList\n60 shot\n");
    const int handOver = gestureFrame(tutorialGestures().size() - 1) + 60 * 40;
    ASSERT_EQ(play(handOver + kBootFrames, false, Ending{"", "", true}), 0) << out;
    EXPECT_TRUE(said("openloginInterfaceServerList")) << out;
    EXPECT_EQ(traceEvents(dir.file("trace")), golden("tutorial.trace"));
    for (const std::string& e : standIn->events())
        EXPECT_EQ(e.rfind("game ", 0), std::string::npos) << e;
    vqtest::Shot s;
    ASSERT_TRUE(shot(s));
    // The sample's waiting panel over the released map.
    EXPECT_GT(s.countAll(vqtest::kSamplePanel, 6), s.width() * s.height() / 8) << "the login panel";
    EXPECT_EQ(s.countAll(vqtest::kTutorialBoss), 0) << "the tutorial's map is gone";
}

// The trace's lines with a prefix.
std::vector<std::string> linesStarting(const std::vector<std::string>& all, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : all)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

// What the stand-in heard of a won stage: "stage won: <items eaten> <life left> <torpedoes used>".
std::string stageWon(const std::vector<std::string>& events)
{
    const std::vector<std::string> won = linesStarting(events, "stage won:");
    return won.empty() ? std::string() : won.front();
}

// The player's unit in the trace: the stand-in's account.
const std::string kPlayer = std::to_string(fakeserver::StandIn::kAccountId);

// The submarine's life once the battle ended: its last hp line, else the 300 it started with.
int lifeLeft(const std::vector<std::string>& trace)
{
    const std::vector<std::string> hp = linesStarting(trace, "hp " + kPlayer + " ");
    return hp.empty() ? 300 : std::stoi(hp.back().substr(4 + kPlayer.size()));
}

// The player's shots that hit: its turns (between two turn-end lines) that hold a hit of its.
size_t playerShots(const std::vector<std::string>& trace)
{
    size_t shots = 0;
    bool hitThisTurn = false;
    for (const std::string& line : trace) {
        if (line.rfind("turn-end ", 0) == 0) {
            hitThisTurn = false;
        } else if (!hitThisTurn && line.rfind("hit " + kPlayer + " ", 0) == 0) {
            hitThisTurn = true;
            ++shots;
        }
    }
    return shots;
}

// The stage's first turn as the run drew it: the submarine, the four monsters on the map, and
// the HUD.
void expectStageShown(const vqtest::Shot& s)
{
    EXPECT_GT(s.countAll(vqtest::kSubmarine), 30) << "the submarine";
    for (const Rgb& monster : kMonsterColours)
        EXPECT_GT(s.countAll(monster), 30) << "a monster of colour " << monster.r << "," << monster.g << "," << monster.b;
    EXPECT_GT(s.countAll(kHudPanel, 6), 500) << "the HUD's panel";
    EXPECT_LT(s.countAll(Rgb{0, 0, 0}, 8), s.width() * s.height() / 10) << "the sea behind the map";
}

// The monsters of the stand-in's own stage.
const char* const kMonsterIds[] = {"21", "22", "23", "24"};

// With the login typed into the package's box after the tutorial, the game goes on to the game
// server and the stand-in's own stage, which the player wins in a handful of turns by dragging
// from the submarine toward the monsters the screen shows: 1016 reports it with the battle's
// counts. No text on the way (story, tutorial, login, stage, victory) is a key's raw name.
TEST_P(ClientPlays, ANewPlayerLogsInAfterTheTutorialAndWinsTheStageBattle)
{
    playStageFromTheScreen();
    const int handOver = gestureFrame(tutorialGestures().size() - 1) + 60 * 25;
    ASSERT_EQ(play(handOver + kBootFrames + 60 * 60 * 3, true, Ending{"stage won", ""}), 0) << out;
    EXPECT_EQ(aimFailures, "") << aims;
    EXPECT_LE(turn, kHandfulOfTurns) << aims << touches();
    const std::vector<std::string> events = standIn->events();
    for (const char* e : {"game 5001", "game 1001", "game 1015", "game 1016"})
        EXPECT_TRUE(has(events, e)) << e << " in " << ::testing::PrintToString(events) << "\n" << aims;
    size_t at = 0;
    for (const char* line : {"login_openWnd", "openloginInterfaceServerList", "loginInterfaceStartCloud",
                             "EntercopyCallBack", "copyGameOpenGame", kStageStarts}) {
        const size_t found = out.find(std::string(line) + "\n", at);
        EXPECT_NE(found, std::string::npos) << line << " in order in:\n" << out;
        if (found != std::string::npos)
            at = found;
    }
    const std::vector<std::string> trace = traceEvents(dir.file("trace"));
    const std::vector<std::string> tutorial = golden("tutorial.trace");
    ASSERT_GE(trace.size(), tutorial.size());
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + static_cast<long>(tutorial.size())), tutorial);
    const std::vector<std::string> stage(trace.begin() + static_cast<long>(tutorial.size()), trace.end());
    for (const char* id : kMonsterIds)
        EXPECT_TRUE(has(stage, std::string("death ") + id)) << id << " in " << ::testing::PrintToString(stage);
    // No map items: none eaten; the life the battle left; a torpedo for each of the player's
    // shots, each of which hit.
    const size_t shots = playerShots(stage);
    EXPECT_EQ(stageWon(events), "stage won: 0 " + std::to_string(lifeLeft(stage)) + " " + std::to_string(shots))
        << ::testing::PrintToString(stage) << "\n" << aims;
    // The same seed and touches give the same battle, run after run.
    expectGoldenStreams(trace, GetParam().wonTrace);
    EXPECT_EQ(rawTextKeys(), std::vector<std::string>()) << vqtest::readFile(dir.file("labels"));

    vqtest::Shot s;
    ASSERT_TRUE(s.load(turnShot(1)));
    expectStageShown(s);
}

// A returning player's stage played twice with the same seed: the same frames, so the same
// drags and the same battle.
TEST_P(ClientPlays, ASecondRunWithTheSameSeedPlaysTheSameStageBattle)
{
    returningPlayer();
    playStageFromTheScreen();
    dir.write("input", "");
    std::vector<std::string> first;
    std::string firstAims;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        dir.write("live", "");
        aims.clear();
        ASSERT_EQ(play(kBootFrames + 60 * 60 * 3, true, Ending{"stage won", ""}), 0) << out;
        EXPECT_FALSE(stageWon(standIn->events()).empty()) << aims << touches();
        const std::vector<std::string> trace = traceEvents(dir.file("trace"));
        for (const char* id : kMonsterIds)
            EXPECT_TRUE(has(trace, std::string("death ") + id)) << id << " in " << ::testing::PrintToString(trace);
        if (run == 0) {
            first = trace;
            firstAims = aims;
        } else {
            EXPECT_EQ(streams(trace), streams(first));
            EXPECT_EQ(aims, firstAims);
        }
    }
}

// A stage whose torpedo limit (two) runs out with every shot sent away from the monsters the
// screen shows: the defeat reports nothing to the server and opens the window of a used-up
// limit, whose texts are no keys' raw names either.
TEST_P(ClientPlays, ALostStageSendsNoReportAndOpensTheUsedUpLimitsWindow)
{
    returningPlayer();
    playStageFromTheScreen(true);
    standInOptions.stageTorpedoLimit = 2;
    dir.write("input", "");
    ASSERT_EQ(play(kBootFrames + 60 * 60 * 2, true, Ending{"", "defeat_battle_yl_openWnd"}), 0) << out;
    EXPECT_EQ(aimFailures, "") << aims;
    EXPECT_TRUE(said("defeat_battle_yl_openWnd")) << out;
    EXPECT_FALSE(said("defeat_battle_openWnd")) << out;
    EXPECT_FALSE(said("AchievementWnd_fasle")) << out;
    const std::vector<std::string> events = standIn->events();
    EXPECT_TRUE(has(events, "game 1015"));
    EXPECT_FALSE(has(events, "game 1016")) << ::testing::PrintToString(events);
    const std::vector<std::string> trace = traceEvents(dir.file("trace"));
    EXPECT_EQ(linesStarting(trace, "turn-end " + kPlayer).size(), 2u) << "two shots, the limit" << ::testing::PrintToString(trace);
    EXPECT_TRUE(linesStarting(trace, "hit " + kPlayer).empty()) << ::testing::PrintToString(trace);
    EXPECT_EQ(rawTextKeys(), std::vector<std::string>()) << vqtest::readFile(dir.file("labels"));
}

}  // namespace
