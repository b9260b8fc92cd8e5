/*
 * Builds the amount box at the centre of a clear full-screen view and moves it as the keyboard
 * comes and goes. viewDidLoad makes the box and wires the presenter's blocks into it.
 * viewDidAppear subscribes to keyboard notifications, which viewWillDisappear and the destructor
 * drop again. Keyboard events feed moveBox, which animates only the box's y, one animation at a
 * time, tracked by m_animation. centredY gives the resting y that every path returns to.
 */
#include "AmountInputBoxViewController.h"

#include <algorithm>

#include "NSObjectExternal.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVUIQueue.h"

AmountInputBoxViewController::~AmountInputBoxViewController()
{
    // Observers are dropped because their callbacks capture this, and a running animation is
    // cancelled so it stops ticking after the page has gone.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_animation)
        ovui::Animation::cancel(m_animation);
}

void AmountInputBoxViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    view()->setFrame(ovui::Device::screenBounds());
    view()->setBackgroundColor(ovui::Color::clear());
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    const ovui::Rect bounds = view()->bounds();
    // This first frame is centred from the bounds; adjustSize then places it again by orientation.
    m_box = AmountInputBoxView::create({(bounds.width() - AmountInputBoxView::kWidth) / 2,
                                        (bounds.height() - AmountInputBoxView::kHeight) / 2,
                                        AmountInputBoxView::kWidth, AmountInputBoxView::kHeight});
    adjustSize();
    if (disappearBlock)
        m_box->backblock = disappearBlock;
    if (pushBlock) {
        // Whatever the amount opens is presented once the screen's dismissal has begun: the
        // package window presents one screen at a time.
        m_box->conformBlock = [push = pushBlock](const std::string& amount) {
            ovui::MainQueue::post([push, amount] { push(amount); });
        };
    }
    view()->addSubview(m_box);
}

void AmountInputBoxViewController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    // Removing first keeps a second appearance from registering each keyboard handler twice.
    centre->removeObserver(this);
    centre->addObserver(this, UIKeyboardDidShowNotification, [this](const OVNotification& n) { keyboardDidShow(n); });
    centre->addObserver(this, UIKeyboardDidHideNotification, [this](const OVNotification& n) { keyboardDidHide(n); });
}

void AmountInputBoxViewController::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

void AmountInputBoxViewController::confirm()
{
    if (m_box)
        m_box->conformClicked();
}

void AmountInputBoxViewController::cancel()
{
    if (m_box)
        m_box->cancelClicked();
}

float AmountInputBoxViewController::centredY() const
{
    // The kit's frames follow the orientation: the view's own height is the vertical extent.
    const ovui::Rect frame = const_cast<AmountInputBoxViewController*>(this)->view()->frame();
    const bool landscape = ovui::Device::isLandscape();
    // Example: a landscape frame of 667 by 375 gives vertical 375 and y = (375 − kHeight) / 2;
    // portrait takes the larger side instead.
    const float vertical = landscape ? std::min(frame.width(), frame.height()) : std::max(frame.width(), frame.height());
    return (vertical - AmountInputBoxView::kHeight) / 2;
}

void AmountInputBoxViewController::adjustSize()
{
    if (!m_box)
        return;
    const ovui::Rect frame = view()->frame();
    const bool landscape = ovui::Device::isLandscape();
    // Across is the other side, the larger in landscape and the smaller in portrait, so x =
    // (across − kWidth) / 2 centres the box while its size stays fixed.
    const float across = landscape ? std::max(frame.width(), frame.height()) : std::min(frame.width(), frame.height());
    m_box->setFrame({(across - AmountInputBoxView::kWidth) / 2, centredY(), AmountInputBoxView::kWidth,
                     AmountInputBoxView::kHeight});
}

void AmountInputBoxViewController::willAnimateRotationToInterfaceOrientation(int, double)
{
    adjustSize();
}

void AmountInputBoxViewController::moveBox(float y)
{
    if (!m_box)
        return;
    // The running animation is cancelled first so two never write y at once; the new one starts
    // from wherever the box stopped.
    if (m_animation)
        ovui::Animation::cancel(m_animation);
    const float from = m_box->frame().y();
    // The weak capture keeps the animation from holding the box alive; frames after the box is
    // released do nothing.
    std::weak_ptr<ovui::View> weakBox = m_box;
    m_animation = ovui::Animation::run(kKeyboardSeconds, [weakBox, from, y](float progress) {
        if (auto box = weakBox.lock()) {
            ovui::Rect frame = box->frame();
            // A linear step: going from 300 to 120, progress 0.5 gives y 210.
            frame.origin.y = from + (y - from) * progress;
            box->setFrame(frame);
        }
    });
}

void AmountInputBoxViewController::keyboardDidShow(const OVNotification& note)
{
    if (!m_box)
        return;
    const float keyboard =
        note.userInfo.isObject() ? static_cast<float>(NSNullSafe::floatValue(note.userInfo["height"])) : 0;
    // Twice the centred y plus the box height gives back the view's vertical extent.
    const float vertical = centredY() * 2 + AmountInputBoxView::kHeight;
    // When amountBoxLift gives no position, the box stays where it is.
    if (std::optional<float> y = amountBoxLift(m_box->frame().y(), vertical, keyboard))
        moveBox(*y);
}

void AmountInputBoxViewController::keyboardDidHide(const OVNotification&)
{
    // Hiding always animates back to the centred y, whatever lift was applied before.
    moveBox(centredY());
}
