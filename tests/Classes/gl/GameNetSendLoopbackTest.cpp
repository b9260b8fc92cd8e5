// Every game request written by the sender and read back by the stand-in game server over a
// real link on loopback: the id, the tagged values in order, and whether the waiting
// indicator went up. After each call a heart-beat marks its end, so a call that must send
// nothing is seen to send nothing.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleRecords.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "DirectorFixture.h"
#include "FakeGameServer.h"
#include "GameHost.h"
#include "GameNetSend.h"
#include "../GameRoots.h"
#include "Hero.h"
#include "LogCapture.h"
#include "RecordingScriptEngine.h"
#include "SCActivityIndicator.h"
#include "TableParser.h"
#include "WSDataTransThread.h"
#include "WSSocket.h"
#include "WaitUntil.h"

using fakeserver::FakeGameServer;
using fakeserver::FakeValue;
using HttpDataTrans::WSDataTransThread;
using VIZeridu::SCActivityIndicator;

namespace fakeserver {

// gtest calls this to print FakeValues in a failed comparison. Tag-4 values print as quoted text,
// and every other tag prints as its number.
void PrintTo(const FakeValue& v, std::ostream* out)
{
    *out << (v.tag == 4 ? "\"" + v.text + "\"" : std::to_string(v.number));
}

}  // namespace fakeserver

namespace {

// This id is used only by the heart-beat that check() sends after each row's call. The last
// message the server holds for a row must carry it.
constexpr unsigned short kMarker = 10000;

// Builds an expected numeric value for the rows below.
FakeValue N(int32_t v)
{
    return FakeValue::num(v);
}

// Builds an expected text value for the rows below.
FakeValue S(std::string v)
{
    return FakeValue::str(std::move(v));
}

// One message the server must receive: its id and the values decoded from its body, in order.
struct Message {
    uint16_t id;
    std::vector<FakeValue> values;
};

// One table case holds the name shown in failure traces, the call made on the sender, the messages
// it must produce before the marker, and whether the waiting indicator must have a parent right
// after the call.
struct Row {
    const char* name;
    std::function<void(GameNetSend&)> call;
    std::vector<Message> sent;  // in order; empty: nothing
    bool indicator;
};

class SenderLoopback : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // Every singleton the sender reads is cleared so that no player record, table, sender or
        // link from an earlier case leaks into this one.
        GameHost::reset();
        TableParser::purgeSingleton();
        Hero::purgeSingleton();
        GameNetSend::purgeInstance();
        WSDataTransThread::ResetDefaultThread();
        // The indicator is judged by whether it has a parent, so a scene is run and one frame
        // drawn before any case.
        director()->runWithScene(core2d::CCScene::node());
        advanceTime(1.0 / 60);
        director()->mainLoop();
        // The server listens before any case connects. If it fails to start, the case stops here.
        ASSERT_TRUE(server.start());
    }
    void TearDown() override
    {
        // Closed first so the indicator is not left on stage when the director goes.
        SCActivityIndicator::getSingleton()->close();
        WSDataTransThread::ResetDefaultThread();
        HttpDataTrans::WSTransData drained;
        // Packets the link queued are taken off the shared socket until it reports none, so the
        // next case starts with an empty queue.
        while (HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(drained)) {
        }
        // Released in the reverse of the order SetUp cleared them.
        GameNetSend::purgeInstance();
        Hero::purgeSingleton();
        TableParser::purgeSingleton();
        DirectorFixture::TearDown();
    }

    void connect()
    {
        WSDataTransThread* link = WSDataTransThread::DefaultThread();
        link->Start("127.0.0.1", server.port());
        // The case goes on only with the link at status 2 after Start, and with the server having
        // seen the client within kWaitMs.
        ASSERT_EQ(link->GetThreadStatus(), 2);
        ASSERT_TRUE(server.waitForClient(vqtest::kWaitMs));
    }

    // Runs the row's call and checks what reached the server up to the marker after it.
    void check(const Row& row)
    {
        SCOPED_TRACE(row.name);
        GameNetSend& sender = *GameNetSend::getInstance();
        const size_t before = server.received().size();
        // Closing the indicator before the call means the check after it sees only what this row
        // showed.
        SCActivityIndicator::getSingleton()->close();
        row.call(sender);
        EXPECT_EQ(SCActivityIndicator::getSingleton()->getParent() != nullptr, row.indicator) << "indicator";
        // The marker goes out after the call's messages on the same link. Once it has arrived, all
        // of the row's messages have too, and a row that must send nothing is caught if anything
        // comes before it.
        sender.send_heart_beat(kMarker);
        ASSERT_TRUE(server.waitForMessages(before + row.sent.size() + 1, vqtest::kWaitMs));
        const auto got = server.received();
        // This is an exact count, so a row that sent more or fewer messages than listed fails
        // here, even though the wait above only asks for at least that many.
        ASSERT_EQ(got.size(), before + row.sent.size() + 1) << "messages sent";
        for (size_t i = 0; i < row.sent.size(); ++i) {
            const auto& packet = got[before + i].packet;
            std::vector<FakeValue> values;
            // A packet whose body cannot be decoded into tagged values stops the row.
            ASSERT_TRUE(fakeserver::decodeBody(packet, values));
            EXPECT_EQ(got[before + i].id, row.sent[i].id);
            EXPECT_EQ(values, row.sent[i].values);
        }
        EXPECT_EQ(got.back().id, kMarker);
    }

    vqtest::GameRoots roots;
    vqtest::ScopedScriptEngine script;
    vqtest::LogCapture log;
    FakeGameServer server;
};

