/*
 * Builds and runs the native charge screen for one purchase. viewDidLoad lays out, inside a scroll
 * view, a panel of four rows (account, balance, product, price), an optional use-balance row, a
 * pay-password field, the pay button and the tips, and then asks the server for the wallet. The
 * balance answer, matched by its request sequence, fills m_currentWallet, and refreshInputView
 * then lays the panel out again, shows or hides the password field and sets the button title from
 * the balance and the price. tryToPayment follows that title: "立即支付" sends one pay request, and
 * "充值&支付" pushes the recharge-and-pay web page. On phones, keyboard notifications shrink and
 * regrow the scroll view.
 */
#include "OVChargeViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MD5Util.h"
#include "NSObjectExternal.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVChargePaymentWebVC.h"
#include "OVConnectionManager.h"
#include "OVGameNotices.h"
#include "OVIdentifiers.h"
#include "OVInputValidators.h"
#include "OVMoneyText.h"
#include "OVNotices.h"
#include "OVPlatformServices.h"
#include "OVServerConfig.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVUIImageView.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

// Shown when a failed pay answer carries no error text of its own.
constexpr const char kNetworkText[] = "亲，网络不给力，请稍后重试";
// Row i starts at kRowHeight * i + 1, and the separators sit at multiples of this height.
constexpr float kRowHeight = 45;
// Subtracted from the view's height to size the scroll view, both at load and on each appearance.
constexpr float kScrollTop = 9;  // on phones; the scroll view reaches the view's bottom
// Panel heights with the use-balance row at y 180 shown and with it hidden; refreshInputView
// switches between the two.
constexpr float kPanelWithChoice = 228;
constexpr float kPanelWithoutChoice = 184;
// Length of the scroll view's resize animation when the keyboard shows or hides.
constexpr double kKeyboardSeconds = 0.3;

// A whole number of 奥豆, truncated and kept inside the 32-bit range.
long long wholeNumber(double value)
{
    // An infinity clamps to the matching 32-bit limit; NaN fails both comparisons and gives 0.
    if (!std::isfinite(value))
        return value > 0 ? std::numeric_limits<int32_t>::max() : value < 0 ? std::numeric_limits<int32_t>::min() : 0;
    // Truncation goes toward zero, so 1999.9 becomes 1999 and -2.7 becomes -2.
    value = std::trunc(value);
    // The clamp keeps the cast inside the 32-bit range, so 3e9 gives 2147483647.
    value = std::max<double>(std::numeric_limits<int32_t>::min(), std::min<double>(std::numeric_limits<int32_t>::max(), value));
    return static_cast<long long>(value);
}

// Used for the row titles and, with an empty frame, for the four value labels, whose frames
// rowViewWithIndex sets afterwards.
std::shared_ptr<ovui::Label> rowLabel(const ovui::Rect& frame, const std::string& text)
{
    auto label = ovui::Label::create(frame);
    label->setFontSize(14);
    label->setTextColor(OVBundleResources::colorWithHex("3E3E3E"));
    label->setTextAlignment(ovui::TextAlignment::Left);
    label->setBackgroundColor(ovui::Color::clear());
    label->setText(text);
    return label;
}

ovui::ViewPtr separator(const ovui::Rect& frame)
{
    auto line = ovui::View::create(frame);
    line->setBackgroundColor(OVBundleResources::colorWithHex("C3C7CA"));
    return line;
}

// Reads the whole frame first so that only the one coordinate changes; setHeight below does the
// same.
void setY(ovui::View& view, float y)
{
    ovui::Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

void setHeight(ovui::View& view, float height)
{
    ovui::Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

}  // namespace

// A missing product name becomes "充值". The explanation is kept as the ext info that the pay
// request sends and that paymentPageURL signs.
OVChargeViewController::OVChargeViewController(float money, const std::optional<std::string>& productName,
                                               const std::string& explanation)
    : m_paymentMoney(money), m_productName(productName ? *productName : "充值"), m_extInfo(explanation)
{
    // These two tables run in parallel: rowViewWithIndex reads entry i of each, so each needs one
    // entry for each of the four value labels.
    m_arrImages = {"ovt_top-up", "ovt_order", "ovt_commodity", "ovt_Top-up-amount"};
    m_arrTitles = {"充值帐号", "当前余额", "商品名称", "消费金额"};
    // Shown in this order by the tip loop in viewDidLoad, at heights 25, 18, 32 and 32.
    m_arrPrompts = {"温馨提示：", "1. 100奥豆价值1元人民币",
                    "2. 如出现充值金额超出消费金额，余额会作为预存款存至帐号余额，可下次消费使用",
                    "3. 如帐号含有预存款，消费金额将先从帐号预存款中扣除，如不足则需额外充值补足余额"};
}

// Stops the API callbacks and notifications that name this object. It also empties the password
// field's delegate, which drops the field's return handler.
OVChargeViewController::~OVChargeViewController()
{
    OrvantaAPI::clearListener(this);
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_fieldPassword)
        m_fieldPassword->delegate = {};
}

