// The native charge screen against the operator stand-in: the panel before and after the balance
// answer, the pay password checks, paying from the wallet (paid, refused, no answer), the
// recharge-and-pay page and its signed address, and closing.
#include <string>
#include <vector>

#include "ChargeFixture.h"
#include "FakeHttpServer.h"
#include "MD5Util.h"
#include "OVChargePaymentWebVC.h"
#include "OVChargeViewController.h"
#include "OVHttpExchange.h"
#include "OrvantaAPI.h"

namespace {

using fakeoperator::Answer;

constexpr const char kBalanceRoute[] = "open/pay-async/?act=payaccountinfo";
constexpr const char kPayRoute[] = "act/comsume.do";
constexpr const char kPageRoute[] = "open/payment/go_pay2.html";

class OVChargeScreenTest : public vqtest::ChargeFixture {
protected:
    // Builds a balance answer. The money is a Json value so cases can send numbers, strings or
    // arrays; password sets NEED_PAY_PASSWORD, which shows the password field.
    static Json::Value wallet(const Json::Value& money, bool password = false)
    {
        Json::Value v(Json::objectValue);
        v["error_msg"] = "";
        v["result"] = 1;
        v["walletMoney"] = money;
        v["HAVE_UNPAY_ORDER"] = false;
        v["NEED_PAY_PASSWORD"] = password;
        return v;
    }
    // Opens the screen for 6 元 of "钻石" and lets the balance answer come.
    OVChargeViewController* open(const Json::Value& balanceAnswer, bool wait = true)
    {
        // Scripted before the screen exists, because the screen asks for its balance as soon as it
        // appears.
        answer(kBalanceRoute, balanceAnswer, 1);
        screen = std::make_shared<OVChargeViewController>(6.f, std::string("钻石"), "1|2|3");
        platform()->navigationViewController(screen, false);
        pump(0.4);
        // With wait false the balance answer is left unhandled, so callers can look at the screen
        // as it is before the answer.
        if (wait)
            settleRequests();
        return screen.get();
    }
    // Dismisses through the platform and drops the screen, then pumps 2.5 s so its toasts are gone
    // before the next case reads shownToasts. Payments and seen requests are cleared so every case
    // counts from zero.
    void close()
    {
        platform()->disappearOVMemberCenterWithNotification();
        pump(0.5);
        screen.reset();
        pump(2.5);  // toasts go
        payments.clear();
        operatorServer.server.clearRequests();
    }
    // Fires the button's TouchUpInside actions directly, without a tap located on screen.
    static void press(ovui::Button& button) { button.sendActions(ovui::ControlEvent::TouchUpInside); }

