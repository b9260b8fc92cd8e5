// The channel operator bridge: the game's requests reaching the operator's package through the
// root view controller, and the package's notifications reaching the game: logins to the login
// check, logouts back to the login window, payments shown, purchases opening the purchase page.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertRecorder.h"
#include "BattleMge.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCMessageBox.h"
#include "CMapMgr.h"
#include "DirectorFixture.h"
#include "GameNetSend.h"
#include "GameScene.h"
#include "LaunchFixture.h"
#include "LogCapture.h"
#include "OVChargePayWebViewController.h"
#include "OVLoginViewController.h"
#include "OVNotificationCenter.h"
#include "OVPlatform.h"
#include "OVStoreFile.h"
#include "OVUtil.h"
#include "OperatorCodec.h"
#include "PlatformSDK.h"
#include "RecordingScriptEngine.h"
#include "RootViewController.h"
#include "SCNode.h"
#include "TableParser.h"
#include "TestDir.h"
#include "iOSPlatformSDK.h"

using Platform::PlatformSDK;

namespace {

using vqtest::Alert;
using vqtest::recordAlert;
// The alert list that recordAlert fills; it is cleared in SetUp, so counts are per test.
std::vector<Alert>& g_alerts = vqtest::shownAlerts();

// The seven notifications that init observes. The first test checks that each has exactly one
// observer even after init runs twice.
const char* const kNotifications[] = {
    kOVPlatformLoginResultNotification,    kOVPlatformRigisterNotification,
    kOVPlatformLogoutResultNotification,   kOVPlatformPaymentResultNotification,
    kOVPlatformRechargeResultNotification, kOVPlatformOpenNotification,
    kOVPlatformCloseNotification,
};

// Fixture that drives the director frame by frame, with the operator package reset, the iOS bridge
// installed and message boxes recorded.
class OperatorBridge : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // The package keeps its automatic-login flag in a file of the data folder.
        m_documents = core2d::CCFileUtils::getDocumentsPath();
        // reloadAll after each switch of the documents path makes the stores read their files from
        // the current folder. TearDown restores the path in the same order.
        core2d::CCFileUtils::setDocumentsPath(data.path());
        OVStoreFile::reloadAll();
        g_alerts.clear();
        core2d::CCSetMessageBoxHook(recordAlert);
        // Observers left by an earlier test are removed so the observer counts start from zero.
        RootViewController::sharedRootViewCtrl()->removePlatformObservers();
        // "velquor" is the label before init; init switches it to "orvanta".
        PlatformSDK::setChannelLabel("velquor");
        PlatformSDK::setBridge(Platform::iOSPlatformSDK::shared());
        GameNetSend::purgeInstance();
        BattleMge::purgeSingleton();
        OVPlatform::defaultOVPlatform()->resetForTesting();
        // The map manager must be ready for the logout tests, which start a stage battle.
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        frames(1);
    }
    void TearDown() override
    {
        RootViewController::sharedRootViewCtrl()->removePlatformObservers();
        PlatformSDK::setChannelLabel("velquor");
        core2d::CCSetMessageBoxHook(nullptr);
        OVPlatform::defaultOVPlatform()->resetForTesting();
        GameNetSend::purgeInstance();
        BattleMge::purgeSingleton();
        CMapMgr::purgeSingleton();
        TableParser::purgeSingleton();
        core2d::CCFileUtils::setDocumentsPath(m_documents);
        OVStoreFile::reloadAll();
        DirectorFixture::TearDown();
    }

    // Each frame advances the clock a fixed 1/60 s and runs one main loop, so 6 frames make a
    // tenth of a second and 15 frames make a quarter.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }
    }
    static void post(const char* name, OVNotification::Object object = {})
    {
        OVNotificationCenter::defaultCenter()->postNotification({name, std::move(object)});
    }
    static PlatformSDK* sdk() { return PlatformSDK::getSingleton(); }
    // The purchase page the package shows, if any.
    static OVChargePayWebViewController* purchasePage()
    {
        ovui::Window* window = OVPlatform::defaultOVPlatform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        auto* wrapper = root ? dynamic_cast<ovui::NavigationController*>(root->presentedViewController()) : nullptr;
        return wrapper ? dynamic_cast<OVChargePayWebViewController*>(wrapper->topViewController()) : nullptr;
    }
    // The fields after the first '?'. With no '?', find returns npos, and npos + 1 wraps to 0, so
    // the whole text is parsed.
    static std::map<std::string, std::string> fieldsOf(const std::string& url)
    {
        std::map<std::string, std::string> fields;
        fakeoperator::parseFields(url.substr(url.find('?') + 1), fields);
        return fields;
    }

    vqtest::ScopedScriptEngine script;
    vqtest::TestDir data;
    std::string m_documents;
};