TEST_F(SenderLoopback, EveryRequestReachesTheServerAsItsBody)
{
    connect();
    // Gives the pvpData row non-whole coordinates. 10.9 goes out as 10 and -3.7 as -3, cut toward
    // zero, not rounded.
    const core2d::CCPoint pos(10.9f, -3.7f);
    // Rows run in order on one sender and keep its state. The player record, the attack count and
    // the channel label set by earlier rows hold for every row after them.
    const std::vector<Row> rows = {
        // Without a player record the player id is -1.
        {"createRoompvp 1 sends the second value", [](GameNetSend& s) { s.send_createRoompvp(1, 9); },
         {{2034, {N(1), N(-1), N(9)}}}, true},
        {"createRoompvp 3 does not", [](GameNetSend& s) { s.send_createRoompvp(3, 9); }, {{2034, {N(3), N(-1)}}}, true},
        {"guide over without a record sends nothing", [](GameNetSend& s) { s.send_guide_over(); }, {}, false},
        {"a player record",
         [](GameNetSend&) {
             // From here on, rows send 4242 as the player id, and guide over sends the guide value
             // 6 (1033 with N(6)).
             SRV_USER_INFO* info = new SRV_USER_INFO();
             info->nID = 4242;
             info->guide = 6;
             Hero::getSingleton()->setHeroInfo(info);
         },
         {}, false},
        {"getRoomPlayInfo", [](GameNetSend& s) { s.send_getRoomPlayInfo(8); }, {{2034, {N(4), N(4242), N(8)}}}, false},
        {"colseRoom", [](GameNetSend& s) { s.send_colseRoom(8); }, {{2034, {N(2), N(4242), N(8)}}}, false},
        {"Prepare 1 sends the third value", [](GameNetSend& s) { s.send_Prepare(5, 1, 8); },
         {{2036, {N(5), N(4242), N(1), N(8)}}}, false},
        {"Prepare 2 does not", [](GameNetSend& s) { s.send_Prepare(5, 2, 8); }, {{2036, {N(5), N(4242), N(2)}}}, false},
        {"1v1 match", [](GameNetSend& s) { s.send_pvp_1v1_match(); }, {{2039, {N(1), N(4242)}}}, true},
        {"1v1 roominfo", [](GameNetSend& s) { s.send_pvp_1v1_roominfo(); }, {{2039, {N(2), N(4242)}}}, false},
        {"1v1 ready", [](GameNetSend& s) { s.send_pvp_1v1_ready(); }, {{2039, {N(3), N(4242)}}}, true},
        {"1v1 end", [](GameNetSend& s) { s.send_pvp_1v1_end(); }, {{2039, {N(4), N(4242)}}}, false},
        {"dastmodepvp", [](GameNetSend& s) { s.send_dastmodepvp(); }, {{1033, {N(4242)}}}, true},
        {"guide over", [](GameNetSend& s) { s.send_guide_over(); }, {{1033, {N(6)}}}, false},

        {"winCopy drops the first argument", [](GameNetSend& s) { s.send_winCopy(9, 1, 2, 3); },
         {{1016, {N(1), N(2), N(3)}}}, true},
        {"task_open", [](GameNetSend& s) { s.send_task_open(77, 3, 0); }, {{1024, {N(3), N(0)}}}, true},
        {"strengthen", [](GameNetSend& s) { s.send_strengthen(1, 2, 3, 4); }, {{1027, {N(3)}}}, true},
        {"strengthen_yul", [](GameNetSend& s) { s.send_strengthen_yul(1, 2, 3, 4); }, {{1013, {N(3)}}}, true},
        {"buy_yulei", [](GameNetSend& s) { s.send_buy_yulei(5, 6); }, {{1044, {N(6)}}}, true},
        {"prepareSubToBomb_Force", [](GameNetSend& s) { s.send_prepareSubToBomb_Force(10, 20, 2); },
         {{1019, {N(2), N(10), N(20)}}}, true},
        {"setPlay_prepare", [](GameNetSend& s) { s.send_setPlay_prepare(1, 2, 3); }, {{1012, {N(1), N(2), N(3)}}}, true},
        {"change_prepareItem", [](GameNetSend& s) { s.send_change_prepareItem(4, 5, 6); },
         {{1014, {N(4), N(5), N(6)}}}, true},
        {"entercopy", [](GameNetSend& s) { s.send_entercopy(301); }, {{1015, {N(301)}}}, true},
        {"Uninstall_prepareItem", [](GameNetSend& s) { s.send_Uninstall_prepareItem(7); }, {{1017, {N(7)}}}, true},
        {"CopyList", [](GameNetSend& s) { s.send_CopyList(1, 2); }, {{1022, {N(1), N(2)}}}, true},
        {"CopyReward", [](GameNetSend& s) { s.send_CopyReward(3); }, {{1023, {N(3)}}}, true},
        {"strengthen_add", [](GameNetSend& s) { s.send_strengthen_add(4); }, {{1028, {N(4)}}}, true},
        {"strengthen_save", [](GameNetSend& s) { s.send_strengthen_save(1, 2, 3, 4); },
         {{1029, {N(1), N(2), N(3), N(4)}}}, true},
        {"strengthen_refesh", [](GameNetSend& s) { s.send_strengthen_refesh(5); }, {{1030, {N(5)}}}, true},
        {"buy_Bombinfo", [](GameNetSend& s) { s.send_buy_Bombinfo(6, 7); }, {{1032, {N(6), N(7)}}}, true},
        {"get_Bombinfo sends no body", [](GameNetSend& s) { s.send_get_Bombinfo(6, 7); }, {{1037, {}}}, true},
        {"useItem", [](GameNetSend& s) { s.send_useItem(1501); }, {{1039, {N(1501)}}}, false},
        {"get_yuleiinfo", [](GameNetSend& s) { s.send_get_yuleiinfo(); }, {{1043, {}}}, true},
        {"phpRandomName sends no flag", [](GameNetSend& s) { s.send_phpRandomName(true); }, {{1096, {}}}, true},

        {"pvpReward 0 shows nothing", [](GameNetSend& s) { s.send_pvpReward(0, "名字"); },
         {{1051, {N(0), N(0), S("名字")}}}, false},
        {"pvpReward carries the attack count",
         [](GameNetSend& s) {
             // The attack count 3 goes out as the second value of 1051, and with 1 as the first
             // value the indicator is shown. The count stays set for the rest of the table.
             Hero::getSingleton()->attackCount = 3;
             s.send_pvpReward(1, "x");
         },
         {{1051, {N(1), N(3), S("x")}}}, true},
        {"pvpData truncates the position",
         [pos](GameNetSend& s) { s.send_pvpData(pos, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11); },
         {{1052, {N(3), N(4), N(5), N(6), N(11), N(10), N(10), N(-3), N(1)}}}, false},
        {"hurtdata empty", [](GameNetSend& s) { s.send_pvp_hurtdata({}); }, {{1053, {N(0)}}}, false},
        {"hurtdata", [](GameNetSend& s) { s.send_pvp_hurtdata({{1, 20, 2}, {3, 40, 1}}); },
         {{1053, {N(2), N(1), N(20), N(2), N(3), N(40), N(1)}}}, false},
        {"pvp_Move", [](GameNetSend& s) { s.send_pvp_Move(1, 2, 3); }, {{1058, {N(1), N(2), N(3)}}}, false},
        {"ct_hurtdata sends two values", [](GameNetSend& s) { s.send_pvp_ct_hurtdata({5, 60, 1}); },
         {{1059, {N(5), N(60)}}}, false},
        {"pvp_state", [](GameNetSend& s) { s.send_pvp_state(2); }, {{1073, {N(2)}}}, false},
        {"usetool empty", [](GameNetSend& s) { s.send_pvp_usetool(7, {}); }, {{1074, {N(7), N(0)}}}, false},
        {"usetool", [](GameNetSend& s) { s.send_pvp_usetool(7, {4, 5}); }, {{1074, {N(7), N(2), N(4), N(5)}}}, false},
        {"Exskill", [](GameNetSend& s) { s.send_pvp_Exskill(9); }, {{1082, {N(9)}}}, false},
        {"pvp_exit", [](GameNetSend& s) { s.send_pvp_exit(); }, {{1084, {N(1)}}}, true},
        {"pvp_exitPrepare", [](GameNetSend& s) { s.send_pvp_exitPrepare(); }, {{1084, {N(2)}}}, true},
        {"PvPAttackEnd", [](GameNetSend& s) { s.sendPvPAttackEnd(); }, {{2008, {}}}, true},
        {"pvpchat", [](GameNetSend& s) { s.send_pvpchat(12); }, {{2019, {N(12)}}}, false},
        {"useTorpedoItem", [](GameNetSend& s) { s.send_pvp_useTorpedoItem(13); }, {{2020, {N(13)}}}, false},
        {"ProfitbattleData empty", [](GameNetSend& s) { s.send_ProfitbattleData(3, 99, {}); },
         {{2101, {N(3), N(0)}}}, true},
        {"ProfitbattleData sends wave, box, count",
         [](GameNetSend& s) { s.send_ProfitbattleData(3, 99, {{11, 1, 2}, {12, 2, 5}}); },
         {{2101, {N(3), N(2), N(1), N(11), N(2), N(2), N(12), N(5)}}}, true},

        {"shop open, refresh, buy and game hurt send nothing",
         [](GameNetSend& s) {
             s.send_Player_shop_Open(1);
             s.send_Player_shop_Refresh(1);
             s.send_Player_shop_Buy(1, 2, 3);
             s.send_GameHurt(1, 2, 3, 4, 5);
         },
         {}, false},
        {"getPlay_prepare only opens the window", [](GameNetSend& s) { s.send_getPlay_prepare(); }, {}, false},
        {"heart_beat", [](GameNetSend& s) { s.send_heart_beat(10001); }, {{10001, {}}}, false},

        {"phpLogin sends the id as its text, whatever the text",
         [](GameNetSend& s) {
             // The label set here is also sent by the next three rows. The id 42 goes out as both
             // the number and its text "42", whatever text is passed.
             s.m_channelLabel = "orvanta";
             s.send_phpLogin(42, "ignored");
         },
         {{1001, {N(42), S("42"), S("orvanta")}}}, true},
        {"phpCreaterole",
         [](GameNetSend& s) {
             // The stored uid and password go out as the first and third values of 1004, around
             // the name.
             s.m_uid = 77;
             s.m_password = "pw";
             std::string name = "船长";
             s.send_phpCreaterole(name, 0, "");
         },
         {{1004, {N(77), S("船长"), S("pw"), S("orvanta")}}}, true},
        {"CreateServeAccount sends the version", [](GameNetSend& s) { s.sendCreateServeAccount(); },
         {{5002, {N(1), S("orvanta")}}}, true},
        {"ServeAccountList", [](GameNetSend& s) { s.sendServeAccountList(); }, {{5001, {}}}, true},
        {"an empty label is an empty text",
         [](GameNetSend& s) {
             // An empty label still sends a text value, just one with no characters.
             s.m_channelLabel = "";
             s.send_phpLogin(5, "");
         },
         {{1001, {N(5), S("5"), S("")}}}, true},
        {"a text that cannot fit sends nothing",
         [](GameNetSend& s) {
             // 70000 bytes is more than the text length field can hold, so nothing is sent. The
             // log records 70021 bytes, the name plus the same 21 bytes of the rest that the next
             // row's 65551 counts.
             std::string name(70000, 'x');
             s.send_phpCreaterole(name, 0, "");
         },
         {}, false},
        {"a text that fits the length field but not the message sends nothing",
         [](GameNetSend& s) {
             // 65530 fits the length field, but with those 21 other bytes the total is 65551, past
             // one message, so this is dropped as well.
             std::string name(65530, 'x');
             s.send_phpCreaterole(name, 0, "");
         },
         {}, false},
    };
    for (const Row& row : rows)
        check(row);

    // Over the whole table the script engine sees exactly one call: the window that
    // getPlay_prepare opens.
    ASSERT_EQ(script->calls.size(), 1u);
    EXPECT_EQ(script->calls[0].what, "openPrepareforwarNodeWnd");
    EXPECT_TRUE(log.contains("game message 1004: 70021 bytes do not fit in one message, not sent"));
    EXPECT_TRUE(log.contains("game message 1004: 65551 bytes do not fit in one message, not sent"));
    // Logged by the first guide over row, made before any player record existed.
    EXPECT_TRUE(log.contains("game message 1033: no player record"));
    EXPECT_TRUE(log.contains("send---hurt---"));
}

