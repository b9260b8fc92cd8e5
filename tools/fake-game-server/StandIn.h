// The whole game host as a stand-in on 127.0.0.1: the game protocol on one port (the login
// road: account and server-list steps, the player's login, a heart-beat to echo) and the HTTP
// services on another (version check, announcement, channel login check, and the update
// package when one is given). It writes down what reaches it, in order, for tests and for the
// run command's output.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FakeGameServer.h"
#include "FakeHttpServer.h"

namespace fakeserver {

class StandIn {
public:
    struct Options {
        uint16_t gamePort = 0;  // 0: an ephemeral port
        uint16_t httpPort = 0;
        int lifetimeMs = 600000;
        // A resource package offered to clients whose version is below packageVersion.
        std::string packagePath;
        int packageVersion = 2;
        // The version check gets no reply at all (the connection is held open).
        bool holdVersionReply = false;
    };

    // The fixed account of the channel login check.
    static constexpr int32_t kAccountId = 10001;
    // The player's submarine and torpedo types, as the sample bundle's tables name them.
    static constexpr int32_t kSubmarineType = 101;
    static constexpr int32_t kTorpedoType = 201;
    // Values of one monster in the stage's monster list.
    static constexpr int kMonsterValues = 17;

    explicit StandIn(Options options);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool start();
    void stop();
    uint16_t gamePort() const { return m_game ? m_game->port() : 0; }
    uint16_t httpPort() const { return m_http ? m_http->port() : 0; }
    size_t connections() { return m_game ? m_game->acceptedCount() : 0; }
    bool running() const { return m_game && m_game->running(); }
    // The game-protocol server, for playing a scenario on it (null before start).
    FakeGameServer* game() { return m_game.get(); }

    // What arrived, in order: "http <path> <body>" and "game <id>".
    std::vector<std::string> events();
    // Waits until an event starting with prefix has arrived.
    bool waitForEvent(const std::string& prefix, int timeoutMs);

private:
    fakehttp::Reply answerHttp(const fakehttp::Request& request);
    void note(const std::string& event);
    void scriptGameReplies();

    Options m_options;
    std::string m_package;      // the package's bytes
    std::string m_packageMd5;   // upper-case hexadecimal
    std::unique_ptr<FakeGameServer> m_game;
    std::unique_ptr<fakehttp::FakeHttpServer> m_http;
    std::mutex m_lock;
    std::vector<std::string> m_events;
};

}  // namespace fakeserver
