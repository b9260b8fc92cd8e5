// The game's purchase page: the payment server's order page for one purchase, in a web view on a
// small panel. It reports the purchase's outcome to the game as a payment result.
#pragma once

#include <memory>
#include <string>

#include "OVNotificationCenter.h"
#include "OVUIViewController.h"
#include "OVUIWebView.h"

class OVChargePayWebViewController : public ovui::ViewController {
public:
    ~OVChargePayWebViewController() override;

    // Builds the order page's address; called once, before the view loads.
    void doPayWithMoney(float money, const std::string& productName, const std::string& productDescribe,
                        const std::string& extInfo);
    const std::string& requestURL() const { return m_request; }
    ovui::WebView* webView() const { return m_webView.get(); }

    // The amount as the order carries it: "%.2f" without trailing zeros, ".0" when no point is left.
    static std::string changeFloat(const std::string& amount);

    // Closes the page, then posts the result (0 paid, 1 not finished).
    void payFinishedNotyfiCP() { closeWithResult(0); }
    void payUnfinishedNotyfiCP() { closeWithResult(1); }
    void payEnd(const OVNotification& note);

protected:
    void viewDidLoad() override;

private:
    void closeWithResult(int code);

    std::string m_request;
    std::shared_ptr<ovui::WebView> m_webView;
};
