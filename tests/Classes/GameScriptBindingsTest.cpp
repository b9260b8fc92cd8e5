// The operator bridge and the sender as scripts see them through the game's script module.
#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "GameNetSend.h"
#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "PlatformSDK.h"
#include "TableParser.h"
#include "TextParser.h"
#include "tolua_entry.h"

namespace {

class GameScriptBindings : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        TableParser::purgeSingleton();
        GameNetSend::purgeInstance();
    }
    void TearDown() override
    {
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(Platform::PlatformSDK::getSingleton());
        GameNetSend::purgeInstance();
        TableParser::purgeSingleton();
        GameScriptFixture::TearDown();
    }
    vqtest::GameRoots roots;
};

TEST_F(GameScriptBindings, ScriptsReportPaymentsAndReadTheChannelLabel)
{
    // No entry hands the bridge out: native code gives the scripts the object.
    tolua_pushusertype(L, Platform::PlatformSDK::getSingleton(), "PlatformSDK");
    lua_setglobal(L, "sdk");
    ok("sdk:OnPaySuccess('o-1', 't-2')\n"
       "local cell = PlatformSDK:getMsgCellInfo()\n"
       "order, trade = cell.orderId, cell.tradeId\n"
       "label = PlatformSDK:getChannelLabel()");
    EXPECT_EQ(value("order"), "o-1");
    EXPECT_EQ(value("trade"), "t-2");
    EXPECT_EQ(value("label"), Platform::PlatformSDK::getChannelLabel());
}

TEST_F(GameScriptBindings, ScriptsReadTheSavedAccountAndCallSenders)
{
    TableParser::getSingleton()->setUidAndPassword(31, "pw31");
    ok("uid, password = GameNetSend:getInstance():getLocalUidAndPassword(0, '')");
    EXPECT_EQ(value("uid"), "31");
    EXPECT_EQ(value("password"), "pw31");
    EXPECT_EQ(value("GameNetSend:getInstance():getLocalUid()"), "31");
    EXPECT_EQ(value("GameNetSend:getInstance():getlinkstr()"), "true");
    ok("GameNetSend:getInstance():setaccount_id(8)\n"
       "GameNetSend:getInstance():send_entercopy(301)\n"
       "GameNetSend:getInstance():send_Player_shop_Buy(1, 2, 3)");
    EXPECT_EQ(GameNetSend::getInstance()->getaccount_id(), 8);
}

TEST_F(GameScriptBindings, GameClassesTakePartInCheckedCastsAndStayShared)
{
    // The game module's classes join the cast's type records as the engine's do: a box that
    // only knows the object as a CCObject becomes a GameNetSend box by its dynamic type.
    toluafix_push<core2d::CCObject>(L, GameNetSend::getInstance(), "CCObject");
    lua_setglobal(L, "plain");
    ok("assert(tolua.type(plain) == 'CCObject')\n"
       "assert(tolua.cast(plain, 'GameNetSend'):getaccount_id() == GameNetSend:getInstance():getaccount_id())");
    EXPECT_NE(run("tolua.cast(tolua.cast(GameNetSend:getInstance(), 'CCObject'), 'PlatformSDK')")
                  .find("is not a PlatformSDK"),
              std::string::npos);
    EXPECT_NE(run("GameNetSend:getInstance():release()").find("the engine shares this object"), std::string::npos);
    // The payment bridge is handed out by native code only, and its box has nothing that frees it.
    tolua_pushusertype(L, Platform::PlatformSDK::getSingleton(), "PlatformSDK");
    lua_setglobal(L, "sdk");
    EXPECT_NE(run("PlatformSDK:getSingleton()"), "");
    EXPECT_NE(run("sdk:delete()"), "");
    EXPECT_NE(Platform::PlatformSDK::getSingleton(), nullptr);
}

}  // namespace

namespace {

using GameScriptBindingsMarkup = vqtest::GameScriptFixture;

TEST_F(GameScriptBindingsMarkup, ScriptsReadMarkupSymbols)
{
    EXPECT_EQ(value("TextParser:getSingleton():beforeSpecificSymbol('ab*3cd'):getData()"), "ab*3");
    EXPECT_EQ(value("TextParser:getSingleton():afterSpecificSymbol('ab*3cd'):getData()"), "cd");
    EXPECT_EQ(value("type(SCForm.formWithRowAndCol)"), "function");
    EXPECT_EQ(value("type(ParsedNode.getParsedNode)"), "function");
    TextParser::purgeSingleton();
}

}  // namespace
