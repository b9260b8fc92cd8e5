// The platform object's window: made on first use with the floating button, presenting the
// package's screens and closing them by one rule, the key-window note that tells the game the
// package opened or closed, the floating menu and the new-message bubble.
#include "AmountInputBoxViewController.h"
#include "OVAssistiveTouch.h"
#include "OVAssistiveTouchMenuViewController.h"
#include "OVBaseViewController.h"
#include "OVKeptValues.h"
#include "OVKeyboardHelper.h"
#include "OVMenuButton.h"
#include "OVNotices.h"
#include "OVPlatform.h"
#include "OVSettingController.h"
#include "OVUIDevice.h"
#include "OVUITimer.h"
#include "LoginStatusView.h"
#include "OrvantaAPI.h"
#include "SystemMessagesController.h"

namespace {

// Seconds from showing the new-message bubble to the check that closes it; newMessageHide waits
// the same span again while a screen stays open over the bubble.
constexpr double kBubbleSeconds = 3.0;

}  // namespace

OVPlatform* OVPlatform::defaultOVPlatform()
{
    // A function-local static, built on the first call and never deleted, so the observers its
    // constructor registers with this keep a live target for the rest of the process.
    static OVPlatform* s_platform = new OVPlatform();
    return s_platform;
}

OVPlatformServices* OVPlatformServices::shared()
{
    // The services interface returns the same singleton, so both names reach one object and one
    // package window.
    return OVPlatform::defaultOVPlatform();
}

OVPlatform::OVPlatform()
{
    // Registration happens in the constructor, which runs once; resetForTesting removes every
    // observer and therefore calls observeLogins again at its end.
    observeLogins();
}

void OVPlatform::observeLogins()
{
    // Logging a saved account in is the login road's; the note is heard from creation on.
    OVNotificationCenter::defaultCenter()->addObserver(this, OVLoginOneUser, [this](const OVNotification& note) {
        // A note with no text object is ignored; only a text payload reaches OVLoginUser.
        if (const std::string* mid = note.textObject())
            OVLoginUser(*mid);
    });
}

void OVPlatform::setOVAssistiveTouchHidden(bool hidden)
{
    // The wish is stored even before the button exists; windowDidBecomeKeyNotification and
    // bubbleClosed read it later, but only while someone is logged in.
    m_touchShouldHidden = hidden;
    if (m_assistiveTouch)
        m_assistiveTouch->setAssistiveTouchHiden(hidden, nullptr);
}

// ---- the package window ----

ovui::Window* OVPlatform::platformWindow()
{
    // The window is built once and then reused; later calls return it without touching the button
    // or the observers.
    if (m_window)
        return m_window.get();
    m_window = std::make_unique<ovui::Window>(ovui::Window::Kind::Package);
    // The guard keeps the key-window and new-message observers from being added twice; after
    // resetForTesting both the button and the observers are gone, so they are set up again.
    if (!m_assistiveTouch) {
        m_assistiveTouch = std::make_unique<OVAssistiveTouch>();
        // The handle reaches the platform through defaultOVPlatform rather than a captured
        // pointer, and passes the tapped button so the menu opens at its place.
        m_assistiveTouch->setTouchHandle([](OVAssistiveTouch& touch) {
            defaultOVPlatform()->onAssistiveTouch(touch.assistiveButton());
        });
        OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
        centre->addObserver(this, UIWindowDidBecomeKeyNotification,
                            [this](const OVNotification& note) { windowDidBecomeKeyNotification(&note); });
        centre->addObserver(this, OVSystemNewMessageNotification,
                            [this](const OVNotification& note) { newMessageShow(note); });
    }
    // Only on a non-pad idiom does the keyboard helper target this window, and only when the
    // window is first created.
    if (ovui::Device::userInterfaceIdiom() != ovui::Idiom::Pad)
        OVKeyboardHelper::sharedKeyboardHelper()->setTargetWindow(m_window.get());
    return m_window.get();
}

void OVPlatform::presentViewController(ovui::ViewControllerPtr controller, bool animated, ovui::Completion completion)
{
    ovui::Window* window = platformWindow();
    // On the first presentation a root with a clear background is installed, so package screens
    // appear over the game without a coloured backdrop.
    if (!window->rootViewController()) {
        auto root = std::make_shared<OVBaseViewController>();
        root->view()->setBackgroundColor(ovui::Color::clear());
        window->setRootViewController(root);
    }
    // Every presentation shows the window and makes it key again, including after
    // hidePackageWindow has hidden it.
    window->makeKeyAndVisible();
    // Screens are always presented from the root, so closePackageScreens can dismiss all of them
    // with one call on that root.
    window->rootViewController()->presentViewController(std::move(controller), animated, std::move(completion));
}

