// The platform object's pages: purchase, wallet, recharge with the amount box, the latest result,
// menu pages and the member centre, each behind the login check.
#include "EmbeddedWebpageViewController.h"
#include "OVAssistiveTouch.h"
#include "OVChargePayWebViewController.h"
#include "OVChargePaymentWebVC.h"
#include "OVNotices.h"
#include "OVPlatform.h"
#include "OrvantaAPI.h"

// ---- pages ----

bool OVPlatform::requireLogin()
{
    // True when logged in. Otherwise the not-logged-in message is shown and false is returned, so
    // each page that calls this opens nothing for a logged-out player.
    if (m_isLogin)
        return true;
    OVNotices::messageBox(kNotLoggedIn);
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

// Asks for an amount first. The recharge page is built only in the box's block, from the recharge
// address for that amount, and kept in m_rechargeWebVC.
void OVPlatform::OVpaymentForOVWalletWithBackButton(bool showBack)
{
    if (!requireLogin())
        return;
    pushAmountInputBoxControllerWithPushBlock([this, showBack](const std::string& amount) {
        // The page is kept in m_rechargeWebVC, and each amount entered replaces the page held
        // there.
        m_rechargeWebVC = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::rechargeWithStringWithMoney(amount));
        m_rechargeWebVC->setIsDisplayBackButton(showBack);
        m_rechargeWebVC->setPaymentType(0);
        navigationViewController(m_rechargeWebVC, true);
    });
}

// Unlike the other pages, this one has no login check and never shows a back button.
void OVPlatform::OVGetLatestPaymentResult()
{
    auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::getLeatestPaymentResult());
    page->setIsDisplayBackButton(false);
    navigationViewController(page, true);
}

void OVPlatform::disappearOVMemberCenterWithNotification()
{
    // Closes the package screens with true, the value the member centre and recharge pages also
    // pass to navigationViewController.
    closePackageScreens(true);
}
