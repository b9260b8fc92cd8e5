#include "StandIn.h"

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "FakePacket.h"

namespace fakeserver {

namespace {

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
    while (std::chrono::steady_clock::now() < deadline) {
        for (const std::string& e : events())
            if (e.compare(0, prefix.size(), prefix) == 0)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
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
    // The player's login: the player, then a heart-beat for the client to echo.
    m_game->onMessage(1001, [record](const ReceivedMessage&) {
        record(1001);
        Bytes player = FakePacket(1003)
                           .i32(kAccountId)
                           .str("船长")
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
        Bytes submarines = FakePacket(1007).i32(1).i32(kAccountId).i32(kSubmarineType).i32(1).i32(1).bytes();
        Bytes torpedoes = FakePacket(1008).i32(1).i32(kAccountId).i32(kTorpedoType).i32(1).i32(1).bytes();
        Bytes prepared = FakePacket(2007).i32(0).i32(kSubmarineType).i32(kTorpedoType).i32(0).i32(0).i32(0).i32(0).bytes();
        return std::vector<Bytes>{player, submarines, torpedoes, prepared, FakePacket(10001).bytes()};
    });
    // Entering a stage: the player's battle values, then the stage's monsters (id, type, cell,
    // attack, defence, luck, life, sp, reach, torpedo power, move points, fetter magic and four
    // values of the server's).
    m_game->onMessage(1015, [record](const ReceivedMessage& message) {
        record(1015);
        std::vector<FakeValue> values;
        const int32_t stage = decodeBody(message.packet, values) && !values.empty()
                                  ? static_cast<int32_t>(values[0].number)
                                  : 0;
        Bytes entry = FakePacket(1015).i32(650).i32(500).i32(10).i32(3000).i32(800).i32(300).i32(0).i32(stage).bytes();
        FakePacket monsters(1031);
        const int32_t rows[][kMonsterValues] = {
            {21, 500, 15, 21, 300, 200, 0, 900, 0, 700, 60, 50, 0, 0, 0, 0, 0},
            {22, 501, 23, 19, 350, 250, 0, 1100, 0, 800, 50, 50, 0, 0, 0, 0, 0},
            {23, 502, 31, 22, 400, 300, 0, 1300, 0, 900, 40, 50, 0, 0, 0, 0, 0},
            {24, 503, 40, 20, 500, 400, 0, 3000, 0, 1000, 30, 50, 0, 0, 0, 0, 0},  // the boss
        };
        monsters.i32(static_cast<int32_t>(std::size(rows)));
        for (const auto& values : rows)
            for (int32_t v : values)
                monsters.i32(v);
        return std::vector<Bytes>{entry, monsters.bytes()};
    });
    // The stage's end (won: items eaten, life left, torpedoes used) is written down only.
    m_game->onMessage(1016, [record](const ReceivedMessage&) {
        record(1016);
        return std::vector<Bytes>{};
    });
    m_game->onMessage(10001, [record](const ReceivedMessage&) {
        record(10001);
        return std::vector<Bytes>{};
    });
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
