// The connection and login polls end to end on loopback: two stand-in game servers (the game
// host and one game server from the list), a scripted HTTP server for the host's services, the
// real receive threads, and the scheduler stepped by the director. Every wait is bounded.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "WaitUntil.h"
#include "FakeHttpServer.h"
#include "GameNetFixture.h"
#include "PlatformSDK.h"
#include "WSDispatchMessage.h"

using namespace vqtest;
using fakeserver::FakePacket;
using fakeserver::FakeGameServer;

namespace {

// Notes what the game asks of the operator's package.
class OperatorNotes : public Platform::PlatformBridge {
public:
    std::vector<std::string> calls;
    void init(const std::string&) override { calls.push_back("init"); }
    void OnLogin() override { calls.push_back("OnLogin"); }
    void OnLogout() override { calls.push_back("OnLogout"); }
    void OnPay(int, int, int, int) override {}
    void OnQuery() override {}
    void OnUnsub() override {}
    void OnClean() override {}
};

class Polls : public GameNetFixture {
protected:
    void SetUp() override
    {
        GameNetFixture::SetUp();
        http = std::make_unique<fakehttp::FakeHttpServer>([](const fakehttp::Request&) {
            fakehttp::Reply reply;
            reply.pieces.push_back(fakehttp::response(200, "{\"2\":0}"));
            return reply;
        });
        ASSERT_TRUE(http->start());
        ASSERT_TRUE(gameServer.start());
        ASSERT_TRUE(server.start());  // the game host
        GameHost::current().tcpPort = server.port();
        GameHost::current().httpPort = http->port();
        Platform::PlatformSDK::setBridge(&operatorNotes);
        // The game's one dispatcher is made and scheduled once per process, and the director
        // of an earlier test purged its scheduler: this test brings its own, held by the
        // scheduler until the director goes.
        (new WSDispatchMessage())->release();
        version = std::atoi(TableParser::getSingleton()->getCurVersionDetail().getData());
    }
    void TearDown() override
    {
        Platform::PlatformSDK::setBridge(nullptr);
        Platform::PlatformSDK::setChannelLabel("velquor");
        GameNetFixture::TearDown();
        http->stop();
    }

    // One scheduler step of the polls: time moves on by a little more than their interval. A
    // new timer only starts counting at its first tick, hence the frame before.
    void step()
    {
        frames(1);
        advanceTime(1.2);
        director()->mainLoop();
    }
    // Frames (real time passing: the receive thread reads one second after connecting) until
    // the condition holds, for at most 30 s.
    template <class Pred>
    bool until(Pred pred)
    {
        return vqtest::waitUntil(
            [&] {
                if (pred())
                    return true;
                frames(1);
                return false;
            },
            kWaitMs, 5);
    }
    // Notes the script calls seen while waiting, so none is lost between looks.
    bool untilCalled(const std::string& name)
    {
        return until([&] {
            for (const std::string& c : luaCalls())
                seen.push_back(c);
            return std::find(seen.begin(), seen.end(), name) != seen.end();
        });
    }
    std::vector<SentMessage> receivedBy(FakeGameServer& s)
    {
        std::vector<SentMessage> out;
        for (const auto& m : s.received()) {
            std::vector<fakeserver::FakeValue> values;
            EXPECT_TRUE(fakeserver::decodeBody(m.packet, values));
            out.push_back({m.id, values});
        }
        return out;
    }
    // A server list of two entries, the second the stand-in game server.
    fakeserver::Bytes serverList()
    {
        return FakePacket(5001)
            .i32(2)
            .i32(1).str("s1").str("127.0.0.1").str("1").i32(1)
            .i32(2).str("s2").str("127.0.0.1").str(std::to_string(gameServer.port())).i32(1)
            .bytes();
    }

