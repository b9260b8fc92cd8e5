/*
 * Shows a payment or recharge page full screen under a navigation bar, with its own back and close
 * buttons placed by hand on the bar. shouldStartLoad sorts each address: the server's result link
 * closes the page and then posts the result with the link's pairs, the latest-result page clears
 * the bar buttons, and wallet or card links go to their clients. A client's answer arrives through
 * payEnd or UPPayPluginResult. Paid loads the latest-result page, so the server's result link
 * decides; a failure closes the page and posts 1 by m_paymentType. Every close goes through
 * closeController, which dismisses once.
 */
#include "OVChargePaymentWebVC.h"

#include "AlixPay.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVGameNotices.h"
#include "OVNotices.h"
#include "OVPaymentHandOff.h"
#include "OVPlatformServices.h"
#include "OVServerConfig.h"
#include "OVUIDevice.h"
#include "OrvantaAPI.h"

namespace {

const char kLatestResultPage[] = "open/payment/show_leatest_charge_result.html";
const char kLoading[] = "加载中....";
const char kLoadFailed[] = "加载失败！";
const char kCancelled[] = "用户取消支付";

}  // namespace

std::shared_ptr<OVChargePaymentWebVC> OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(const std::string& url)
{
    auto page = std::make_shared<OVChargePaymentWebVC>();
    page->m_httpRequest = url;
    // Type 2 makes a cancel post payment result 2 and a client failure post payment result 1.
    page->m_paymentType = 2;
    return page;
}

OVChargePaymentWebVC::~OVChargePaymentWebVC()
{
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_webView) {
        m_webView->shouldStartLoad = nullptr;
        m_webView->didStartLoad = nullptr;
        m_webView->didFinishLoad = nullptr;
        m_webView->didFailLoad = nullptr;
    }
    // The bar items sit on the navigation bar, not in this page's view, so they are taken off it
    // here.
    for (auto* item : {m_leftItem.get(), m_rightItem.get()})
        if (item)
            item->removeFromSuperview();
}

std::weak_ptr<UPPayPluginDelegate> OVChargePaymentWebVC::weakDelegate()
{
    return std::shared_ptr<UPPayPluginDelegate>(std::static_pointer_cast<OVChargePaymentWebVC>(shared_from_this()));
}

std::shared_ptr<ovui::Button> OVChargePaymentWebVC::barButton(const std::string& title, bool withImage,
                                                              std::function<void()> action)
{
    // Every bar button is 50 by 28, matching the frames placeItems gives; a tap runs the given
    // action.
    auto button = ovui::Button::create({0, 0, 50, 28});
    button->setTitle(title);
    button->setFontSize(14);
    button->setTitleColor(ovui::Color{104 / 255.f, 104 / 255.f, 104 / 255.f, 1});
    if (withImage)
        button->setImage(OVBundleResources::imageNamed("ovt_return"));
    button->addTarget(ovui::ControlEvent::TouchUpInside, [action](ovui::Button&) { action(); });
    return button;
}

