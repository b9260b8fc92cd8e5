// The messaging bridge as scripts call it (gotye.CoreGotyeSDK, with a facade handed over from
// native code for the member entries): the cell list read back as copies, the sort by date,
// the notices that reach the script globals on the next scheduler tick, and the bridge's
// answers for users outside its list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "CoreGotyeSDK.h"
#include "GameScriptFixture.h"

using gotye::CoreGotyeSDK;

namespace {

// Collects the user names passed to the bridge's login hook, in call order; SetUp empties it.
std::vector<std::string> g_logins;

// Provides fixed answers: a single user "ann" with 3 unread at index 0, an empty name and 0 at any
// other index, and the path "/caches/". Every hook except login does nothing or returns a
// constant.
const gotye::GotyeBridge kBridge = {
    [](const std::string&) {},
    [](const std::string& user, const std::string&) { g_logins.push_back(user); },
    [] {},
    [] { return true; },
    [](const std::string&) {},
    [](const std::string&) {},
    [] {},
    [] {},
    [] {},
    [] {},
    [](const std::string&) {},
    [] {},
    [] {},
    [] { return std::string("/caches/"); },
    [] { return 3; },
    [] { return 1; },
    [](int index) { return index == 0 ? std::string("ann") : std::string(); },
    [](int index) { return index == 0 ? 3 : 0; },
};

class ScriptExportMessaging : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        g_logins.clear();
        CoreGotyeSDK::setBridge(&kBridge);
        // Room 0 resets the cell list, which is shared by the whole process, so each test starts
        // with no cells. TearDown resets it again.
        CoreGotyeSDK::enterRoom(0);  // the cell list is the process's
        sdk = CoreGotyeSDK::create();
        put("sdk", sdk, "gotye::CoreGotyeSDK");
        // Only the seven notices listed get a GotyeTalk_ handler, and each one appends its own
        // name to seen.
        ok("G = gotye.CoreGotyeSDK seen = ''"
           " for _, n in ipairs({'loginSuccess', 'loginFailed', 'enterRoomSuccess', 'enterRoomFailed',"
           " 'refreshMsgList', 'onStartTalkTo', 'onStopTalkTo'}) do"
           " _G['GotyeTalk_' .. n] = function() seen = seen .. n .. ';' end end");
    }
    void TearDown() override
    {
        CoreGotyeSDK::enterRoom(0);
        CoreGotyeSDK::setBridge(nullptr);
        // Drops any scheduled callbacks aimed at sdk so a notice still queued from this test
        // cannot fire in the next one.
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(sdk);
        GameScriptFixture::TearDown();
    }
    void tick() { core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60); }
    // Builds date/index/text for each cell and joins them with spaces. The cells are read back
    // through G, so each one is a copy.
    std::string cells()
    {
        return value("(function() local t = {} for i = 0, G:getMsgCount() - 1 do local c = G:getMsgCellByIndex(i)"
                     " t[#t + 1] = c.date .. '/' .. c.index .. '/' .. c.text end return table.concat(t, ' ') end)()");
    }

    CoreGotyeSDK* sdk = nullptr;
};

