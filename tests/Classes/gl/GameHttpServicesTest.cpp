// The game host's three HTTP services against a scripted HTTP server on loopback: the bodies
// posted, and what each kind of reply does to the update record, the announcement and the
// channel login.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "CCHttpClient.h"
#include "CCScheduler.h"
#include "FakeHttpServer.h"
#include "GameNetFixture.h"
#include "PlatformMsg.h"
#include "WaitUntil.h"

using namespace vqtest;

namespace {

// Each test points the game host at a loopback HTTP server that answers every request with the
// body stored for its target and the one shared status code. Because the server calls its handler
// on its own thread, `answer` and the handler both lock `replyLock` before touching `replies` and
// `status`.
class HttpServices : public GameNetFixture {
protected:
    void SetUp() override
    {
        GameNetFixture::SetUp();
        // A target never answered gets an empty body here, since the map's `operator[]` inserts an
        // empty string for an unknown key.
        http = std::make_unique<fakehttp::FakeHttpServer>([this](const fakehttp::Request& request) {
            std::lock_guard<std::mutex> lock(replyLock);
            fakehttp::Reply reply;
            reply.pieces.push_back(fakehttp::response(status, replies[request.target]));
            return reply;
        });
        ASSERT_TRUE(http->start());
        // The server takes whatever port it gets, so the host's `httpPort` must be set after
        // `start()` and before any service is called.
        GameHost::current().httpPort = http->port();
    }
    void TearDown() override
    {
        // The HTTP client goes first, before the server stops and before the base fixture tears
        // down the receiver and sender its replies are meant for.
        core2d::CCHttpClient::destroyInstance();
        http->stop();
        GameNetFixture::TearDown();
    }

    void answer(const std::string& target, const std::string& body, int code = 200)
    {
        std::lock_guard<std::mutex> lock(replyLock);
        replies[target] = body;
        // `status` is not kept per target: the last `answer` sets the code for every reply after
        // it, whatever its target.
        status = code;
    }

    // Frames until the server has had `count` requests and every answer has been handed over.
    bool settle(size_t count)
    {
        core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
        // Each poll runs one frame so the scheduler can hand replies over on the main thread. The
        // count uses `>=` so that an extra request cannot keep the wait from ending.
        return vqtest::waitUntil(
            [&] {
                frames(1);
                return http->requests().size() >= count && scheduler->isTargetPaused(core2d::CCHttpClient::getInstance());
            },
            30000, 2);
    }

    std::unique_ptr<fakehttp::FakeHttpServer> http;
    std::mutex replyLock;
    std::map<std::string, std::string> replies;
    int status = 200;
};

// These are the paths the fake server keys its replies by, and the targets the tests expect the
// game to post to.
const char* const kUpdate = "/UpdateServer/update.php";
const char* const kAnnouncement = "/Announcement/announcement";
const char* const kLogin = "/LoginSDK/login";

TEST_F(HttpServices, TheVersionCheckRepliesFillTheUpdateRecordAsFarAsTheyGo)
{
    // The cases run in order against one shared update record, so each one sees what the earlier
    // ones left. For example, `newVersion` 7 from the bracket case is still expected after the -1
    // case, and 8 from the text case is still expected after the no-JSON case.
    struct Case {
        const char* name;
        const char* reply;
        int status;
        std::function<void(const _UPDATE_INFO_&)> check;
    };
    const std::vector<Case> cases = {
        {"a 4-byte body is ignored", "[12]", 200, [](const _UPDATE_INFO_& u) { EXPECT_EQ(u.needUpdate, 5); }},
        {"a failed transfer changes nothing", "[\"2\":1]", 500,
         [](const _UPDATE_INFO_& u) { EXPECT_EQ(u.needUpdate, 5); }},
        {"square brackets read as braces",
         "[\"2\":1,\"3\":7,\"4\":\"1.0.7\",\"5\":2048,\"6\":6,\"7\":7,\"8\":\"fixes\",\"9\":\"http://h/p.zip\","
         "\"10\":\"d41d8\",\"11\":2]",
         200,
         [](const _UPDATE_INFO_& u) {
             EXPECT_EQ(u.needUpdate, 1);
             EXPECT_EQ(u.newVersion, 7);
             EXPECT_STREQ(u.versionText.getData(), "1.0.7");
             EXPECT_EQ(u.packageSize, 2048);
             EXPECT_EQ(u.reserved6, 6);
             EXPECT_EQ(u.reserved7, 7);
             EXPECT_STREQ(u.updateText.getData(), "fixes");
             EXPECT_STREQ(u.downloadUrl.getData(), "http://h/p.zip");
             EXPECT_STREQ(u.packageMd5.getData(), "d41d8");
             EXPECT_EQ(u.updateKind, 2);
         }},
        {"-1 stops after needUpdate; braces read unchanged", "{\"2\":-1,\"3\":9,\"4\":\"x\"}", 200,
         [](const _UPDATE_INFO_& u) {
             EXPECT_EQ(u.needUpdate, -1);
             EXPECT_EQ(u.newVersion, 7);
             EXPECT_STREQ(u.versionText.getData(), "1.0.7");
         }},
        {"the text 1 counts as 1", "[\"2\":\"1\",\"3\":8]", 200, [](const _UPDATE_INFO_& u) {
             EXPECT_EQ(u.needUpdate, 1);
             EXPECT_EQ(u.newVersion, 8);
             EXPECT_STREQ(u.versionText.getData(), "") << "a missing key reads empty";
         }},
        {"no JSON changes nothing", "[not json at all]", 200, [](const _UPDATE_INFO_& u) {
             EXPECT_EQ(u.newVersion, 8);
         }},
    };
    // 5 is a value no reply carries, so the first two cases can show that the record was left
    // untouched.
    GameNetReceive::getInstance()->m_updateInfo.needUpdate = 5;
    // The `1=` field of the posted body is the current version detail read as an integer. It is
    // checked against every request.
    const int version = std::atoi(TableParser::getSingleton()->getCurVersionDetail().getData());
    // `asked` counts every request so far, so each `settle` waits for exactly the one new request.
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(kUpdate, c.reply, c.status);
        GameNetSend::getInstance()->send_check_update_new();
        ASSERT_TRUE(settle(++asked));
        EXPECT_EQ(http->requests().back().method, "POST");
        EXPECT_EQ(http->requests().back().target, kUpdate);
        EXPECT_EQ(http->requests().back().body, "1=" + std::to_string(version) + "&2=1&3=velquor");
        c.check(GameNetReceive::getInstance()->getUpdateInfo());
    }
    // After all six replies the version string is still empty and no script global has been
    // called.
    EXPECT_EQ(GameNetReceive::getInstance()->getCurrentVersionString().str(), "");
    EXPECT_TRUE(luaCalls().empty());
}