void OVPlatform::navigationViewController(ovui::ViewControllerPtr controller, bool animated,
                                          ovui::Completion completion)
{
    // The controller becomes the root of a navigation controller, which is then presented like any
    // other screen.
    presentViewController(OVBaseViewController::navigationViewControllerWithRoot(std::move(controller)), animated,
                          std::move(completion));
}

void OVPlatform::hidePackageWindow()
{
    // Before the first presentation there is no window, so there is nothing to hide.
    if (!m_window)
        return;
    // Key status is given up before the window is hidden; the window and its root are kept for the
    // next presentation.
    m_window->resignKeyWindow();
    m_window->setHidden(true);
}

void OVPlatform::closePackageScreens(bool animated, ovui::Completion then)
{
    ovui::ViewController* root = m_window ? m_window->rootViewController() : nullptr;
    // With no root, the window is still hidden (a no-op if there is no window) and then still
    // runs, so callers get their completion on either path.
    if (!root) {
        hidePackageWindow();
        if (then)
            then();
        return;
    }
    // then is captured by value, and both the hiding and then wait until the dismissal has
    // finished.
    root->dismissViewControllerAnimated(animated, [this, then] {
        hidePackageWindow();
        if (then)
            then();
    });
}

void OVPlatform::pushAmountInputBoxControllerWithPushBlock(std::function<void(const std::string&)> pushBlock)
{
    auto box = std::make_shared<AmountInputBoxViewController>();
    // The box's disappear block closes every package screen, not just the box itself.
    box->setDisappearBlock([this](bool animated) { closePackageScreens(animated); });
    box->setPushBlock(std::move(pushBlock));
    box->modalPresentationStyle = 3;  // over the current context
    // The box is always presented with animation, through the same root as every other screen.
    presentViewController(box, true);
}

void OVPlatform::windowDidBecomeKeyNotification(const OVNotification* note)
{
    ovui::Window* window = note ? note->window() : nullptr;
    // Only the package window, while shown, counts as the package being open; any other window, a
    // missing one, or the package window while hidden posts the close note.
    if (window && window == m_window.get() && !m_window->isHidden()) {
        OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformOpenNotification});
        return;
    }
    if (m_assistiveTouch)
        m_assistiveTouch->setAssistiveTouchHiden(m_isLogin ? m_touchShouldHidden : true, window);
    OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformCloseNotification});
}

// ---- floating menu ----

std::shared_ptr<OVAssistiveTouchMenuViewController> OVPlatform::makeMenu(ovui::Point point, bool showMessage,
                                                                         std::function<void()> dismissed)
{
    auto menu = std::make_shared<OVAssistiveTouchMenuViewController>();
    menu->setItemsPoint(point);
    menu->setIsShowMsg(showMessage);
    menu->setDismissCompletion(std::move(dismissed));
    // Only the ordinary menu gets an item handler; the message bubble's menu has none.
    if (!showMessage) {
        // A weak pointer, so the menu does not own itself through its own callback; if the menu is
        // gone by the time an item is chosen, onMenuItem gets an empty completion.
        std::weak_ptr<OVAssistiveTouchMenuViewController> weak = menu;
        menu->setOnMenuItem([this, weak](OVMenuButton& item) {
            auto shown = weak.lock();
            onMenuItem(item, shown ? shown->dismissCompletion : nullptr);
        });
    }
    return menu;
}

void OVPlatform::afterMenuClosed(bool hidden)
{
    // The window is hidden first, then the button's visibility and message logo are set.
    hidePackageWindow();
    if (m_assistiveTouch) {
        m_assistiveTouch->setAssistiveTouchHiden(hidden, nullptr);
        m_assistiveTouch->addMessagelogoShow();
    }
}

void OVPlatform::onAssistiveTouch(ovui::View* button)
{
    // Without a button the menu opens at the origin {0, 0}.
    const ovui::Point point = button ? button->frame().origin : ovui::Point{};
    // After the menu the button shows exactly while somebody is logged in.
    presentViewController(makeMenu(point, false, [this] { afterMenuClosed(!m_isLogin); }), false);
}