// ---- building ----

ovui::ViewPtr OVChargeViewController::rowViewWithIndex(size_t index, const std::shared_ptr<ovui::Label>& label)
{
    // Row i starts at y = 45 * i + 1, so row 2 starts at 91, just below the separator at 90.
    const float width = m_inputView->frame().width();
    auto row = ovui::View::create({0, kRowHeight * index + 1, width, kRowHeight});
    row->setBackgroundColor(ovui::Color::clear());
    auto icon = ovui::ImageView::create({10, 10, 25, 25});
    icon->setImage(OVBundleResources::imageNamed(m_arrImages[index]));
    row->addSubview(icon);
    row->addSubview(rowLabel({45, 0, 68, kRowHeight}, m_arrTitles[index]));
    // The value label starts at x 113, to the right of the title label, which spans 45 to 113.
    label->setFrame({113, 0, 180, kRowHeight});
    row->addSubview(label);
    return row;
}

void OVChargeViewController::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    const bool pad = ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad;
    setTitle("道具购买");
    view()->setBackgroundColor(OVBundleResources::backgroundColor());
    const float width = view()->bounds().width();
    const float height = view()->bounds().height();
    // The actions capture a weak handle rather than this, so a button does not keep the screen
    // alive, and a tap after the screen is gone does nothing.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    const auto self = [weak]() { return std::static_pointer_cast<OVChargeViewController>(weak.lock()); };

    // Built here, but viewWillAppear adds it to the navigation bar and viewWillDisappear takes it
    // off again.
    m_closeItem = ovui::Button::create({0, 0, 40, 30});
    m_closeItem->setImage(OVBundleResources::imageNamed("ovt_Shut_down"), ovui::ControlStateNormal);
    m_closeItem->setImage(OVBundleResources::imageNamed("ovt_Shut_down_pressed"), ovui::ControlStateHighlighted);
    m_closeItem->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto s = self())
            s->dismissViewController();
    });

    // Pads start the scroll view at y 53, phones at kScrollTop.
    m_scrollView = OVScrollView::create({0, pad ? 53.f : kScrollTop, width, height - kScrollTop});
    m_scrollView->setBackgroundColor(ovui::Color::clear());
    view()->addSubview(m_scrollView);
    const float scrollWidth = m_scrollView->frame().width();

    // Starts at the taller panel height; refreshInputView sets the final height once the balance
    // is known.
    m_inputView = ovui::View::create({7, 0, scrollWidth - 14, kPanelWithChoice});
    m_inputView->setBackgroundColor(ovui::Color::clear());
    auto background = ovui::ImageView::create(m_inputView->bounds());
    background->setImage(OVBaseView::stretchableImage("ovt_list_content_bg", 6, 6));
    m_inputBackground = background;
    m_inputView->addSubview(background);
    // Each registered view stretches with the view's width when viewWillAppear calls layout.
    m_flexible.add(view(), m_scrollView);
    m_flexible.add(view(), m_inputView);
    m_flexible.add(view(), background);
    const float panelWidth = m_inputView->frame().width();
    // Three separators between the four rows, at y 45, 90 and 135.
    for (int i = 0; i < 3; ++i) {
        auto line = separator({2, kRowHeight * i + kRowHeight, panelWidth - 4, 0.5f});
        m_flexible.add(view(), line);
        m_inputView->addSubview(line);
    }
    // Sits above the use-balance row and is hidden along with it.
    m_balanceSep = separator({2, 180, panelWidth - 4, 0.5f});
    m_flexible.add(view(), m_balanceSep);
    m_inputView->addSubview(m_balanceSep);

    // Pointers to the members let the loop create each label in place before handing it to its
    // row.
    std::shared_ptr<ovui::Label>* labels[] = {&m_labAccount, &m_labBalance, &m_labProductName, &m_labSum};
    for (size_t i = 0; i < 4; ++i) {
        *labels[i] = rowLabel({}, "");
        m_inputView->addSubview(rowViewWithIndex(i, *labels[i]));
    }

    // Starts at y 180, just below the fourth row (4 × 45).
    m_chooseView = ovui::View::create({0, 180, panelWidth, kRowHeight});
    m_chooseView->setBackgroundColor(ovui::Color::clear());
    // Checked from the start, which matches m_isUsingBalance starting true.
    m_checkBox = OVCheckBox::checkBox("使用余额支付", true, 1);
    m_checkBox->setFrame({10, 1, 120, kRowHeight});
    m_checkBox->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto s = self())
            s->checkBox();
    });
    m_chooseView->addSubview(m_checkBox);
    m_inputView->addSubview(m_chooseView);
    m_isUsingBalance = m_checkBox->isChecked();
    m_scrollView->addSubview(m_inputView);

    // Placed 20 below the panel for now; refreshInputView moves it or hides it.
    m_fieldPassword = OVBaseTextField::textFieldWithLeftImage("ovt_pwd_a", "支付密码（6-12位数字或字母）",
                                                              {9, m_inputView->frame().maxY() + 20, width - 18, 45});
    m_fieldPassword->setBackground(OVBaseView::stretchableImage("ovt_Edit-box_bg", 5, 5));
    m_fieldPassword->setSecureTextEntry(true);
    m_flexible.add(view(), m_fieldPassword);
    // Pressing return pays just as the button does.
    m_fieldPassword->delegate.shouldReturn = [self](ovui::TextField&) {
        if (auto s = self())
            s->tryToPayment();
        return true;
    };
    m_scrollView->addSubview(m_fieldPassword);

    m_btnPayment = OVBaseView::bigRedButtonWithTitle("确认支付");
    // Stays hidden until the balance answer arrives and requestWithResponse shows it, so no tap
    // can happen before the title reflects the balance.
    m_btnPayment->setHidden(true);
    m_btnPayment->setFrame({7, m_fieldPassword->frame().maxY() + 10, width - 14, m_btnPayment->frame().height()});
    m_btnPayment->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto s = self())
            s->tryToPayment();
    });
    m_flexible.add(view(), m_btnPayment);
    m_scrollView->addSubview(m_btnPayment);

    // The tips follow the button. Their bottom edge sets the scroll content height.
    m_promptView = ovui::View::create({7, m_btnPayment->frame().maxY(), width - 14, 130});
    m_promptView->setBackgroundColor(ovui::Color::clear());
    // The heights add up to 107, which fits in the prompt view's 130.
    const float heights[] = {25, 18, 32, 32};
    float y = 0;
    for (size_t i = 0; i < 4; ++i) {
        auto tip = ovui::Label::create({15, y, 274, heights[i]});
        tip->setNumberOfLines(0);
        tip->setFontSize(12);
        tip->setTextColor(OVBundleResources::colorWithHex("979797"));
        tip->setBackgroundColor(ovui::Color::clear());
        tip->setText(m_arrPrompts[i]);
        m_flexible.add(view(), tip);
        m_promptView->addSubview(tip);
        y += heights[i];
    }
    m_flexible.add(view(), m_promptView);
    m_scrollView->addSubview(m_promptView);

    // With no wallet yet, this lays the panel out as a zero balance. It runs before the balance
    // request, because it hides the panel's message box, and the request then shows the wait box
    // over the panel.
    refreshInputView();
    requestForAccountBalance();
    refreshScrollView();
}