TEST_F(HttpServices, TheAnnouncementIsAskedOnceAndOpensOnlyWhenItsFlagIsOne)
{
    answer(kAnnouncement, "[\"1\":0,\"2\":\"T\",\"3\":\"X\"]");
    GameNetReceive* receiver = GameNetReceive::getInstance();
    // The second call makes no request; the size check below asserts that only one went out.
    GameNetSend::getInstance()->send_announcement();
    GameNetSend::getInstance()->send_announcement();
    ASSERT_TRUE(settle(1));
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].body, "1=0") << "an empty label is sent as 0";
    EXPECT_EQ(receiver->getAnnouncementTitle().str(), "");
    EXPECT_TRUE(luaCalls().empty());

    // Fed straight to the handler: with flag 1, the title and text are stored and the window
    // global is called once, which the noted Lua calls show.
    receiver->onAnnouncement_Info("\"1\":1,\"2\":\"公告\",\"3\":\"维护\"");
    EXPECT_EQ(receiver->getAnnouncementTitle().str(), "公告");
    EXPECT_EQ(receiver->getAnnouncementStr().str(), "维护");
    EXPECT_EQ(luaCalls(), std::vector<std::string>{"Announcement_AnnouncementWindow"});
    // A flag-0 reply after a shown one leaves the title empty.
    receiver->onAnnouncement_Info("\"1\":0");
    EXPECT_EQ(receiver->getAnnouncementTitle().str(), "") << "cleared before reading";
}

TEST_F(HttpServices, ASuccessfulLoginCheckStoresTheAccountAndAsksForTheServers)
{
    connect();
    // `mark` is the count of messages the server already had, so `sentSince` looks only at what
    // the login sends.
    const size_t mark = server.received().size();
    answer(kLogin, "{\"2\":1,\"3\":12345,\"4\":\"tok\"}");
    GameNetSend* sender = GameNetSend::getInstance();
    // The body is built from the fifth, third and second elements: "orvanta", "acc9" and "optok"
    // become "0=orvanta&1=acc9&2=optok".
    sender->Mirror_Player_Login({"", "optok", "acc9", "0", "orvanta", "http://pic"});
    EXPECT_TRUE(indicatorShown());
    EXPECT_EQ(sender->m_loginUserId, "0");
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(http->requests()[0].target, kLogin);
    EXPECT_EQ(http->requests()[0].body, "0=orvanta&1=acc9&2=optok");
    EXPECT_EQ(sender->m_uid, 12345);
    EXPECT_EQ(sender->getaccount_id(), 12345);
    EXPECT_EQ(sender->m_loginToken, "tok");
    GameNetReceive* receiver = GameNetReceive::getInstance();
    EXPECT_EQ(receiver->getAccountID(), 12345);
    EXPECT_EQ(receiver->m_Serve_Account_id, 12345);
    EXPECT_EQ(receiver->m_loginKey, "tok");
    int uid = 0;
    std::string password;
    sender->getLocalUidAndPassword(uid, password);
    EXPECT_EQ(uid, 12345);
    EXPECT_EQ(password, GameNetSend::kChannelAccountPassword);
    // Exactly one message, id 5001 with no values, reached the game server ahead of the marker.
    EXPECT_EQ(sentSince(mark), (std::vector<SentMessage>{{5001, {}}}));
}

TEST_F(HttpServices, AFailedLoginCheckStartsTheAccountStepWithNoAccount)
{
    GameNetSend* sender = GameNetSend::getInstance();
    // There are two ways to fail: a reply whose flag is 0, and a body that is not JSON at all.
    for (const char* reply : {"{\"2\":0,\"3\":5}", "not json"}) {
        SCOPED_TRACE(reply);
        // Preset to non-empty values, so the reset to 0 and "" is visible after each reply.
        sender->m_uid = 77;
        sender->m_password = "pw";
        answer(kLogin, reply);
        // Counted before the send: the transfer thread may have delivered it by the time the
        // login call returns.
        const size_t before = http->requests().size();
        sender->Mirror_Player_Login({"u", "t", "a", "0", "orvanta", ""});
        ASSERT_TRUE(settle(before + 1));
        EXPECT_EQ(sender->m_uid, 0);
        EXPECT_EQ(sender->m_password.str(), "");
        EXPECT_EQ(sender->m_loginUserId, "u");
        // Removes every selector scheduled on the sender, so nothing from this round fires during
        // the next round or during teardown.
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(sender);
    }
}

}  // namespace
