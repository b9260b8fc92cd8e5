// The operator's money pages in the package's browser: the wallet recharge, the web cashier, the
// latest charge result. Results reach the game as payment or recharge results.
#pragma once

#include <memory>
#include <string>

#include "OVBaseViewController.h"
#include "OVNotificationCenter.h"
#include "OVUIWebView.h"

class OVChargePaymentWebVC : public OVBaseViewController {
public:
    // A new recharge page that will load the address; payment type 2.
    static std::shared_ptr<OVChargePaymentWebVC> OVPaymentWebVCWithURLRequest(const std::string& url);
    ~OVChargePaymentWebVC() override;

    void setIsDisplayBackButton(bool shown) { m_displayBackButton = shown; }
    bool isDisplayBackButton() const { return m_displayBackButton; }
    void setPaymentType(int type) { m_paymentType = type; }
    int paymentType() const { return m_paymentType; }
    const std::string& requestURL() const { return m_url; }
    ovui::WebView* webView() const { return m_webView.get(); }

    void payEnd(const OVNotification& note);

protected:
    void viewDidLoad() override;

private:
    std::string m_url;
    bool m_displayBackButton = false;
    int m_paymentType = 2;
    std::shared_ptr<ovui::WebView> m_webView;
};
