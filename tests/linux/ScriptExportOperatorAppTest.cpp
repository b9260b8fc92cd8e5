// The scripts' operator entries through the application's own bridge: the set-up that names the
// channel and the purchases the operator's package is asked for.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "GameNetSend.h"
#include "LuaDirectorFixture.h"
#include "OVChargePayWebViewController.h"
#include "OVPlatform.h"
#include "OperatorCodec.h"
#include "PlatformSDK.h"
#include "RootViewController.h"
#include "iOSPlatformSDK.h"
#include "lua_scriptexport.h"

using Platform::PlatformSDK;

namespace {

class ScriptExportOperatorApp : public vqtest::LuaDirectorFixture {
protected:
    // A field of the purchase page the package shows ("" without one).
    static std::string purchaseField(const std::string& key)
    {
        ovui::Window* window = OVPlatform::defaultOVPlatform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        auto* wrapper = root ? dynamic_cast<ovui::NavigationController*>(root->presentedViewController()) : nullptr;
        auto* page = wrapper ? dynamic_cast<OVChargePayWebViewController*>(wrapper->topViewController()) : nullptr;
        if (!page)
            return "";
        std::map<std::string, std::string> fields;
        fakeoperator::parseFields(page->requestURL().substr(page->requestURL().find('?') + 1), fields);
        return fields[key];
    }

    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        tolua_scriptexport_open(L);
        // The label before set-up, whatever an earlier test in this process left.
        PlatformSDK::setChannelLabel("velquor");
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
    OVPlatform* package = OVPlatform::defaultOVPlatform();
    package->setUserInformation(UserInfomation{"10001", "tok-1", ""});
    ok("before = PlatformSDK:getChannelLabel() PlatformSDK:init('x') after = PlatformSDK:getChannelLabel()\n"
       "PlatformSDK:OnPay(1, 2, 3, 6)");
    EXPECT_EQ(global("before"), "velquor");
    EXPECT_EQ(global("after"), "orvanta");
    EXPECT_EQ(GameNetSend::getInstance()->getLoginPlatformType(), 1);
    EXPECT_EQ(purchaseField("subject"), "钻石:60");
    EXPECT_EQ(purchaseField("amount"), "6.0");
    EXPECT_EQ(purchaseField("body"), "钻石");
    EXPECT_EQ(purchaseField("transNo"), "1|2|3");
    // The largest count a script can give, ten diamonds each, without wrapping.
    package->resetForTesting();
    package->setUserInformation(UserInfomation{"10001", "tok-1", ""});
    ok("PlatformSDK:OnRepay(0, 0, 0, 2^31)");
    EXPECT_EQ(purchaseField("subject"), "钻石:21474836470");
}

}  // namespace