TEST_F(OperatorBridge, InitObservesOnceAndMakesLoginsGoThroughTheOperator)
{
    EXPECT_EQ(PlatformSDK::getChannelLabel(), "velquor");
    EXPECT_EQ(GameNetSend::getInstance()->getLoginPlatformType(), 0);
    // A second init with another argument must not add observers.
    sdk()->init("");
    sdk()->init("again");
    for (const char* name : kNotifications)
        EXPECT_EQ(OVNotificationCenter::defaultCenter()->observerCount(name), 1u) << name;
    // init changes the login platform type from 0 to 1.
    EXPECT_EQ(GameNetSend::getInstance()->getLoginPlatformType(), 1);
    EXPECT_EQ(PlatformSDK::getChannelLabel(), "orvanta");

    // One logout notification, one alert, although init ran twice.
    post(kOVPlatformLogoutResultNotification, OVDictionary{{"error_code", "0"}});
    EXPECT_EQ(g_alerts.size(), 1u);
}

TEST_F(OperatorBridge, ALoginHandsTheUserToTheLoginCheck)
{
    sdk()->init("");
    // The first field, "777", becomes both the user id and the account id, and the extra info is
    // always "0" here.
    post(kOVPlatformLoginResultNotification, UserInfomation{"777", "tok", "http://pic"});
    GameNetSend* sender = GameNetSend::getInstance();
    EXPECT_EQ(sender->m_loginUserId, "777");
    EXPECT_EQ(sender->m_loginAccountId, "777");
    EXPECT_EQ(sender->m_loginToken, "tok");
    EXPECT_EQ(sender->m_loginExtraInfo, "0");
    EXPECT_EQ(sender->m_loginChannelLabel, "orvanta");

    post(kOVPlatformLoginResultNotification, UserInfomation{"", "t2", ""});
    EXPECT_EQ(sender->m_loginUserId, "0") << "an empty user id is kept as 0";
    EXPECT_EQ(sender->m_loginAccountId, "");

    // An answer without token or picture, with a null member id: the check gets empty texts.
    Json::Value bare(Json::objectValue);
    bare["mid"] = Json::Value::nullSingleton();
    // A user built from a JSON object whose only member, mid, is null.
    post(kOVPlatformLoginResultNotification, *UserInfomation::userInfomationWithDictionary(&bare));
    EXPECT_EQ(sender->m_loginAccountId, "");
    EXPECT_EQ(sender->m_loginToken, "");
    // Sets the token back to "t2" so the next, user-less post can be seen to leave it unchanged.
    post(kOVPlatformLoginResultNotification, UserInfomation{"", "t2", ""});

    vqtest::LogCapture log;
    // Posted with no object at all.
    post(kOVPlatformLoginResultNotification);
    EXPECT_EQ(sender->m_loginToken, "t2") << "a login without its user changes nothing";
    EXPECT_TRUE(log.contains("a login without its user"));
}