    std::unique_ptr<fakehttp::FakeHttpServer> http;
    FakeGameServer gameServer;
    OperatorNotes operatorNotes;
    std::vector<std::string> seen;
    int version = 0;
};

TEST_F(Polls, OwnAccountFromTheGameHostToTheGameServerAndTheLinkLost)
{
    server.onMessage(5003, std::vector<fakeserver::Bytes>{FakePacket(5003).i32(7).str("key7").bytes()});
    server.onMessage(5001, std::vector<fakeserver::Bytes>{serverList()});
    gameServer.onMessage(1001, std::vector<fakeserver::Bytes>{FakePacket(1003)
                                                                  .i32(4242).str("船长").i32(3).i32(0).i32(0).i32(0)
                                                                  .i32(0).i32(1).i32(1).i32(0)
                                                                  .bytes()});
    GameNetSend* sender = GameNetSend::getInstance();
    sender->send_isexist_account(3, "pw");
    EXPECT_TRUE(indicatorShown());
    step();
    ASSERT_TRUE(untilCalled("EnterGameNode_openWnd"));
    EXPECT_EQ(receivedBy(server), (std::vector<SentMessage>{{5003, {N(3), S("pw"), N(version), S("velquor")}},
                                                            {5001, {}}}));
    EXPECT_EQ(std::vector<std::string>(seen.end() - 2, seen.end()),
              (std::vector<std::string>{"choose_no", "EnterGameNode_openWnd"}));
    ASSERT_EQ(GameNetReceive::getInstance()->getserverlistSize(), 2);

    seen.clear();
    ui->addChild(core2d::CCNode::node());
    HttpDataTrans::WSDataTransThread* hostLink = HttpDataTrans::WSDataTransThread::DefaultThread();
    sender->sendGameServe(1);
    // The poll waits while the stopped link's loop is still ending; no frame runs meanwhile, so
    // the link is not yet replaced while it is looked at.
    ASSERT_TRUE(vqtest::waitUntil([&] { return hostLink->m_bStopped.load(); }, kWaitMs))
        << "the game host link's receive loop did not end within 30 s";
    step();
    ASSERT_TRUE(gameServer.waitForMessages(1, kWaitMs)) << "the game server got no login within 30 s";
    EXPECT_EQ(receivedBy(gameServer), (std::vector<SentMessage>{{1001, {N(7), S("key7"), S("velquor")}}}));
    EXPECT_EQ(TableParser::getSingleton()->getcurServerinfo().str(), "s2");
    EXPECT_TRUE(log.contains("channel label:velquor"));
    ASSERT_TRUE(untilCalled("loginInterfaceStartCloud"));
    EXPECT_EQ(Hero::getSingleton()->getID(), 4242);
    EXPECT_EQ(ui->getChildrenCount(), 0u);
    EXPECT_TRUE(HttpDataTrans::WSDataTransThread::DefaultThread()->m_bLoggedIn);
    int uid = 0;
    std::string password;
    sender->getLocalUidAndPassword(uid, password);
    EXPECT_EQ(uid, 3);
    EXPECT_EQ(password, "pw");

    seen.clear();
    HttpDataTrans::WSDataTransThread* lost = HttpDataTrans::WSDataTransThread::getCurDefaultThread();
    gameServer.closeClients();
    ASSERT_TRUE(untilCalled("stopGame_openWnd"));
    // The loop's last act is to mark itself stopped, after queueing the loss; once every queued
    // message has been handed out, a second report would have been seen.
    ASSERT_TRUE(vqtest::waitUntil([&] { return lost->m_bStopped.load(); }, kWaitMs))
        << "the lost link's receive loop did not end within 30 s";
    ASSERT_TRUE(until([] { return HttpDataTrans::WSSocket::shareWSSocket()->queuedCount() == 0; }))
        << "the received messages were not handed out within 30 s";
    frames(1);
    for (const std::string& c : luaCalls())
        seen.push_back(c);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "stopGame_openWnd"), 1);
}