void OVChargeViewController::viewWillAppear(bool animated)
{
    OVBaseViewController::viewWillAppear(animated);
    // The only way out is the close item: the screen is the root of its navigation.
    if (leftBarButton())
        leftBarButton()->removeFromSuperview();
    // The view now has the size it is seen at: the content follows it, and the lower part stays
    // within reach of the scroll view, whose bottom is the view's.
    m_flexible.layout(view());
    // The scroll height is worked out again from the size the view has now, not from the size it
    // had at load.
    if (m_scrollView)
        setHeight(*m_scrollView, view()->bounds().height() - kScrollTop);
    refreshScrollView();
    ovui::NavigationController* navigation = navigationController();
    ovui::View* bar = navigation ? navigation->navigationBar() : nullptr;
    // Placed 48 points in from the bar's right edge on each appearance, following the bar's
    // current width.
    if (bar && m_closeItem) {
        m_closeItem->setFrame({bar->frame().width() - 48, 7, 40, 30});
        bar->addSubview(m_closeItem);
    }
}

void OVChargeViewController::viewDidAppear(bool animated)
{
    OVBaseViewController::viewDidAppear(animated);
    // Pads register no keyboard handlers, so their scroll view is never resized.
    if (ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad)
        return;
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    // Removing the observers first keeps repeated appearances from registering the handlers twice.
    centre->removeObserver(this);
    centre->addObserver(this, UIKeyboardWillShowNotification, [this](const OVNotification& n) { keyboardWillShow(n); });
    centre->addObserver(this, UIKeyboardWillHideNotification, [this](const OVNotification& n) { keyboardWillHide(n); });
}

