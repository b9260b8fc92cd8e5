// fake-game-server [--port N] [--http-port N] [--lifetime SECONDS] [--package FILE]
//                  [--package-version N] [--hold-version-reply]
// The game host as a stand-in on 127.0.0.1 until its lifetime ends: the game protocol (login
// road) on --port (default 9480), the HTTP services and the package on --http-port (default
// 7080). Prints the ports, then everything that arrives. With a package, clients below its
// version are offered it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "StandIn.h"

using namespace fakeserver;

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: fake-game-server [--port N] [--http-port N] [--lifetime SECONDS] [--package FILE]\n"
                 "                        [--package-version N] [--hold-version-reply]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    StandIn::Options options;
    options.gamePort = 9480;
    options.httpPort = 7080;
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
        } else if (arg == "--package-version") {
            options.packageVersion = std::atoi(value);
        } else {
            return usage();
        }
    }
    StandIn server(options);
    if (!server.start()) {
        std::fprintf(stderr, "fake-game-server: cannot listen on ports %u and %u (or read the package)\n",
                     options.gamePort, options.httpPort);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u (game) and 127.0.0.1:%u (http)\n", server.gamePort(), server.httpPort());
    std::fflush(stdout);
    size_t shown = 0;
    while (server.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto events = server.events();
        for (; shown < events.size(); ++shown)
            std::printf("stand-in: %s\n", events[shown].c_str());
        std::fflush(stdout);
    }
    return 0;
}