void OVChargePaymentWebVC::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    // Asks for the keyboard to be hidden before the page shows.
    OVNotificationCenter::defaultCenter()->postNotification({OVPlatform_KeyBoardShoudHidden});
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame({0, 0, screen.width(), screen.height()});
    setTitle("奥凡支付");

    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Every bar and web callback reaches the page through this weak lookup, so none keeps the page
    // alive and each does nothing once it has gone.
    const auto page = [weak]() -> OVChargePaymentWebVC* {
        auto self = weak.lock();
        return self ? static_cast<OVChargePaymentWebVC*>(self.get()) : nullptr;
    };
    // This item walks back through web history; followHistory puts it on the bar only when there
    // is history.
    m_leftButtonItem = barButton("回退", true, [page] {
        if (auto* self = page())
            self->leftButtonTaped();
    });
    // The back item exists only when m_isDisplayBackButton is set; otherwise it stays null and the
    // bar has no left item on the first page.
    if (m_isDisplayBackButton)
        m_backButtonItem = barButton("返回", true, [page] {
            if (auto* self = page())
                self->comeBack();
        });
    m_rightItem = barButton("关闭", false, [page] {
        if (auto* self = page())
            self->cancelPaymentAndCloseController();
    });
    // The item is only stored here; placeItems in viewWillAppear puts it on the bar.
    m_leftItem = m_backButtonItem;

    m_webView = ovui::WebView::create(view()->bounds());
    m_webView->setBackgroundColor(ovui::Color{1, 1, 1, 1});
    m_webView->shouldStartLoad = [page](const std::string& url) {
        auto* self = page();
        return self ? self->shouldStartLoad(url) : false;
    };
    m_webView->didStartLoad = [page](ovui::WebView&) {
        if (auto* self = page())
            self->m_progressHUD->setHidden(false);
    };
    m_webView->didFinishLoad = [page](ovui::WebView&) {
        if (auto* self = page())
            self->webViewDidFinishLoad();
    };
    m_webView->didFailLoad = [page](ovui::WebView&, const std::string&) {
        if (auto* self = page()) {
            self->m_progressHUD->setHidden(true);
            OVNotices::messageBox(kLoadFailed);
        }
    };
    view()->addSubview(m_webView);
    OVPaymentHandOff::trustOperatorPages();
    if (!m_httpRequest.empty())
        m_webView->loadURL(m_httpRequest);
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatfromAlixQuickPayEnd,
                                                       [this](const OVNotification& note) { payEnd(note); });

    m_progressHUD = ovui::ProgressOverlay::showOn(m_webView.get(), ovui::ProgressOverlay::Mode::Text, kLoading, false);
    m_progressHUD->setTag(kLoadingTag);
    m_progressHUD->setUserInteractionEnabled(false);
    // The overlay lets touches pass through and stays hidden until a load starts.
    m_progressHUD->setHidden(true);
}

void OVChargePaymentWebVC::viewWillAppear(bool animated)
{
    OVBaseViewController::viewWillAppear(animated);
    // This page makes its own bar items in place of the base screen's.
    if (leftBarButton())
        leftBarButton()->removeFromSuperview();
    if (ovui::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false);
        navigation->updateBar();
    }
    // The web view follows the view's bounds, which may change once the bar is shown.
    if (m_webView)
        m_webView->setFrame(view()->bounds());
    placeItems();
}

void OVChargePaymentWebVC::placeItems()
{
    ovui::NavigationController* navigation = navigationController();
    ovui::View* bar = navigation ? navigation->navigationBar() : nullptr;
    // Without a navigation bar, the items stay off screen.
    if (!bar)
        return;
    if (m_leftItem) {
        m_leftItem->setFrame({8, 8, 50, 28});
        bar->addSubview(m_leftItem);
    }
    if (m_rightItem) {
        // The right item sits 8 from the bar's right edge: a bar 375 wide puts it at x 317.
        m_rightItem->setFrame({bar->frame().width() - 58, 8, 50, 28});
        bar->addSubview(m_rightItem);
    }
}

void OVChargePaymentWebVC::setLeftItem(std::shared_ptr<ovui::Button> item)
{
    // Passing the current item returns early, so it is not removed and added again.
    if (item == m_leftItem)
        return;
    if (m_leftItem)
        m_leftItem->removeFromSuperview();
    m_leftItem = std::move(item);
    placeItems();
}

void OVChargePaymentWebVC::setRightItem(std::shared_ptr<ovui::Button> item)
{
    if (m_rightItem)
        m_rightItem->removeFromSuperview();
    m_rightItem = std::move(item);
    placeItems();
}

void OVChargePaymentWebVC::followHistory()
{
    // A null back item leaves the bar with no left item.
    setLeftItem(m_webView && m_webView->canGoBack() ? m_leftButtonItem : m_backButtonItem);
}

void OVChargePaymentWebVC::webViewDidFinishLoad()
{
    m_progressHUD->setHidden(true);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // The title arrives asynchronously; if the page has gone or no title comes back, the title
    // stays as it was.
    m_webView->evaluateJavaScript("document.title", [weak](std::optional<std::string> title) {
        auto self = weak.lock();
        if (!self || !title)
            return;
        self->setTitle(*title);
        if (ovui::NavigationController* navigation = self->navigationController())
            navigation->updateBar();
    });
    followHistory();
}

// ---- bar actions ----

void OVChargePaymentWebVC::leftButtonTaped()
{
    if (m_webView && m_webView->canGoBack())
        m_webView->goBack();
    // The bar is updated right after the back request, from whatever canGoBack reports at that
    // moment.
    followHistory();
}

