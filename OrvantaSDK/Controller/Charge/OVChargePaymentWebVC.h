// The operator's money pages under a navigation bar: the wallet recharge, the web cashier, the
// latest charge result. The server's "ovrpaymentresult://" links close the page and then report a
// recharge or payment result; its quick-pay links start the card or wallet client. "回退" steps
// back through the page's history, "返回" (when asked for) leaves the page, "关闭" cancels.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVBaseViewController.h"
#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIProgressOverlay.h"
#include "OVUIWebView.h"
#include "UPPayPlugin.h"

// Posted (object "用户取消支付") after the player has closed a payment page.
inline constexpr const char OVPlatform_Paymentfailure[] = "OVPlatform_Paymentfailure";

class OVChargePaymentWebVC : public OVBaseViewController, public UPPayPluginDelegate {
public:
    static constexpr int kLoadingTag = 1314;
    // The latest result page shows its own way out: no bar button stays.
    static constexpr const char* kWalletCashierPage = "https://mclient.alipay.com/cashier/trade_payment.htm";

    // A new page that will load the address; payment type 2, no "返回".
    static std::shared_ptr<OVChargePaymentWebVC> OVPaymentWebVCWithURLRequest(const std::string& url);
    ~OVChargePaymentWebVC() override;

    // Set before the view loads.
    void setIsDisplayBackButton(bool shown) { m_isDisplayBackButton = shown; }
    bool isDisplayBackButton() const { return m_isDisplayBackButton; }
    // 0 wallet recharge, 2 payment: which result a client failure or a cancel reports.
    void setPaymentType(int type) { m_paymentType = type; }
    int paymentType() const { return m_paymentType; }
    void setHttpRequest(const std::string& url) { m_httpRequest = url; }
    const std::string& httpRequest() const { return m_httpRequest; }
    const std::string& requestURL() const { return m_httpRequest; }
    ovui::WebView* webView() const { return m_webView.get(); }

    // The bar's items: the left one shown now (null: none), and the right one.
    ovui::Button* leftItem() const { return m_leftItem.get(); }
    ovui::Button* rightItem() const { return m_rightItem.get(); }
    ovui::Button* leftButtonItem() const { return m_leftButtonItem.get(); }
    ovui::Button* backButtonItem() const { return m_backButtonItem.get(); }

    // Bar actions.
    void leftButtonTaped();
    void comeBack();
    void cancelPaymentAndCloseController();
    // Dismisses the page's navigation controller, then runs the block.
    void closeController(std::function<void()> done);

    // The navigation decision for an address (true: it loads).
    bool shouldStartLoad(const std::string& url);
    void payEnd(const OVNotification& note);
    void UPPayPluginResult(const std::string& result) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<ovui::Button> barButton(const std::string& title, bool withImage, std::function<void()> action);
    void setLeftItem(std::shared_ptr<ovui::Button> item);
    void setRightItem(std::shared_ptr<ovui::Button> item);
    void placeItems();
    void followHistory();
    void clientFailed();
    void clientPaid();
    void webViewDidFinishLoad();
    std::weak_ptr<UPPayPluginDelegate> weakDelegate();

    bool m_isDisplayBackButton = false;
    std::string m_httpRequest;
    std::shared_ptr<ovui::WebView> m_webView;
    int m_paymentType = 2;
    std::shared_ptr<ovui::ProgressOverlay> m_progressHUD;
    std::shared_ptr<ovui::Button> m_backButtonItem;
    std::shared_ptr<ovui::Button> m_leftButtonItem;
    std::shared_ptr<ovui::Button> m_leftItem;
    std::shared_ptr<ovui::Button> m_rightItem;
    bool m_closing = false;
};