void OVChargeViewController::viewWillDisappear(bool animated)
{
    OVBaseViewController::viewWillDisappear(animated);
    // Keyboard handling stops while the screen is hidden. The close item leaves the bar so it does
    // not show over the next screen.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_closeItem)
        m_closeItem->removeFromSuperview();
}

// ---- the panel ----

double OVChargeViewController::balance() const
{
    // In 奥豆, the same unit as the price in refreshInputView.
    return m_currentWallet ? ovmoney::singlePrecision(m_currentWallet->moneyValue) : 0;
}

void OVChargeViewController::refreshInputView()
{
    if (!m_inputView)
        return;
    const double bal = balance();
    // The use-balance row shows only when the balance is at least 1 奥豆: a balance of 1 gives 0.01
    // and shows it, a balance of 0.5 hides it.
    const bool choice = bal / 100 >= 0.01;
    m_chooseView->setHidden(!choice);
    m_balanceSep->setHidden(!choice);
    setHeight(*m_inputView, choice ? kPanelWithChoice : kPanelWithoutChoice);
    setHeight(*m_inputBackground, m_inputView->frame().height());

    const float panelBottom = m_inputView->frame().maxY();
    // The password field shows only when the wallet asks for a pay password; without it, the
    // button moves up into its place.
    if (needsPayPassword()) {
        m_fieldPassword->setHidden(false);
        setY(*m_fieldPassword, panelBottom + 20);
        setY(*m_btnPayment, m_fieldPassword->frame().maxY() + 10);
    } else {
        m_fieldPassword->setHidden(true);
        setY(*m_btnPayment, panelBottom + 20);
    }
    setY(*m_promptView, m_btnPayment->frame().maxY());

    m_labAccount->setText(OVIdentifiers::Mid().value_or(""));
    // A missing wallet or an empty money text shows "0".
    const std::string money = m_currentWallet && !m_currentWallet->money.empty() ? m_currentWallet->money : "0";
    m_labBalance->setText(ovmoney::balanceLine(money));
    m_labProductName->setText(m_productName);

    // The price in 奥豆 is the yuan price times 100, so 6.5 yuan gives 650.
    const double price = static_cast<double>(m_paymentMoney * 100);
    // With a price of 650 and a balance of 200, the sum reads "650奥豆(还需要充值450奥豆)" and the button
    // gets the recharge-and-pay title. A covered price shows the yuan amount and the pay-now
    // title.
    if (bal < price) {
        m_labSum->setText(std::to_string(wholeNumber(price)) + "奥豆(还需要充值" + std::to_string(wholeNumber(price - bal)) +
                          "奥豆)");
        m_btnPayment->setTitle(kRechargeAndPay);
    } else {
        m_labSum->setText(std::to_string(wholeNumber(price)) + "奥豆(" + ovmoney::twoDecimals(m_paymentMoney) + " 元)");
        m_btnPayment->setTitle(kPayNow);
    }
    // Hides the wait box that requestForAccountBalance put over the panel.
    OVNotices::messageBoxHidden(m_inputView.get());
    refreshScrollView();
}

void OVChargeViewController::refreshScrollView()
{
    // The content ends at the bottom of the tips, so they can be scrolled into view.
    if (m_scrollView && m_promptView)
        m_scrollView->setContentSize({m_scrollView->frame().width(), m_promptView->frame().maxY()});
}

void OVChargeViewController::didRotateFromInterfaceOrientation(int)
{
    refreshScrollView();
}

void OVChargeViewController::checkBox()
{
    if (!m_checkBox)
        return;
    // The title follows the box alone, not the balance, and tryToPayment routes on the title.
    m_isUsingBalance = m_checkBox->isChecked();
    m_btnPayment->setTitle(m_isUsingBalance ? kPayNow : kRechargeAndPay);
}