TEST_F(Polls, TheAccountStepChoosesItsRequest)
{
    struct Case {
        const char* name;
        int platform;
        int uid;
        const char* password;
        std::vector<SentMessage> sent;
        std::vector<std::string> operatorCalls;
    };
    const std::vector<Case> cases = {
        {"a new player asks for an account", 0, 0, GameNetSend::kNewPlayerMark, {{5002, {N(version), S("")}}}, {}},
        {"no account logs in as 0", 0, 0, "", {{5003, {N(0), S(""), N(version), S("velquor")}}}, {}},
        {"the operator's players log in there", 1, 0, "", {}, {"OnLogout", "OnLogin"}},
    };
    Platform::PlatformSDK::setChannelLabel("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameNetSend::purgeInstance();
        operatorNotes.calls.clear();
        GameNetSend::getInstance()->initLoginPlatformType(c.platform);
        const size_t accepted = server.acceptedCount();
        const size_t mark = server.received().size();
        GameNetSend::getInstance()->send_isexist_account(c.uid, c.password);
        step();
        ASSERT_TRUE(server.waitForClient(kWaitMs));
        ASSERT_TRUE(until([&] { return server.acceptedCount() > accepted; }));
        EXPECT_EQ(sentSince(mark), c.sent);
        EXPECT_EQ(operatorNotes.calls, c.operatorCalls);
    }
}

TEST_F(Polls, AVersionCheckOnALiveLinkWaitsForItsLoopAndReportsNoLoss)
{
    connect();
    HttpDataTrans::WSDataTransThread* old = HttpDataTrans::WSDataTransThread::DefaultThread();
    old->m_bLoggedIn = true;
    GameNetSend::getInstance()->send_check_version_update();
    EXPECT_TRUE(indicatorShown());
    // The poll waits for the stopped loop; no frame runs meanwhile, so the old link is not
    // yet replaced while it is looked at.
    ASSERT_TRUE(vqtest::waitUntil([&] { return old->m_bStopped.load(); }, kWaitMs))
        << "the stopped link's receive loop did not end within 30 s";
    step();
    ASSERT_TRUE(until([&] { return !http->requests().empty(); }));
    EXPECT_EQ(http->requests()[0].target, "/UpdateServer/update.php");
    EXPECT_EQ(server.acceptedCount(), 2u) << "the old link and the new one";
    // The old loop was joined before the new link started: a loss it reported is queued by
    // now, and is seen once the queue has been handed out.
    ASSERT_TRUE(until([] { return HttpDataTrans::WSSocket::shareWSSocket()->queuedCount() == 0; }))
        << "the received messages were not handed out within 30 s";
    frames(1);
    const auto calls = luaCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stopGame_openWnd"), 0);
}

TEST_F(Polls, RefusedConnectsAndServersOutsideTheList)
{
    fakehttp::RefusingPort refusing;
    GameHost::current().tcpPort = refusing.port();
    GameNetSend* sender = GameNetSend::getInstance();

    sender->send_isexist_account(1, "p");
    step();
    EXPECT_EQ(shownText(), "连接失败");
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"loginInterface_setnotAutologin", "login_openWnd"}));
    EXPECT_FALSE(indicatorShown());

    clearShown();
    sender->send_check_version_update();
    step();
    EXPECT_EQ(shownText(), "连接失败");
    EXPECT_TRUE(luaCalls().empty());

    // A server from the list that refuses.
    HttpDataTrans::WSTransData list = incoming(5001, {N(1), N(1), S("s1"), S("127.0.0.1"),
                                                      S(std::to_string(refusing.port())), N(1)});
    GameNetSend::getInstance()->m_announcementAsked = 1;
    GameNetReceive::getInstance()->process(5001, &list);
    clearShown();
    sender->sendGameServe(0);
    step();
    EXPECT_EQ(shownText(), "连接失败");

    for (int n : {-1, 1}) {
        clearShown();
        sender->sendGameServe(n);
        EXPECT_EQ(shownText(), "没有这个服务器") << n;
    }
}

}  // namespace