TEST_F(ScriptExportMessaging, CellsAreNumberedThenSortedByDate)
{
    ok("G:enterRoom(5)");
    EXPECT_EQ(value("G:getMsgCount()"), "0");
    ok("sdk:insertMsg(9, 1, 30, 1.5, 'c', 'p', 'ann') sdk:insertMsg(9, 1, 10, 0, 'a', nil, 'bob')"
       " sdk:insertMsg(9, 2, 20, 0, 'b', '', '')");
    // Before sorting, the cells stay in the order they were inserted, and their index numbers 0, 1
    // and 2 follow that order.
    EXPECT_EQ(cells(), "30/0/c 10/1/a 20/2/b");
    EXPECT_EQ(value("G:getSrollToEndValue()"), "0");
    // Refreshing with 1 sorts the cells by date, 10, 20 and then 30, with each keeping its index,
    // and sets the scroll-to-end value to 1.
    ok("sdk:refreshMsgList(1)");
    EXPECT_EQ(cells(), "10/1/a 20/2/b 30/0/c");
    EXPECT_EQ(value("G:getSrollToEndValue()"), "1");
    EXPECT_EQ(value("G:getMsgCellByIndex(2).duration .. G:getMsgCellByIndex(2).sender"), "1.5ann");

    // Outside the list: an empty cell. A changed copy leaves the list.
    for (const char* index : {"-1", "G:getMsgCount()"})
        EXPECT_EQ(value(std::string("(function() local c = G:getMsgCellByIndex(") + index +
                        ") return c.index .. c.type .. c.date .. c.duration .. '[' .. c.text .. c.savedPath .. "
                        "c.sender .. ']' end)()"),
                  "0000[]")
            << index;
    // Changing the copy leaves the list unchanged. A nil sender then reads back as an empty
    // string.
    ok("c = G:getMsgCellByIndex(0) c.text = 'changed' c.date = 99 c.sender = nil");
    EXPECT_EQ(cells(), "10/1/a 20/2/b 30/0/c");
    EXPECT_EQ(value("c.text .. c.date .. '[' .. c.sender .. ']'"), "changed99[]");
    ok("G:open('ann')");
    EXPECT_EQ(value("G:getMsgCount()"), "0");
}

TEST_F(ScriptExportMessaging, NoticesReachTheirGlobalsOnTheNextTickOnly)
{
    // leaveRoomSuccess and onPlaying have no handler in the list, so only three names can show up.
    // during reads seen before any tick, proving that no handler ran inside its call.
    ok("sdk:loginSuccess() sdk:refreshMsgList(0) sdk:onStopTalkTo(4) sdk:leaveRoomSuccess() sdk:onPlaying()"
       " during = seen");
    EXPECT_EQ(value("during"), "") << "never inside the call";
    tick();
    EXPECT_EQ(value("seen"), "loginSuccess;refreshMsgList;onStopTalkTo;");
    tick();
    EXPECT_EQ(value("seen"), "loginSuccess;refreshMsgList;onStopTalkTo;") << "once each";

    // A facade that scripts and native code let go of before the tick stays until its call.
    CoreGotyeSDK* gone = CoreGotyeSDK::create();
    gone->retain();
    put("gone", gone, "gotye::CoreGotyeSDK");
    ok("gone:enterRoomFailed() gone = nil");
    lua_gc(L, LUA_GCCOLLECT, 0);
    gone->release();
    endFrame();
    tick();
    EXPECT_EQ(value("seen"), "loginSuccess;refreshMsgList;onStopTalkTo;enterRoomFailed;");
}

TEST_F(ScriptExportMessaging, UsersAndLoginsGoThroughTheBridge)
{
    EXPECT_EQ(value("G:isOnline()"), "1");
    EXPECT_EQ(value("G:getUserListCount()"), "1");
    EXPECT_EQ(value("G:getUserListUserNameByIndex(0)"), "ann");
    EXPECT_EQ(value("G:getUserListUserNameByIndex(-1)"), "");
    EXPECT_EQ(value("G:getUserListUnReadCountByIndex(-1)"), "0");
    EXPECT_EQ(value("G:getAllUnReadCount()"), "3");
    EXPECT_EQ(value("G:getWriteAblePath()"), "/caches/");
    // An empty, set or nil password makes no difference; the user name reaches the bridge each
    // time.
    ok("G:login('ann', '') G:login('ann', 'secret') G:login('ann', nil)");
    EXPECT_EQ(g_logins, (std::vector<std::string>{"ann", "ann", "ann"}));
    // Calling insertMsg with only two arguments is rejected, so run returns an error message.
    EXPECT_NE(run("sdk:insertMsg(1, 1)"), "");
}

}  // namespace
