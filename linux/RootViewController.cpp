#include "RootViewController.h"

#include <cstdint>
#include <utility>

#include "CCCommon.h"
#include "CCMessageBox.h"
#include "GameNetSend.h"
#include "OVNotificationCenter.h"
#include "OVPlatform.h"
#include "PlatformSDK.h"

namespace {

const char kChannelLabel[] = "orvanta";
const char kAlertTitle[] = "提示信息";
const char kAlertButton[] = "确定";
const char kLoggedOut[] = "用户已经登出";
const char kCurrencyName[] = "钻石";
// Diamonds per unit of money.
constexpr int64_t kDiamondsPerUnit = 10;

}  // namespace

RootViewController* RootViewController::sharedRootViewCtrl()
{
    static RootViewController* s_controller = new RootViewController();
    return s_controller;
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == UIInterfaceOrientationLandscapeRight || orientation == UIInterfaceOrientationLandscapeLeft;
}

void RootViewController::playVideo(int kind)
{
    m_nRequestedVideo = kind;
    core2d::CCLog("video %d asked for", kind);
}

// ---- The channel operator's package ---------------------------------------------------------

void RootViewController::initPlatformAPI(const std::string&)
{
    receiveOVPlatformSDKNotification();
    GameNetSend::getInstance()->initLoginPlatformType(LoginPlatformChannel);
    Platform::PlatformSDK::setChannelLabel(kChannelLabel);
}

void RootViewController::receiveOVPlatformSDKNotification()
{
    // A second set of observers would run every handler twice: two login checks, two alerts.
    if (m_bObservingPlatform)
        return;
    m_bObservingPlatform = true;
    using Handler = void (RootViewController::*)(const OVNotification&);
    const std::pair<const char*, Handler> observers[] = {
        {kOVPlatformLoginResultNotification, &RootViewController::dealOVPlatformLoginResultNotify},
        {kOVPlatformRigisterNotification, &RootViewController::dealOVPlatformRigisterNotify},
        {kOVPlatformLogoutResultNotification, &RootViewController::dealOVPlatformLogoutResultNotify},
        {kOVPlatformPaymentResultNotification, &RootViewController::dealOVPlatformPaymentResultNotify},
        {kOVPlatformRechargeResultNotification, &RootViewController::dealOVPlatformRechargeResultNotify},
        {kOVPlatformOpenNotification, &RootViewController::dealOVPlatformOpenNotify},
        {kOVPlatformCloseNotification, &RootViewController::dealOVPlatformCloseNotify},
    };
    OVNotificationCenter* center = OVNotificationCenter::defaultCenter();
    for (const auto& [name, handler] : observers)
        center->addObserver(this, name, [this, h = handler](const OVNotification& n) { (this->*h)(n); });
}

void RootViewController::removePlatformObservers()
{
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    m_bObservingPlatform = false;
}

void RootViewController::dealOVPlatformLoginResultNotify(const OVNotification& notification)
{
    const UserInfomation* user = notification.user();
    if (!user) {
        core2d::CCLog("channel operator: a login without its user, ignored");
        return;
    }
    PlatformLoginMsg msg;
    msg.accountId = user->mid;
    msg.userId = user->mid;
    msg.extraInfo = "0";
    msg.token = user->token;
    msg.avatarUrl = user->avatarUrl;
    msg.channelLabel = kChannelLabel;
    GameNetSend::getInstance()->Mirror_Player_Login(msg);
}

void RootViewController::dealOVPlatformLogoutResultNotify(const OVNotification& notification)
{
    const std::string message = notification.integer("error_code") != 0
                                    ? notification.text("error_code") + "|" + notification.text("error_msg")
                                    : kLoggedOut;
    core2d::CCMessageBox(message.c_str(), kAlertTitle, kAlertButton);
    Platform::PlatformSDK::getSingleton()->OnLoginoutSuccessEnd();
}

void RootViewController::dealOVPlatformPaymentResultNotify(const OVNotification& notification)
{
    // What was bought reaches the game through its scripts; the alert only closes the page.
    if (notification.integer("code") == 0)
        core2d::CCMessageBox(" ", kAlertTitle, kAlertButton);
}

void RootViewController::OnPlatformLogin()
{
    OVPlatform::defaultOVPlatform()->OVLogin();
}

void RootViewController::OnPlatformLogout()
{
    OVPlatform::defaultOVPlatform()->setIsAutoLogin(false);
}

void RootViewController::OnPlatformPay(int a, int nid, int userId, int num)
{
    const std::string name = std::string(kCurrencyName) + ":" + std::to_string(int64_t(num) * kDiamondsPerUnit);
    const std::string extra = std::to_string(a) + "|" + std::to_string(nid) + "|" + std::to_string(userId);
    OVPlatform::defaultOVPlatform()->OVPayment(static_cast<float>(num), name, kCurrencyName, extra);
}
