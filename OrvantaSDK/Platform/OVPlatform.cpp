#include "OVPlatform.h"

#include "AmountInputBoxViewController.h"
#include "CCCommon.h"
#include "EmbeddedWebpageViewController.h"
#include "OVADViewController.h"
#include "OVAssistiveTouch.h"
#include "OVAssistiveTouchMenuViewController.h"
#include "OVBaseViewController.h"
#include "OVChargePayWebViewController.h"
#include "OVChargePaymentWebVC.h"
#include "OVInitTipViewController.h"
#include "OVKeyboardHelper.h"
#include "OVSettingController.h"
#include "OVUIDevice.h"
#include "OVUITimer.h"
#include "OVUncaughtExceptionHandler.h"
#include "OVUtil.h"
#include "OVVersionCompare.h"
#include "OrvantaAPI.h"
#include "SystemMessagesController.h"

namespace {

const char* const kNoNetwork = "网络不通，不能进行游戏，请检查你的设备联网情况。";
const char* const kNoAnswer = "服务器无响应，请稍后重试。";
constexpr int kMaintenanceCode = 5000;
constexpr double kBubbleSeconds = 3.0;

ovui::View* gameWindowView()
{
    return ovui::Window::gameWindow()->rootView();
}

}  // namespace

OVPlatform* OVPlatform::defaultOVPlatform()
{
    static OVPlatform* s_platform = new OVPlatform();
    return s_platform;
}

OVPlatform::OVPlatform()
{
    observeLogins();
}

void OVPlatform::observeLogins()
{
    // Logging a saved account in is the login road's; the note is heard from creation on.
    OVNotificationCenter::defaultCenter()->addObserver(this, OVLoginOneUser, [](const OVNotification&) {});
}

// ---- start-up ----

void OVPlatform::submitInit()
{
    OVUncaughtExceptionHandler::setDefaultHandler();
    OVUtil::messageBoxDetail(gameWindowView(), "正在初始化...", kInitBoxSeconds, kInitBoxTag);
    if (!OVUtil::isEnabledNetwork()) {
        OVUtil::messageBoxHidden(gameWindowView(), kInitBoxTag);
        auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kNetworkError, kNoNetwork);
        tip->setTryAgainBlock([this] { submitInit(); });
        navigationViewController(tip, false);
        return;
    }
    OrvantaAPI::listenTag(OrvantaAPITagInit, this, &OVPlatform::initInfoResponse);
    if (!OVUtil::ChannelId()) {
        OVUtil::messageBoxDetail(gameWindowView(), "SDK文件缺失，初始化失败", 2, kInitBoxTag);
        return;
    }
    OrvantaAPI::initSDKInfo();
}

void OVPlatform::initInfoResponse(const OVNotification& note)
{
    OrvantaAPI::clearlistenTag(OrvantaAPITagInit, this);
    OVInitInfoPtr info = OVInitInfo::InitInfoWithDictionary(OrvantaAPI::responseOf(note));
    if (OrvantaAPI::isSuccessNotification(note)) {
        OVUtil::setInitInfo(info);
        OrvantaAPI::listenTag(OrvantaAPITagCheckUpdate, this, &OVPlatform::checkIpaUpdateResponse);
        OrvantaAPI::checkIpaUpdate();
        return;
    }
    if (info && OrvantaAPI::codeOf(OrvantaAPI::responseOf(note)) == kMaintenanceCode) {
        auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kMaintenance,
                                                             info->msgDesc.value_or(""));
        navigationViewController(tip, false);
        return;
    }
    auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kConnectionFailed, kNoAnswer);
    tip->setTryAgainBlock([this] { submitInit(); });
    navigationViewController(tip, false);
}

bool OVPlatform::offersUpdate(const OVNewVersionIPA* update, const std::string& currentVersion)
{
    if (!update || !update->download_url || update->download_url->empty() || !update->version_code ||
        update->version_code->empty())
        return false;
    return ovNumericCompare(*update->version_code, currentVersion) > 0;
}

