#include "OVChargePayWebViewController.h"

#include <cstdio>

#include "OVBaseView.h"
#include "OVPlatform.h"
#include "OVUIClock.h"
#include "OVUIDevice.h"
#include "OVUILabel.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"

OVChargePayWebViewController::~OVChargePayWebViewController()
{
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

std::string OVChargePayWebViewController::changeFloat(const std::string& amount)
{
    std::string text = amount;
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '0')
        --end;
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
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(money));
    const std::string amount = changeFloat(buffer);
    std::snprintf(buffer, sizeof buffer, "%.0f", ovui::Clock::wallNow());
    const std::string time = buffer;
    const std::string token = OVUtil::Token().value_or("");
    const std::string signature = OVUtil::hash({token, amount, time, OVUtil::AppKey(), "1.0"});
    const OVParameters parameters = {
        {"transNo", extInfo},         {"amount", amount}, {"seqNum", OVUtil::ServerId()},
        {"body", productDescribe},    {"subject", productName},
        // The account name arrives with the login's user record; until then it is empty.
        {"userName", ""},             {"time", time},     {"paySig", signature},
    };
    m_request = OrvantaAPI::payurlStringWithMethod("act/comsume.do", parameters, true);
}

void OVChargePayWebViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    auto panel = ovui::View::create({(screen.width() - 290) / 2, (screen.height() - 250) / 2, 290, 290});
    panel->setBackgroundColor(OVUtil::backgroundColor());
    panel->setCornerRadius(1.5f);
    panel->setClipsToBounds(true);
    view()->addSubview(panel);
    auto title = ovui::Label::create({290 / 2 - 40, 5, 150, 30});
    title->setText("游戏支付");
    title->setFontSize(17);
    panel->addSubview(title);
    auto close = OVBaseView::closeButton();
    close->setFrame({290 - close->frame().width() - 28, 5, 50, 30});
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    close->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            static_cast<OVChargePayWebViewController*>(self.get())->payUnfinishedNotyfiCP();
    });
    panel->addSubview(close);
    m_webView = ovui::WebView::create({0, 40, 290, 250});
    m_webView->setBackgroundColor(ovui::Color::rgb(248, 248, 248));
    panel->addSubview(m_webView);
    if (!m_request.empty())
        m_webView->loadURL(m_request);
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatfromAlixQuickPayEnd,
                                                       [this](const OVNotification& note) { payEnd(note); });
}

void OVChargePayWebViewController::payEnd(const OVNotification&)
{
    // The wallet client's return: the page's own result link follows on the server's page.
}

void OVChargePayWebViewController::closeWithResult(int code)
{
    auto keep = shared_from_this();
    auto post = [code] { OVUtil::sendPaymentResultNotificationWithDictionary(nullptr, code); };
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true, post);
    else
        dismissViewControllerAnimated(true, post);
}