void OVChargePaymentWebVC::comeBack()
{
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void OVChargePaymentWebVC::cancelPaymentAndCloseController()
{
    // Cancel result 2 is posted at once, before the dismissal; the failure notice with the cancel
    // message follows only after it.
    if (m_paymentType == 2)
        OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 2);
    closeController([] {
        OVNotificationCenter::defaultCenter()->postNotification({OVPlatform_Paymentfailure, std::string(kCancelled)});
    });
}

void OVChargePaymentWebVC::closeController(std::function<void()> done)
{
    // Once closing has begun, later requests and their done blocks are dropped.
    if (m_closing)
        return;
    m_closing = true;
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true, std::move(done));
    else
        dismissViewControllerAnimated(true, std::move(done));
}

// ---- navigation ----

bool OVChargePaymentWebVC::shouldStartLoad(const std::string& url)
{
    using OVPaymentHandOff::Client;
    using OVPaymentHandOff::RechargeLink;
    // The result page's address is the configured API base plus the latest-result path, so it
    // matches only on the current server.
    switch (OVPaymentHandOff::rechargeLinkKind(url, OVServerConfig::shared().apiBase + kLatestResultPage,
                                               kWalletCashierPage)) {
    case RechargeLink::Result: {
        // The pairs and the result are taken from the address now, so the done block needs nothing
        // from the page.
        const OVDictionary pairs = OVPaymentHandOff::resolveRequestString(url);
        const auto result = OVPaymentHandOff::resultOfLink(url);
        closeController([pairs, result] {
            // A link whose result cannot be read closes the page without posting anything.
            if (!result)
                return;
            // The link itself decides whether a recharge result or a payment result is posted.
            if (result->recharge)
                OVGameNotices::sendRechargeResultNotificationWithDictionary(&pairs, result->code);
            else
                OVGameNotices::sendPaymentResultNotificationWithDictionary(&pairs, result->code);
        });
        return false;
    }
    case RechargeLink::ResultPage:
        // Both stored items are dropped, so followHistory after this page loads finds no left item
        // either, and the bar stays empty.
        m_leftButtonItem.reset();
        m_backButtonItem.reset();
        setLeftItem(nullptr);
        setRightItem(nullptr);
        return true;
    case RechargeLink::Wallet:
        // The link is turned into the client's fetch address before the hand-off; the link itself
        // never loads.
        OVPaymentHandOff::handOff(Client::Wallet, *OVPaymentHandOff::quickPayFetchURL(url, Client::Wallet), this,
                                  weakDelegate());
        return false;
    case RechargeLink::Card:
        OVPaymentHandOff::handOff(Client::Card, *OVPaymentHandOff::quickPayFetchURL(url, Client::Card), this,
                                  weakDelegate());
        return false;
    case RechargeLink::Other:
        break;
    }
    return true;
}

// ---- the clients' answers ----

void OVChargePaymentWebVC::clientPaid()
{
    // The server's result page decides: its result link closes the page.
    if (m_webView)
        m_webView->loadURL(OrvantaAPI::getLeatestPaymentResult());
}

void OVChargePaymentWebVC::clientFailed()
{
    // The type is copied so that the done block reads no field of the page after the dismissal.
    const int type = m_paymentType;
    closeController([type] {
        // Type 0 posts a recharge result and type 2 a payment result; any other type closes with
        // nothing posted.
        if (type == 0)
            OVGameNotices::sendRechargeResultNotificationWithDictionary(nullptr, 1);
        else if (type == 2)
            OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 1);
    });
}

void OVChargePaymentWebVC::payEnd(const OVNotification& note)
{
    const std::string* url = note.textObject();
    // The client's return address is the notification's text, or an empty address when there is
    // none; if no result can be parsed, the notice is ignored.
    const std::optional<AlixPayResult> result = AlixPay::shared()->handleOpenURL(url ? *url : "");
    if (!result)
        return;
    if (result->statusCode == AlixPay::kPaid)
        clientPaid();
    else
        clientFailed();
}

void OVChargePaymentWebVC::UPPayPluginResult(const std::string& result)
{
    // Only the exact text "success" counts as paid.
    if (result == "success")
        clientPaid();
    else
        clientFailed();
}
