// The scripts' operator entries through the application's own bridge: the set-up that names the
// channel and the purchases the operator's package is asked for.
#include <gtest/gtest.h>

#include "GameNetSend.h"
#include "LuaDirectorFixture.h"
#include "OVPlatform.h"
#include "PlatformSDK.h"
#include "RootViewController.h"
#include "iOSPlatformSDK.h"
#include "lua_scriptexport.h"

using Platform::PlatformSDK;

namespace {

class ScriptExportOperatorApp : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        tolua_scriptexport_open(L);
        PlatformSDK::setBridge(Platform::iOSPlatformSDK::shared());
        OVPlatform::defaultOVPlatform()->resetForTesting();
    }
    void TearDown() override
    {
        RootViewController::sharedRootViewCtrl()->removePlatformObservers();
        PlatformSDK::setChannelLabel("velquor");
        PlatformSDK::setBridge(nullptr);
        OVPlatform::defaultOVPlatform()->resetForTesting();
        GameNetSend::purgeInstance();
        LuaDirectorFixture::TearDown();
    }
};

TEST_F(ScriptExportOperatorApp, ScriptsSetTheOperatorUpAndBuyThroughIt)
{
    ok("before = PlatformSDK:getChannelLabel() PlatformSDK:init('x') after = PlatformSDK:getChannelLabel()\n"
       "PlatformSDK:OnPay(1, 2, 3, 6) PlatformSDK:OnRepay(1, 2, 3, 6) PlatformSDK:OnPay(0, 0, 0, 2^31)");
    EXPECT_EQ(global("before"), "velquor");
    EXPECT_EQ(global("after"), "orvanta");
    EXPECT_EQ(GameNetSend::getInstance()->getLoginPlatformType(), 1);
    const auto& payments = OVPlatform::defaultOVPlatform()->payments();
    ASSERT_EQ(payments.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(payments[i].amount, 6);
        EXPECT_EQ(payments[i].productName, "钻石:60");
        EXPECT_EQ(payments[i].productDescribe, "钻石");
        EXPECT_EQ(payments[i].extInfo, "1|2|3");
    }
    // The largest count a script can give, ten diamonds each, without wrapping.
    EXPECT_EQ(payments[2].productName, "钻石:21474836470");
}

}  // namespace
