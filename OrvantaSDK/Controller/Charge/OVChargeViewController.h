// The native charge screen for one purchase: the account, the wallet balance, the product and its
// price; it pays the price out of the wallet with one request, or, when the balance is short or
// the player does not use it, opens the operator's recharge-and-pay page. A presenter puts it in
// a navigation controller and presents that; paying closes it and reports code 0, the close
// button reports code 2.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OVBaseTextField.h"
#include "OVBaseViewController.h"
#include "OVCheckBox.h"
#include "OVFlexibleWidths.h"
#include "OVNotificationCenter.h"
#include "OVScrollView.h"
#include "OVUIButton.h"
#include "OVUILabel.h"
#include "Wallet.h"

class OVChargePaymentWebVC;

class OVChargeViewController : public OVBaseViewController {
public:
    static constexpr const char* kPayNow = "立即支付";
    static constexpr const char* kRechargeAndPay = "充值&支付";
    static constexpr const char* kWait = "请稍后....";

    // Price in yuan; no product name shows "充值".
    OVChargeViewController(float money, const std::optional<std::string>& productName, const std::string& explanation);
    ~OVChargeViewController() override;

    float paymentMoney() const { return m_paymentMoney; }
    const std::string& productName() const { return m_productName; }
    const std::string& extInfo() const { return m_extInfo; }
    const std::shared_ptr<Wallet>& currentWallet() const { return m_currentWallet; }
    bool isUsingBalance() const { return m_isUsingBalance; }

    // Actions.
    void dismissViewController();
    void checkBox();
    void tryToPayment();

    // Requests and answers.
    void requestForAccountBalance();
    void requestForDoPay();
    void requestWithResponse(const OVNotification& note);
    void paymentSuccess(const Json::Value& answer);
    void paymentFailure(const OVNotification& note);

    void refreshInputView();
    void refreshScrollView();
    void keyboardWillShow(const OVNotification& note);
    void keyboardWillHide(const OVNotification& note);
    void didRotateFromInterfaceOrientation(int orientation);

    // Pushes the recharge-and-pay page, paying from the balance or not.
    void goToPaymentVC(bool useBalance);
    // The address of that page: "open/payment/go_pay2.html" on the API server's https base with
    // the payment-page query, then the order.
    std::string paymentPageURL(bool useBalance) const;

    OVScrollView* scrollView() const { return m_scrollView.get(); }
    ovui::View* inputView() const { return m_inputView.get(); }
    ovui::Label* labAccount() const { return m_labAccount.get(); }
    ovui::Label* labBalance() const { return m_labBalance.get(); }
    ovui::Label* labProductName() const { return m_labProductName.get(); }
    ovui::Label* labSum() const { return m_labSum.get(); }
    ovui::View* balanceChargeChooseView() const { return m_chooseView.get(); }
    ovui::View* balanceSep() const { return m_balanceSep.get(); }
    OVCheckBox* useBalanceBox() const { return m_checkBox.get(); }
    OVBaseTextField* fieldPassword() const { return m_fieldPassword.get(); }
    ovui::Button* btnPayment() const { return m_btnPayment.get(); }
    ovui::View* promptView() const { return m_promptView.get(); }
    ovui::Button* closeItem() const { return m_closeItem.get(); }
    OVChargePaymentWebVC* paymentWebVC() const { return m_paymentWebVC.lock().get(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    ovui::ViewPtr rowViewWithIndex(size_t index, const std::shared_ptr<ovui::Label>& label);
    // The balance as a float reading of it (0 without a wallet).
    double balance() const;
    bool needsPayPassword() const { return m_currentWallet && m_currentWallet->payPassword; }

    float m_paymentMoney;
    std::string m_productName;
    std::string m_extInfo;
    std::shared_ptr<Wallet> m_currentWallet;
    bool m_isUsingBalance = true;
    uint64_t m_balanceRequest = 0;
    uint64_t m_payRequest = 0;

    std::shared_ptr<OVScrollView> m_scrollView;
    ovui::ViewPtr m_inputView;
    ovui::ViewPtr m_inputBackground;
    std::shared_ptr<ovui::Label> m_labAccount, m_labBalance, m_labProductName, m_labSum;
    ovui::ViewPtr m_chooseView;
    ovui::ViewPtr m_balanceSep;
    std::shared_ptr<OVCheckBox> m_checkBox;
    std::shared_ptr<OVBaseTextField> m_fieldPassword;
    std::shared_ptr<ovui::Button> m_btnPayment;
    ovui::ViewPtr m_promptView;
    std::shared_ptr<ovui::Button> m_closeItem;
    // What stretches with the view: built at its loaded size, shown at its navigation's.
    OVFlexibleWidths m_flexible;
    std::weak_ptr<OVChargePaymentWebVC> m_paymentWebVC;
    std::vector<std::string> m_arrImages, m_arrTitles, m_arrPrompts;
};
