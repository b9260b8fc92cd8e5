// What a person sees of the sample bundle, at content scale 1 (a 480 x 320 pixel window) and at
// content scale 2 (960 x 640 pixels, the shipped default): both show 480 x 320 points, so the
// same touches play the same game. The test build of the client plays the opening story and the
// tutorial, a stage won and a stage lost; every screen is written as a PNG under the build
// folder's screens/scale1/ and screens/scale2/ for a person to look at, and checked: its frames
// against each other where the screenshot shows them (the HUD's picture against the panel that
// takes its touches, the warning's text against its picture) and one pixel rule each.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ClientProcess.h"
#include "ClientShot.h"
#include "SampleColours.h"
#include "FakeOperatorServer.h"
#include "LoginRoad.h"
#include "OVUIFixture.h"
#include "StandIn.h"
#include "TestDir.h"
#include "WaitUntil.h"

namespace {

using vqtest::kCutIn;
using vqtest::kHudPanel;
using vqtest::kSamplePanel;
using vqtest::kSubmarine;
using vqtest::kTutorialHero;
using vqtest::kWarningRed;
using vqtest::Rgb;
using vqtest::Shot;

// The frames from the boot scripts' last print to the tutorial's start (the run steps a fixed
// time a frame), and room for a version check answered late.
const char kBootEnds[] = "boot_stage.lua";
constexpr int kTutorialStart = 1393;
constexpr int kBootFrames = 60 * 60;
constexpr float kPointsW = 480, kPointsH = 320;

// The tutorial's taps and drags (frame from its start, point from the window's top-left corner,
// the drag's way), each lesson waiting for its touch: the warning's and the opening's tips, the
// straight shot, the curve lesson with its three handles and its shot, the salvo's and the item
// bar's tips, the sheep, the tips to the card and the ultimate skill.
struct Gesture {
    int frame;
    float x, y, dx, dy;
};
const std::vector<Gesture> kGestures = {
    {56, 240, 160, 0, 0},          {59, 240, 160, 0, 0},          {129, 240, 160, 0, 0},
    {132, 240, 160, 0, 0},         {221, 241, 163.2f, -120, 0},   {329, 240, 160, 0, 0},
    {548, 240, 160, 0, 0},         {625, 163.004f, 264, 0, -12},  {633, 242.348f, 264, 0, -12},
    {641, 321.691f, 264, 0, -12},  {651, 240, 160, 0, 0},         {654, 135.8f, 163.2f, -10, 0},
    {754, 240, 160, 0, 0},         {915, 240, 160, 0, 0},         {921, 257.17f, 39.295f, 0, 0},
    {996, 240, 160, 0, 0},         {999, 240, 160, 0, 0},         {1032, 46, 110, 0, 0},
};

// A gesture's frame from the boot's print: each one later than the one before, never earlier
// than the lesson can take it.
int gestureFrame(size_t i)
{
    return kTutorialStart + kGestures[i].frame + 30 + 15 * static_cast<int>(i);
}

std::string tutorialScript()
{
    std::ostringstream out;
    out << "after " << kBootEnds << "\n";
    for (size_t i = 0; i < kGestures.size(); ++i) {
        const Gesture& g = kGestures[i];
        int f = gestureFrame(i);
        out << f << " down " << g.x << " " << g.y << "\n";
        const int steps = (g.dx == 0 && g.dy == 0) ? 0 : static_cast<int>(std::max(std::abs(g.dx), std::abs(g.dy)) / 4) + 1;
        for (int k = 1; k <= steps; ++k)
            out << ++f << " move " << g.x + g.dx * k / steps << " " << g.y + g.dy * k / steps << "\n";
        out << (steps ? f + 1 : f) << " up " << g.x + g.dx << " " << g.y + g.dy << "\n";
    }
    return out.str();
}

// The stage: a drag from the submarine (the view comes to rest on it, in the window's middle,
// at each of the player's turns) every few seconds from its start, toward the monsters
// (dx < 0 aims right) or away from them.
constexpr float kSubmarineX = 241, kSubmarineY = 162;
constexpr int kFirstTurnShot = 389;  // one of the shots every 120 frames from the stage's start
std::string stageScript(float dx)
{
    constexpr int kFirst = 150, kEvery = 240;
    std::ostringstream out;
    out << "after statecopyMap\n";
    out << kFirst << " down " << kSubmarineX << " " << kSubmarineY << "\n";
    for (int k = 1; k <= 3; ++k)
        out << kFirst + k << " move " << kSubmarineX + dx * k / 3 << " " << kSubmarineY << "\n";
    out << kFirst + 6 << " up " << kSubmarineX + dx << " " << kSubmarineY << "\n";
    out << "repeat " << kEvery << "\n";
    out << "after statecopyMap\n29 shot\nrepeat 120\n";
    return out.str();
}

std::vector<int32_t> monster(int32_t id, int32_t type, int32_t x, int32_t y, int32_t life)
{
    return {id, type, x, y, 300, 100, 0, life, 0, 700, 60, 50, 0, 0, 0, 0, 0};
}

// An eel and the boss near the submarine, weak enough that two shots sink both.
std::vector<int32_t> nearMonsters()
{
    // Five and eight cells to the right of the submarine's start (cell 12).
    std::vector<int32_t> all = monster(21, 500, 17, 21, 10);
    const std::vector<int32_t> boss = monster(24, 503, 20, 20, 30);
    all.insert(all.end(), boss.begin(), boss.end());
    return all;
}

const std::vector<std::string> kRunEnvironment = {"ASAN_OPTIONS=detect_leaks=1"};

// A rectangle in points, from the window's top-left corner.
struct Box {
    float x0, y0, x1, y1;
};

class SampleScreens : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(operatorServer.start());
        ASSERT_FALSE(vqtest::OVUIFixture::display().empty()) << "cannot start Xvfb";
        vqtest::seedSavedAccount(dir.file("data"));
        std::filesystem::create_directories(dir.file("shots"));
        std::filesystem::create_directories(screens());
    }

    int scale() const { return GetParam(); }
    std::string screens() const
    {
        return std::filesystem::path(VQ_SAMPLE_BUNDLE).parent_path().string() + "/screens/scale" +
               std::to_string(scale());
    }

    // Runs the client with the input. Ends once `printed` is printed (or the stand-in hears
    // `standInEvent`) and two more shots have been written after it: the input's shots that recur
    // after that line take what is then on screen. The exit status.
    int play(const std::string& input, int frames, bool driveLogin, const std::string& printed,
             const std::string& standInEvent)
    {
        dir.write("input", input);
        standIn = std::make_unique<fakeserver::StandIn>(standInOptions);
        if (!standIn->start())
            return -1;
        const std::string size = scale() == 2 ? "960x640" : "480x320";
        const std::vector<std::string> args = {
            "--headless", "--frames", std::to_string(frames), "--size", size, "--content-scale",
            std::to_string(scale()), "--bundle", VQ_SAMPLE_BUNDLE, "--data", dir.file("data"), "--game-host",
            "127.0.0.1", "--game-port", std::to_string(standIn->gamePort()), "--http-port",
            std::to_string(standIn->httpPort()), "--operator-base", operatorServer.httpBase(), "--operator-tls-base",
            operatorServer.httpsBase(), "--operator-ca", operatorServer.caFile(), "--fixed-step", "--input",
            dir.file("input"), "--battle-seed", "59", "--shots", dir.file("shots")};
        const pid_t client = vqtest::spawnProgram(VQ_TEST_CLIENT_EXE, args, dir.file("out"), kRunEnvironment);
        if (client <= 0)
            return -1;
        const int waitMs = static_cast<int>(vqtest::clientLimit(frames).count() * 1000);
        if (driveLogin) {
            const std::string drive = std::string("DRIVE_LOGIN_PID=") + std::to_string(client) + " bash '" +
                                      VQ_TEST_DATA_DIR + "/../../scripts/drive-login' " +
                                      fakeoperator::kKnownAccountName + " demo1234 " + std::to_string(scale()) + " >'" +
                                      dir.file("drive") + "' 2>&1";
            EXPECT_EQ(std::system(drive.c_str()), 0) << vqtest::readFile(dir.file("drive"));
        }
        auto ended = [&] { return waitpid(client, nullptr, WNOHANG) != 0; };
        auto written = [&] {
            const std::string sofar = vqtest::readFile(dir.file("out"));
            size_t n = 0;
            for (size_t at = sofar.find("input: wrote "); at != std::string::npos; at = sofar.find("input: wrote ", at + 1))
                ++n;
            return n;
        };
        const bool came = vqtest::waitUntil(
            [&] {
                if (ended())
                    return true;
                const std::string sofar = vqtest::readFile(dir.file("out"));
                if (!printed.empty() && sofar.find(printed + "\n") != std::string::npos)
                    return true;
                return !standInEvent.empty() && standIn->waitForEvent(standInEvent, 0);
            },
            waitMs, 100);
        EXPECT_TRUE(came) << "neither \"" << printed << "\" nor \"" << standInEvent << "\" came";
        const size_t before = written();
        EXPECT_TRUE(vqtest::waitUntil([&] { return ended() || written() >= before + 2; }, waitMs, 100))
            << "no shot after the end's line";
        kill(client, SIGTERM);
        const int status = vqtest::waitClient(client, vqtest::clientLimit(frames));
        out = vqtest::readFile(dir.file("out"));
        return status;
    }

    // The frame from which the events after a printed line count, or -1.
    long sectionStart(const std::string& line) const
    {
        const std::string mark = "input: \"" + line + "\" printed, its events count from frame ";
        const size_t at = out.find(mark);
        return at == std::string::npos ? -1 : std::stol(out.substr(at + mark.size()));
    }

    // The shots taken at the given frames after the printed line, copied to the screens folder
    // under their names, and the newest shot of the run as `last`; in that order.
    std::vector<Shot> shots(const std::string& line, const std::vector<std::pair<std::string, int>>& named,
                            const std::string& last)
    {
        const long start = sectionStart(line);
        EXPECT_GE(start, 0) << line << " was not printed";
        std::vector<std::pair<long, std::string>> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("shots")))
            files.emplace_back(std::stol(entry.path().filename().string().substr(5)), entry.path().string());
        std::sort(files.begin(), files.end());
        std::vector<Shot> out(named.size() + 1);
        auto take = [&](const std::string& path, const std::string& name, Shot& shot) {
            const std::string copy = screens() + "/" + name + ".png";
            std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
            // The client writes its shots for its own user only; these are for anyone to look at.
            std::filesystem::permissions(copy, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                         std::filesystem::perm_options::add);
            EXPECT_TRUE(shot.load(path)) << name;
        };
        for (size_t i = 0; i < named.size(); ++i) {
            const std::string path = dir.file("shots/shot-" + std::to_string(start + named[i].second) + ".png");
            if (std::filesystem::exists(path))
                take(path, named[i].first, out[i]);
            else
                ADD_FAILURE() << "no shot of " << named[i].first;
        }
        if (!files.empty())
            take(files.back().second, last, out.back());
        return out;
    }

    // Pixels near c inside a box of points.
    int count(const Shot& s, Box b, Rgb c, int tolerance = 24) const
    {
        const float k = static_cast<float>(scale());
        return s.count(static_cast<int>(b.x0 * k), static_cast<int>(b.y0 * k), static_cast<int>(b.x1 * k),
                       static_cast<int>(b.y1 * k), c, tolerance);
    }

    // The sample's panel of a battle's end fills its frame (60% x 30% of the window, in the
    // middle), its text inside it.
    void expectSamplePanel(const Shot& s, const char* what) const
    {
        const Box frame{kPointsW * 0.2f, kPointsH * 0.35f, kPointsW * 0.8f, kPointsH * 0.65f};
        const double area = (frame.x1 - frame.x0) * (frame.y1 - frame.y0) * scale() * scale();
        EXPECT_GT(count(s, frame, kSamplePanel, 4), area * 0.85) << what << ": the panel fills its frame";
        EXPECT_GT(count(s, frame, Rgb{255, 255, 255}, 40), 40 * scale() * scale()) << what << ": the panel's text";
    }
    // The share of the window's pixels near black.
    static double blackShare(const Shot& s) { return double(s.countAll(Rgb{0, 0, 0}, 8)) / (s.width() * s.height()); }
    // The mean brightness (0..255) inside a box of points.
    double brightness(const Shot& s, Box b) const
    {
        const int k = scale();
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(b.y0) * k; y < static_cast<int>(b.y1) * k && y < s.height(); ++y)
            for (int x = static_cast<int>(b.x0) * k; x < static_cast<int>(b.x1) * k && x < s.width(); ++x, ++n) {
                const Rgb p = s.at(x, y);
                sum += (p.r + p.g + p.b) / 3.0;
            }
        return n ? sum / n : 0;
    }
    // The smallest box (points) holding every pixel near c (within the box of points `in`, the
    // whole window when not given), or an empty one.
    Box extent(const Shot& s, Rgb c, int tolerance, Box in = Box{0, 0, kPointsW, kPointsH}) const
    {
        const int k = scale();
        int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
        for (int y = static_cast<int>(in.y0) * k; y < std::min(s.height(), static_cast<int>(in.y1) * k); ++y)
            for (int x = static_cast<int>(in.x0) * k; x < std::min(s.width(), static_cast<int>(in.x1) * k); ++x) {
                const Rgb p = s.at(x, y);
                if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
        const float points = static_cast<float>(k);
        return x1 < 0 ? Box{0, 0, 0, 0} : Box{x0 / points, y0 / points, x1 / points, y1 / points};
    }

    fakeserver::StandIn::Options standInOptions;
    std::unique_ptr<fakeserver::StandIn> standIn;
    fakeoperator::FakeOperatorServer operatorServer;
    vqtest::TestDir dir;
    std::string out;
};