void OVPlatform::checkIpaUpdateResponse(const OVNotification& note)
{
    OrvantaAPI::clearlistenTag(OrvantaAPITagCheckUpdate, this);
    if (OrvantaAPI::isSuccessNotification(note)) {
        OVUtil::messageBoxHidden(gameWindowView(), kInitBoxTag);
        std::shared_ptr<OVNewVersionIPA> update = OVNewVersionIPA::newVersionWithDictionary(OrvantaAPI::responseOf(note));
        if (offersUpdate(update.get(), OVUtil::getCurrentVersion())) {
            auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kUpdate, update);
            const std::string address = *update->download_url;
            tip->setTryAgainBlock([this, address] { plistInstallApp(address); });
            navigationViewController(tip, false);
            return;
        }
    }
    showAdverts(0);
}

void OVPlatform::plistInstallApp(const std::string& address)
{
    const std::string scheme = address.substr(0, address.find(':'));
    if (address.find(':') == std::string::npos || (scheme != "http" && scheme != "https")) {
        core2d::CCLog("operator package: update address is not a web address, not opened: %s", address.c_str());
        return;
    }
    ovui::Application::openURL(address);
}

void OVPlatform::showAdverts(int position)
{
    OVInitInfoPtr info = OVUtil::getInInfo();
    if (!info)
        return;
    const std::vector<std::shared_ptr<adv>> adverts = info->advRecords();
    if (adverts.empty() || !OVUtil::isShowAd(adverts.front()->url.value_or(""), position))
        return;
    const int32_t bit = position == 0 ? 1 : 2;
    for (const auto& advert : adverts)
        if (advert->trigger_point & bit)
            showAdView(advert, position);
}

void OVPlatform::showAdView(std::shared_ptr<adv> advert, int position)
{
    auto popup = std::make_shared<OVADViewController>(position);
    popup->setData(std::move(advert));
    popup->setDissapearBlock([this] { closePackageScreens(false); });
    navigationViewController(popup, false);
}

// ---- settings and login state ----

void OVPlatform::setOVAssistiveTouchHidden(bool hidden)
{
    m_touchShouldHidden = hidden;
    if (m_assistiveTouch)
        m_assistiveTouch->setAssistiveTouchHiden(hidden, nullptr);
}

void OVPlatform::OVLogin()
{
    setUserInformation(localUser());
    OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformLoginResultNotification, *m_user});
}

UserInfomation OVPlatform::localUser()
{
    return UserInfomation{"10001", "local-login-token", ""};
}

void OVPlatform::OVLogout()
{
    // Until the logout request's road exists, the package forgets the user at once.
    setUserInformation(std::nullopt);
    if (m_assistiveTouch)
        m_assistiveTouch->setAssistiveTouchHiden(true, nullptr);
    OVNotificationCenter::defaultCenter()->postNotification(
        {kOVPlatformLogoutResultNotification, OVDictionary{{"error_code", "0"}, {"error_msg", ""}}});
}

void OVPlatform::setIsAutoLogin(bool on)
{
    OVUtil::setIsAutoLogin(on);
}

void OVPlatform::setUserInformation(std::optional<UserInfomation> user)
{
    m_user = std::move(user);
    m_isLogin = m_user.has_value();
}

std::optional<std::string> OVPlatform::currentMemberId() const
{
    return m_user ? std::optional<std::string>(m_user->mid) : std::nullopt;
}

std::optional<std::string> OVPlatform::currentToken() const
{
    return m_user ? std::optional<std::string>(m_user->token) : std::nullopt;
}

// ---- pages ----

bool OVPlatform::requireLogin()
{
    if (m_isLogin)
        return true;
    OVUtil::messageBox(kNotLoggedIn);
    return false;
}

void OVPlatform::OVPayment(float amount, const std::string& productName, const std::string& productDescribe,
                           const std::string& extInfo)
{
    if (!requireLogin())
        return;
    auto page = std::make_shared<OVChargePayWebViewController>();
    page->doPayWithMoney(amount, productName, productDescribe, extInfo);
    navigationViewController(page, false);
}

void OVPlatform::OVpaymentForOVWallet()
{
    if (!requireLogin())
        return;
    auto page = std::make_shared<EmbeddedWebpageViewController>();
    page->setChargeRequest();
    navigationViewController(page, false);
}

