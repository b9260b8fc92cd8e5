// Game requests as scripts make them: each call through the module and the message the stand-in
// game server reads from the link, defaults, in/out results and the number rule included; then
// the login state and the server choice that scripts read back.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameNetFixture.h"

using namespace vqtest;
using ::testing::HasSubstr;

namespace {

class ScriptExportRequests : public GameNetFixture {
protected:
    // Installs a player record: its guide value 6 is what send_guide_over sends in message 1033,
    // and the id given (42 below) is the second field of the room and match requests. The record
    // is allocated here and handed to Hero; this fixture never frees it.
    void giveHero(int id)
    {
        auto* info = new SRV_USER_INFO();
        info->nID = id;
        info->guide = 6;
        Hero::getSingleton()->setHeroInfo(info);
    }
};

// Expected values carry a leading tag, 1 here and 2 in shortValue, matching the byte and short
// writes they are compared against.
fakeserver::FakeValue byte(int32_t v)
{
    return {1, v, {}};
}

fakeserver::FakeValue shortValue(int32_t v)
{
    return {2, v, {}};
}

TEST_F(ScriptExportRequests, ScriptCallsReachTheServerAsTheseMessages)
{
    connect();
    // The label comes back as the third field of every login message 1001.
    GameNetSend::getInstance()->m_channelLabel = "orvanta";
    struct Row {
        const char* call;  // on the sender `s`
        std::vector<SentMessage> sent;
    };
    // Run before giveHero: with no player record, a login with no arguments sends 0 and "0", and
    // ending the tutorial sends nothing.
    const Row beforeLogin[] = {
        {"s:send_phpLogin()", {{1001, {N(0), S("0"), S("orvanta")}}}},
        // Without a player record there is no tutorial to end.
        {"s:send_guide_over()", {}},
    };
    // Worked numbers for the raw message row: Create(70000) gives message 4464 (70000 − 65536),
    // WriteByte(300) gives 44 (300 − 256), WriteShort(-1) gives 65535, WriteInt(2^40) is clamped
    // to 2147483647, and a nil string is sent as "". Also, createRoompvp sends 2 when its second
    // argument is left out, and task_open drops its first argument.
    const Row rows[] = {
        {"s:send_guide_over()", {{1033, {N(6)}}}},
        {"s:send_phpLogin(5, 'ignored')", {{1001, {N(5), S("5"), S("orvanta")}}}},
        {"s:send_createRoompvp(1)", {{2034, {N(1), N(42), N(2)}}}},
        {"s:send_createRoompvp(1, 9)", {{2034, {N(1), N(42), N(9)}}}},
        {"s:send_Prepare(1, 1)", {{2036, {N(1), N(42), N(1), N(2)}}}},
        {"s:send_task_open(9, 8, 7)", {{1024, {N(8), N(7)}}}},
        {"s:send_pvp_1v1_match()", {{2039, {N(1), N(42)}}}},
        {"s:send_phpRandomName()", {{1096, {}}}},
        {"s:LuaWSData_Create(70000) s:LuaWSDataWriteByte(300) s:LuaWSDataWriteShort(-1)\n"
         "s:LuaWSDataWriteInt(2^40) written = s:LuaWSDataWriteString(nil) s:LuaWSDataSendMsg()",
         {{4464, {byte(44), shortValue(65535), N(2147483647), S("")}}}},
        // A write with nothing pending is dropped.
        {"s:LuaWSDataWriteInt(1) s:LuaWSDataSendMsg()", {}},
    };
    // Each call is checked only against the messages the server received after it. The mark is the
    // count before the call, so an empty expected list means the call sent nothing at all.
    const auto runRows = [this](const Row* begin, const Row* end) {
        for (const Row* row = begin; row != end; ++row) {
            const size_t mark = server.received().size();
            ok(std::string("local s = GameNetSend:getInstance() ") + row->call);
            EXPECT_EQ(sentSince(mark), row->sent) << row->call;
        }
    };
    runRows(std::begin(beforeLogin), std::end(beforeLogin));
    giveHero(42);
    runRows(std::begin(rows), std::end(rows));
    // `written` holds what LuaWSDataWriteString returned for its nil argument.
    EXPECT_EQ(global("written"), "");
}

TEST_F(ScriptExportRequests, ScriptsReadTheLoginStateAndTheChosenServer)
{
    ok("s = GameNetSend:getInstance()\n"
       "name = s:send_phpCreaterole('n', 5)\n"
       "uid, password = s:getLocalUidAndPassword(3, 'x') kept = s:getLocalUid() .. '|' .. s:getLocalPassword()\n"
       "before = s:getGameServerId()\n"
       "link = tostring(s:getlinkstr())");
    EXPECT_EQ(global("name"), "n");
    // Before any login the uid reads 0 and the password is empty. The arguments given to
    // getLocalUidAndPassword change neither.
    EXPECT_EQ(global("uid") + "|" + global("password"), "0|");
    EXPECT_EQ(global("kept"), "0|");
    EXPECT_EQ(global("before"), "0");
    EXPECT_EQ(global("link"), "true");
    ok("s:setaccount_id(7) local_uid, account = s:getLocalUid(), s:getaccount_id()");
    // setaccount_id(7) sets both the local uid and the account id, so the two concatenate to "77".
    EXPECT_EQ(global("local_uid") + global("account"), "77");

    // A server list of count 2, then five fields per server. The ids 11 and 12 are what
    // getGameServerId reads back.
    HttpDataTrans::WSTransData list =
        incoming(5001, {N(2), N(11), S("one"), S("127.0.0.1"), S("9001"), N(1), N(12), S("two"), S("127.0.0.1"),
                        S("9002"), N(1)});
    GameNetReceive::getInstance()->process(5001, &list);
    // Before any choice the first listed id is current. sendGameServe(1) picks the second entry,
    // so the index is zero-based.
    ok("first = s:getGameServerId() s:sendGameServe(1) chosen = s:getGameServerId()\n"
       "s:sendGameServe(5) still = s:getGameServerId()");
    EXPECT_EQ(global("first"), "11");
    EXPECT_EQ(global("chosen"), "12");
    EXPECT_EQ(global("still"), "12") << "an index outside the list changes nothing";
}

TEST_F(ScriptExportRequests, PurgingIsAnEntryOfTheObject)
{
    // purgeInstance must be called on an instance. On the class table it fails the entry, and with
    // a nil self it reports an invalid self. A nil second argument to createRoompvp fails too,
    // instead of falling back to the default.
    EXPECT_THAT(run("GameNetSend:purgeInstance()"), HasSubstr("error in function 'purgeInstance'."));
    EXPECT_THAT(run("GameNetSend.purgeInstance(nil)"), HasSubstr("invalid 'self' in function 'purgeInstance'"));
    EXPECT_THAT(run("GameNetSend:getInstance():send_createRoompvp(1, nil)"),
                HasSubstr("error in function 'send_createRoompvp'."));
    // After a purge, getInstance hands back a fresh object, so the account id set before reads 0
    // again.
    ok("GameNetSend:getInstance():setaccount_id(7) GameNetSend:getInstance():purgeInstance()\n"
       "after = GameNetSend:getInstance():getaccount_id()");
    EXPECT_EQ(global("after"), "0");
}

}  // namespace
