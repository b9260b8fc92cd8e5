// The game receiver: what each message does, in order, to the scripts (the globals noted by the
// Lua engine), to the models and to the link (the messages that reach the stand-in server), and
// that the indicator closes after every one. Also the registrations and what breaks them.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "GameNetFixture.h"
#include "WSNetMsgPool.h"

using namespace vqtest;
using fakeserver::FakeValue;

namespace {

struct Row {
    // Rows leave out the trailing fields they do not need.
    Row(const char* name, uint16_t id, std::vector<FakeValue> body, std::vector<std::string> calls,
        std::vector<SentMessage> sent, std::function<void()> check = nullptr, std::string shown = "",
        std::function<void()> before = nullptr)
        : name(name), id(id), body(std::move(body)), calls(std::move(calls)), sent(std::move(sent)),
          check(std::move(check)), shown(std::move(shown)), before(std::move(before))
    {
    }
    const char* name;
    uint16_t id;
    std::vector<FakeValue> body;
    std::vector<std::string> calls;  // after "choose_no", which every message calls first
    std::vector<SentMessage> sent;
    std::function<void()> check = {};
    std::string shown = {};
    std::function<void()> before = {};
};

class Receiver : public GameNetFixture {
protected:
    // Each row runs in this order: its setup, then the message goes through the pool, then the
    // checks. The indicator is opened first, so the check below proves that handling the message
    // closed it. The server's received count is marked, so only the messages this row caused are
    // compared.
    void run(const Row& row)
    {
        SCOPED_TRACE(row.name);
        if (row.before)
            row.before();
        // Called only to take the script calls noted so far, including any made by the row's
        // setup, so the comparison below sees this message's calls alone.
        luaCalls();
        clearShown();
        const size_t mark = server.received().size();
        VIZeridu::SCActivityIndicator::getSingleton()->show(5);
        HttpDataTrans::WSTransData msg = incoming(row.id, row.body);
        // Goes through the pool rather than the receiver directly. The assertion therefore also
        // proves that the id is claimed.
        ASSERT_TRUE(WSNetMsgPool::GetNetMsgPool()->Process(row.id, &msg));
        EXPECT_FALSE(indicatorShown()) << "the indicator closes";
        // Every expected list gets "choose_no" put in front, so the rows need not repeat it.
        std::vector<std::string> calls = {"choose_no"};
        calls.insert(calls.end(), row.calls.begin(), row.calls.end());
        EXPECT_EQ(luaCalls(), calls);
        EXPECT_EQ(sentSince(mark), row.sent);
        EXPECT_EQ(shownText(), row.shown);
        if (row.check)
            row.check();
    }