void OVPlatform::OVoffenMenuInsert(const std::string& address, const std::string& title)
{
    if (!requireLogin())
        return;
    auto page = std::make_shared<EmbeddedWebpageViewController>();
    page->setRequestWithURL(address, title);
    navigationViewController(page, false);
}

void OVPlatform::appearOVMemberCenter()
{
    if (!requireLogin())
        return;
    auto page = std::make_shared<EmbeddedWebpageViewController>();
    page->setMemberCenterRequest();
    navigationViewController(page, true);
}

void OVPlatform::OVpaymentForOVWalletWithBackButton(bool showBack)
{
    if (!requireLogin())
        return;
    pushAmountInputBoxControllerWithPushBlock([this, showBack](const std::string& amount) {
        m_rechargeWebVC = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::rechargeWithStringWithMoney(amount));
        m_rechargeWebVC->setIsDisplayBackButton(showBack);
        m_rechargeWebVC->setPaymentType(0);
        navigationViewController(m_rechargeWebVC, true);
    });
}

void OVPlatform::OVGetLatestPaymentResult()
{
    auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::getLeatestPaymentResult());
    page->setIsDisplayBackButton(false);
    navigationViewController(page, true);
}

void OVPlatform::disappearOVMemberCenterWithNotification()
{
    closePackageScreens(true);
}

// ---- the package window ----

ovui::Window* OVPlatform::platformWindow()
{
    if (m_window)
        return m_window.get();
    m_window = std::make_unique<ovui::Window>(ovui::Window::Kind::Package);
    if (!m_assistiveTouch) {
        m_assistiveTouch = std::make_unique<OVAssistiveTouch>();
        m_assistiveTouch->setTouchHandle([](OVAssistiveTouch& touch) {
            defaultOVPlatform()->onAssistiveTouch(touch.assistiveButton());
        });
        OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
        centre->addObserver(this, UIWindowDidBecomeKeyNotification,
                            [this](const OVNotification& note) { windowDidBecomeKeyNotification(&note); });
        centre->addObserver(this, OVSystemNewMessageNotification,
                            [this](const OVNotification& note) { newMessageShow(note); });
    }
    if (ovui::Device::userInterfaceIdiom() != ovui::Idiom::Pad)
        OVKeyboardHelper::sharedKeyboardHelper()->setTargetWindow(m_window.get());
    return m_window.get();
}

void OVPlatform::presentViewController(ovui::ViewControllerPtr controller, bool animated, ovui::Completion completion)
{
    ovui::Window* window = platformWindow();
    if (!window->rootViewController()) {
        auto root = std::make_shared<OVBaseViewController>();
        root->view()->setBackgroundColor(ovui::Color::clear());
        window->setRootViewController(root);
    }
    window->makeKeyAndVisible();
    window->rootViewController()->presentViewController(std::move(controller), animated, std::move(completion));
}

void OVPlatform::navigationViewController(ovui::ViewControllerPtr controller, bool animated,
                                          ovui::Completion completion)
{
    presentViewController(OVBaseViewController::navigationViewControllerWithRoot(std::move(controller)), animated,
                          std::move(completion));
}

void OVPlatform::hidePackageWindow()
{
    if (!m_window)
        return;
    m_window->resignKeyWindow();
    m_window->setHidden(true);
}

void OVPlatform::closePackageScreens(bool animated, ovui::Completion then)
{
    ovui::ViewController* root = m_window ? m_window->rootViewController() : nullptr;
    if (!root) {
        hidePackageWindow();
        if (then)
            then();
        return;
    }
    root->dismissViewControllerAnimated(animated, [this, then] {
        hidePackageWindow();
        if (then)
            then();
    });
}

void OVPlatform::pushAmountInputBoxControllerWithPushBlock(std::function<void(const std::string&)> pushBlock)
{
    auto box = std::make_shared<AmountInputBoxViewController>();
    box->setDisappearBlock([this](bool animated) { closePackageScreens(animated); });
    box->setPushBlock(std::move(pushBlock));
    box->modalPresentationStyle = 3;  // over the current context
    presentViewController(box, true);
}

