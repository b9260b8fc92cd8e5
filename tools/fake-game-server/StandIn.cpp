#include "StandIn.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "FakePacket.h"

namespace fakeserver {

namespace {

// The submarine's life in a stage: a dozen or so of the monsters' hits.
constexpr int32_t kStageLife = 300;
// A won stage's reward: coins by the stars, which come from the torpedoes used (four monsters).
constexpr int32_t kStageCoinsKind = 1;
constexpr int32_t kStageCoins = 100;
constexpr int64_t kThreeStarShots = 5, kTwoStarShots = 8;

std::string md5Upper(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

// The value of key in a form body "k=v&k=v"; empty when absent.
std::string formValue(const std::string& body, const std::string& key)
{
    size_t at = 0;
    while (at <= body.size()) {
        const size_t end = body.find('&', at);
        const std::string pair = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (pair.compare(0, key.size() + 1, key + "=") == 0)
            return pair.substr(key.size() + 1);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return {};
}

fakehttp::Reply ok(const std::string& body)
{
    return fakehttp::Reply{{fakehttp::response(200, body)}, 0, false};
}

}  // namespace

StandIn::StandIn(Options options) : m_options(std::move(options)) {}

StandIn::~StandIn()
{
    stop();
}

bool StandIn::start()
{
    if (!m_options.packagePath.empty()) {
        std::ifstream in(m_options.packagePath, std::ios::binary);
        if (!in)
            return false;
        m_package.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        m_packageMd5 = md5Upper(m_package);
    }
    FakeGameServer::Options gameOptions;
    gameOptions.port = m_options.gamePort;
    gameOptions.lifetimeMs = m_options.lifetimeMs;
    gameOptions.maxPendingBytes = m_options.maxPendingBytes;
    m_game = std::make_unique<FakeGameServer>(gameOptions);
    scriptGameReplies();
    m_http = std::make_unique<fakehttp::FakeHttpServer>(
        [this](const fakehttp::Request& request) { return answerHttp(request); });
    return m_game->start() && m_http->start(m_options.httpPort);
}

void StandIn::stop()
{
    if (m_http)
        m_http->stop();
    if (m_game)
        m_game->stop();
}

void StandIn::note(const std::string& event)
{
    std::lock_guard<std::mutex> lock(m_lock);
    noteLocked(event);
}

void StandIn::noteLocked(const std::string& event)
{
    if (m_events.size() < kMaxEvents)
        m_events.push_back(event);
}

std::vector<std::string> StandIn::events()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_events;
}

bool StandIn::waitForEvent(const std::string& prefix, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {  // looks at least once, whatever the time
        for (const std::string& e : events())
            if (e.compare(0, prefix.size(), prefix) == 0)
                return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void StandIn::scriptGameReplies()
{
    const auto record = [this](uint16_t id) { note("game " + std::to_string(id)); };
    // Own accounts: the account step answers with the fixed account, or makes a new one.
    m_game->onMessage(5003, [record](const ReceivedMessage&) {
        record(5003);
        return std::vector<Bytes>{FakePacket(5003).i32(kAccountId).str("local-key").bytes()};
    });
    m_game->onMessage(5002, [record](const ReceivedMessage&) {
        record(5002);
        return std::vector<Bytes>{FakePacket(5002).i32(kAccountId).i32(1234).bytes()};
    });
    // The server list names this stand-in itself.
    m_game->onMessage(5001, [this, record](const ReceivedMessage&) {
        record(5001);
        return std::vector<Bytes>{FakePacket(5001)
                                      .i32(1)
                                      .i32(1)
                                      .str("本地服务器")
                                      .str("127.0.0.1")
                                      .str(std::to_string(m_game->port()))
                                      .i32(1)
                                      .bytes()};
    });
    // The player's login: the player (an id of the connection's own), then a heart-beat for
    // the client to echo.
    m_game->onMessage(1001, [this, record](const ReceivedMessage& message) {
        record(1001);
        const int32_t id = logIn(message.connection);
        Bytes player = FakePacket(1003)
                           .i32(id)
                           .str(playerName(id))
                           .i32(1)
                           .i32(0)
                           .i32(1000)
                           .i32(10)
                           .i32(0)
                           .i32(1)
                           .i32(1)
                           .i32(0)
                           .bytes();
        // The player's one submarine and torpedo (identity, type, level, order), both prepared
        // for battle: the sample bundle's tables describe these types.
        Bytes submarines = FakePacket(1007).i32(1).i32(id).i32(kSubmarineType).i32(1).i32(1).bytes();
        Bytes torpedoes = FakePacket(1008).i32(1).i32(id).i32(kTorpedoType).i32(1).i32(1).bytes();
        // A prepared tool (type, amount 1, bag position 1) for the first player when asked for.
        const int32_t tool = id == kAccountId ? m_options.firstPlayerTool : 0;
        Bytes prepared =
            FakePacket(2007).i32(0).i32(kSubmarineType).i32(kTorpedoType).i32(tool).i32(0).i32(0).i32(0).bytes();
        if (tool <= 0)
            return std::vector<Bytes>{player, submarines, torpedoes, prepared, FakePacket(10001).bytes()};
        Bytes bag = FakePacket(1006).i32(1).i32(kPreparedToolItem).i32(tool).i32(1).i32(1).bytes();
        return std::vector<Bytes>{player, submarines, torpedoes, bag, prepared, FakePacket(10001).bytes()};
    });
    // Entering a stage: the player's battle values, then the stage's monsters (id, type, cell,
    // attack, defence, luck, life, sp, reach, torpedo power, move points, fetter magic and four
    // values of the server's).
    m_game->onMessage(1015, [this, record](const ReceivedMessage& message) {
        record(1015);
        std::vector<FakeValue> values;
        const int32_t stage = decodeBody(message.packet, values) && !values.empty()
                                  ? static_cast<int32_t>(values[0].number)
                                  : 0;
        Bytes entry = FakePacket(1015).i32(650).i32(500).i32(10).i32(kStageLife).i32(800).i32(300).i32(0).i32(stage).bytes();
        FakePacket monsters(1031);
        const std::vector<int32_t>& chosen = m_options.stageMonsters;
        if (!chosen.empty() && chosen.size() % kMonsterValues == 0) {
            monsters.i32(static_cast<int32_t>(chosen.size() / kMonsterValues));
            for (int32_t v : chosen)
                monsters.i32(v);
        } else {
            // The sample stage's own: three fish and the boss (behind them) to the right of the
            // submarine's start (cell 12, 21), in its line of fire and within a full charge's
            // reach, each sunk by a few hits of its torpedo. The eel has the submarine within its
            // reach from the start; the pike and the ray have to close in first; the boss reaches
            // across the map. Together strong enough that a player who keeps missing loses.
            const int32_t rows[][kMonsterValues] = {
                {21, 500, 16, 21, 300, 100, 0, 20, 0, 300, 60, 50, 0, 0, 0, 0, 0},
                {22, 501, 18, 21, 350, 100, 0, 25, 0, 150, 50, 50, 0, 0, 0, 0, 0},
                {23, 502, 20, 21, 400, 100, 0, 30, 0, 150, 40, 50, 0, 0, 0, 0, 0},
                {24, 503, 22, 21, 500, 100, 0, 45, 0, 1000, 30, 50, 0, 0, 0, 0, 0},  // the boss
            };
            monsters.i32(static_cast<int32_t>(std::size(rows)));
            for (const auto& row : rows)
                for (int32_t v : row)
                    monsters.i32(v);
        }
        if (m_options.stageTorpedoLimit <= 0)
            return std::vector<Bytes>{entry, monsters.bytes()};
        // The limit comes before the monsters, so that the scripts start the battle once, when
        // the monsters stand on the map.
        Bytes limit = FakePacket(1026).i32(m_options.stageTorpedoLimit).i32(0).bytes();
        return std::vector<Bytes>{entry, limit, monsters.bytes()};
    });
    // The stage's end (won: items eaten, life left, torpedoes used) is written down and
    // rewarded: coins (entry type 1 of the sample's own) and stars by the torpedoes used, one
    // a monster being the best.
    m_game->onMessage(1016, [this, record](const ReceivedMessage& message) {
        record(1016);
        std::vector<FakeValue> values;
        std::string counts;
        const bool decoded = decodeBody(message.packet, values);
        if (decoded)
            for (const FakeValue& v : values)
                counts += " " + (v.tag == 4 ? "\"" + v.text + "\"" : std::to_string(v.number));
        note("stage won:" + counts);
        if (!decoded || values.size() < 3)
            return std::vector<Bytes>{};
        const int64_t torpedoes = values[2].number;
        const int32_t stars = torpedoes <= kThreeStarShots ? 3 : torpedoes <= kTwoStarShots ? 2 : 1;
        return std::vector<Bytes>{
            FakePacket(1016).i32(1).i32(kStageCoinsKind).i32(kStageCoins * stars).i32(kStageCoinsKind).i32(stars).bytes()};
    });
    m_game->onMessage(10001, [record](const ReceivedMessage&) {
        record(10001);
        return std::vector<Bytes>{};
    });
    scriptMatches();
}

// ---- matches ----

namespace {

// The actions of the acting player that the other one replays; the hurt lists carry unit ids
// of their own and go on as they came.
constexpr uint16_t kRelayed[] = {1052, 1053, 1058, 1059, 1073, 1074, 1082, 2019, 2020};

bool carriesSender(uint16_t id)
{
    return id != 1053 && id != 1059;
}

// Tool uses: the acting device applies the tool only when the relayed use comes back to it.
bool echoedToSender(uint16_t id)
{
    return id == 1074 || id == 1082 || id == 2020;
}

constexpr size_t kMaxPacket = 65535;  // the length field is 16 bits

}  // namespace

std::string StandIn::playerName(int32_t id)
{
    return id == kAccountId ? "船长" : "船长" + std::to_string(int64_t(id) - kAccountId + 1);
}

void StandIn::scriptMatches()
{
    m_game->onClose([this](uint32_t connection) { closed(connection); });
    m_game->onMessageRouted(2039, [this](const ReceivedMessage& m) { return askForMatch(m); });
    m_game->onMessageRouted(2008, [this](const ReceivedMessage& m) { return endTurn(m); });
    for (uint16_t id : kRelayed)
        m_game->onMessageRouted(id, [this](const ReceivedMessage& m) { return relay(m); });
}

int32_t StandIn::logIn(uint32_t connection)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto known = m_players.find(connection);
    if (known != m_players.end())
        return known->second;
    // The lowest id no open connection holds: a single client that logs in again, on a new
    // connection, is the same player.
    int32_t id = kAccountId;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& player : m_players)
            if (player.second == id) {
                taken = true;
                ++id;
                break;
            }
    }
    m_players[connection] = id;
    return id;
}

std::vector<FakeGameServer::Delivery> StandIn::askForMatch(const ReceivedMessage& message)
{
    note("game 2039");
    std::vector<FakeValue> values;
    if (!decodeBody(message.packet, values) || values.empty() || values[0].tag == 4 || values[0].number != 1)
        return {};  // other sub-commands (room info, ready, end) get no answer
    std::lock_guard<std::mutex> lock(m_lock);
    const uint32_t second = message.connection;
    if (!m_players.count(second))
        return {};  // not logged in: no record to match with
    unpairLocked(second);
    if (m_waiting == second)
        return {};
    if (m_waiting == 0) {
        m_waiting = second;
        return {};
    }
    const uint32_t first = m_waiting;
    m_waiting = 0;
    m_peers[first] = second;
    m_peers[second] = first;
    const int32_t room = m_nextRoom;
    m_nextRoom = m_nextRoom == INT32_MAX ? 1 : m_nextRoom + 1;
    FakePacket match(1056);
    match.i32(room).i32(kPvpCopyId).i32(2);
    // A participant: id, submarine, torpedo, attack, defence, luck, life, reach x and y, the
    // torpedo's extra power, first-turn flag, owner flag, camp, start cell, name, level, force.
    const auto participant = [&match](int32_t id, bool actsFirst, int32_t cell) {
        match.i32(id).i32(kSubmarineType).i32(kTorpedoType).i32(kPvpAttack).i32(kPvpDefence).i32(kPvpLuck);
        match.i32(kPvpLife).i32(kPvpReach).i32(kPvpReachY).i32(0).i32(actsFirst ? 1 : 0).i32(0);
        match.i32(actsFirst ? 1 : 0).i32(cell).str(playerName(id)).i32(kPvpLevel).i32(kPvpForce);
    };
    m_lives[first] = m_lives[second] = kPvpLife;
    participant(m_players[first], true, kPvpFirstCell);
    participant(m_players[second], false, kPvpSecondCell);
    noteLocked("match " + std::to_string(room) + ": " + std::to_string(m_players[first]) + " " +
               std::to_string(m_players[second]));
    const Bytes bytes = match.bytes();
    return {{first, bytes}, {0, bytes}};
}

std::vector<FakeGameServer::Delivery> StandIn::relay(const ReceivedMessage& message)
{
    note("game " + std::to_string(message.id));
    std::vector<FakeValue> values;
    if (!decodeBody(message.packet, values))
        return {};  // a damaged body is not passed on
    std::lock_guard<std::mutex> lock(m_lock);
    const auto peer = m_peers.find(message.connection);
    if (peer == m_peers.end())
        return {};
    if (message.id == 1053)
        noteHurtsLocked(message.connection, values);
    else if (message.id == 1052)
        takeHurtsLocked(message.connection);  // a new shot: the last one is over
    FakePacket out(message.id);
    if (carriesSender(message.id))
        out.i32(m_players[message.connection]);
    for (const FakeValue& v : values)
        out.value(v);
    Bytes bytes = out.bytes();
    if (bytes.size() > kMaxPacket)
        return {};  // no room for the sender's id
    if (echoedToSender(message.id))
        return {{0, bytes}, {peer->second, std::move(bytes)}};
    return {{peer->second, std::move(bytes)}};
}

// A hurt list: its count, then (unit id, damage, flag) per entry. The count is the sender's
// word only as far as the body goes; ids of neither player and values that heal are passed over.
void StandIn::noteHurtsLocked(uint32_t connection, const std::vector<FakeValue>& body)
{
    const uint32_t peer = m_peers[connection];
    std::vector<std::pair<uint32_t, int64_t>>& hurts = m_shotHurts[connection];
    hurts.clear();
    const int64_t count = body.empty() ? 0 : body[0].number;
    for (size_t entry = 0, at = 1; int64_t(entry) < count && at + 3 <= body.size(); ++entry, at += 3) {
        const int64_t id = body[at].number, damage = body[at + 1].number;
        if (damage <= 0)
            continue;
        for (uint32_t player : {connection, peer})
            if (m_players[player] == id)
                hurts.emplace_back(player, damage);
    }
}

void StandIn::takeHurtsLocked(uint32_t connection)
{
    for (const auto& [player, damage] : m_shotHurts[connection]) {
        int32_t& life = m_lives[player];
        life = static_cast<int32_t>(std::max<int64_t>(int64_t(life) - damage, INT32_MIN));
    }
    m_shotHurts.erase(connection);
}

std::vector<FakeGameServer::Delivery> StandIn::endTurn(const ReceivedMessage& message)
{
    note("game 2008");
    std::lock_guard<std::mutex> lock(m_lock);
    const auto peer = m_peers.find(message.connection);
    if (peer == m_peers.end())
        return {};
    const uint32_t sender = message.connection, other = peer->second;
    takeHurtsLocked(sender);
    if (m_lives[sender] > 0 && m_lives[other] > 0) {
        const Bytes next = FakePacket(1054).i32(m_players[other]).bytes();
        return {{0, next}, {other, next}};
    }
    // A player is out of life: the match is over. The foe of the acting player loses first; the
    // acting player loses only a turn that cost it its own life alone.
    const uint32_t loser = m_lives[other] <= 0 ? other : sender;
    const uint32_t winner = loser == other ? sender : other;
    noteLocked("match over: " + std::to_string(m_players[winner]) + " " + std::to_string(m_players[loser]));
    unpairLocked(sender);
    return {{winner, FakePacket(1057).i32(1).bytes()}, {loser, FakePacket(1057).i32(0).bytes()}};
}

void StandIn::unpairLocked(uint32_t connection)
{
    const auto peer = m_peers.find(connection);
    if (peer == m_peers.end())
        return;
    for (uint32_t player : {peer->second, connection}) {
        m_lives.erase(player);
        m_shotHurts.erase(player);
    }
    m_peers.erase(peer->second);
    m_peers.erase(connection);
}

void StandIn::closed(uint32_t connection)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_players.erase(connection);
    if (m_waiting == connection)
        m_waiting = 0;
    unpairLocked(connection);
}

