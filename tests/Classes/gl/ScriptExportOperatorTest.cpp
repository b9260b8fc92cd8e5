// The channel operator bridge as scripts see it, over a recording bridge: the requests that
// reach the bridge, the class-table and object entries, and a payment result that reaches the
// script global on the next scheduler tick.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "LuaDirectorFixture.h"
#include "NotedLuaGlobals.h"
#include "PlatformSDK.h"
#include "lua_scriptexport.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Platform::PlatformSDK;

namespace {

// Notes each request the game makes of the operator's package.
class RecordingBridge : public Platform::PlatformBridge {
public:
    std::vector<std::string> requests;
    void init(const std::string& text) override { requests.push_back("init " + text); }
    void OnLogin() override { requests.push_back("login"); }
    void OnLogout() override { requests.push_back("logout"); }
    void OnPay(int a, int b, int c, int num) override
    {
        requests.push_back("pay " + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
                           std::to_string(num));
    }
    void OnQuery() override { requests.push_back("query"); }
    void OnUnsub() override { requests.push_back("unsub"); }
    void OnClean() override { requests.push_back("clean"); }
};

class ScriptExportOperator : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        tolua_scriptexport_open(L);
        ok(vqtest::noteUndefinedGlobals());
        PlatformSDK::setBridge(&bridge);
        // No entry hands the bridge object out: native code gives it to the scripts.
        tolua_pushusertype(L, PlatformSDK::getSingleton(), "PlatformSDK");
        lua_setglobal(L, "sdk");
        director()->runWithScene(core2d::CCScene::node());
        frame();
    }
    void TearDown() override
    {
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(PlatformSDK::getSingleton());
        PlatformSDK::setBridge(nullptr);
        LuaDirectorFixture::TearDown();
    }
    std::vector<std::string> luaCalls() { return vqtest::notedGlobals(L); }
    void frame()
    {
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }

    RecordingBridge bridge;
};

TEST_F(ScriptExportOperator, RequestsReachTheBridgeFromTheClassTable)
{
    ok("label = PlatformSDK:getChannelLabel()\n"
       "PlatformSDK:init('x') PlatformSDK:init(nil)\n"
       "PlatformSDK:OnPay(1, 2, 3, 6) PlatformSDK:OnRepay(1, 2, 3, 6) PlatformSDK:OnPay(1.9, '2', -3.5, 2^40)\n"
       "PlatformSDK:OnQuery() PlatformSDK:OnUnsub() PlatformSDK:OnClean()\n"
       "sdk:OnRepaySuccess() sdk:OnQuerySuccess() sdk:OnUnsubSuccess() sdk:OnCleanSuccess()");
    // The game's own label until the real bridge sets the operator's up (the recorder does not).
    EXPECT_EQ(global("label"), "velquor");
    EXPECT_THAT(bridge.requests, ElementsAre("init x", "init ", "pay 1,2,3,6", "pay 1,2,3,6", "pay 1,2,-3,2147483647",
                                             "query", "unsub", "clean"));
    EXPECT_THAT(luaCalls(), ElementsAre());

    // Requests live on the class table, result notices on the object.
    EXPECT_THAT(run("sdk:OnPay(1, 2, 3, 6)"), HasSubstr("error in function 'OnPay'."));
    EXPECT_THAT(run("PlatformSDK:OnPaySuccess('a', 'b')"), HasSubstr("error in function 'OnPaySuccess'."));
    EXPECT_THAT(run("PlatformSDK.OnPaySuccess(nil, 'a', 'b')"), HasSubstr("invalid 'self' in function 'OnPaySuccess'"));
    EXPECT_THAT(run("PlatformSDK:OnPay(1, 2, 3)"), HasSubstr("error in function 'OnPay'."));
    ok("getter = type(rawget(PlatformSDK, 'getSingleton'))");
    EXPECT_EQ(global("getter"), "nil") << "no entry hands the object out";
    EXPECT_EQ(bridge.requests.size(), 8u);
}

TEST_F(ScriptExportOperator, APaymentResultReachesTheScriptOnTheNextTick)
{
    ok("function Recharge_sendRechargeResult()\n"
       "  local cell = PlatformSDK:getMsgCellInfo()\n"
       "  calls[#calls + 1] = cell.orderId .. '/' .. cell.tradeId\n"
       "  cell.orderId = 'changed'\n"
       "end\n"
       "sdk:OnPaySuccess('o-1', 't-1') sdk:OnPaySuccess('o-2', nil)");
    EXPECT_THAT(luaCalls(), ElementsAre()) << "not inside the script's call";
    frame();
    EXPECT_THAT(luaCalls(), ElementsAre("o-2/"));
    frame();
    frame();
    EXPECT_THAT(luaCalls(), ElementsAre()) << "once";
    ok("kept = PlatformSDK:getMsgCellInfo().orderId");
    EXPECT_EQ(global("kept"), "o-2") << "a changed copy changes nothing";
}

}  // namespace