void OVPlatform::windowDidBecomeKeyNotification(const OVNotification* note)
{
    ovui::Window* window = note ? note->window() : nullptr;
    if (window && window == m_window.get() && !m_window->isHidden()) {
        OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformOpenNotification});
        return;
    }
    if (m_assistiveTouch)
        m_assistiveTouch->setAssistiveTouchHiden(m_isLogin ? m_touchShouldHidden : true, window);
    OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformCloseNotification});
}

// ---- floating menu ----

std::shared_ptr<OVAssistiveTouchMenuViewController> OVPlatform::makeMenu(ovui::Point point, bool showMessage,
                                                                         std::function<void()> dismissed)
{
    auto menu = std::make_shared<OVAssistiveTouchMenuViewController>();
    menu->setItemsPoint(point);
    menu->setIsShowMsg(showMessage);
    menu->setDismissCompletion(std::move(dismissed));
    menu->setOnMenuItem([this](OVMenuButton& item) { onMenuItem(item); });
    return menu;
}

void OVPlatform::afterMenuClosed()
{
    hidePackageWindow();
    if (m_assistiveTouch) {
        m_assistiveTouch->setAssistiveTouchHiden(m_isLogin ? m_touchShouldHidden : true, nullptr);
        m_assistiveTouch->addMessagelogoShow();
    }
}

void OVPlatform::onAssistiveTouch(ovui::View* button)
{
    const ovui::Point point = button ? button->frame().origin : ovui::Point{};
    presentViewController(makeMenu(point, false, [this] { afterMenuClosed(); }), false);
}

void OVPlatform::onMenuItem(OVMenuButton& item)
{
    const int tag = item.tag();
    const int action = item.action;
    const std::string url = item.url;
    const std::string title = item.titleText();
    auto closed = [this, tag, action, url, title] {
        if (tag == 1) {
            afterMenuClosed();
            OVLogout();
        } else if (tag == 0) {
            appearOVMemberCenter();
        } else if (action == 3) {
            if (m_isLogin) {
                auto messages = std::make_shared<SystemMessagesController>();
                messages->setIsInsertByShotCut(true);
                navigationViewController(messages, true);
            } else {
                OVUtil::messageBox(kNotLoggedIn);
            }
        } else if (action == 6) {
            navigationViewController(std::make_shared<OVSettingController>(), false);
        } else {
            OVoffenMenuInsert(url, title);
        }
    };
    ovui::ViewController* root = m_window ? m_window->rootViewController() : nullptr;
    if (root)
        root->dismissViewControllerAnimated(false, closed);
    else
        closed();
}

void OVPlatform::newMessageShow(const OVNotification&)
{
    if (OVUtil::readingMsgsCount() != 0 && m_assistiveTouch) {
        const ovui::Point point = m_assistiveTouch->assistiveButton()->frame().origin;
        m_menu = makeMenu(point, true, [this] {
            m_menu.reset();
            afterMenuClosed();
        });
        m_assistiveTouch->setButtonImage();
        m_assistiveTouch->assistiveButton()->clearTimer();
        presentViewController(m_menu, false);
    }
    ovui::Timer::scheduled(kBubbleSeconds, false, [](ovui::Timer&) { defaultOVPlatform()->newMessageHide(); });
}

void OVPlatform::newMessageHide()
{
    if (!m_menu)
        return;
    m_menu->dismissViewControllerAnimated(false, m_menu->dismissCompletion);
}

void OVPlatform::resetForTesting()
{
    OrvantaAPI::clearListener(this);
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    m_menu.reset();
    m_rechargeWebVC.reset();
    m_assistiveTouch.reset();
    if (m_window) {
        m_window->setRootViewController(nullptr);
        hidePackageWindow();
        m_window.reset();
    }
    m_isLogin = false;
    m_touchShouldHidden = false;
    m_rootView.reset();
    m_hasAmountInputBox = false;
    m_autoRotate = true;
    m_merchantId.clear();
    m_appId.clear();
    m_appKey.clear();
    m_serverId.clear();
    m_channelId.clear();
    m_appScheme.clear();
    m_assistivePosition = 0;
    m_user.reset();
    m_screenOrientation = 2;
    m_assistiveCoordinate = {};
    observeLogins();
}
