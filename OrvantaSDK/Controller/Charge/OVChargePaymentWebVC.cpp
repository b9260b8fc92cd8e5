#include "OVChargePaymentWebVC.h"

#include "OVPlatform.h"

std::shared_ptr<OVChargePaymentWebVC> OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(const std::string& url)
{
    auto page = std::make_shared<OVChargePaymentWebVC>();
    page->m_url = url;
    return page;
}

OVChargePaymentWebVC::~OVChargePaymentWebVC()
{
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

void OVChargePaymentWebVC::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    leftBarButton()->setHidden(!m_displayBackButton);
    m_webView = ovui::WebView::create(view()->bounds());
    view()->addSubview(m_webView);
    if (!m_url.empty())
        m_webView->loadURL(m_url);
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatfromAlixQuickPayEnd,
                                                       [this](const OVNotification& note) { payEnd(note); });
}

void OVChargePaymentWebVC::payEnd(const OVNotification&)
{
    // The wallet client's return: the server's result page follows in the web view.
}