TEST_F(OperatorBridge, LoginLogoutAndPaymentRequestsReachThePackage)
{
    OVPlatform* package = OVPlatform::defaultOVPlatform();
    // The first login of a launch shows the package's login screen.
    sdk()->OnLogin("unused");
    ovui::ViewController* root = package->platformWindow()->rootViewController();
    auto* wrapper = dynamic_cast<ovui::NavigationController*>(root ? root->presentedViewController() : nullptr);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(dynamic_cast<OVLoginViewController*>(wrapper->topViewController()), nullptr);
    package->setUserInformation(UserInfomation{"10001", "tok-1", ""});
    OVUtil::setIsAutoLogin(true);
    // The package's login state is kept; only the automatic-login flag is cleared.
    sdk()->OnLogout();
    EXPECT_FALSE(OVUtil::isAutoLogin());
    EXPECT_TRUE(package->isLogin()) << "the game's logout only stops the automatic login";

    // The amount is the count with ".0" added, and the subject shows ten diamonds per unit. 6
    // gives "钻石:60". 300000000 gives 3000000000, which is above 2147483647, the largest 32-bit
    // int.
    const struct {
        int count;
        const char* amount;
        const char* name;
        const char* extra;
    } purchases[] = {
        {6, "6.0", "钻石:60", "1|2|3"},
        {300000000, "300000000.0", "钻石:3000000000", "-1|0|7"},  // ten times the amount, not wrapped
    };
    for (const auto& p : purchases) {
        SCOPED_TRACE(p.name);
        package->resetForTesting();
        package->setUserInformation(UserInfomation{"10001", "tok-1", ""});
        // The three leading numbers reappear in transNo joined by '|': 1, 2, 3 give "1|2|3".
        if (p.count == 6)
            sdk()->OnPay(1, 2, 3, p.count);
        else
            sdk()->OnPay(-1, 0, 7, p.count);
        const auto* page = purchasePage();
        ASSERT_NE(page, nullptr);
        const std::map<std::string, std::string> fields = fieldsOf(page->requestURL());
        EXPECT_EQ(fields.at("amount"), p.amount);
        EXPECT_EQ(fields.at("subject"), p.name);
        EXPECT_EQ(fields.at("body"), "钻石");
        EXPECT_EQ(fields.at("transNo"), p.extra);
    }
    // A repay while a page is already shown leaves that page in place, so transNo still reads
    // "-1|0|7".
    sdk()->OnRepay(1, 2, 3, 6);
    EXPECT_EQ(fieldsOf(purchasePage()->requestURL()).at("transNo"), "-1|0|7") << "one page at a time";

    package->resetForTesting();
    // resetForTesting removes the window, so none may appear after these three requests.
    sdk()->OnQuery();
    sdk()->OnUnsub();
    sdk()->OnClean();
    EXPECT_EQ(package->existingPlatformWindow(), nullptr) << "query, unsubscribe and clean ask nothing of the package";
}

TEST_F(OperatorBridge, ALogoutIsShownThenReturnsToTheLoginWindow)
{
    // A result with no error code counts as a plain logout. A failure shows the code and message
    // joined by '|'.
    const struct {
        const char* name;
        OVDictionary result;
        const char* message;
    } cases[] = {
        {"logged out", {{"error_code", "0"}, {"error_msg", "ok"}}, "用户已经登出"},
        {"no code", {}, "用户已经登出"},
        {"failed", {{"error_code", "12"}, {"error_msg", "bad"}}, "12|bad"},
    };
    sdk()->init("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_alerts.clear();
        // initMapInfo starts a stage battle, so the logout has a battle to leave.
        CMapMgr::getSingleton()->initMapInfo();  // a stage battle runs
        script->calls.clear();
        VIZeridu::SCNode* ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
        // An extra child with tag 5, which is counted in `shown` and must be gone once the battle
        // is left.
        ui->addChild(VIZeridu::SCNode::node(), 0, 5);
        const unsigned shown = ui->getChildrenCount();  // with the battle's own exit button

        post(kOVPlatformLogoutResultNotification, c.result);
        EXPECT_EQ(g_alerts, (std::vector<Alert>{{c.message, "提示信息", "确定"}}));
        // 3 frames are 0.05 s, so the logout's delayed steps have not run yet.
        frames(3);
        EXPECT_TRUE(script->calls.empty()) << "nothing before a tenth of a second";
        EXPECT_EQ(ui->getChildrenCount(), shown);

        // These 12 frames bring the total to 15, or 0.25 s, which is past the delay.
        frames(12);
        // The battle was left: the game screen first, then the login.
        EXPECT_EQ(ui->getChildrenCount(), 0u);
        ASSERT_EQ(script->calls.size(), 3u) << "once only";
        EXPECT_EQ(script->calls[0].what, "openGameScreen_Wnd");
        EXPECT_EQ(script->calls[1].what, "login_setautologing");
        EXPECT_EQ(script->calls[2].what, "login_openWnd");
        EXPECT_FALSE(CMapMgr::getSingleton()->getIsBattleMap()) << "the battle's map was released";
        // The map is released before the next case starts a new battle.
        CMapMgr::getSingleton()->releaseObj();
    }

    // Without a running battle there is nothing to end: no way back to the game screen.
    script->calls.clear();
    post(kOVPlatformLogoutResultNotification, OVDictionary{{"error_code", "0"}});
    frames(15);
    for (const auto& call : script->calls)
        EXPECT_NE(call.what, "openGameScreen_Wnd");
}