    std::shared_ptr<OVChargeViewController> screen;
};

TEST_F(OVChargeScreenTest, ThePanelFollowsTheBalance)
{
    // Before the answer (held until the checks are done) no payment can start.
    Answer slow = Answer::json(wallet(500));
    // The gate holds the balance answer until it is opened, which lets the state before the answer
    // be checked.
    slow.gate = std::make_shared<fakehttp::Gate>();
    operatorServer.server.script(kBalanceRoute, slow, 1);
    screen = std::make_shared<OVChargeViewController>(6.f, std::string("钻石"), "1|2|3");
    platform()->navigationViewController(screen, false);
    pump(0.4);
    EXPECT_TRUE(screen->btnPayment()->isHidden());
    EXPECT_TRUE(screen->fieldPassword()->isHidden());
    EXPECT_TRUE(screen->balanceChargeChooseView()->isHidden());
    // The input view is 184 high without the balance-choice row and 228 with it, 44 more.
    EXPECT_EQ(screen->inputView()->frame().height(), 184);
    EXPECT_EQ(screen->btnPayment()->currentTitle(), OVChargeViewController::kRechargeAndPay);
    // With no balance known, the whole 600 must be recharged: 6 元 at 100 奥豆 per 元, matching 500奥豆
    // shown as 5.00 元.
    EXPECT_EQ(screen->labSum()->text(), "600奥豆(还需要充值600奥豆)");
    EXPECT_EQ(shownToasts(), std::vector<std::string>{OVChargeViewController::kWait});
    EXPECT_EQ(screen->title(), "道具购买");
    EXPECT_EQ(screen->labProductName()->text(), "钻石");
    EXPECT_EQ(screen->labAccount()->text(), "10001");
    slow.gate->open();
    settleRequests();
    close();

    // Each balance value is traced through the panel. 500 leaves 600 − 500 = 100 to recharge, and
    // the string "600" counts as a number and allows paying now. Any balance above 0 shows the
    // choice row, while 0, "abc" and an array count as 0 and hide it; "abc" is still echoed as
    // text in the balance line.
    const struct {
        Json::Value money;
        const char* sum;
        const char* title;
        bool choice;
        const char* balanceLine;
    } cases[] = {
        {500, "600奥豆(还需要充值100奥豆)", OVChargeViewController::kRechargeAndPay, true, "500奥豆(5.00 元)"},
        {"600", "600奥豆(6.00 元)", OVChargeViewController::kPayNow, true, "600奥豆(6.00 元)"},
        {0, "600奥豆(还需要充值600奥豆)", OVChargeViewController::kRechargeAndPay, false, "0奥豆(0.00 元)"},
        {1, "600奥豆(还需要充值599奥豆)", OVChargeViewController::kRechargeAndPay, true, "1奥豆(0.01 元)"},
        {"abc", "600奥豆(还需要充值600奥豆)", OVChargeViewController::kRechargeAndPay, false, "abc奥豆(0.00 元)"},
        {Json::Value(Json::arrayValue), "600奥豆(还需要充值600奥豆)", OVChargeViewController::kRechargeAndPay, false,
         "0奥豆(0.00 元)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balanceLine);
        open(wallet(c.money));
        EXPECT_FALSE(screen->btnPayment()->isHidden());
        EXPECT_EQ(screen->labSum()->text(), c.sum);
        EXPECT_EQ(screen->btnPayment()->currentTitle(), c.title);
        EXPECT_EQ(screen->balanceChargeChooseView()->isHidden(), !c.choice);
        EXPECT_EQ(screen->balanceSep()->isHidden(), !c.choice);
        EXPECT_EQ(screen->inputView()->frame().height(), c.choice ? 228 : 184);
        EXPECT_EQ(screen->labBalance()->text(), c.balanceLine);
        EXPECT_TRUE(screen->fieldPassword()->isHidden());
        // The layout chain: the pay button sits 20 below the input view, the prompt starts at the
        // button's bottom, and the scroll content ends at the prompt's bottom.
        EXPECT_EQ(screen->btnPayment()->frame().y(), screen->inputView()->frame().maxY() + 20);
        EXPECT_EQ(screen->promptView()->frame().y(), screen->btnPayment()->frame().maxY());
        EXPECT_EQ(screen->scrollView()->contentSize().height, screen->promptView()->frame().maxY());
        EXPECT_TRUE(shownToasts().empty()) << "the waiting toast went";
        close();
    }

    // A failed balance answer: no wallet, a zero balance, recharge and pay.
    Json::Value refused = wallet(900);
    // Even with walletMoney 900, a non-success msg_code leaves no wallet, so the screen falls back
    // to recharge and pay.
    refused["msg_code"] = 3001;
    refused["msg_desc"] = "拒绝";
    open(refused);
    EXPECT_EQ(screen->currentWallet(), nullptr);
    EXPECT_FALSE(screen->btnPayment()->isHidden());
    EXPECT_EQ(screen->btnPayment()->currentTitle(), OVChargeViewController::kRechargeAndPay);
}

TEST_F(OVChargeScreenTest, ThePayPasswordIsCheckedOnlyWhenTheWalletAsksForIt)
{
    open(wallet(600, true));
    ASSERT_FALSE(screen->fieldPassword()->isHidden());
    // When shown, the password field takes the button's old place 20 below the input view, and the
    // button moves 10 below the field.
    EXPECT_EQ(screen->fieldPassword()->frame().y(), screen->inputView()->frame().maxY() + 20);
    EXPECT_EQ(screen->btnPayment()->frame().y(), screen->fieldPassword()->frame().maxY() + 10);
    // Empty, too short, and containing an underscore are each refused with their own toast. Each
    // toast is given 2.5 s to go before the next password is tried.
    const struct {
        const char* password;
        const char* toast;
    } cases[] = {{"", "支付密码不能为空"}, {"abc12", "支付密码格式不正确"}, {"ab_12345", "支付密码格式不正确"}};
    for (const auto& c : cases) {
        screen->fieldPassword()->setText(c.password);
        press(*screen->btnPayment());
        EXPECT_EQ(shownToasts(), std::vector<std::string>{c.toast}) << c.password;
        pump(2.5);
    }
    // None of the refused passwords reached the pay route.
    EXPECT_EQ(requests(kPayRoute), 0u);
    // 14 letters and digits pass although the placeholder says 6 to 12; return pays too.
    screen->fieldPassword()->setText("abcdefgh123456");
    screen->fieldPassword()->pressReturn();
    settleRequests();
    ASSERT_EQ(requests(kPayRoute), 1u);
    // The password is sent as pay_pwd exactly as typed.
    EXPECT_EQ(operatorServer.server.requestsTo(kPayRoute)[0].field("pay_pwd"), "abcdefgh123456");
    close();

    open(wallet(600, false));
    // Without NEED_PAY_PASSWORD the field is hidden, and pressing pays at once.
    EXPECT_TRUE(screen->fieldPassword()->isHidden());
    press(*screen->btnPayment());
    settleRequests();
    EXPECT_EQ(requests(kPayRoute), 1u) << "no password, no check";
}

TEST_F(OVChargeScreenTest, PayingFromTheWallet)
{
    open(wallet(600));
    press(*screen->btnPayment());
    // The wait toast appears on the press itself, before the pay answer is handled.
    EXPECT_EQ(shownToasts(), std::vector<std::string>{OVChargeViewController::kWait});
    settleRequests();
    ASSERT_EQ(requests(kPayRoute), 1u);
    const fakeoperator::SeenRequest pay = operatorServer.server.requestsTo(kPayRoute)[0];
    EXPECT_EQ(pay.signatureProblem, "");
    // The price 6.f goes out with two decimals.
    EXPECT_EQ(pay.field("money"), "6.00");
    EXPECT_EQ(pay.field("product_name"), "钻石");
    EXPECT_EQ(pay.field("eif"), "1|2|3");
    EXPECT_FALSE(pay.field("order_no").empty());
    pump(0.5);
    // After a successful payment the screen closes, and one payment is reported with code 0 and
    // the same order number the request carried.
    EXPECT_EQ(presented(), nullptr) << "paid: the screen closed";
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].text("code"), "0");
    EXPECT_EQ(payments[0].text("orderNo"), pay.field("order_no"));
    close();

