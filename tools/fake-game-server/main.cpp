// fake-game-server [--port N] [--lifetime SECONDS] [--reply ID=HEXBYTES]...
// Serves the game protocol on 127.0.0.1 until its lifetime ends, prints the id of every packet
// it receives, and answers a packet of a given id with the given raw bytes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "FakeGameServer.h"

using namespace fakeserver;

namespace {

bool parseHex(const char* text, Bytes& out)
{
    const size_t n = std::strlen(text);
    if (n % 2 != 0)
        return false;
    for (size_t i = 0; i < n; i += 2) {
        char pair[3] = {text[i], text[i + 1], 0};
        char* end = nullptr;
        const long v = std::strtol(pair, &end, 16);
        if (*end != 0)
            return false;
        out.push_back(uint8_t(v));
    }
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: fake-game-server [--port N] [--lifetime SECONDS] [--reply ID=HEXBYTES]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    FakeGameServer::Options options;
    std::vector<std::pair<uint16_t, Bytes>> replies;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        if (arg == "--port") {
            options.port = uint16_t(std::atoi(value));
        } else if (arg == "--lifetime") {
            options.lifetimeMs = std::atoi(value) * 1000;
        } else if (arg == "--reply") {
            const char* eq = std::strchr(value, '=');
            Bytes bytes;
            if (!eq || !parseHex(eq + 1, bytes))
                return usage();
            replies.emplace_back(uint16_t(std::atoi(value)), bytes);
        } else {
            return usage();
        }
    }
    FakeGameServer server(options);
    for (auto& r : replies)
        server.onMessage(r.first, {r.second});
    if (!server.start()) {
        std::fprintf(stderr, "fake-game-server: cannot listen on port %u\n", options.port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", server.port());
    std::fflush(stdout);
    size_t shown = 0;
    while (server.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto messages = server.received();
        for (; shown < messages.size(); ++shown)
            std::printf("received %u (%zu bytes)\n", messages[shown].id, messages[shown].packet.size());
        std::fflush(stdout);
    }
    return 0;
}