TEST_F(SenderLoopback, AccountRequestsStoreTheAccountAndDropTheLoginFlag)
{
    connect();
    GameNetSend& sender = *GameNetSend::getInstance();
    // phpLogin stores 42 as the uid and its text form as the password, ignoring the text passed.
    sender.send_phpLogin(42, "s");
    int uid = 0;
    std::string password;
    sender.getLocalUidAndPassword(uid, password);
    EXPECT_EQ(uid, 42);
    EXPECT_EQ(password, "42");
    EXPECT_EQ(sender.getLocalUid(), 42);
    EXPECT_EQ(sender.getLocalPassword(), "42");

    WSDataTransThread::DefaultThread()->m_bLoggedIn = true;
    sender.m_uid = 9;
    sender.m_password = "secret";
    // sendServeAccountList clears the link's logged-in flag and stores the sender's current uid
    // and password as the local account.
    sender.sendServeAccountList();
    EXPECT_FALSE(WSDataTransThread::DefaultThread()->m_bLoggedIn);
    sender.getLocalUidAndPassword(uid, password);
    EXPECT_EQ(uid, 9);
    EXPECT_EQ(password, "secret");

    // seveUserName keeps the stored account unless the id and password are usable.
    sender.m_uid = 0;
    sender.seveUserName();
    sender.m_uid = 3;
    sender.m_password = "";
    sender.seveUserName();
    sender.getLocalUidAndPassword(uid, password);
    // Neither uid 0 nor an empty password replaced the stored 9.
    EXPECT_EQ(uid, 9);
    sender.m_password = "p3";
    sender.seveUserName();
    sender.getLocalUidAndPassword(uid, password);
    EXPECT_EQ(uid, 3);
    EXPECT_EQ(password, "p3");
}

TEST_F(SenderLoopback, WithoutALinkNothingIsWritten)
{
    GameNetSend& sender = *GameNetSend::getInstance();
    // These calls are made with no link. The server never accepts a client, and after connecting
    // the marker is the first and only message, so nothing was held back and sent late.
    sender.send_entercopy(1);
    sender.send_pvp_state(2);
    EXPECT_EQ(server.acceptedCount(), 0u);
    connect();
    sender.send_heart_beat(kMarker);
    ASSERT_TRUE(server.waitForMessages(1, vqtest::kWaitMs));
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, kMarker);
}

}  // namespace