void OVPlatform::onMenuItem(OVMenuButton& item, std::function<void()> menuClosed)
{
    // The item's values are copied now, because the closure runs after the dismissal and keeps
    // only its own copies.
    const int tag = item.tag();
    const int action = item.action;
    const std::string url = item.url;
    const std::string title = item.titleText();
    // The tags are checked before the actions: tag 1 logs out even when the action is 3, tag 0
    // opens the member centre, then action 3 opens messages, action 6 opens settings, and anything
    // else is inserted by url and title.
    auto closed = [this, tag, action, url, title, menuClosed] {
        if (tag == 1) {
            // Only logout runs the menu's dismissed callback (window hidden, button restored)
            // before OVLogout; the other branches leave the window to the screen they open.
            if (menuClosed)
                menuClosed();
            OVLogout();
        } else if (tag == 0) {
            appearOVMemberCenter();
        } else if (action == 3) {
            // The messages list needs a logged-in player; otherwise a kNotLoggedIn message box is
            // shown and nothing is presented.
            if (m_isLogin) {
                auto messages = std::make_shared<SystemMessagesController>();
                messages->setIsInsertByShotCut(true);
                navigationViewController(messages, true);
            } else {
                OVNotices::messageBox(kNotLoggedIn);
            }
        } else if (action == 6) {
            navigationViewController(std::make_shared<OVSettingController>(), false);
        } else {
            OVoffenMenuInsert(url, title);
        }
    };
    // Whatever the root presents is dismissed without animation before the action runs; with no
    // root, the action runs at once.
    ovui::ViewController* root = m_window ? m_window->rootViewController() : nullptr;
    if (root)
        root->dismissViewControllerAnimated(false, closed);
    else
        closed();
}

void OVPlatform::newMessageShow(const OVNotification&)
{
    // The bubble is shown only when the kept count is non-zero and a button exists; the timer
    // below is scheduled either way.
    if (OVKeptValues::readingMsgsCount() != 0 && m_assistiveTouch) {
        const ovui::Point point = m_assistiveTouch->assistiveButton()->frame().origin;
        // Kept in m_menu so newMessageHide can find it; its dismissed callback clears m_menu
        // through bubbleClosed.
        m_menu = makeMenu(point, true, [this] { bubbleClosed(); });
        m_assistiveTouch->setButtonImage();
        m_assistiveTouch->assistiveButton()->clearTimer();
        presentViewController(m_menu, false);
    }
    // Every note schedules its own timer; when no bubble was shown, newMessageHide finds m_menu
    // empty and returns.
    ovui::Timer::scheduled(kBubbleSeconds, false, [](ovui::Timer&) { defaultOVPlatform()->newMessageHide(); });
}

void OVPlatform::bubbleClosed()
{
    // The bubble is dropped first, so any timer still pending finds nothing to close.
    m_menu.reset();
    // The same button rule as the key-window note: hidden unless logged in, then the stored wish.
    afterMenuClosed(m_isLogin ? m_touchShouldHidden : true);
}

void OVPlatform::newMessageHide()
{
    // With no bubble, because none was shown or it has already closed, a timer firing does
    // nothing.
    if (!m_menu)
        return;
    // A messages list the player opened from the bubble stays until the player leaves it (which
    // reports the messages read); the bubble under it goes once the list has.
    if (m_menu->presentedViewController()) {
        // The check repeats every kBubbleSeconds for as long as a screen stays presented over the
        // bubble.
        ovui::Timer::scheduled(kBubbleSeconds, false, [](ovui::Timer&) { defaultOVPlatform()->newMessageHide(); });
        return;
    }
    // All package screens are closed without animation, and the bubble is cleaned up only after
    // that.
    closePackageScreens(false, [this] { bubbleClosed(); });
}

void OVPlatform::resetForTesting()
{
    // Listeners and observers are removed first, so no callback lands on a half-reset object;
    // observeLogins registers the login note again at the end.
    OrvantaAPI::clearListener(this);
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    m_menu.reset();
    m_rechargeWebVC.reset();
    m_assistiveTouch.reset();
    if (m_window) {
        // The root is cleared before the window is hidden and dropped, so the next platformWindow
        // builds a fresh window, root, button and observers.
        m_window->setRootViewController(nullptr);
        hidePackageWindow();
        m_window.reset();
    }
    m_isLogin = false;
    m_touchShouldHidden = false;
    m_rootView.reset();
    m_hasAmountInputBox = false;
    m_autoRotate = true;
    m_merchantId.clear();
    m_appId.clear();
    m_appKey.clear();
    m_serverId.clear();
    m_channelId.clear();
    m_appScheme.clear();
    m_assistivePosition = 0;
    m_user.reset();
    m_screenOrientation = 2;
    m_assistiveCoordinate = {};
    m_lastLoginSuccess = false;
    // Views are taken out of their superviews before the pointers are dropped; the weak close-test
    // view is used only if it can still be locked.
    if (m_isLoginingView)
        m_isLoginingView->removeFromSuperview();
    if (m_loginSuccessView)
        m_loginSuccessView->removeFromSuperview();
    if (auto box = m_closeTestView.lock())
        box->removeFromSuperview();
    m_isLoginingView.reset();
    m_loginSuccessView.reset();
    m_closeTestView.reset();
    // Both timers are invalidated before they are released, so neither fires after the reset.
    for (ovui::TimerPtr* timer : {&m_pollTimer, &m_welcomeTimer})
        if (*timer) {
            (*timer)->invalidate();
            timer->reset();
        }
    observeLogins();
}
