// Received messages as scripts see them: claimed ids, the order of the script handler and the
// native step on one read position, the readers at and past a message's end, the records the
// receiver keeps and the server list with its array.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameNetFixture.h"

using namespace vqtest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test feeds messages through deliver and reads back the names noted in the script's calls
// table, in the order they were added.
class ScriptExportReceive : public GameNetFixture {
protected:
    // Hands the message to the receiver as the dispatcher does.
    void deliver(uint16_t id, const std::vector<fakeserver::FakeValue>& values)
    {
        // The message is built from the fake values in the order given, so the first reader call
        // on it returns the first value.
        HttpDataTrans::WSTransData msg = incoming(id, values);
        GameNetReceive::getInstance()->process(id, &msg);
    }
};

// Two handlers are claimed for one id; only the later one runs, so a second claim replaces the
// first rather than adding to it.
TEST_F(ScriptExportReceive, AClaimedHandlerReadsTheValuesInOrderAfterChooseNo)
{
    ok("r = GameNetReceive:getInstance()\n"
       "r:luaRegistration(2039, function(arg)\n"
       "  calls[#calls + 1] = 'first' end)\n"
       "r:luaRegistration(2039, function(arg)\n"
       "  calls[#calls + 1] = arg .. ':' .. r:LuaWSDataReadInt() .. ',' .. r:LuaWSDataReadString() .. ','\n"
       "    .. r:LuaWSDataReadShort()\n"
       "  -- Past the end: 0 and the empty text, of every kind.\n"
       "  calls[#calls + 1] = r:LuaWSDataReadInt() .. r:LuaWSDataReadByte() .. r:LuaWSDataReadShort() .. '['\n"
       "    .. r:LuaWSDataReadString() .. ']'\n"
       "end)");
    // 70000 does not fit a short: read as one it comes back as 70000 - 65536 = 4464.
    deliver(2039, {N(7), S("x"), N(70000)});
    // choose_no is noted before the script's handler runs, and the handler's argument is 0;
    // 'first' is absent because its claim was replaced.
    EXPECT_THAT(luaCalls(), ElementsAre("choose_no", "0:7,x,4464", "000[]"));
    // Outside a handler, and before any message, there is nothing to read.
    ok("calls[#calls + 1] = r:LuaWSDataReadInt() .. r:LuaWSDataReadByte() .. '[' .. r:LuaWSDataReadString() .. ']'");
    // Only two zeros here because no short is read; each reader gives 0 or the empty text when
    // there is no message.
    EXPECT_THAT(luaCalls(), ElementsAre("00[]"));
    // A claim must carry a function; nil fails the binding's argument check.
    EXPECT_THAT(run("r:luaRegistration(2039, nil)"), HasSubstr("error in function 'luaRegistration'."));
}

// The script reads 99, so the native step of 1024 starts at the second value and fills the task
// record with 1, 5, 6 and 0.
TEST_F(ScriptExportReceive, TheNativeStepReadsOnWhereTheScriptStopped)
{
    ok("r = GameNetReceive:getInstance()\n"
       "r:luaRegistration(1024, function() calls[#calls + 1] = 'read ' .. r:LuaWSDataReadInt() end)");
    deliver(1024, {N(99), N(1), N(5), N(6), N(0)});
    const std::vector<std::string> calls = luaCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 3),
                ElementsAre("choose_no", "read 99", "task_get_info"));
    ok("t = r:send_task_info() task = t.pbyte .. ',' .. t.yes_no .. ',' .. t.quest_id .. ',' .. t.award_num");
    EXPECT_EQ(global("task"), "1,5,6,0");
}

