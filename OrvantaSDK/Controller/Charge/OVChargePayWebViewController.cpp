/*
 * Runs one purchase in a web view on a square panel. doPayWithMoney builds the signed order
 * address into m_request, and viewDidLoad loads it. Each navigation passes through
 * shouldStartLoad, which records a result for the server's paid or unpaid pages and arms a
 * one-shot timer to close. It hands card and wallet links to their clients and blocks them from
 * loading. Closing goes through closeWithResult or dismissSilently, both guarded by m_closing so
 * the page dismisses once; results are posted only after the dismissal.
 */
#include "OVChargePayWebViewController.h"

#include <cstdio>

#include "AlixPay.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVDigests.h"
#include "OVGameNotices.h"
#include "OVIdentifiers.h"
#include "OVNotices.h"
#include "OVPaymentHandOff.h"
#include "OVPlatformServices.h"
#include "OVUIAlertView.h"
#include "OVUIClock.h"
#include "OVUIDevice.h"
#include "OVUILabel.h"
#include "OrvantaAPI.h"

namespace {

const char kLoading[] = "加载中....";
const char kLoadFailed[] = "加载失败！";
const char kViewportScript[] =
    "document.getElementsByName(\"viewport\")[0].content = "
    "\"width=%f,initial-scale=1.0,minimum-scale=1.0,maximum-scale=1.0,user-scalable=no\";";

}  // namespace

OVChargePayWebViewController::~OVChargePayWebViewController()
{
    // Observers and the result timer are stopped first so that no callback reaches the page being
    // destroyed.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (auto timer = m_resultTimer.lock())
        timer->invalidate();
    // The web view's callbacks are cleared as well, since the view tree may hold the web view
    // longer than this page.
    if (m_webView) {
        m_webView->shouldStartLoad = nullptr;
        m_webView->didStartLoad = nullptr;
        m_webView->didFinishLoad = nullptr;
        m_webView->didFailLoad = nullptr;
    }
}

std::string OVChargePayWebViewController::changeFloat(const std::string& amount)
{
    std::string text = amount;
    size_t end = text.size();
    // Trailing zeros go first, then a bare point. Examples: "12.50" gives "12.5"; "10.00" becomes
    // "10.", then "10", then "10.0"; "0.00" ends as "0.0".
    while (end > 0 && text[end - 1] == '0')
        --end;
    // Every character was a zero, or the input was empty, so the amount becomes "0" and then
    // "0.0".
    if (end == 0) {
        text = "0";
    } else {
        if (text[end - 1] == '.')
            --end;
        text.resize(end);
    }
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

void OVChargePayWebViewController::doPayWithMoney(float money, const std::string& productName,
                                                  const std::string& productDescribe, const std::string& extInfo)
{
    char buffer[64];
    // Two decimals come first so that changeFloat trims a fixed form: 6 becomes "6.00", then
    // "6.0".
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(money));
    const std::string amount = changeFloat(buffer);
    // The clock is printed with no fraction, and the same text goes into both the parameters and
    // the signature.
    std::snprintf(buffer, sizeof buffer, "%.0f", ovui::Clock::wallNow());
    const std::string time = buffer;
    // With no token, an empty string takes its place in the signature.
    const std::string token = OVIdentifiers::Token().value_or("");
    // The order of the hashed fields matters: token, amount, time, app key, then "1.0".
    const std::string signature = OVDigests::hash({token, amount, time, OVIdentifiers::AppKey(), "1.0"});
    const std::optional<UserInfomation> user = OVIdentifiers::UserInformation();
    const OVParameters parameters = {
        {"transNo", extInfo},      {"amount", amount},  {"seqNum", OVIdentifiers::ServerId()},
        {"body", productDescribe}, {"subject", productName},
        {"userName", user ? user->userNameText() : ""},
        {"time", time},            {"paySig", signature},
    };
    // The address is only stored here and viewDidLoad loads it, so a call made after the view has
    // loaded changes no page.
    m_request = OrvantaAPI::payurlStringWithMethod("act/comsume.do", parameters, true);
}

std::weak_ptr<UPPayPluginDelegate> OVChargePayWebViewController::weakDelegate()
{
    // The base pointer shares the page's ownership, so the weak pointer given to the clients
    // expires with the page. This needs the page to be held by a shared pointer already.
    return std::shared_ptr<UPPayPluginDelegate>(std::static_pointer_cast<OVChargePayWebViewController>(shared_from_this()));
}

void OVChargePayWebViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);
    view()->setBackgroundColor(ovui::Color{0, 0, 0, 0});
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);

    // The panel starts square, kPanelSide each way; adjustSize in viewDidAppear centres it again.
    m_mainView = ovui::View::create({(screen.width() - kPanelSide) / 2, (screen.height() - 250) / 2, kPanelSide, kPanelSide});
    m_mainView->setBackgroundColor(OVBundleResources::backgroundColor());
    m_mainView->setCornerRadius(1.5f);
    m_mainView->setClipsToBounds(true);
    view()->addSubview(m_mainView);

    auto header = ovui::View::create({0, 0, kPanelSide, 40});
    m_mainView->addSubview(header);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Every button and web callback reaches the page through this weak lookup, so none of them
    // keeps the page alive and each does nothing once the page has gone.
    const auto page = [weak]() -> OVChargePayWebViewController* {
        auto self = weak.lock();
        return self ? static_cast<OVChargePayWebViewController*>(self.get()) : nullptr;
    };
    m_backButton = OVBaseView::goBackButton();
    m_backButton->setFrame({0, 5, 30, 30});
    // The back button stays hidden until webViewDidFinishLoad finds a page past the first.
    m_backButton->setHidden(true);
    m_backButton->addTarget(ovui::ControlEvent::TouchUpInside, [page](ovui::Button&) {
        if (auto* self = page())
            self->backPage();
    });
    header->addSubview(m_backButton);
    auto title = ovui::Label::create({kPanelSide / 2 - 40, 5, 150, 30});
    title->setText("游戏支付");
    title->setFontSize(17);
    header->addSubview(title);
    m_closeButton = OVBaseView::closeButton();
    // x = kPanelSide − button width − 28, which places the button near the panel's right edge.
    m_closeButton->setFrame({kPanelSide - m_closeButton->frame().width() - 28, 5, 50, 30});
    m_closeButton->addTarget(ovui::ControlEvent::TouchUpInside, [page](ovui::Button&) {
        if (auto* self = page())
            self->closeView();
    });
    header->addSubview(m_closeButton);

    m_webView = ovui::WebView::create({0, 40, kPanelSide, kPanelSide - 40});
    m_webView->setBackgroundColor(ovui::Color::rgb(248, 248, 248));
    m_webView->shouldStartLoad = [page](const std::string& url) {
        auto* self = page();
        return self ? self->shouldStartLoad(url) : false;
    };
    m_webView->didStartLoad = [page](ovui::WebView&) {
        if (auto* self = page())
            self->webViewDidStartLoad();
    };
    m_webView->didFinishLoad = [page](ovui::WebView&) {
        if (auto* self = page())
            self->webViewDidFinishLoad();
    };
    m_webView->didFailLoad = [page](ovui::WebView&, const std::string&) {
        if (auto* self = page())
            self->webViewDidFailLoad();
    };
    m_mainView->addSubview(m_webView);

    m_progressHUD = ovui::ProgressOverlay::showOn(m_webView.get(), ovui::ProgressOverlay::Mode::Text, kLoading, false);
    m_progressHUD->setTag(kLoadingTag);
    // The overlay lets touches pass through and stays hidden until a load starts.
    m_progressHUD->setUserInteractionEnabled(false);
    m_progressHUD->setHidden(true);

    OVPaymentHandOff::trustOperatorPages();
    // With no address from doPayWithMoney, the web view stays blank.
    if (!m_request.empty())
        m_webView->loadURL(m_request);
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatfromAlixQuickPayEnd,
                                                       [this](const OVNotification& note) { payEnd(note); });
}

void OVChargePayWebViewController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    adjustSize();
    // Keyboard following is on only in landscape; in portrait the same call turns it off.
    followKeyboard(ovui::Device::isLandscape());
}

void OVChargePayWebViewController::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    followKeyboard(false);
}

void OVChargePayWebViewController::adjustSize()
{
    if (!m_mainView)
        return;
    const ovui::Rect bounds = view()->bounds();
    ovui::Rect frame = m_mainView->frame();
    frame.origin = {(bounds.width() - frame.width()) / 2, (bounds.height() - frame.height()) / 2};
    m_mainView->setFrame(frame);
}

void OVChargePayWebViewController::followKeyboard(bool follow)
{
    // A call with the current state returns, so handlers are never registered twice or removed
    // when absent.
    if (follow == m_followsKeyboard)
        return;
    m_followsKeyboard = follow;
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    if (!follow) {
        centre->removeObserver(this, UIKeyboardWillHideNotification);
        centre->removeObserver(this, UIKeyboardDidShowNotification);
        return;
    }
    // When the keyboard hides, the panel returns to the vertical centre worked out from
    // kPanelSide.
    centre->addObserver(this, UIKeyboardWillHideNotification, [this](const OVNotification&) {
        ovui::Rect frame = m_mainView->frame();
        frame.origin.y = (view()->bounds().height() - kPanelSide) / 2;
        m_mainView->setFrame(frame);
    });
    // Once the keyboard shows, the panel moves to the top and the page scrolls up by 20.
    centre->addObserver(this, UIKeyboardDidShowNotification, [this](const OVNotification&) {
        ovui::Rect frame = m_mainView->frame();
        frame.origin.y = 0;
        m_mainView->setFrame(frame);
        m_webView->evaluateJavaScript("window.scrollBy(0, -20);");
    });
}

// ---- loading ----

void OVChargePayWebViewController::webViewDidStartLoad()
{
    m_progressHUD->setHidden(false);
}

