// fake-game-server [--port N] [--http-port N] [--lifetime SECONDS] [--package FILE]
//                  [--package-version N] [--hold-version-reply] [--scenario FILE]
// The game host as a stand-in on 127.0.0.1 until its lifetime ends: the game protocol (login
// road, one-against-one matches between two clients) on --port (default 9480), the HTTP services and the package on --http-port (default
// 7080). Prints the ports, then everything that arrives. With a package, clients below its
// version are offered it. With a scenario, plays it against the first client by the wall
// clock (a frame is 1/60 s), prints each step as it is met and exits 0 when every step was met,
// 1 with the failure otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <string>
#include <thread>

#include "Scenario.h"
#include "StandIn.h"

using namespace fakeserver;

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: fake-game-server [--port N] [--http-port N] [--lifetime SECONDS] [--package FILE]\n"
                 "                        [--package-version N] [--hold-version-reply] [--scenario FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    StandIn::Options options;
    std::string scenarioPath;
    options.gamePort = 9480;
    options.httpPort = 7080;
    // A stand-in left running by a test that died still ends.
    options.lifetimeMs = 600000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hold-version-reply") {
            options.holdVersionReply = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        if (arg == "--port") {
            options.gamePort = uint16_t(std::atoi(value));
        } else if (arg == "--http-port") {
            options.httpPort = uint16_t(std::atoi(value));
        } else if (arg == "--lifetime") {
            options.lifetimeMs = std::atoi(value) * 1000;
        } else if (arg == "--package") {
            options.packagePath = value;
        } else if (arg == "--scenario") {
            scenarioPath = value;
        } else if (arg == "--package-version") {
            options.packageVersion = std::atoi(value);
        } else {
            return usage();
        }
    }
    Scenario scenario;
    std::string error;
    if (!scenarioPath.empty() && !Scenario::load(scenarioPath, scenario, error)) {
        std::fprintf(stderr, "fake-game-server: %s\n", error.c_str());
        return 2;
    }
    StandIn server(options);
    if (!server.start()) {
        std::fprintf(stderr, "fake-game-server: cannot listen on ports %u and %u (or read the package)\n",
                     options.gamePort, options.httpPort);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u (game) and 127.0.0.1:%u (http)\n", server.gamePort(), server.httpPort());
    std::fflush(stdout);
    std::atomic<int> outcome{-1};  // -1 playing or no scenario, 0 met, 1 failed
    std::string failure;
    std::thread player;
    if (!scenarioPath.empty()) {
        player = std::thread([&] {
            const bool met = playByWallClock(*server.game(), scenario, options.lifetimeMs, failure,
                                             [](const std::string& step) {
                                                 std::printf("scenario: %s\n", step.c_str());
                                                 std::fflush(stdout);
                                             });
            outcome = met ? 0 : 1;
        });
    }
    size_t shown = 0;
    while (server.running() && outcome < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto events = server.events();
        for (; shown < events.size(); ++shown)
            std::printf("stand-in: %s\n", events[shown].c_str());
        std::fflush(stdout);
    }
    if (!player.joinable())
        return 0;
    server.stop();  // ends a wait of the player on a client that never came
    player.join();
    if (outcome == 1) {
        std::printf("scenario failed: %s\n", failure.c_str());
        return 1;
    }
    std::printf("scenario met\n");
    return 0;
}
