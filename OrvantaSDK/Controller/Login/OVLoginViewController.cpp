/*
 * Runs the login screen. `viewDidLoad` builds the login box and a hidden notice strip, and hands
 * the box the two blocks that were set before the view loaded. On appearing, the screen refreshes
 * the box's fields, recentres it, restarts the notice timer and, except on iPad, starts observing
 * the keyboard. On disappearing it ends editing, pauses the timer and stops observing. When the
 * keyboard shows, the box is lifted so the focused field clears it; when the keyboard hides, the
 * box is centred again.
 */
#include "OVLoginViewController.h"

#include <algorithm>

#include "OVAccountStore.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVUITextField.h"
#include "OVViewHelpers.h"

namespace {

// Duration of each keyboard-driven move of the box.
constexpr double kKeyboardSeconds = 0.2;

}  // namespace

OVLoginViewController::~OVLoginViewController()
{
    // Drops any keyboard observers still registered, because their handlers capture `this`.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

void OVLoginViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setBackgroundColor(ovui::Color::clear());
    view()->setFrame(screen);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    // The width comes from the shorter screen side: on 375×667 the box is 345 wide. `adjustSize`
    // then fixes its position.
    const float shorter = std::min(screen.width(), screen.height());
    const ovui::Rect boxFrame = ovui::Device::isLandscape()
                                    ? ovui::Rect{(screen.width() - LoginBoxView::kHeight) / 2, 15, shorter - 30,
                                                 LoginBoxView::kHeight}
                                    : ovui::Rect{15, (screen.height() - LoginBoxView::kHeight) / 2, shorter - 30,
                                                 LoginBoxView::kHeight};
    m_box = LoginBoxView::initWithFrame(boxFrame);
    view()->addSubview(m_box);
    // The blocks are passed to the box only here, so setting them after load does not reach the
    // box.
    if (dissapear)
        m_box->setDissapearBlock(dissapear);
    if (loginSuccess)
        m_box->setLoginSuccess(loginSuccess);
    // The strip is 80 tall and sits 85 above the box, leaving a 5-point gap. It stays hidden until
    // notices arrive.
    m_notice = NoticeScrollView::initWithFrame({15, m_box->frame().y() - kNoticeGap, m_box->frame().width(), kNoticeHeight});
    m_notice->setHidden(true);
    view()->addSubview(m_notice);
    adjustSize();
}

void OVLoginViewController::viewWillAppear(bool animated)
{
    ovui::ViewController::viewWillAppear(animated);
    updateValues();
}

void OVLoginViewController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    adjustSize();
    if (m_notice)
        m_notice->timerStart();
    // The flag keeps observers from being added twice across appearances, and the
    // `viewWillDisappear` flag check removes them only when they were added. iPads never observe
    // the keyboard.
    if (ovui::Device::userInterfaceIdiom() != ovui::Idiom::Pad && !m_observingKeyboard) {
        m_observingKeyboard = true;
        OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
        centre->addObserver(this, UIKeyboardWillHideNotification,
                            [this](const OVNotification& note) { keyboardDidHide(note); });
        centre->addObserver(this, UIKeyboardDidShowNotification,
                            [this](const OVNotification& note) { keyboardDidShow(note); });
    }
}

void OVLoginViewController::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    OVViewHelpers::endAllEditting();
    if (m_notice)
        m_notice->timerPause();
    if (m_observingKeyboard) {
        m_observingKeyboard = false;
        OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
        centre->removeObserver(this, UIKeyboardWillHideNotification);
        centre->removeObserver(this, UIKeyboardDidShowNotification);
    }
}

void OVLoginViewController::updateValues()
{
    if (!m_box)
        return;
    // `lastLoginSuccess` is sent with the stored user on every appearance, so the fields reflect
    // the latest result.
    const OVDictionary user = OVAccountStore::defaultUser();
    // A default account that is neither named nor proven is no account.
    m_box->updateInputViewsWithUser(user.empty() ? std::nullopt : std::optional<OVDictionary>(user), lastLoginSuccess);
}

void OVLoginViewController::adjustSize()
{
    if (!m_box)
        return;
    const ovui::Rect bounds = view()->bounds();
    const ovui::Rect box = m_box->frame();
    const ovui::Rect placed{(bounds.width() - box.width()) / 2, (bounds.height() - box.height()) / 2, box.width(),
                            box.height()};
    m_box->setFrame(placed);
    if (m_notice) {
        // If the box is at y = 183.5, the strip goes to 98.5. In landscape, a box at y = 50 would
        // put the strip at -35, which is clamped to 0.
        float y = placed.y() - kNoticeGap;
        if (ovui::Device::isLandscape() && y < 0)
            y = 0;
        const ovui::Rect notice = m_notice->frame();
        m_notice->setFrame({placed.x(), y, notice.width(), notice.height()});
    }
}

void OVLoginViewController::moveBoxTo(float y)
{
    if (!m_box)
        return;
    std::weak_ptr<ovui::View> weak = m_box;
    const float from = m_box->frame().y();
    // Progress runs from 0 to 1, taking the y from its starting value to the target. The weak
    // reference stops the move from touching a destroyed box.
    ovui::Animation::run(kKeyboardSeconds, [weak, from, y](float progress) {
        if (auto box = weak.lock()) {
            const ovui::Rect f = box->frame();
            box->setFrame({f.x(), from + (y - from) * progress, f.width(), f.height()});
        }
    });
}

void OVLoginViewController::keyboardDidShow(const OVNotification& note)
{
    if (!m_box)
        return;
    // The keyboard height is read from "height" in the notice's info, and is 0 when absent.
    const float keyboard = note.userInfo.isObject() ? note.userInfo.get("height", 0).asFloat() : 0;
    const float visibleBottom = view()->frame().height() - keyboard;
    float bottom = -1;
    // Only the box's children and their children are searched for the focused field; if several
    // match, the last one wins.
    for (const auto& child : m_box->subviews())
        for (const auto& grandchild : child->subviews())
            if (grandchild->isFirstResponder()) {
                const ovui::Rect field = grandchild->frameInRoot();
                // The field's bottom in this view's coordinates, less a 20-point margin. With view
                // height 667 and keyboard 260, the visible bottom is 407; a field bottom of 450
                // gives 430, so the box moves up 23. With no focused field, `bottom` stays -1 and
                // nothing moves.
                bottom = field.maxY() - view()->frameInRoot().y() - 20;
            }
    const float overlap = bottom - visibleBottom;
    if (overlap > 0)
        moveBoxTo(m_box->frame().y() - overlap);
}

void OVLoginViewController::keyboardDidHide(const OVNotification&)
{
    // The box returns to the vertical centre; its x is unchanged.
    if (m_box)
        moveBoxTo((view()->frame().height() - m_box->frame().height()) / 2);
}