// ---- paying ----

void OVChargeViewController::tryToPayment()
{
    if (!m_btnPayment)
        return;
    // The password is checked only when the wallet requires one. An empty or badly formed password
    // stops here, with a message beside the field.
    if (needsPayPassword()) {
        const std::string password = m_fieldPassword->text();
        if (password.empty()) {
            OVNotices::messageBox(m_fieldPassword.get(), "支付密码不能为空");
            return;
        }
        if (!OVInputValidators::validatePassword(password)) {
            OVNotices::messageBox(m_fieldPassword.get(), "支付密码格式不正确");
            return;
        }
    }
    // The button title picks the path. A title that is neither constant does nothing.
    const std::string title = m_btnPayment->title(ovui::ControlStateNormal);
    if (title == kPayNow)
        requestForDoPay();
    else if (title == kRechargeAndPay)
        goToPaymentVC(m_isUsingBalance);
}

void OVChargeViewController::requestForAccountBalance()
{
    // Listens before sending. The sequence recorded just after the send lets requestWithResponse
    // drop the answers to any other request.
    OVRequestBoxes::listenTag(OrvantaAPITagPayAccountInformation, this, &OVChargeViewController::requestWithResponse);
    OrvantaAPI::payAccountInformation();
    m_balanceRequest = OrvantaAPI::lastRequestSequence();
    OVNotices::messageBox(m_inputView.get(), kWait);
}

void OVChargeViewController::requestForDoPay()
{
    OVRequestBoxes::listenTag(OrvantaAPITagPay, this, &OVChargeViewController::requestWithResponse);
    OrvantaAPI::doPayWithMoney(m_paymentMoney, m_fieldPassword ? m_fieldPassword->text() : std::string(), m_productName,
                               m_extInfo);
    m_payRequest = OrvantaAPI::lastRequestSequence();
    OVNotices::messageBox(view(), kWait);
}

void OVChargeViewController::requestWithResponse(const OVNotification& note)
{
    // A notification without an object userInfo gives tag 0, which neither branch takes.
    const int tag = note.userInfo.isObject() ? NSNullSafe::intValue(note.userInfo[kInfoTag]) : 0;
    const uint64_t sequence = OrvantaAPI::sequenceOf(note);
    if (tag == OrvantaAPITagPayAccountInformation) {
        if (sequence != m_balanceRequest)
            return;
        // A failed balance request leaves the wallet as it was (null at first, which shows as a
        // zero balance) but still shows the button.
        if (OrvantaAPI::isSuccessNotification(note))
            m_currentWallet = Wallet::walletWithDictionary(OrvantaAPI::responseOf(note));
        m_btnPayment->setHidden(false);
        refreshInputView();
        // Stops listening once the matching answer has been handled.
        OrvantaAPI::clearlistenTag(OrvantaAPITagPayAccountInformation, this);
    } else if (tag == OrvantaAPITagPay) {
        if (sequence != m_payRequest)
            return;
        OrvantaAPI::clearlistenTag(OrvantaAPITagPay, this);
        OVNotices::messageBoxHidden(view());
        const Json::Value& answer = OrvantaAPI::responseOf(note);
        // Only a result of exactly 1 counts as paid. Anything else, including an answer that is
        // not an object, goes to paymentFailure.
        const int result = answer.isObject() ? NSNullSafe::intValue(answer["pay_reuslt"]) : 0;
        if (result == 1)
            paymentSuccess(answer);
        else
            paymentFailure(note);
    }
}

void OVChargeViewController::paymentSuccess(const Json::Value& answer)
{
    // The order number is sent only when the answer is an object; otherwise the report carries a
    // null dictionary.
    std::optional<OVDictionary> order;
    if (answer.isObject())
        order = OVDictionary{{"order_no", NSNullSafe::description(answer["order_no"])}};
    // Code 0 is reported after the dismissal finishes when there is a navigation controller, and
    // at once when there is none.
    const auto report = [order] { OVGameNotices::sendPaymentResultNotificationWithDictionary(order ? &*order : nullptr, 0); };
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true, report);
    else
        report();
}