TEST_F(OperatorBridge, APaymentIsShownOnlyWhenItWentThrough)
{
    sdk()->init("");
    // A code other than "0" shows nothing.
    post(kOVPlatformPaymentResultNotification, OVDictionary{{"orderNo", "A1"}, {"code", "3"}});
    EXPECT_TRUE(g_alerts.empty());
    post(kOVPlatformPaymentResultNotification, OVDictionary{{"orderNo", "A1"}, {"code", "0"}});
    // Only the "0" code shows an alert, and its text is a single space.
    EXPECT_EQ(g_alerts, (std::vector<Alert>{{" ", "提示信息", "确定"}}));
    for (const char* name : {kOVPlatformRigisterNotification, kOVPlatformRechargeResultNotification,
                             kOVPlatformOpenNotification, kOVPlatformCloseNotification})
        post(name, OVDictionary{{"code", "0"}});
    EXPECT_EQ(g_alerts.size(), 1u) << "the other notifications do nothing";
}

TEST_F(OperatorBridge, APaymentReportedByTheScriptsReachesThemOneFrameLater)
{
    // The scripts hear of the payment on the next frame, not during this call.
    sdk()->OnPaySuccess("order-1", "trade-9");
    EXPECT_TRUE(script->calls.empty());
    frames(1);
    // The order and trade ids are kept in the message cell info that the scripts read.
    EXPECT_EQ(sdk()->getMsgCellInfo().orderId, "order-1");
    EXPECT_EQ(sdk()->getMsgCellInfo().tradeId, "trade-9");
    ASSERT_EQ(script->calls.size(), 1u);
    EXPECT_EQ(script->calls[0].what, "Recharge_sendRechargeResult");
    frames(3);
    EXPECT_EQ(script->calls.size(), 1u) << "once";
}

TEST_F(OperatorBridge, WithoutABridgeRequestsAreDropped)
{
    PlatformSDK::setBridge(nullptr);
    vqtest::LogCapture log;
    sdk()->OnPay(1, 2, 3, 6);
    // init without a bridge neither observes nor relabels, so the label stays "velquor".
    sdk()->init("");
    EXPECT_TRUE(log.contains("channel operator: no bridge, payment dropped"));
    // The dropped payment never opened the package's window.
    EXPECT_EQ(OVPlatform::defaultOVPlatform()->existingPlatformWindow(), nullptr);
    EXPECT_EQ(PlatformSDK::getChannelLabel(), "velquor");
}

class OperatorBridgeLaunch : public vqtest::LaunchFixture {};

TEST_F(OperatorBridgeLaunch, TheLaunchInstallsTheBridge)
{
    // The bridge is cleared first so the check shows that the launch installs it.
    PlatformSDK::setBridge(nullptr);
    ASSERT_TRUE(launch());
    EXPECT_EQ(PlatformSDK::getBridge(), Platform::iOSPlatformSDK::shared());
}

}  // namespace
