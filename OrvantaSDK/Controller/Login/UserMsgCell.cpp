/*
 * Builds and drives one account card in the saved-account list, showing the pass name, its mid,
 * the last game and time, and a remark strip with an edit button and a default-login toggle.
 * create lays out the card, then setusername fills it for one account and sets the default mark
 * from the account store. Every control reaches the cell through a weak handle, so a callback that
 * fires after the cell is gone does nothing. Tapping the card closes the login screen and logs in
 * by the stored mid. Editing swaps a text field into the strip, and sending the remark can detour
 * through a captcha screen before it is sent again.
 */
#include "UserMsgCell.h"

#include <cstdio>

#include "LoginBoxView.h"
#include "OVAccountStore.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVLoginViews.h"
#include "OVNotices.h"
#include "OVPlatformServices.h"
#include "OVUIViewController.h"
#include "OVViewHelpers.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"
#include "VerifiCodeController.h"

namespace {

// Height of each control in the remark strip, which sits 1.5 below the strip's separator line.
constexpr float kStripHeight = 23.5f;

std::shared_ptr<ovui::Label> cardLabel(const ovui::Rect& frame, const std::string& text, float size, bool bold,
                                       const ovui::Color& colour)
{
    auto label = OVPlainLabel(frame, text, size, colour);
    label->setBold(bold);
    return label;
}

// Resizes the label to its text's width, keeping x, y and height, so the next label can be placed
// at its maxX.
void fitWidth(ovui::Label& label)
{
    ovui::Rect frame = label.frame();
    frame.size.width = label.sizeThatFits(0).width;
    label.setFrame(frame);
}

}  // namespace

// The cell is 82 high, with the card inset 5 on each side. build must run after the shared_ptr
// exists, because build takes weak handles from self().
std::shared_ptr<UserMsgCell> UserMsgCell::create(float width)
{
    std::shared_ptr<UserMsgCell> cell(new UserMsgCell({0, 0, width, 82}));
    cell->build(width);
    return cell;
}

UserMsgCell::~UserMsgCell()
{
    // Drops any API listener still registered for this cell, so a late remark response never
    // reaches a freed cell.
    OrvantaAPI::clearListener(this);
}

