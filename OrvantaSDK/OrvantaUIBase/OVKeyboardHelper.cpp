/*
 * Moves the shared hide-keyboard button with the keyboard: the constructor subscribes the one
 * helper to the will-show, did-show and will-hide notes, and each note's height and duration give
 * the keyboard's start and end frames. Showing puts the button at the right edge and raises it
 * with the keyboard; hiding slides it down and removes it when the slide finishes. Whenever the
 * target window is missing or not the key window, the button is taken off instead.
 */
#include "OVKeyboardHelper.h"

#include "OVBundleResources.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVViewHelpers.h"

namespace {

// The keyboard notes give its height and duration; it rises from the screen's bottom edge.
struct KeyboardMove {
    ovui::Rect begin;
    ovui::Rect end;
    double duration = 0;
};

// With a 320 by 568 screen and a height of 216, the shown frame's top is 352 and the hidden one's
// 568; a note without a user-info object gives height and duration 0, so both frames sit at the
// bottom.
KeyboardMove readMove(const OVNotification& note, bool showing)
{
    const ovui::Rect screen = ovui::Device::screenBounds();
    const float height = note.userInfo.isObject() ? note.userInfo.get("height", 0).asFloat() : 0;
    const ovui::Rect shown(0, screen.height() - height, screen.width(), height);
    const ovui::Rect hidden(0, screen.height(), screen.width(), height);
    KeyboardMove move;
    move.begin = showing ? hidden : shown;
    move.end = showing ? shown : hidden;
    move.duration = note.userInfo.isObject() ? note.userInfo.get("duration", 0).asDouble() : 0;
    return move;
}

}  // namespace

OVKeyboardHelper* OVKeyboardHelper::sharedKeyboardHelper()
{
    // Allocated once and never freed, which the closures capturing this in the constructor rely
    // on.
    static OVKeyboardHelper* s_helper = new OVKeyboardHelper();
    return s_helper;
}

OVKeyboardHelper::OVKeyboardHelper()
{
    ovui::ImagePtr image = OVBundleResources::imageNamed("ovt_keyboard_down_7.png");
    // Without the picture the button is zero-sized.
    const ovui::Size size = image ? image->size() : ovui::Size{};
    m_button = ovui::Button::create({100, 100, size.width, size.height});
    m_button->setImage(image, ovui::ControlStateNormal);
    m_button->addTarget(ovui::ControlEvent::TouchUpInside, [this](ovui::Button&) { onHelperButton(); });
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    centre->addObserver(this, UIKeyboardWillShowNotification, [this](const OVNotification& n) { keyboardWillShow(n); });
    centre->addObserver(this, UIKeyboardDidShowNotification, [this](const OVNotification& n) { keyboardDidShow(n); });
    centre->addObserver(this, UIKeyboardWillHideNotification, [this](const OVNotification& n) { keyboardWillHide(n); });
}

void OVKeyboardHelper::onHelperButton()
{
    OVViewHelpers::endAllEditting();
}

bool OVKeyboardHelper::removeUnlessTargetIsKey()
{
    // True means the button is off screen and the caller should do nothing more.
    if (ovui::Window::keyWindow() == m_targetWindow && m_targetWindow)
        return false;
    if (m_button->superview())
        m_button->removeFromSuperview();
    return true;
}

void OVKeyboardHelper::flexHelperButtonFrame(const OVNotification& note, bool animation)
{
    if (removeUnlessTargetIsKey())
        return;
    const KeyboardMove move = readMove(note, true);
    ovui::Rect frame = m_button->frame();
    // The system is never older than 8.0 here: every orientation places it as portrait does.
    frame.origin = {move.begin.width() - frame.width(), move.begin.y()};
    m_button->setFrame(frame);
    m_targetWindow->rootView()->addSubview(m_button);
    m_targetWindow->rootView()->bringSubviewToFront(m_button.get());
    // In the example above the button starts at 568 and ends resting on the shown keyboard at 352
    // less its height; the did-show note skips the animation and puts it there at once.
    const float startY = frame.y();
    const float endY = move.end.y() - frame.height();
    auto place = [this, startY, endY](float t) {
        ovui::Rect f = m_button->frame();
        f.origin.y = startY + (endY - startY) * t;
        m_button->setFrame(f);
    };
    if (animation)
        ovui::Animation::run(move.duration, place);
    else
        place(1);
}

void OVKeyboardHelper::keyboardWillHide(const OVNotification& note)
{
    if (removeUnlessTargetIsKey() || !m_button->superview())
        return;
    const KeyboardMove move = readMove(note, false);
    const float startY = m_button->frame().y();
    const float endY = move.end.y();
    ovui::Animation::run(
        move.duration,
        [this, startY, endY](float t) {
            ovui::Rect f = m_button->frame();
            f.origin.y = startY + (endY - startY) * t;
            m_button->setFrame(f);
        },
        [this](bool finished) {
            if (finished)
                animationDidStop();
        });
}

void OVKeyboardHelper::animationDidStop()
{
    m_button->removeFromSuperview();
}