void OVChargeViewController::paymentFailure(const OVNotification& note)
{
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    std::string text = kNetworkText;
    if (answer.isObject()) {
        // Error text is taken from "error_msg" first, then from the kErrorMsg key, and otherwise
        // the network text stays.
        if (answer.isMember("error_msg") && !NSNullSafe::description(answer["error_msg"]).empty())
            text = NSNullSafe::description(answer["error_msg"]);
        else if (answer.isMember(kErrorMsg) && !NSNullSafe::description(answer[kErrorMsg]).empty())
            text = NSNullSafe::description(answer[kErrorMsg]);
    }
    OVNotices::messageBox(view(), text);
}

void OVChargeViewController::dismissViewController()
{
    // Holds a strong reference so the screen outlives the member center's dismissal while this
    // method runs.
    auto keep = shared_from_this();
    // Code 2 reports that the player closed the screen without paying.
    OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 2);
    OVPlatformServices::shared()->disappearOVMemberCenterWithNotification();
}

std::string OVChargeViewController::paymentPageURL(bool useBalance) const
{
    // The same two-decimal money text goes into the signature and into the query.
    const std::string money = ovmoney::twoDecimals(m_paymentMoney);
    const std::string merchant = OVIdentifiers::MerchantId();
    // MD5 of merchant, app, server, money, ext info and app key, joined by "|" in that order.
    const std::string paySig = MD5Util::md5(merchant + "|" + OVIdentifiers::AppId() + "|" + OVIdentifiers::ServerId() + "|" + money +
                                            "|" + m_extInfo + "|" + OVIdentifiers::AppKey());
    // The page takes the pay password: it goes over https only, escaped like every other value.
    const std::string base =
        OrvantaAPI::paymentPageURL("open/payment/go_pay2.html", OVServerConfig::shared().apiTlsBase);
    const std::string password = m_fieldPassword ? m_fieldPassword->text() : std::string();
    // The ext info, product name and password are URL-encoded; the money, signature and merchant
    // id go in as they are.
    return base + "&money=" + money + "&ext_info=" + OVConnectionManager::encodeURL(m_extInfo) + "&pay_sig=" + paySig +
           "&product_name=" + OVConnectionManager::encodeURL(m_productName) +
           "&pay_pwd=" + OVConnectionManager::encodeURL(password) + "&merchant_id=" + merchant +
           "&is_use_balance=" + (useBalance ? "1" : "0");
}

void OVChargeViewController::goToPaymentVC(bool useBalance)
{
    // The page gets "返回" and payment type 2, so a cancel or a client failure on it reports a
    // payment result.
    auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(paymentPageURL(useBalance));
    page->setIsDisplayBackButton(true);
    page->setPaymentType(2);
    // Kept weak: the navigation stack owns the page.
    m_paymentWebVC = page;
    if (ovui::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
}

// ---- keyboard ----

void OVChargeViewController::keyboardWillShow(const OVNotification& note)
{
    if (!m_scrollView)
        return;
    // The keyboard height comes from the "height" key; when it is missing, the height is 0 and the
    // size does not change.
    const float keyboard =
        note.userInfo.isObject() ? static_cast<float>(NSNullSafe::floatValue(note.userInfo["height"])) : 0;
    const float from = m_scrollView->frame().height();
    // A scroll height of 500 with a 216 keyboard animates to 284; the result is never below 0.
    const float to = std::max(0.f, from - keyboard);
    // Scrolls past the panel to bring the password field and button up; landscape adds 20 more.
    const float offset = m_inputView->frame().height() + (ovui::Device::isLandscape() ? 20 : 0);
    std::weak_ptr<ovui::View> weak = m_scrollView;
    // The animation holds the scroll view weakly, so it stops quietly if the view is gone.
    ovui::Animation::run(kKeyboardSeconds, [weak, from, to](float progress) {
        if (auto scroll = weak.lock())
            setHeight(*scroll, from + (to - from) * progress);
    });
    m_scrollView->setContentOffset({0, offset}, true);
}

void OVChargeViewController::keyboardWillHide(const OVNotification& note)
{
    if (!m_scrollView)
        return;
    const float keyboard =
        note.userInfo.isObject() ? static_cast<float>(NSNullSafe::floatValue(note.userInfo["height"])) : 0;
    const float from = m_scrollView->frame().height();
    // Adds the keyboard height back onto the current height rather than restoring a height stored
    // earlier.
    const float to = from + keyboard;
    std::weak_ptr<ovui::View> weak = m_scrollView;
    ovui::Animation::run(kKeyboardSeconds, [weak, from, to](float progress) {
        if (auto scroll = weak.lock())
            setHeight(*scroll, from + (to - from) * progress);
    });
}