void UserMsgCell::build(float width)
{
    const float cardWidth = width - 10;
    setBackgroundColor(OVBundleResources::backgroundColor());
    std::weak_ptr<ovui::View> weak = self();
    // Resolves the weak handle on each call and yields null once the cell is freed; every callback
    // below checks for that.
    const auto self = [weak]() -> UserMsgCell* {
        auto held = weak.lock();
        return static_cast<UserMsgCell*>(held.get());
    };
    const auto tapped = [self](ovui::View&) {
        if (auto* cell = self())
            cell->cellTapped();
    };

    m_container = ovui::ImageView::create({5, 5, cardWidth, kCardHeight});
    m_container->setImage(OVBaseView::stretchableImage("userchoose_list_normal", 6, 6));
    m_container->setHighlightedImage(OVBaseView::stretchableImage("userchoose_list_hightlighted", 6, 6));
    m_container->setUserInteractionEnabled(true);
    m_container->onTap = tapped;
    addSubview(m_container);

    const ovui::Color grey = OVBundleResources::colorWithHex("acacac");
    auto nameCaption = cardLabel({7, 7, 0, 19}, "通行证:", 11, true, ovui::Color::black());
    fitWidth(*nameCaption);
    m_container->addSubview(nameCaption);
    m_userName = cardLabel({nameCaption->frame().maxX() + 1, 7, 0, 19}, "", 11, true, OVBundleResources::colorWithHex("ff7f21"));
    m_container->addSubview(m_userName);
    m_ovrMid = cardLabel({m_userName->frame().maxX() + 3, 7, 0, 19}, "", 10, false, grey);
    m_container->addSubview(m_ovrMid);

    auto recentCaption = cardLabel({7, 26, 0, 19}, "近期登录:", 10, false, ovui::Color::black());
    fitWidth(*recentCaption);
    m_container->addSubview(recentCaption);
    const float captionWidth = recentCaption->frame().width();
    m_gameName = cardLabel({recentCaption->frame().maxX() + 3, 26, cardWidth - captionWidth - 100, 19}, "", 10, false,
                           grey);
    m_container->addSubview(m_gameName);
    // The right edge is cardWidth - 7, mirroring the 7 left inset; with width 320 the card is 310
    // wide and the time spans 203 to 303.
    m_time = cardLabel({cardWidth - 107, 26, 100, 19}, "", 10, false, grey);
    m_time->setTextAlignment(ovui::TextAlignment::Right);
    m_container->addSubview(m_time);

    // The strip: a tap between its controls still chooses the account.
    const float stripWidth = cardWidth - 10;
    // The tap handler is shared with the card, so a tap anywhere on the strip outside its buttons
    // and field still logs in.
    m_otherView = ovui::View::create({5, 50, stripWidth, 25});
    m_otherView->setBackgroundColor(ovui::Color::clear());
    m_otherView->onTap = tapped;
    m_container->addSubview(m_otherView);
    m_otherView->addSubview(OVSeparatorLine({0, 0, stripWidth, 1.5f}));
    auto remarkCaption = cardLabel({2, 1.5f, 0, kStripHeight}, "备注:", 10, false, ovui::Color::black());
    fitWidth(*remarkCaption);
    m_otherView->addSubview(remarkCaption);
    m_otherMsg = cardLabel({remarkCaption->frame().maxX() + 2, 1.5f, 80, kStripHeight}, "", 10, false,
                           OVBundleResources::colorWithHex("787878"));
    m_otherView->addSubview(m_otherMsg);

    m_editButton = ovui::Button::create({m_otherMsg->frame().maxX() + 7, 1.5f, 25, kStripHeight});
    m_editButton->setImage(OVBundleResources::imageNamed("userchoose_editButton"), ovui::ControlStateNormal);
    m_editButton->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* cell = self())
            cell->editMsg();
    });
    m_otherView->addSubview(m_editButton);

    // Flush with the strip's right edge: x = stripWidth - 65 and the width is 65.
    m_isDefaultButton = ovui::Button::create({stripWidth - 65, 1.5f, 65, kStripHeight});
    m_isDefaultButton->setTitle("默认登录", ovui::ControlStateNormal);
    m_isDefaultButton->setFontSize(10);
    m_isDefaultButton->setTitleColor(ovui::Color::black(), ovui::ControlStateNormal);
    markDefault(false);
    m_isDefaultButton->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* cell = self())
            cell->setDefaultUser();
    });
    m_otherView->addSubview(m_isDefaultButton);

    // Placed at the remark label's x, so when editMsg swaps it in, it covers the spot where the
    // remark text was shown.
    m_msgEditTextField = ovui::TextField::create({m_otherMsg->frame().x(), 4.5f, 120, 17.5f});
    m_msgEditTextField->setBorder(1, OVBundleResources::colorWithHex("ff7f21"));
    m_msgEditTextField->setFontSize(10);
    m_msgEditTextField->setLeftView(ovui::View::create({0, 0, 3, 17.5f}));
    m_confirmButton = ovui::Button::create({0, 0, 40, 17.5f});
    m_confirmButton->setTitle("确定", ovui::ControlStateNormal);
    m_confirmButton->setTitleColor(ovui::Color::white(), ovui::ControlStateNormal);
    m_confirmButton->setFontSize(10);
    m_confirmButton->setBackgroundColor(OVBundleResources::colorWithHex("ff7f21"));
    m_confirmButton->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* cell = self())
            cell->trySendMsg();
    });
    m_msgEditTextField->setRightView(m_confirmButton);
    m_msgEditTextField->delegate.shouldBeginEditing = [self](ovui::TextField& field) {
        UserMsgCell* cell = self();
        ovui::ViewController* owner = cell ? OVViewHelpers::viewPresentController(cell) : nullptr;
        // With no presenting controller, or one whose view is not loaded, top is 0 and the
        // root-space bottom is sent as is.
        const float top = owner && owner->isViewLoaded() ? owner->view()->frameInRoot().y() : 0;
        char bottom[64];
        // The field's bottom, relative to the controller's view, goes out as text; with maxY 400
        // and top 20 the payload is "380.000000".
        std::snprintf(bottom, sizeof bottom, "%f", static_cast<double>(field.frameInRoot().maxY() - top));
        OVNotificationCenter::defaultCenter()->postNotification({OVTextFieldShouldBeginEdit, std::string(bottom)});
        return true;
    };
    // Ending the edit in any way, including resignation in trySendMsg, brings the remark label and
    // edit button back.
    m_msgEditTextField->delegate.didEndEditing = [self](ovui::TextField&) {
        if (auto* cell = self())
            cell->showStrip();
    };
    m_msgEditTextField->delegate.shouldReturn = [self](ovui::TextField&) {
        if (auto* cell = self())
            cell->trySendMsg();
        return true;
    };
}

void UserMsgCell::markDefault(bool selected)
{
    m_showsDefault = selected;
    m_isDefaultButton->setImage(
        OVBundleResources::imageNamed(selected ? "userchoose_default_selected" : "userchoose_default_normal"),
        ovui::ControlStateNormal);
}

// The mid label moves to 3 after the name's new right edge before its own width is fitted, so the
// two never overlap. The default mark compares the store's "user" entry with the name, not the
// mid.
void UserMsgCell::setusername(const std::string& name, const std::string& mid, const OVEvenUsersInfo* otherInfo)
{
    m_mid = mid;
    m_userName->setText(name);
    fitWidth(*m_userName);
    ovui::Rect frame = m_ovrMid->frame();
    frame.origin.x = m_userName->frame().maxX() + 3;
    m_ovrMid->setFrame(frame);
    m_ovrMid->setText("(奥号:" + mid + ")");
    fitWidth(*m_ovrMid);
    if (otherInfo) {
        m_gameName->setText(UserInfomation::textOf(otherInfo->lastAppName));
        m_time->setText(UserInfomation::textOf(otherInfo->lastTime));
        m_otherMsg->setText(UserInfomation::textOf(otherInfo->remark));
    } else {
        // A row without a record shows no other account's game and time.
        m_gameName->setText("");
        m_time->setText("");
        m_otherMsg->setText("无");
    }
    const OVDictionary defaultUser = OVAccountStore::defaultUser();
    const auto user = defaultUser.find("user");
    markDefault(user != defaultUser.end() && user->second == name);
}

