/*
 * A page that registers an account from a user name and password alone. viewDidLoad lays two text
 * fields on the input view and a confirm button on the main view. Return in the name field moves
 * to the password field; Return in the password field, or the button, calls tryToRigist.
 * tryToRigist checks the input, subscribes regirsterWithResult to the user-name registration tag
 * and sends the request under a HUD. A usable answer is saved through OVSaveRegisteredAccount, and
 * only then is the subscription dropped.
 */
#include "OVNikeNameRegisterVC.h"

#include "OVAccountStore.h"
#include "OVBaseView.h"
#include "OVInputValidators.h"
#include "OVNotices.h"
#include "OVRegisterCommon.h"
#include "OVUIWindow.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

OVNikeNameRegisterVC::~OVNikeNameRegisterVC()
{
    // Drops this page's OrvantaAPI listenings as it goes.
    OrvantaAPI::clearListener(this);
}

void OVNikeNameRegisterVC::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    setTitle("用户名注册");
    if (ovui::NavigationController* navigation = navigationController())
        navigation->updateBar();
    const float width = view()->bounds().width();
    m_inputView = ovui::View::create({0, 0, width, 116});
    m_inputView->setBackgroundColor(ovui::Color::clear());
    mainView()->addSubview(m_inputView);

    // The closures below hold only this weak getter, so they do nothing once the page is freed.
    const auto self = OVWeakSelf(this);
    // When editing starts, makes the field's window the key window if it isn't already.
    const auto makeKey = [](ovui::TextField& field) {
        ovui::Window* window = field.window();
        if (window && !window->isKeyWindow())
            window->makeKeyAndVisible();
    };

    m_fieldUserName = OVBaseTextField::textFieldWithLeftImage("ovt_user", "用户名(2-10位,字母开头)", {13, 13, width - 26, 45});
    m_fieldUserName->setBackground(OVBaseView::stretchableImage("ovt_Account-box_on", 5, 5));
    m_fieldUserName->delegate.shouldReturn = [self](ovui::TextField&) {
        if (auto* page = self())
            page->m_fieldPasssword->becomeFirstResponder();
        return true;
    };
    m_fieldUserName->delegate.didBeginEditing = makeKey;
    m_inputView->addSubview(m_fieldUserName);

    // Its top is one point above the name field's bottom, so the two boxes share a border line.
    m_fieldPasssword = OVBaseTextField::textFieldWithLeftImage("ovt_password", "密码(6-16)位",
                                                               {13, m_fieldUserName->frame().maxY() - 1, width - 26, 45});
    m_fieldPasssword->setBackground(OVBaseView::stretchableImage("ovt_password-box_under", 5, 5));
    m_fieldPasssword->setSecureTextEntry(true);
    m_fieldPasssword->delegate.shouldReturn = [self](ovui::TextField&) {
        if (auto* page = self())
            page->tryToRigist();
        return true;
    };
    m_fieldPasssword->delegate.didBeginEditing = makeKey;
    m_inputView->addSubview(m_fieldPasssword);

    m_btnRegist = OVBaseView::bigOrangeButtonWithTitle("确认注册");
    ovui::Rect frame = m_btnRegist->frame();
    frame.origin.y = m_fieldPasssword->frame().maxY() + 13;
    // The button keeps its own left margin and mirrors it on the right.
    frame.size.width = mainView()->frame().width() - 2 * frame.x();
    m_btnRegist->setFrame(frame);
    m_btnRegist->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* page = self())
            page->tryToRigist();
    });
    mainView()->addSubview(m_btnRegist);
}

void OVNikeNameRegisterVC::tryToRigist()
{
    const std::string name = m_fieldUserName->text();
    const std::string password = m_fieldPasssword->text();
    // Format errors put the cursor back in the faulty field; empty-field messages leave focus as
    // it is.
    const auto refuse = [this](const char* message, ovui::TextField* focus) {
        OVNotices::messageBox(m_inputView.get(), message);
        if (focus)
            focus->becomeFirstResponder();
    };
    if (name.empty())
        return refuse("请输入用户名", nullptr);
    if (password.empty())
        return refuse("请输入密码", nullptr);
    if (!OVInputValidators::validateUserName(name))
        return refuse("用户名为2-10个字符的字母、数字、下划线组合", m_fieldUserName.get());
    if (!OVInputValidators::validatePassword(password))
        return refuse("密码为6-16位的数字字母组合", m_fieldPasssword.get());
    OVRequestBoxes::listenTag(OrvantaAPITagRegisterByUserName, this, &OVNikeNameRegisterVC::regirsterWithResult);
    OrvantaAPI::RegisterAccountWithUserid(name, password, std::nullopt);
    OVNotices::showHub();
}

void OVNikeNameRegisterVC::regirsterWithResult(const OVNotification& note)
{
    OVNotices::hideHub();
    // Both identifiers are checked here, so OVSaveRegisteredAccount, which checks them again,
    // always saves. An accepted answer without them shows the network text and keeps the
    // subscription.
    if (OrvantaAPI::isSuccessNotification(note)) {
        const Json::Value& answer = OrvantaAPI::responseOf(note);
        // Automatic login goes off before the new account is announced.
        if (OVAnswerIdentifier(answer, "mid") && OVAnswerIdentifier(answer, "emi")) {
            OVAccountStore::setIsAutoLogin(false);
            OVSaveRegisteredAccount(answer);
            OrvantaAPI::clearlistenTag(OrvantaAPITagRegisterByUserName, this);
            return;
        }
        OVNotices::messageBox(kOVNetworkTrouble);
        return;
    }
    // A refusal does not drop the subscription; the error is shown on the input view.
    OVShowAnswerError(m_inputView.get(), note);
}