    // Refused: the server's text, the screen stays, nothing is reported.
    open(wallet(600));
    Json::Value refused(Json::objectValue);
    // The screen reads "pay_reuslt" as spelled. A 0 there makes it show the server's error_msg as
    // a toast and keep the screen open.
    refused["pay_reuslt"] = 0;
    refused["error_msg"] = "余额不足";
    answer(kPayRoute, refused, 1);
    press(*screen->btnPayment());
    settleRequests();
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"余额不足"});
    EXPECT_EQ(shown(), screen.get());
    EXPECT_TRUE(payments.empty());
    // Two more checks 1.5 s after the first show that the toast lasts longer than that.
    pump(1.5);
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"余额不足"}) << "for its full 2 seconds";
    close();

    // No answer at all.
    open(wallet(600));
    // A dropped request gets no answer, so the screen shows its network toast and stays.
    Answer drop;
    drop.drop = true;
    operatorServer.server.script(kPayRoute, drop, 1);
    press(*screen->btnPayment());
    settleRequests();
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"亲，网络不给力，请稍后重试"});
    EXPECT_EQ(shown(), screen.get());
    EXPECT_TRUE(payments.empty());
}

TEST_F(OVChargeScreenTest, RechargeAndPayOpensTheSignedPageOverHttps)
{
    open(wallet(500));
    ASSERT_EQ(screen->btnPayment()->currentTitle(), OVChargeViewController::kRechargeAndPay);
    press(*screen->btnPayment());
    pump(0.5);
    // Pressing recharge and pay pushes a payment web controller, which the screen also keeps as
    // paymentWebVC.
    auto* page = dynamic_cast<OVChargePaymentWebVC*>(shown());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, screen->paymentWebVC());
    EXPECT_TRUE(page->isDisplayBackButton());
    EXPECT_EQ(page->paymentType(), 2);
    const std::string url = page->requestURL();
    EXPECT_EQ(url.rfind(operatorServer.server.httpsBase() + kPageRoute + "?", 0), 0u) << url;
    // The bar in ext_info is escaped as %7C, and the product name goes out as escaped UTF-8.
    EXPECT_NE(url.find("&ext_info=1%7C2%7C3&"), std::string::npos) << url;
    EXPECT_NE(url.find("&product_name=%E9%92%BB%E7%9F%B3&"), std::string::npos) << url;

    // The stand-in takes it: the pay signature over the unescaped extra information.
    OVHttpRequest get;
    get.url = url;
    get.caFile = operatorServer.server.caFile();
    get.timeoutSeconds = 5;
    const OVHttpResult reply = performHttp(get);
    ASSERT_FALSE(reply.error);
    EXPECT_NE(reply.bytes.find("充值支付"), std::string::npos);
    const fakeoperator::SeenRequest seen = operatorServer.server.requestsTo(kPageRoute).at(0);
    EXPECT_EQ(seen.signatureProblem, "");
    EXPECT_TRUE(seen.overTls);
    EXPECT_EQ(seen.field("money"), "6.00");
    EXPECT_EQ(seen.field("ext_info"), "1|2|3");
    EXPECT_EQ(seen.field("product_name"), "钻石");
    // pay_sig is the MD5 of the fields joined with "|". ext_info enters it unescaped, so "1|2|3"
    // adds bars of its own.
    EXPECT_EQ(seen.field("pay_sig"), MD5Util::md5("20035|100081|1|6.00|1|2|3|Vq7kD2pM"));
    // is_use_balance is 1 because the box starts ticked when a balance of 500 is shown. pay_pwd is
    // empty because no password was asked for.
    EXPECT_EQ(seen.field("is_use_balance"), "1");
    EXPECT_EQ(seen.field("merchant_id"), "20035");
    EXPECT_EQ(seen.field("pay_pwd"), "");
    close();

    // The box decides: unticked with enough balance opens the page without the balance; ticked
    // with too little pays from the wallet anyway.
    open(wallet(600));
    // Unticking the box with enough balance turns the title to recharge and pay. The page address
    // then carries is_use_balance=0.
    press(*screen->useBalanceBox());
    EXPECT_FALSE(screen->isUsingBalance());
    EXPECT_EQ(screen->btnPayment()->currentTitle(), OVChargeViewController::kRechargeAndPay);
    press(*screen->btnPayment());
    pump(0.5);
    ASSERT_NE(screen->paymentWebVC(), nullptr);
    EXPECT_NE(screen->paymentWebVC()->requestURL().find("&is_use_balance=0"), std::string::npos);
    close();

    open(wallet(100));
    // The first press unticks and the second ticks again. Once the box has been pressed, ticked
    // reads pay now even with only 100 of 600, and the wallet route is used with no page.
    press(*screen->useBalanceBox());
    press(*screen->useBalanceBox());
    EXPECT_TRUE(screen->isUsingBalance());
    EXPECT_EQ(screen->btnPayment()->currentTitle(), OVChargeViewController::kPayNow);
    press(*screen->btnPayment());
    settleRequests();
    EXPECT_EQ(requests(kPayRoute), 1u);
    EXPECT_EQ(screen->paymentWebVC(), nullptr);
}