void OVChargePayWebViewController::webViewDidFinishLoad()
{
    m_progressHUD->setHidden(true);
    const std::string current = m_webView->currentURL();
    // The first finished address is kept as the first page's own form, so the back button stays
    // hidden there even if it differs from m_request.
    if (m_requestAsShown.empty())
        m_requestAsShown = current;  // the engine may write the first address its own way
    m_backButton->setHidden(current == m_request || current == m_requestAsShown);
    // The buffer holds the format plus 64 characters for the printed width.
    char script[sizeof kViewportScript + 64];
    // Pins the page's viewport width to the web view's width, with zooming off.
    std::snprintf(script, sizeof script, kViewportScript, static_cast<double>(m_webView->frame().width()));
    m_webView->evaluateJavaScript(script);
}

void OVChargePayWebViewController::webViewDidFailLoad()
{
    m_progressHUD->setHidden(true);
    OVNotices::messageBox(kLoadFailed);
}

bool OVChargePayWebViewController::shouldStartLoad(const std::string& url)
{
    using OVPaymentHandOff::PurchaseLink;
    // Every navigation starts with no recorded result; only the paid and unpaid pages set one, so
    // any later page clears it.
    m_paymentResultType = 2;
    const PurchaseLink kind = OVPaymentHandOff::purchaseLinkKind(url);
    switch (kind) {
    case PurchaseLink::Paid:
    case PurchaseLink::Unpaid: {
        const bool paid = kind == PurchaseLink::Paid;
        m_paymentResultType = paid ? 0 : 1;
        // A newer result page replaces the earlier timer, so only the latest result closes the
        // page.
        if (auto old = m_resultTimer.lock())
            old->invalidate();
        std::weak_ptr<ovui::ViewController> weak = shared_from_this();
        // A one-shot timer: after kResultSeconds it closes with 0 for paid or 1 for unpaid, unless
        // the page has gone.
        m_resultTimer = ovui::Timer::scheduled(kResultSeconds, false, [weak, paid](ovui::Timer&) {
            if (auto self = weak.lock())
                static_cast<OVChargePayWebViewController*>(self.get())->closeWithResult(paid ? 0 : 1);
        });
        // The result page still loads and stays on screen until the timer fires.
        return true;
    }
    case PurchaseLink::Wallet:
        // Wallet and card links go to their client and never load in the web view.
        OVPaymentHandOff::handOff(OVPaymentHandOff::Client::Wallet, url, this, weakDelegate());
        return false;
    case PurchaseLink::Card:
        OVPaymentHandOff::handOff(OVPaymentHandOff::Client::Card, url, this, weakDelegate());
        return false;
    case PurchaseLink::Other:
        break;
    }
    return true;
}

// ---- closing ----

void OVChargePayWebViewController::closeWithResult(int code)
{
    if (m_closing)
        return;  // closed already: a later timer posts nothing more
    m_closing = true;
    if (auto timer = m_resultTimer.lock())
        timer->invalidate();
    // The result is posted from the dismissal's completion, so the game gets it once the page has
    // gone.
    auto post = [code] { OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, code); };
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true, post);
    else
        dismissViewControllerAnimated(true, post);
}

void OVChargePayWebViewController::dismissSilently()
{
    // Closes the same way as closeWithResult but posts no result, as for an abandoned purchase.
    if (m_closing)
        return;
    m_closing = true;
    if (auto timer = m_resultTimer.lock())
        timer->invalidate();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void OVChargePayWebViewController::closeView()
{
    // A recorded result closes the page at once with that result instead of waiting for the timer.
    if (m_paymentResultType == 0) {
        payFinishedNotyfiCP();
    } else if (m_paymentResultType == 1) {
        payUnfinishedNotyfiCP();
    } else if (m_webView && m_webView->canGoBack()) {
        std::weak_ptr<ovui::ViewController> weak = shared_from_this();
        ovui::AlertView::show("提示", "交易未完成，是否确认退出？", "确认", {"取消"}, kLeaveAlertTag,
                              [weak](ovui::AlertView&, int index) {
                                  auto self = weak.lock();
                                  if (self && index == 0)
                                      static_cast<OVChargePayWebViewController*>(self.get())->dismissSilently();
                              });
    } else {
        // On the first page with no result, the page closes without asking.
        dismissSilently();
    }
}

void OVChargePayWebViewController::backPage()
{
    // Back walks the web history; on the first page it leaves without a result.
    if (m_webView && m_webView->canGoBack())
        m_webView->goBack();
    else
        dismissSilently();
}

// ---- the clients' answers ----

void OVChargePayWebViewController::payEnd(const OVNotification& note)
{
    const std::string* url = note.textObject();
    // The client's return address is the notification's text, or an empty address when there is
    // none; if no result can be parsed, the notice is ignored.
    const std::optional<AlixPayResult> result = AlixPay::shared()->handleOpenURL(url ? *url : "");
    if (!result)
        return;
    // Paid closes the page with 0; any other status posts 1 and leaves the page open.
    if (result->statusCode == AlixPay::kPaid)
        closeWithResult(0);
    else
        OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 1);
}

void OVChargePayWebViewController::UPPayPluginResult(const std::string& result)
{
    // Only the exact text "success" counts as paid; anything else posts 1 and leaves the page
    // open.
    if (result == "success")
        closeWithResult(0);
    else
        OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 1);
}