// ---- actions ----

void UserMsgCell::cellTapped()
{
    // A row with no mid cannot log in, so the tap is ignored.
    if (m_mid.empty())
        return;
    auto keep = self();  // closing the screen frees the panel
    // Copied before dismissal, so the login post below does not read from the cell's state.
    const std::string mid = m_mid;
    if (ovui::ViewController* owner = OVViewHelpers::viewPresentController(this))
        owner->dismissViewControllerAnimated(false);
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    // Auto-login is switched on between the disappear notice and the login-by-mid post.
    centre->postNotification({OVLoginViewDisappear});
    OVAccountStore::setIsAutoLogin(true);
    centre->postNotification({OVLoginOneUser, mid});
}

void UserMsgCell::setDefaultUser()
{
    // The mark is set here at once; the reload notice gives the other rows a chance to clear
    // theirs.
    markDefault(true);
    OVAccountStore::setDefaultMid(m_mid, true);
    OVNotificationCenter::defaultCenter()->postNotification({OVUsersTableReloadCell});
}

void UserMsgCell::editMsg()
{
    // Frees the strip's middle for the field. The field is cleared, so any edit starts from empty
    // rather than from the old remark.
    m_otherMsg->removeFromSuperview();
    m_editButton->removeFromSuperview();
    m_msgEditTextField->setText("");
    m_otherView->addSubview(m_msgEditTextField);
    m_msgEditTextField->becomeFirstResponder();
}

// Every step checks superview first, so calling it twice, as trySendMsg and the end-of-edit
// callback do, is harmless.
void UserMsgCell::showStrip()
{
    if (m_msgEditTextField->superview())
        m_msgEditTextField->removeFromSuperview();
    if (!m_otherMsg->superview())
        m_otherView->addSubview(m_otherMsg);
    if (!m_editButton->superview())
        m_otherView->addSubview(m_editButton);
}

void UserMsgCell::trySendMsg()
{
    const std::string remark = m_msgEditTextField->text();
    // An empty remark only shows a message, and no request is sent.
    if (remark.empty()) {
        OVNotices::messageBox(this, "请输入备注信息");
        return;
    }
    // Keeps the cell alive through resignation and the strip swap, which run callbacks that reach
    // back into it.
    auto keep = self();
    m_msgEditTextField->resignFirstResponder();
    showStrip();
    // The listener is registered before the request, so the answer routes to sendMsgResponse.
    // nullopt sends no captcha answer.
    OVRequestBoxes::listenTag(OrvantaAPITagUserRemark, this, &UserMsgCell::sendMsgResponse);
    OrvantaAPI::sendUserMsg(remark, m_mid, std::nullopt);
}

void UserMsgCell::sendMsgResponse(const OVNotification& note)
{
    // Each registration handles a single answer; pushVcodeView registers again when a captcha
    // follows.
    OrvantaAPI::clearlistenTag(OrvantaAPITagUserRemark, this);
    if (OrvantaAPI::isSuccessNotification(note)) {
        OVNotificationCenter::defaultCenter()->postNotification({OVUsersTableReloadData});
        return;
    }
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    // On failure, only a non-empty string vcode_url opens the captcha; any other failure ends
    // silently.
    if (answer.isObject() && answer["vcode_url"].isString() && !answer["vcode_url"].asString().empty())
        pushVcodeView(answer["vcode_url"].asString());
}

void UserMsgCell::pushVcodeView(const std::string& captchaAddress)
{
    ovui::ViewController* owner = OVViewHelpers::viewPresentController(this);
    // With no presenting controller, there is nowhere to show the captcha, and the remark is
    // dropped.
    if (!owner)
        return;
    auto captcha = std::make_shared<VerifiCodeController>(captchaAddress);
    std::weak_ptr<ovui::ViewController> weakOwner = owner->shared_from_this();
    std::weak_ptr<ovui::View> weak = self();
    captcha->setDissapear([weakOwner] {
        if (auto held = weakOwner.lock())
            held->dismissViewControllerAnimated(false);
    });
    // The answer resends whatever the field still holds. The field is off screen but keeps its
    // text, together with the cell's mid.
    captcha->setVcodeConfirm([weak](const std::string& answer) {
        auto held = weak.lock();
        if (!held)
            return;
        auto* cell = static_cast<UserMsgCell*>(held.get());
        OrvantaAPI::sendUserMsg(cell->m_msgEditTextField->text(), cell->m_mid, answer);
    });
    owner->presentViewController(captcha, false);
    // The captcha image is requested after presenting. Listening again lets the resent remark's
    // answer reach sendMsgResponse.
    OrvantaAPI::getVerifiCode(captchaAddress);
    OVRequestBoxes::listenTag(OrvantaAPITagUserRemark, this, &UserMsgCell::sendMsgResponse);
}