TEST_F(OVChargeScreenTest, ThePasswordGoesEscapedAndAProductWithSpaces)
{
    open(wallet(500, true));
    screen->fieldPassword()->setText("abc123456");
    // The password typed in the field appears unescaped in the page address.
    const std::string plain = screen->paymentPageURL(true);
    EXPECT_NE(plain.find("&pay_pwd=abc123456&"), std::string::npos) << "letters and digits stay as they are";
    auto spaced = std::make_shared<OVChargeViewController>(6.f, std::string("a b&c"), "x y");
    // view() loads the second screen without showing it, before its page address is built.
    spaced->view();
    const std::string url = spaced->paymentPageURL(false);
    // A space becomes %20 and "&" becomes %26, so the name cannot split the query.
    EXPECT_NE(url.find("&product_name=a%20b%26c&"), std::string::npos) << url;
    EXPECT_NE(url.find("&ext_info=x%20y&"), std::string::npos) << url;
    // The signature covers the unescaped "x y".
    EXPECT_NE(url.find("&pay_sig=" + MD5Util::md5("20035|100081|1|6.00|x y|Vq7kD2pM")), std::string::npos);
    // Without a product name the screen falls back to 充值.
    EXPECT_EQ(std::make_shared<OVChargeViewController>(1.f, std::nullopt, "")->productName(), "充值");
    // Lets the balance asks still in flight finish before teardown.
    settleRequests();
}

TEST_F(OVChargeScreenTest, CloseReportsACancelAtOnceThenTheScreensClose)
{
    open(wallet(600));
    ASSERT_NE(screen->closeItem(), nullptr);
    EXPECT_NE(screen->closeItem()->superview(), nullptr) << "in the bar";
    tap(*screen->closeItem());
    // The cancel is reported at once with code 2 and no order number, before any screen has
    // closed.
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].text("code"), "2");
    EXPECT_EQ(payments[0].text("orderNo"), "");
    EXPECT_NE(presented(), nullptr) << "the note comes first";
    pump(0.5);
    // Half a second later the screens are gone and the platform window is hidden.
    EXPECT_EQ(presented(), nullptr);
    EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());

    // A screen gone before its answers: nothing reaches it.
    payments.clear();
    // The gated balance answer is released only after the screen is dismissed and dropped. Its
    // late arrival reports no payment.
    Answer slow = Answer::json(wallet(600));
    slow.gate = std::make_shared<fakehttp::Gate>();
    operatorServer.server.script(kBalanceRoute, slow, 1);
    screen = std::make_shared<OVChargeViewController>(6.f, std::string("钻石"), "");
    platform()->navigationViewController(screen, false);
    pump(0.4);
    platform()->disappearOVMemberCenterWithNotification();
    pump(0.5);
    screen.reset();
    slow.gate->open();
    settleRequests();
    EXPECT_TRUE(payments.empty());
}

}  // namespace