int32_t StandIn::playerId(uint32_t connection)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto player = m_players.find(connection);
    return player == m_players.end() ? 0 : player->second;
}

size_t StandIn::pairedConnections()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_peers.size();
}

fakehttp::Reply StandIn::answerHttp(const fakehttp::Request& request)
{
    note("http " + request.target + " " + request.body);
    if (request.target == "/UpdateServer/update.php") {
        if (m_options.holdVersionReply)
            return fakehttp::Reply{{}, 0, true};
        const int version = std::atoi(formValue(request.body, "1").c_str());
        if (m_package.empty() || version >= m_options.packageVersion)
            return ok("{\"2\":-1}");
        const std::string url =
            "http://127.0.0.1:" + std::to_string(m_http->port()) + "/packages/common.zip";
        return ok("{\"2\":1,\"3\":" + std::to_string(m_options.packageVersion) + ",\"4\":\"1.0." +
                  std::to_string(m_options.packageVersion) + "\",\"5\":" + std::to_string(m_package.size()) +
                  ",\"8\":\"stand-in package\",\"9\":\"" + url + "\",\"10\":\"" + m_packageMd5 + "\",\"11\":0}");
    }
    if (request.target == "/LoginSDK/login")
        return ok("{\"2\":1,\"3\":" + std::to_string(kAccountId) + ",\"4\":\"local-login-token\"}");
    if (request.target == "/Announcement/announcement")
        return ok("{\"1\":1,\"2\":\"公告\",\"3\":\"欢迎来到本地服务器\"}");
    if (request.target == "/packages/common.zip" && !m_package.empty())
        return ok(m_package);
    return fakehttp::Reply{{fakehttp::response(404, "not here")}, 0, false};
}

}  // namespace fakeserver
