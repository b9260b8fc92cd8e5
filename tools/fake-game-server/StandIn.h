// The whole game host as a stand-in on 127.0.0.1: the game protocol on one port (the login
// road: account and server-list steps, the player's login, a heart-beat to echo; one-against-one
// matches between two logged-in clients) and the HTTP services on another (version check,
// announcement, channel login check, and the update package when one is given). It writes down
// what reaches it, in order, for tests and for the run command's output.
//
// Matches: each client that logs in gets a player id of its own (the first kAccountId, then the
// lowest one no open connection holds). A client that asks for a match (2039 {1, id}) waits
// for the next one that asks; the two are paired and both get the match (1056: room, copy and
// the two records, the first asker acting first). From then on the actions of either (1052,
// 1053, 1058, 1059, 1073, 1074, 1082, 2019, 2020) are relayed to the other, the sender's id put
// before the body except for the hurt lists 1053 and 1059; tool uses (1074, 1082, 2020) also go
// back to the sender, whose device applies a tool when the server's word of it comes back. The
// end of a turn (2008) tells
// both that the other acts next (1054). The stand-in keeps each player's life from the hurt
// lists (1053, which holds the critical hurts of 1059 too; a shot's list is sent whole again
// after each of its blasts, so the last one before the next shot or the turn's end counts):
// the end of a turn that leaves a player without life ends the match instead, 1057 {1} to the
// winner and {0} to the loser.
// A pair ends with its match, when either connection closes or when either asks for a new
// match; relays of an unpaired client are dropped.
#pragma once

#include <cstdint>
#include <map>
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
        int lifetimeMs = 0;  // 0: until stopped (see FakeGameServer::Options)
        // A resource package offered to clients whose version is below packageVersion.
        std::string packagePath;
        int packageVersion = 2;
        // The version check gets no reply at all (the connection is held open).
        bool holdVersionReply = false;
        // Bytes that may wait for a game client that does not read before it is dropped.
        size_t maxPendingBytes = 1u << 20;
        // A stage's monsters in place of the usual four, kMonsterValues values each (a list
        // that is not a whole number of monsters keeps the usual four).
        std::vector<int32_t> stageMonsters;
        // Above 0: entering a stage also sets the torpedo limit of the copy (1026 with no map
        // items, between the player's values and the monsters).
        int32_t stageTorpedoLimit = 0;
        // Above 0: the player of kAccountId holds one item of this type (1006, identity
        // kPreparedToolItem) and has it in the first prepared slot (2007).
        int32_t firstPlayerTool = 0;
    };

    // The fixed account of the channel login check.
    static constexpr int32_t kAccountId = 10001;
    // The player's submarine and torpedo types, as the sample bundle's tables name them.
    static constexpr int32_t kSubmarineType = 101;
    static constexpr int32_t kTorpedoType = 201;
    // The identity of the item firstPlayerTool puts in the bag.
    static constexpr int32_t kPreparedToolItem = 3001;
    // Values of one monster in the stage's monster list.
    static constexpr int kMonsterValues = 17;
    // A match: its stage template, the two start cells (x * 100 + y; the first asker's first)
    // and the values of a participant's record. Its life is three of the 12-point shots these
    // records trade, so a match ends in a few turns.
    static constexpr int32_t kPvpCopyId = 2001;
    static constexpr int32_t kPvpFirstCell = 820;
    static constexpr int32_t kPvpSecondCell = 4020;
    static constexpr int32_t kPvpAttack = 650, kPvpDefence = 500, kPvpLuck = 10, kPvpLife = 36;
    static constexpr int32_t kPvpReach = 800, kPvpReachY = 300, kPvpLevel = 1, kPvpForce = 1000;
    // The name of the player with an id: "船长" for kAccountId, "船长2" for the next, ...
    static std::string playerName(int32_t id);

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

    // The player id a connection logged in with; 0 when it has not.
    int32_t playerId(uint32_t connection);
    // Connections in a match, two per pair.
    size_t pairedConnections();

    // What arrived, in order: "http <path> <body>", "game <id>", each pairing as "match
    // <room>: <first id> <second id>" and each match's end as "match over: <winner id> <loser
    // id>"; a won stage's report 1016 is followed by "stage won: <items eaten> <life left>
    // <torpedoes used>" (at most kMaxEvents).
    std::vector<std::string> events();
    static constexpr size_t kMaxEvents = 100000;
    // Waits until an event starting with prefix has arrived.
    bool waitForEvent(const std::string& prefix, int timeoutMs);

private:
    fakehttp::Reply answerHttp(const fakehttp::Request& request);
    void note(const std::string& event);
    void noteLocked(const std::string& event);
    void scriptGameReplies();
    void scriptMatches();
    // The handlers below run on the game server's thread; they take m_lock.
    int32_t logIn(uint32_t connection);
    std::vector<FakeGameServer::Delivery> askForMatch(const ReceivedMessage& message);
    std::vector<FakeGameServer::Delivery> relay(const ReceivedMessage& message);
    std::vector<FakeGameServer::Delivery> endTurn(const ReceivedMessage& message);
    // A shot's hurts as its latest list has them, taken from the lives once the shot is over.
    void noteHurtsLocked(uint32_t connection, const std::vector<FakeValue>& body);
    void takeHurtsLocked(uint32_t connection);
    void unpairLocked(uint32_t connection);
    void closed(uint32_t connection);

    Options m_options;
    std::string m_package;      // the package's bytes
    std::string m_packageMd5;   // upper-case hexadecimal
    std::unique_ptr<FakeGameServer> m_game;
    std::unique_ptr<fakehttp::FakeHttpServer> m_http;
    std::mutex m_lock;  // guards the events and the matches
    std::vector<std::string> m_events;
    std::map<uint32_t, int32_t> m_players;  // logged-in connection -> its player id
    uint32_t m_waiting = 0;                 // the connection waiting for a match, 0 when none
    std::map<uint32_t, uint32_t> m_peers;   // each paired connection -> the other one
    std::map<uint32_t, int32_t> m_lives;    // each paired connection -> its player's life
    // each paired connection -> the hurts of its current shot: (player connection, damage)
    std::map<uint32_t, std::vector<std::pair<uint32_t, int64_t>>> m_shotHurts;
    int32_t m_nextRoom = 1;
};

}  // namespace fakeserver
