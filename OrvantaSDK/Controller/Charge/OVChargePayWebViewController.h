// The game's purchase page: the payment server's order page for one purchase, in a web view on a
// small panel. The server's result pages close it after kResultSeconds with a result; its
// hand-off links start the card or the wallet client. Every outcome reaches the game as a payment
// result (0 paid, 1 not finished) posted after the page has gone; an abandoned purchase posts
// nothing.
#pragma once

#include <memory>
#include <string>

#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIProgressOverlay.h"
#include "OVUITimer.h"
#include "OVUIViewController.h"
#include "OVUIWebView.h"
#include "UPPayPlugin.h"

class OVChargePayWebViewController : public ovui::ViewController, public UPPayPluginDelegate {
public:
    static constexpr float kPanelSide = 290;
    static constexpr double kResultSeconds = 3.0;
    static constexpr int kLoadingTag = 1314;
    static constexpr int kLeaveAlertTag = 456;

    ~OVChargePayWebViewController() override;

    // Builds the order page's address; called once, before the view loads.
    void doPayWithMoney(float money, const std::string& productName, const std::string& productDescribe,
                        const std::string& extInfo);
    const std::string& requestURL() const { return m_request; }
    ovui::WebView* webView() const { return m_webView.get(); }
    ovui::View* mainView() const { return m_mainView.get(); }
    ovui::Button* backButton() const { return m_backButton.get(); }
    ovui::Button* closeButton() const { return m_closeButton.get(); }
    // The result the last navigation decision recorded: 0 paid, 1 not finished, 2 none.
    int paymentResultType() const { return m_paymentResultType; }

    // The amount as the order carries it: "%.2f" without trailing zeros, ".0" when no point is left.
    static std::string changeFloat(const std::string& amount);

    // Closes the page, then posts the result (0 paid, 1 not finished).
    void payFinishedNotyfiCP() { closeWithResult(0); }
    void payUnfinishedNotyfiCP() { closeWithResult(1); }
    void payEnd(const OVNotification& note);
    void UPPayPluginResult(const std::string& result) override;

    // The header's buttons.
    void backPage();
    void closeView();

    // The navigation decision for an address (true: it loads).
    bool shouldStartLoad(const std::string& url);

    // Centres the panel in the view.
    void adjustSize();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void closeWithResult(int code);
    void dismissSilently();
    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webViewDidFailLoad();
    void followKeyboard(bool follow);
    std::weak_ptr<UPPayPluginDelegate> weakDelegate();

    std::shared_ptr<ovui::WebView> m_webView;
    ovui::ViewPtr m_mainView;
    std::string m_request;
    std::string m_requestAsShown;  // the first page's address as the engine reports it
    std::shared_ptr<ovui::Button> m_backButton;
    std::shared_ptr<ovui::Button> m_closeButton;
    int m_paymentResultType = 2;
    std::shared_ptr<ovui::ProgressOverlay> m_progressHUD;
    std::weak_ptr<ovui::Timer> m_resultTimer;
    bool m_closing = false;
    bool m_followsKeyboard = false;
};
