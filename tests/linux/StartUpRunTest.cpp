// The client as shipped, with the sample bundle, against the stand-in game host: the update
// window waiting on a version answer that does not come, the whole login road after an answer
// of "no update" (through the operator package's login box, driven from outside on a virtual
// display, against the stand-in operator server), and the connection failure without any host.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClientProcess.h"
#include "ClientShot.h"
#include "FakeHttpServer.h"
#include "FakeOperatorServer.h"
#include "LoginRoad.h"
#include "OVUIFixture.h"
#include "StandIn.h"
#include "TestDir.h"

namespace {

using vqtest::Rgb;
using vqtest::Shot;

std::vector<std::string> clientArgs(const vqtest::TestDir& dir, uint16_t gamePort, uint16_t httpPort, int frames)
{
    return {"--headless", "--frames", std::to_string(frames), "--screenshot", dir.file("shot.png"),
            "--bundle", VQ_SAMPLE_BUNDLE, "--data", dir.file("data"), "--game-host", "127.0.0.1",
            "--game-port", std::to_string(gamePort), "--http-port", std::to_string(httpPort)};
}

// The sample bundle's colours (tools/sample-bundle).
const Rgb kGold{230, 180, 40};
const Rgb kWhite{255, 255, 255};

// The runs check for leaks like every test: a leak report ends the client with a failure.
const std::vector<std::string> kStartUpEnvironment = {"ASAN_OPTIONS=detect_leaks=1"};

TEST(StartUpRun, WhileTheVersionAnswerIsAwaitedTheWindowShowsItsWaitingBar)
{
    fakeserver::StandIn::Options options;
    options.holdVersionReply = true;
    fakeserver::StandIn standIn(options);
    ASSERT_TRUE(standIn.start());
    vqtest::TestDir dir;
    // The bar grows with the engine's clock: the test client's fixed step makes the 300 frames five
    // seconds however loaded the machine, so that they end while the bar still waits.
    std::vector<std::string> args = clientArgs(dir, standIn.gamePort(), standIn.httpPort(), 300);
    args.insert(args.begin(), "--fixed-step");
    ASSERT_EQ(vqtest::runProgram(VQ_TEST_CLIENT_EXE, args, dir.file("out"), kStartUpEnvironment), 0);
    EXPECT_TRUE(standIn.waitForEvent("http /UpdateServer/update.php", vqtest::kWaitMs));

    Shot shot;
    ASSERT_TRUE(shot.load(dir.file("shot.png")));
    const int w = shot.width(), h = shot.height();
    // The background: the deep blue of the update picture at the top corners.
    for (int x : {4, w - 5}) {
        const Rgb p = shot.at(x, 4);
        EXPECT_LT(p.r, 40) << x;
        EXPECT_LT(p.g, 60) << x;
        EXPECT_GT(p.b, 40) << x;
        EXPECT_LT(p.b, 110) << x;
    }
    // The bar in the lower part of the screen: its gold frame, and the green fill that the
    // waiting count has grown from the left.
    const int barTop = h * 3 / 4, barBottom = h;
    EXPECT_GT(shot.count(0, barTop, w, barBottom, kGold), 200) << "bar frame";
    const int fill = shot.count(0, barTop, w, barBottom, Rgb{40, 210, 90}, 60);
    EXPECT_GT(fill, 100) << "bar fill";
    int fillLeft = w, fillRight = 0;
    for (int y = barTop; y < barBottom; ++y)
        for (int x = 0; x < w; ++x)
            if (shot.count(x, y, x + 1, y + 1, Rgb{40, 210, 90}, 60)) {
                fillLeft = std::min(fillLeft, x);
                fillRight = std::max(fillRight, x);
            }
    EXPECT_LT(fillRight, w / 2 + w / 6) << "still waiting: the fill is short of the bar's end";
    EXPECT_LT(fillLeft, w / 2) << "the fill starts at the bar's left";
    // The progress label's text above the bar: white pixels between the middle and the bar.
    EXPECT_GT(shot.count(w / 4, h / 2, w * 3 / 4, barTop + (barBottom - barTop) / 2, kWhite, 40), 20) << "label";
}

TEST(StartUpRun, NoUpdateLeadsAlongTheLoginRoadToTheGameServer)
{
    fakeserver::StandIn standIn(fakeserver::StandIn::Options{});
    ASSERT_TRUE(standIn.start());
    fakeoperator::FakeOperatorServer operatorServer;
    ASSERT_TRUE(operatorServer.start());
    // The package's window opens on a virtual display, where the login box is driven.
    ASSERT_FALSE(vqtest::OVUIFixture::display().empty()) << "cannot start Xvfb";
    vqtest::TestDir dir;
    vqtest::seedSavedAccount(dir.file("data"));
    vqtest::seedReturningPlayer(dir.file("data"));
    constexpr int kFrames = 1500;
    std::vector<std::string> args = clientArgs(dir, standIn.gamePort(), standIn.httpPort(), kFrames);
    args.insert(args.end(), {"--operator-base", operatorServer.httpBase(), "--operator-tls-base",
                             operatorServer.httpsBase(), "--operator-ca", operatorServer.caFile()});
    const pid_t client = vqtest::spawnClient(args, dir.file("out"), kStartUpEnvironment);
    ASSERT_GT(client, 0);
    const std::string drive = std::string("bash '") + VQ_TEST_DATA_DIR + "/../../scripts/drive-login' " +
                              fakeoperator::kKnownAccountName + " demo1234 >'" + dir.file("drive") + "' 2>&1";
    EXPECT_EQ(std::system(drive.c_str()), 0) << vqtest::readFile(dir.file("drive"));
    ASSERT_EQ(vqtest::waitClient(client, vqtest::clientLimit(kFrames)), 0);
    ASSERT_FALSE(operatorServer.requestsTo("api/user/login").empty());
    EXPECT_EQ(operatorServer.requestsTo("api/user/login")[0].signatureProblem, "");

    const std::vector<std::string> events = standIn.events();
    const std::vector<std::string> road = {
        "http /UpdateServer/update.php 1=1&2=1&3=orvanta",
        "http /LoginSDK/login 0=orvanta&1=10001&2=local-login-token",
        "game 5001",
        "http /Announcement/announcement 1=orvanta",
        "game 1001",
        "game 10001",
    };
    std::vector<std::string> seen;
    for (const std::string& e : events)
        if (std::find(road.begin(), road.end(), e) != road.end())
            seen.push_back(e);
    EXPECT_EQ(seen, road);
    // The version link carries the server list; the game server's link is the second.
    EXPECT_EQ(standIn.connections(), 2u);

    const std::string out = vqtest::readFile(dir.file("out"));
    size_t at = 0;
    for (const char* line : {"boot_globals.lua", "boot_login.lua", "login_setautologing", "login_openWnd",
                             "EnterGameNode_openWnd", "Announcement_AnnouncementWindow"}) {
        const size_t found = out.find(std::string(line) + "\n", at);
        EXPECT_NE(found, std::string::npos) << line << " in order in:\n" << out;
        if (found != std::string::npos)
            at = found;
    }
}

TEST(StartUpRun, WithoutAHostTheConnectionFailureIsShown)
{
    fakehttp::RefusingPort game, http;
    vqtest::TestDir dir;
    ASSERT_EQ(vqtest::runClient(clientArgs(dir, game.port(), http.port(), 240), dir.file("out"), kStartUpEnvironment), 0);
    Shot shot;
    ASSERT_TRUE(shot.load(dir.file("shot.png")));
    const int w = shot.width(), h = shot.height();
    // The line tip across the middle: its gold band and the white text of "str6103" on it.
    EXPECT_GT(shot.count(0, h / 2 - h / 8, w, h / 2 + h / 8, kGold), w) << "tip band";
    EXPECT_GT(shot.count(w / 4, h / 2 - h / 8, w * 3 / 4, h / 2 + h / 8, kWhite, 40), 20) << "tip text";
}

}  // namespace