// The update window while the version answer is awaited: the bar's fill grows inside its frame
// and shows the whole height the frame leaves it, at either scale.
TEST_P(SampleScreens, TheUpdateWindowWhileItWaits)
{
    standInOptions.holdVersionReply = true;
    standIn = std::make_unique<fakeserver::StandIn>(standInOptions);
    ASSERT_TRUE(standIn->start());
    const std::string shot = dir.file("update.png");
    // The bar grows with the engine's clock: one sixtieth of a second a frame, however loaded the
    // machine, so that the 300 frames always end while it still waits.
    const std::vector<std::string> args = {
        "--fixed-step", "--headless", "--frames", "300", "--screenshot", shot, "--size",
        scale() == 2 ? "960x640" : "480x320", "--content-scale", std::to_string(scale()), "--bundle",
        VQ_SAMPLE_BUNDLE, "--data", dir.file("data"), "--game-host", "127.0.0.1", "--game-port",
        std::to_string(standIn->gamePort()), "--http-port", std::to_string(standIn->httpPort())};
    ASSERT_EQ(vqtest::runProgram(VQ_TEST_CLIENT_EXE, args, dir.file("out"), kRunEnvironment), 0)
        << vqtest::readFile(dir.file("out"));
    EXPECT_TRUE(standIn->waitForEvent("http /UpdateServer/update.php", vqtest::kWaitMs));
    const std::string copy = screens() + "/update-waiting.png";
    std::filesystem::copy_file(shot, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(copy, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    Shot s;
    ASSERT_TRUE(s.load(shot));

    // The bar in the window's lowest quarter: the gold frame, and the green fill inside it,
    // from its left edge, as tall as the frame's inside (2 points of border each side).
    const Box bottom{0, kPointsH * 3 / 4, kPointsW, kPointsH};
    const Box frame = extent(s, Rgb{230, 180, 40}, 24, bottom);
    const Box fill = extent(s, Rgb{40, 210, 90}, 60, bottom);
    ASSERT_GT(frame.x1 - frame.x0, 40) << "the bar's frame";
    ASSERT_GT(fill.x1 - fill.x0, 4) << "the bar's fill";
    EXPECT_GE(fill.x0, frame.x0) << "the fill inside the frame";
    EXPECT_LE(fill.x1, frame.x1) << "the fill inside the frame";
    EXPECT_GE(fill.y0, frame.y0) << "the fill inside the frame";
    EXPECT_LE(fill.y1, frame.y1) << "the fill inside the frame";
    EXPECT_LT(fill.x1, frame.x1 - 4) << "still waiting: the fill short of the frame's end";
    EXPECT_NEAR(fill.x0, frame.x0 + 2, 1.5) << "the fill starts at the frame's left";
    EXPECT_GT(fill.y1 - fill.y0, (frame.y1 - frame.y0 - 4) * 0.5) << "the fill's whole height, not a strip";
}

// The story, the warning and every lesson of the tutorial, up to its hand-over.
TEST_P(SampleScreens, TheStoryAndEachTutorialLesson)
{
    // The story types its lines one after another: each of its four pages once typed (its first
    // line, the second under the story's picture, the next three, the last two).
    constexpr size_t kStories = 4;
    const std::vector<std::pair<std::string, int>> screens = {
        {"story-1", 50},
        {"story-2", 240},
        {"story-3", 500},
        {"story-4", 780},
        {"warning", kTutorialStart + 40},
        {"lesson-straight-shot", gestureFrame(4) - 1},
        {"lesson-curve", gestureFrame(8) - 1},
        {"lesson-item", gestureFrame(14) - 1},
        {"lesson-ultimate-card", gestureFrame(17) - 1},
        {"lesson-ultimate-cut-in", gestureFrame(17) + 265},
    };
    std::string input = tutorialScript();
    for (const auto& [name, frame] : screens)
        input += std::to_string(frame) + " shot\n";
    input += "after openloginInterfaceServerList\n29 shot\nrepeat 30\n";
    const int handOver = gestureFrame(kGestures.size() - 1) + 60 * 25;
    ASSERT_EQ(play(input, handOver + kBootFrames, false, "openloginInterfaceServerList", ""), 0) << out;
    const std::vector<Shot> s = shots(kBootEnds, screens, "tutorial-hand-over");
    ASSERT_EQ(s.size(), screens.size() + 1);
    for (size_t i = 0; i < s.size(); ++i)
        ASSERT_GT(s[i].width(), 0) << i;

    // The story: lines of white text on black, each page's whole within the window (a line cut
    // at an edge would reach it).
    for (size_t i = 0; i < kStories; ++i) {
        EXPECT_GT(blackShare(s[i]), 0.8) << screens[i].first << ": the black screen";
        EXPECT_GT(s[i].countAll(Rgb{255, 255, 255}, 40), 60 * scale() * scale()) << screens[i].first << ": its text";
        const Box text = extent(s[i], Rgb{255, 255, 255}, 40);
        EXPECT_GT(text.x0, 20) << screens[i].first << ": the text clear of the left edge";
        EXPECT_LT(text.x1, kPointsW - 20) << screens[i].first << ": the text clear of the right edge";
        EXPECT_NEAR((text.x0 + text.x1) / 2, kPointsW / 2, 20) << screens[i].first << ": the text centred";
    }

    // The warning: its text whole in the top half, red, clear of the picture's edge glow; the
    // picture (when shown: it blinks) frames the window and leaves its middle black.
    const Shot& warning = s[kStories];
    EXPECT_GT(count(warning, Box{140, 40, 340, 120}, kWarningRed, 40), 20 * scale() * scale()) << "warning: its text";
    EXPECT_GT(blackShare(warning), 0.35) << "warning: the black middle";

    // Each lesson on the map: the sea and the reef fill the window, the hero is there.
    for (size_t i : {kStories + 1, kStories + 2, kStories + 4}) {
        EXPECT_LT(blackShare(s[i]), 0.05) << screens[i].first << ": no black the map leaves";
        EXPECT_GT(s[i].countAll(kTutorialHero), 100 * scale() * scale()) << screens[i].first << ": the hero";
    }
    // The item lesson: the cover dims the map around the bar (black at alpha 160 keeps 37%).
    const Box sea{0, 160, 480, 300};
    EXPECT_LT(brightness(s[kStories + 3], sea), brightness(s[kStories + 1], sea) * 0.6) << "lesson-item: the dimmed map";
    // The ultimate's cut-in crosses the window's middle.
    EXPECT_GT(count(s[kStories + 5], Box{0, 100, 480, 220}, kCutIn, 8), 1000 * scale() * scale()) << "the cut-in";
}

// A stage battle won: its first turn with the HUD, and the screen it ends on.
TEST_P(SampleScreens, TheStageBattleAndItsVictory)
{
    vqtest::seedReturningPlayer(dir.file("data"));
    standInOptions.stageMonsters = nearMonsters();
    ASSERT_EQ(play(stageScript(-60), kBootFrames + 60 * 90, true, "WinCopyAchievementnew", ""), 0) << out;
    EXPECT_TRUE(standIn->waitForEvent("stage won", 0)) << "no won stage's report";
    const std::vector<Shot> s = shots("statecopyMap", {{"stage-battle", kFirstTurnShot}}, "stage-victory");
    ASSERT_GT(s[0].width(), 0);
    EXPECT_LT(blackShare(s[0]), 0.03) << "stage: no black the map leaves";
    EXPECT_GT(s[0].countAll(kSubmarine), 30 * scale() * scale()) << "stage: the submarine";
    // The HUD's picture is as wide as the panel that takes its touches (345 x 125 points at the
    // bottom middle) and stands inside it.
    const Box panel = extent(s[0], kHudPanel, 6);
    EXPECT_NEAR(panel.x1 - panel.x0, 345, 8) << "the HUD picture's width";
    EXPECT_NEAR((panel.x0 + panel.x1) / 2, kPointsW / 2, 4) << "the HUD picture's middle";
    EXPECT_GE(panel.y0, kPointsH - 125 - 2) << "the HUD picture's top inside the panel";
    // The reward's window (the sample's panel of stars and coins) on a screen of its own where
    // the map was released.
    ASSERT_GT(s[1].width(), 0);
    expectSamplePanel(s[1], "victory");
    EXPECT_LT(blackShare(s[1]), 0.03) << "victory: no black the released map leaves";
}

// A stage battle lost: the defeat's panel over the map.
TEST_P(SampleScreens, TheStageBattleLost)
{
    vqtest::seedReturningPlayer(dir.file("data"));
    standInOptions.stageMonsters = nearMonsters();
    standInOptions.stageTorpedoLimit = 2;
    ASSERT_EQ(play(stageScript(60), kBootFrames + 60 * 75, true, "defeat_battle_yl_openWnd", ""), 0) << out;
    const std::vector<Shot> s = shots("statecopyMap", {{"stage-battle-lost-first-turn", kFirstTurnShot}}, "stage-defeat");
    ASSERT_GT(s[1].width(), 0);
    expectSamplePanel(s[1], "defeat");
    EXPECT_LT(blackShare(s[1]), 0.03) << "defeat: no black the map leaves";
}

INSTANTIATE_TEST_SUITE_P(Scales, SampleScreens, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