    // Gives Hero a fresh record with id 4242 and the given world map. It returns that record so
    // later rows' checks can read the fields a message changed.
    SRV_USER_INFO* hero(int worldMap = 3)
    {
        auto* info = new SRV_USER_INFO();
        info->nID = 4242;
        info->worldMap = worldMap;
        Hero::getSingleton()->setHeroInfo(info);
        return info;
    }
    // Reads back the uid that the receiver stored through TableParser. The password read alongside
    // is dropped.
    int storedUid()
    {
        int uid = 0;
        std::string password;
        TableParser::getSingleton()->getUidAndPassword(uid, password);
        return uid;
    }
    std::string storedPassword()
    {
        int uid = 0;
        std::string password;
        TableParser::getSingleton()->getUidAndPassword(uid, password);
        return password;
    }
    // Asks the current default link, so it follows whichever link is live when the check runs.
    bool loggedIn() { return HttpDataTrans::WSDataTransThread::DefaultThread()->m_bLoggedIn; }
};

// A server-list entry.
std::vector<FakeValue> server(int id, const std::string& name, const std::string& port)
{
    // The field order is id, name, host, port as text, then a trailing 1. The receiver parses the
    // port from the text, which is why a non-numeric port is tried below.
    return {N(id), S(name), S("127.0.0.1"), S(port), N(1)};
}

// The claimed count comes first and may differ from the entries actually written. Ids start at 1,
// names at "s1" and ports at 9000. For example, serverList(2, 2) gives s1 on 9000 and s2 on 9001,
// so index 1 has port 9001.
std::vector<FakeValue> serverList(int count, int claimed)
{
    std::vector<FakeValue> body = {N(claimed)};
    for (int i = 0; i < count; ++i) {
        const auto entry = server(i + 1, "s" + std::to_string(i + 1), std::to_string(9000 + i));
        body.insert(body.end(), entry.begin(), entry.end());
    }
    return body;
}

TEST_F(Receiver, EachMessageReachesTheScriptsTheModelsAndTheLink)
{
    connect();
    // The script claims 10000, 2019 and 1003 with handlers that note a call. The 1003 handler
    // reads the first int, so the C++ step reads the fields after it. WorldMap_update notes the
    // nID and uID it finds at that moment.
    ok("GameNetReceive:getInstance():luaRegistration(10000, function() calls[#calls + 1] = 'h10000' end)\n"
       "GameNetReceive:getInstance():luaRegistration(2019, function() calls[#calls + 1] = 'h2019' end)\n"
       "GameNetReceive:getInstance():luaRegistration(1003, function()\n"
       "  calls[#calls + 1] = 'h1003:' .. GameNetReceive:getInstance():LuaWSDataReadInt() end)\n"
       "function WorldMap_update()\n"
       "  local m = LuaReCall:getSingleton()\n"
       "  calls[#calls + 1] = 'WorldMap_update:' .. m:getnID() .. ':' .. m:getuID() end");
    GameNetReceive* r = GameNetReceive::getInstance();
    GameNetSend* s = GameNetSend::getInstance();
    s->m_announcementAsked = 1;  // the announcement has its own tests
    // The version number that the 5002 and 5003 requests are expected to carry.
    const int version = std::atoi(TableParser::getSingleton()->getCurVersionDetail().getData());
    // Set by one row's setup and read by the rows after it.
    SRV_USER_INFO* info = nullptr;
    // Rows run in order and share state, so reordering them changes the results. The 5003 row with
    // 7 leaves account 7 for the taken-name row. The hero made before the world-map row is the one
    // the vip row changes. Purging Hero makes the next rows run without a record.
    const std::vector<Row> rows = {
        {"a heart-beat goes back after the script", 10000, {}, {"h10000"}, {{10000, {}}}},
        {"the other heart-beat", 10001, {}, {}, {{10001, {}}}},
        {"the link lost", 10002, {}, {"stopGame_openWnd"}, {}},
        {"the login-elsewhere text reopens the login", 9999, {S("账号在别处登录")},
         {"loginInterface_setnotAutologin", "login_openWnd"}, {}, nullptr, "账号在别处登录"},
        {"another server text is only shown", 9999, {S("维护中")}, {}, {}, nullptr, "维护中"},
        {"account -1 asks for a new account", 5003, {N(-1), S("k")}, {}, {{5002, {N(version), S("")}}},
         [&] {
             // A reply of -1 is kept as the served id, but the account id stays 0, and a new
             // account is asked for instead of the server list.
             EXPECT_EQ(r->m_Serve_Account_id, -1);
             EXPECT_EQ(r->getAccountID(), 0);
         }},
        {"account 7 asks for the servers", 5003, {N(7), S("key7")}, {}, {{5001, {}}},
         [&] {
             // A non-negative reply sets the account and keeps the login key for the game-server
             // login.
             EXPECT_EQ(r->getAccountID(), 7);
             EXPECT_EQ(r->m_Serve_Account_id, 7);
             EXPECT_EQ(r->m_loginKey, "key7");
         }},
        {"a taken name", 1004, {N(-2), N(5)}, {}, {}, [&] { EXPECT_EQ(r->getAccountID(), 7); }, "名字已存在"},
        {"an unusable name", 1004, {N(-1), N(5)}, {}, {}, nullptr, "名字不可用"},
        {"a role made", 1004, {N(12), N(99)}, {}, {},
         [&] {
             // A made role stores its uid, and its second int becomes the stored password as text,
             // here "99".
             EXPECT_EQ(r->getAccountID(), 12);
             EXPECT_EQ(storedUid(), 12);
             EXPECT_EQ(storedPassword(), "99");
         }},
        {"a new account", 5002, {N(55), N(1234)}, {}, {},
         [&] {
             // The new account is kept both by the sender and in the table, and the link is marked
             // logged in.
             EXPECT_EQ(s->m_uid, 55);
             EXPECT_EQ(s->m_password.str(), "1234");
             EXPECT_EQ(r->getAccountID(), 55);
             EXPECT_EQ(storedUid(), 55);
             EXPECT_TRUE(loggedIn());
         }},
        {"the player's login data after the script's step", 1003,
         {N(8), N(4242), S("船长"), N(0x1FF), N(10), N(20), N(30), N(40), N(2), N(5), N(0x103)},
         {"h1003:8", "loginInterfaceStartCloud"}, {},
         [&] {
             // Tracing the body: 8 is taken by the script, then the id 4242, the name, and 0x1FF,
             // of which the level keeps 0xFF. Next come 10, 20, 30 and 40, then guide 2, world map
             // 5, and 0x103, of which the vip level keeps 3.
             EXPECT_EQ(Hero::getSingleton()->getID(), 4242);
             SRV_USER_INFO* h = Hero::getSingleton()->getHeroInfo();
             EXPECT_STREQ(h->strName.getData(), "船长");
             EXPECT_EQ(h->ucLevel, 0xFF);
             EXPECT_EQ(h->dwExp, 10u);
             EXPECT_EQ(h->dwMoney, 20u);
             EXPECT_EQ(h->dwEMoney, 30u);
             EXPECT_EQ(h->dwGodExp, 40u);
             EXPECT_EQ(h->guide, 2);
             EXPECT_EQ(h->worldMap, 5);
             EXPECT_EQ(h->ucVipLevel, 3);
             // The child added by this row's setup is gone.
             EXPECT_EQ(ui->getChildrenCount(), 0u) << "the UI node is emptied";
             EXPECT_TRUE(loggedIn());
         },
         "", [&] { ui->addChild(core2d::CCNode::node()); }},
        {"money", 2014, {N(1), N(500)}, {"updateGameScreen"}, {},
         [&] { EXPECT_EQ(Hero::getSingleton()->getHeroInfo()->dwMoney, 500u); }},
        {"the world map sees the old stage", 2014, {N(6), N(9)}, {"WorldMap_update:9:3"}, {},
         [&] { EXPECT_EQ(info->worldMap, 9); }, "", [&] { info = hero(3); }},
        {"vip level", 2014, {N(11), N(0x102)}, {"updateGameScreen"}, {},
         [&] { EXPECT_EQ(info->ucVipLevel, 2); }},
        {"an unknown player value", 2014, {N(8), N(1)}, {}, {}},
        {"a player value without a record still refreshes", 2014, {N(2), N(7)}, {"updateGameScreen"}, {}, nullptr,
         "", [] { Hero::purgeSingleton(); }},
        {"the world map without a record", 2014, {N(6), N(4)}, {"WorldMap_update:4:0"}, {}},
        {"tasks 4 ask again", 1024, {N(4), N(1), N(2)}, {}, {{1024, {N(3), N(0)}}},
         [&] { EXPECT_EQ(r->send_task_info().pbyte, 0); }},
        {"tasks 3 with a = 2 count from the fourth int", 1024, {N(3), N(2), N(5), N(1), N(10), N(20), N(30)},
         {"task_get_award", "task_get_info", "task_init"}, {},
         [&] {
             // With yes_no 2, the int after the quest id is the award count. Flag and params stay
             // 0, so the single award is read from 10, 20, 30, and its award type is the last of
             // these.
             const TSAK_SHUAXIN t = r->send_task_info();
             EXPECT_EQ(std::vector<int>({t.pbyte, t.yes_no, t.quest_id, t.flag, t.param_01, t.param_02, t.award_num}),
                       std::vector<int>({3, 2, 5, 0, 0, 0, 1}));
             EXPECT_EQ(r->send_task_award().awardtype, 30);
         }},
        {"tasks 3 with more", 1024, {N(3), N(1), N(5), N(6), N(7), N(8), N(2), N(1), N(2), N(3), N(4), N(5), N(6)},
         {"task_get_award", "task_get_award", "task_get_info", "task_init"}, {},
         [&] {
             // With yes_no 1, flag and both params come first (6, 7, 8), then a count of 2 awards
             // of three ints each. The award kept is the last one read, so its item type is 4,
             // taken from 4, 5, 6.
             const TSAK_SHUAXIN t = r->send_task_info();
             EXPECT_EQ(std::vector<int>({t.pbyte, t.yes_no, t.quest_id, t.flag, t.param_01, t.param_02, t.award_num}),
                       std::vector<int>({3, 1, 5, 6, 7, 8, 2}));
             EXPECT_EQ(r->send_task_award().itemtype_id, 4);
         }},
        {"tasks 1 ask again and drop the table", 1024, {N(1), N(0), N(0), N(0)},
         {"task_get_info", "task_init", "task_del_table"}, {{1024, {N(3), N(0)}}}},
        {"tasks with a count of a billion end with the body", 1024, {N(2), N(0), N(0), N(1000000000), N(1), N(2), N(3)},
         {"task_get_award", "task_get_info", "task_init"}, {}},
        {"a script that claimed 2019 and the battle both see it", 2019, {N(1), N(2)}, {"h2019"}, {}},
        {"2034 room data", 2034, {N(4), N(1), N(1), N(0), N(31), N(2), N(3), N(9), S("Ann"), N(5), N(6), N(7)}, {}, {},
         [&] {
             // The room holds one player, read from 31 onward: id 31, name "Ann", and 7 as the
             // stage.
             const RoomPlayInfo room = PVPBattle::getSingleton()->getRoomPlayInfo();
             EXPECT_EQ(room.num, 1);
             EXPECT_EQ(room.info[0].id, 31);
             EXPECT_EQ(room.info[0].name.str(), "Ann");
             EXPECT_EQ(room.info[0].stage, 7);
         }},
        {"2034 other", 2034, {N(9), N(1)}, {}, {}, [&] { EXPECT_EQ(PVPBattle::getSingleton()->roomId, 0); }},
        {"2036 attack end", 2036, {N(3)}, {}, {}, [&] { EXPECT_FALSE(PVPBattle::getSingleton()->myTurn); }},
        {"1033", 1033, {N(1), S("x")}, {"GameHallopenPvPAttackMap"}, {},
         [&] { EXPECT_TRUE(PVPBattle::getSingleton()->fighterInfos.empty()); }},
        {"1031 monsters", 1031,
         {N(1), N(31), N(500), N(4), N(5), N(1), N(1), N(1), N(90), N(1), N(200), N(1), N(10), N(0), N(0), N(0), N(0),
          N(0)},
         {"EntercopyCallBack", "openGameScreen_Flage"}, {},
         [&] {
             // The monster is queued as pending, not placed. It keeps the role id 31 and 90 as its
             // maximum life.
             ASSERT_EQ(CMonsterMgr::getSingleton()->getPendingInfos().size(), 1u);
             EXPECT_EQ(CMonsterMgr::getSingleton()->getPendingInfos()[0].idRole, 31u);
             EXPECT_EQ(CMonsterMgr::getSingleton()->getPendingInfos()[0].nMaxLife, 90);
         }},
        {"1062", 1062, {}, {}, {},
         [&] {
             // The revival itself is BattleResultsTest's and the stage runs'; without a map no
             // unit comes back.
             EXPECT_EQ(BattleMge::getSingleton()->getcurPlay(), nullptr);
         }},
        {"strengthen info", 1027, {N(1), N(2), N(3), N(4)}, {"newstreng_zv_info"}, {},
         [&] { EXPECT_EQ(r->onSendstrengtime().y_distance, 3); }},
        {"strengthen count", 1028, {N(6)}, {"set_now_count"}, {},
         [&] {
             // The count is also copied into the strengthen time record as owe_time.
             EXPECT_EQ(r->seng_streng_count(), 6);
             EXPECT_EQ(r->onSendstrengtime().owe_time, 6);
         }},
        {"1013 with 1", 1013, {N(1)}, {"newstreng_zv_info"}, {}},
        {"1013 with 0", 1013, {N(0)}, {}, {}},
        {"prizes", 1037, {N(2), N(1), N(2), N(3), N(4), N(5), N(6)},
         {"del_enter_info", "newstreng_inter_info", "newstreng_inter_info", "open_yulei_streng"}, {},
         [&] { EXPECT_EQ(r->onSendsubmarineprize().sub_Money, 6); }},
        {"prizes counted past the body", 1037, {N(1000000000), N(1), N(2), N(3)},
         {"del_enter_info", "newstreng_inter_info", "open_yulei_streng"}, {}},
        {"torpedo prizes", 1043, {N(1), N(7), N(8)}, {"del_enter_info", "newstreng_inter_info", "change_getui_zv"}, {},
         [&] { EXPECT_EQ(r->onSendsubmarineprize().sub_prize, 8); }},
        {"bought", 1044, {N(1), N(1), N(9), N(10)}, {"newstreng_inter_info"}, {},
         [&] { EXPECT_EQ(r->onSendsubmarineprize().type_id, 9); }},
        {"not bought", 1044, {N(0)}, {"send_getprize_yulei"}, {}},
        {"pvp exit", 1084, {N(31)}, {"pvp_exit_battle"}, {}, [&] { EXPECT_EQ(LuaReCall::getSingleton()->nID, 31); }},
        {"random name", 1096, {S("阿尔法")}, {"updateRandName"}, {},
         [&] { EXPECT_STREQ(LuaReCall::getSingleton()->getszText(), "阿尔法"); }},
        {"a new role's opening", 1095, {}, {"NewroleOpening_openwnd2"}, {}, [&] { EXPECT_TRUE(loggedIn()); },
         "", [] { HttpDataTrans::WSDataTransThread::DefaultThread()->m_bLoggedIn = false; }},
        {"login refused", 5007, {N(-1)}, {"loginInterface_setnotAutologin", "login_openWnd"}, {}, nullptr, "连接失败"},
        {"5007 otherwise", 5007, {N(0)}, {}, {}},
        {"stage entry values", 1015, {N(1), N(2), N(3), N(4), N(5), N(6), N(7), N(88)}, {}, {},
         [&] {
             // Of the eight ints, only the last one lands where it can be seen, as the nID of the
             // script's record.
             EXPECT_EQ(LuaReCall::getSingleton()->nID, 88);
         }},
        {"update info", 5004,
         {N(1), N(12), S("1.2"), N(4096), N(6), N(7), S("notes"), S("http://u"), S("md5"), N(3)}, {}, {},
         [&] {
             // The fields map one to one in body order. The version text also becomes the current
             // version string.
             const _UPDATE_INFO_& u = r->getUpdateInfo();
             EXPECT_EQ(u.needUpdate, 1);
             EXPECT_EQ(u.newVersion, 12);
             EXPECT_STREQ(u.versionText.getData(), "1.2");
             EXPECT_EQ(u.packageSize, 4096);
             EXPECT_EQ(u.reserved6, 6);
             EXPECT_EQ(u.reserved7, 7);
             EXPECT_STREQ(u.updateText.getData(), "notes");
             EXPECT_STREQ(u.downloadUrl.getData(), "http://u");
             EXPECT_STREQ(u.packageMd5.getData(), "md5");
             EXPECT_EQ(u.updateKind, 3);
             EXPECT_STREQ(r->getCurrentVersionString().getData(), "1.2");
         }},
        {"two servers", 5001, serverList(2, 2), {"EnterGameNode_openWnd"}, {},
         [&] {
             // Indices start at 0. Index 2 lies past the two entries and -1 lies before them, and
             // both give an empty entry with ID 0.
             EXPECT_EQ(r->getserverlistSize(), 2);
             EXPECT_EQ(r->getserverList().num, 2);
             EXPECT_EQ(r->getServerlistIndexData(1).port, 9001);
             EXPECT_STREQ(r->getServerlistIndexData(1).name.getData(), "s2");
             EXPECT_EQ(r->getServerlistIndexData(2).ID, 0);
             EXPECT_EQ(r->getServerlistIndexData(-1).ID, 0);
         }},
        {"21 servers stay 20 in the array", 5001, serverList(21, 21), {"EnterGameNode_openWnd"}, {},
         [&] {
             // The size counts all 21 entries, while the fixed array keeps 20. Lookup by index
             // still reaches the 21st entry, with ID 21.
             EXPECT_EQ(r->getserverlistSize(), 21);
             EXPECT_EQ(r->getserverList().num, 20);
             EXPECT_EQ(r->getserverList().servl[19].ID, 20);
             EXPECT_EQ(r->getServerlistIndexData(20).ID, 21);
         }},
        {"a billion servers claimed", 5001, serverList(1, 1000000000), {"EnterGameNode_openWnd"}, {},
         [&] { EXPECT_EQ(r->getserverlistSize(), 1); }},
        {"a port that is no number", 5001, {N(1), N(3), S("n"), S("h"), S("port"), N(0)}, {"EnterGameNode_openWnd"},
         {}, [&] { EXPECT_EQ(r->getServerlistIndexData(0).port, 0); }},
        {"a body cut mid-value", 5001, {N(2), N(3), S("n")}, {"EnterGameNode_openWnd"}, {},
         [&] { EXPECT_EQ(r->getserverlistSize(), 1); }},
        {"a script's own id", 1120, {N(1)}, {}, {}},
    };
    // This is one pass in row order, on the same receiver and link.
    for (const Row& row : rows)
        run(row);
}

TEST_F(Receiver, RegistrationsAndWhatNeverReachesTheReceiver)
{
    // What the modules' tables together claim at start-up.
    const std::vector<unsigned short> startUp = {
        1000, 1001, 1003, 1004, 1006, 1007, 1008, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019,
        1022, 1023, 1024, 1026, 1027, 1028, 1031, 1032, 1033, 1036, 1037, 1038, 1039, 1040, 1042, 1043,
        1044, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1062, 1073, 1074, 1075, 1082,
        1083, 1084, 1095, 1096, 1120, 1240, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2014, 2034, 2035,
        2036, 2039, 2100, 2101, 5001, 5002, 5003, 5004, 5007, 9999, 10000, 10001, 10002,
    };
    // A no-op handler used only to try claiming ids.
    struct Other : WSMsgObject {
        void process(unsigned short, HttpDataTrans::WSTransData*) override {}
    } other;
    WSNetMsgPool* pool = WSNetMsgPool::GetNetMsgPool();
    // The ids claimed at start-up must match this list exactly, in this order.
    EXPECT_EQ(pool->StartUpIds(), startUp);
    // A claim on an id that is already held fails and leaves the receiver's handler in place.
    for (unsigned short id : startUp)
        EXPECT_FALSE(pool->RegMsg(id, &other)) << id << " is the receiver's";

    // A null message does nothing at all; an id nobody claimed never arrives.
    GameNetReceive::getInstance()->process(1003, nullptr);
    // Id 2020 is not on the start-up list, so until a script asks for it, the pool has no handler
    // for it.
    HttpDataTrans::WSTransData msg = incoming(2020, {N(1)});
    EXPECT_FALSE(pool->Process(2020, &msg));
    // Neither the null message nor the unclaimed id reached the scripts.
    EXPECT_TRUE(luaCalls().empty());

    // Destroyed, the receiver leaves no handler behind; a script's id goes with it.
    ok("GameNetReceive:getInstance():luaRegistration(2020, function() end)");
    // A script registration claims the id through the receiver, so the pool now delivers it.
    EXPECT_TRUE(pool->Process(2020, &msg));
    // Destroying the receiver drops both its start-up ids and those claimed by scripts.
    GameNetReceive::purgeInstance();
    HttpDataTrans::WSTransData heartBeat = incoming(10000, {});
    EXPECT_FALSE(pool->Process(10000, &heartBeat));
    EXPECT_FALSE(pool->Process(2020, &msg));
    // Whoever registers next gets the ids.
    EXPECT_TRUE(pool->RegMsg(1003, &other));
    // Released again because other is a local object that would be gone after this test.
    pool->UnRegMsg(1003);
}

// Filled by noteStep, in the order the steps run.
std::vector<std::string> g_steps;

// Reads one int from wherever the message now stands. After a script handler has read the first
// int, this records the second.
void noteStep(WSMsgObject*, unsigned short id, HttpDataTrans::WSTransData& msg)
{
    g_steps.push_back(std::to_string(id) + ":" + std::to_string(msg.ReadInt()));
}

// A module's new message is one row in its table: claimed when the receiver starts (or once a
// script asks for it), its step between the script's and the indicator's close.
TEST_F(Receiver, ANewMessageIsOneRowInItsModulesTable)
{
    // Static, so the rows stay valid for the pool while the table is registered.
    static const WSMsgRow rows[] = {
        {4242, noteStep, WSMsgClaim::AtStartUp},
        {4243, noteStep, WSMsgClaim::ByScript},
        {1003, noteStep, WSMsgClaim::AtStartUp},  // the login's row was first: it stays
    };
    WSNetMsgPool* pool = WSNetMsgPool::GetNetMsgPool();
    // The table is registered before the receiver is made again, so its start-up rows are claimed
    // when initNetReceive runs.
    pool->RegTable(rows);
    GameNetReceive::purgeInstance();
    GameNetReceive::getInstance()->initNetReceive();
    ok("GameNetReceive:getInstance():luaRegistration(4242, function()\n"
       "  calls[#calls + 1] = 'h4242:' .. GameNetReceive:getInstance():LuaWSDataReadInt() end)");
    luaCalls();
    g_steps.clear();
    VIZeridu::SCActivityIndicator::getSingleton()->show(5);
    HttpDataTrans::WSTransData msg = incoming(4242, {N(1), N(2)});
    ASSERT_TRUE(pool->Process(4242, &msg));
    // The script read 1, and the module's step ran after it, reading 2.
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"choose_no", "h4242:1"}));
    EXPECT_EQ(g_steps, std::vector<std::string>{"4242:2"});
    EXPECT_FALSE(indicatorShown());

    HttpDataTrans::WSTransData scripts = incoming(4243, {N(3)});
    // A by-script row is not claimed at start-up.
    EXPECT_FALSE(pool->Process(4243, &scripts)) << "nobody claimed it yet";
    ok("GameNetReceive:getInstance():luaRegistration(4243, function() end)");
    EXPECT_TRUE(pool->Process(4243, &scripts));
    // Once the script has claimed the id, the module's step runs too, even though the script's
    // handler reads nothing.
    EXPECT_EQ(g_steps.back(), "4243:3");

    HttpDataTrans::WSTransData login = incoming(1003, {N(4242), S("n")});
    luaCalls();
    // Id 1003 is handled by the login's row, which was registered first. noteStep does not run for
    // it, so only two steps are noted.
    ASSERT_TRUE(pool->Process(1003, &login));
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"choose_no", "loginInterfaceStartCloud"}));
    EXPECT_EQ(g_steps.size(), 2u);

    // Unregistered, the table leaves the other modules' rows alone.
    pool->UnRegTable(rows);
    // Removing the table drops its own rows.
    EXPECT_EQ(pool->FindRow(4242), nullptr);
    ASSERT_NE(pool->FindRow(1003), nullptr);
    // Row 1003 still holds the login's action, not this table's.
    EXPECT_NE(pool->FindRow(1003)->action, noteStep);
}

}  // namespace