// The leading value of 1037 and 1043 counts the entries, and the script hook runs once per entry.
// The two pairs of 1043 leave sub_Money at the 30 that 1037 set.
TEST_F(ScriptExportReceive, KeptRecordsAreCopiesOfWhatTheMessagesLeft)
{
    ok("r = GameNetReceive:getInstance() seen = {}\n"
       "function newstreng_inter_info()\n"
       "  local p = r:onSendsubmarineprize()\n"
       "  seen[#seen + 1] = p.type_id .. ',' .. p.sub_prize .. ',' .. p.sub_Money\n"
       "end");
    deliver(1037, {N(1), N(10), N(20), N(30)});
    deliver(1043, {N(2), N(11), N(21), N(12), N(22)});
    deliver(1027, {N(1), N(2), N(3), N(4)});
    deliver(1028, {N(9)});
    deliver(5003, {N(77), S("key")});
    deliver(5004, {N(1), N(7), S("1.0.7")});
    ok("prizes = table.concat(seen, ' ')\n"
       "local s = r:onSendstrengtime() streng = s.defense .. s.x_distance .. s.y_distance .. s.owe_time\n"
       "count, account = r:seng_streng_count(), r:getAccountID()\n"
       "local shop = r:sendshopinfo()\n"
       "shop_values = shop.times .. shop.thgs_id .. r:sendshopinfotime() .. r:sendshopinfobuy()\n"
       "shop.thgs_id = 4294967295 big = shop.thgs_id\n"
       "texts = r:getCurrentVersionString():getData() .. '|' .. r:getAnnouncementTitle():getData() .. '|'\n"
       "  .. r:getAnnouncementStr():getData()\n"
       "r:CreateRoleSuccess(1)");
    // Three entries in all: one from 1037 and two from 1043, in delivery order.
    EXPECT_EQ(global("prizes"), "10,20,30 11,21,30 12,22,30");
    EXPECT_EQ(global("streng"), "1239");
    EXPECT_EQ(global("count") + "|" + global("account"), "9|77");
    // No shop message was delivered, so every shop value reads 0.
    EXPECT_EQ(global("shop_values"), "0000");
    // The assigned value reads back unchanged rather than wrapping negative.
    EXPECT_EQ(global("big"), "4294967295");
    EXPECT_EQ(global("texts"), "1.0.7||");
    // A changed copy leaves the receiver's record as it was.
    ok("local p = r:onSendsubmarineprize() p.type_id = 5 again = r:onSendsubmarineprize().type_id");
    // 12 is the type id of the last entry 1043 left, untouched by the script's change to its copy.
    EXPECT_EQ(global("again"), "12");
}

// 5001 carries a count of 2, then per server its id, name, address, port and state, so entry 1 is
// 12, 'two', 3.
TEST_F(ScriptExportReceive, TheServerListAndItsArray)
{
    deliver(5001, {N(2), N(11), S("one"), S("127.0.0.1"), S("9001"), N(1), N(12), S("two"), S("127.0.0.1"),
                   S("9002"), N(3)});
    ok("r = GameNetReceive:getInstance()\n"
       "local d = r:getServerlistIndexData(1) second = d.ID .. d.name:getData() .. d.serve_state\n"
       "local before, after = r:getServerlistIndexData(-1), r:getServerlistIndexData(r:getserverlistSize())\n"
       "outside = before.ID .. before.name:getData() .. after.ID .. after.name:getData()\n"
       "list = r:getserverList()\n"
       "places = list.num .. ',' .. list.servl[0].name:getData() .. ',' .. list.servl[19].ID\n"
       "list.servl[0].ID = 5 list.servl[19] = list.servl[1]\n"
       "copy = list.servl[0].ID .. ',' .. list.servl[19].name:getData() .. ',' .. r:getserverList().servl[0].ID");
    EXPECT_EQ(global("second"), "12two3");
    // Index -1 and index size (2) both give an entry with id 0 and an empty name, not an error.
    EXPECT_EQ(global("outside"), "00");
    EXPECT_EQ(global("places"), "2,one,0");
    // The changes land on the script's copy of the list: the receiver's first id is still 11.
    EXPECT_EQ(global("copy"), "5,two,11");
    // The array has places 0 to 19, so 20 and -1 fall outside it.
    for (const char* index : {"20", "-1"})
        EXPECT_THAT(run(std::string("return list.servl[") + index + "]"), HasSubstr("array indexing out of range."));
    EXPECT_THAT(run("return list.servl.x"), HasSubstr("invalid type in array indexing."));
    // Only a server entry may be assigned to a place: never another box read as one.
    for (const char* value : {"nil", "1", "SCString('x')", "r:sendshopinfo()"})
        EXPECT_THAT(run(std::string("list.servl[0] = ") + value), HasSubstr("invalid type in variable assignment."))
            << value;
    ok("list = nil");
}

// Purging drops the receiver together with its claim on 2039, so the message pool no longer takes
// that id and no script handler runs.
TEST_F(ScriptExportReceive, APurgedReceiverHoldsNoClaims)
{
    ok("GameNetReceive:getInstance():luaRegistration(2039, function() calls[#calls + 1] = 'handler' end)\n"
       "GameNetReceive:getInstance():purgeInstance()");
    HttpDataTrans::WSTransData msg = incoming(2039, {N(1)});
    EXPECT_FALSE(WSNetMsgPool::GetNetMsgPool()->Process(2039, &msg)) << "the id went with the receiver";
    EXPECT_TRUE(luaCalls().empty());
    // The next receiver is a new one: the script's claim is not among its handlers.
    deliver(2039, {N(1)});
    EXPECT_THAT(luaCalls(), ElementsAre("choose_no"));
    // purgeInstance must be called on an instance; on the class table the binding rejects it.
    EXPECT_THAT(run("GameNetReceive:purgeInstance()"), HasSubstr("error in function 'purgeInstance'."));
}

}  // namespace
