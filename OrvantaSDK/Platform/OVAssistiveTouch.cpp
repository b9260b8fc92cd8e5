#include "OVAssistiveTouch.h"

#include "OVPlatform.h"
#include "OVUIDevice.h"
#include "OVUIImageView.h"
#include "OVUtil.h"

std::shared_ptr<OVAssistiveTouchButton> OVAssistiveTouchButton::create(const ovui::Rect& frame)
{
    auto button = std::shared_ptr<OVAssistiveTouchButton>(new OVAssistiveTouchButton(frame));
    button->setButtonIconState();
    return button;
}

void OVAssistiveTouchButton::setButtonIconState()
{
    normalImage = OVUtil::imageNamed("ovt_floating_icon_normal");
    leftImage = OVUtil::imageNamed("float_show_left");
    rightImage = OVUtil::imageNamed("float_show_right");
    setImage(normalImage, ovui::ControlStateNormal);
}

void OVAssistiveTouchButton::clearTimer()
{
    for (ovui::TimerPtr* timer : {&m_halfHideTimer, &m_hideTimer})
        if (*timer) {
            (*timer)->invalidate();
            timer->reset();
        }
}

ovui::Point OVAssistiveTouch::startPlace(int position, ovui::Point coordinate, ovui::Rect screen, ovui::Size button)
{
    if (coordinate != ovui::Point{})
        return coordinate;
    const float right = screen.width() - button.width;
    const float middle = (screen.height() - button.height) / 2;
    const float bottom = screen.height() - button.height;
    switch (position) {
    case 1: return {0, 0};
    case 2: return {right, 0};
    case 4: return {right, middle};
    case 5: return {0, bottom};
    case 6: return {right, bottom};
    default: return {0, middle};
    }
}

OVAssistiveTouch::OVAssistiveTouch()
{
    OVPlatform* platform = OVPlatform::defaultOVPlatform();
    const ovui::Size size{OVAssistiveTouchButton::kSide, OVAssistiveTouchButton::kSide};
    const ovui::Point place = startPlace(platform->assistivePosition(), platform->assistiveCoordinate(),
                                         ovui::Device::screenBounds(), size);
    m_button = OVAssistiveTouchButton::create({place.x, place.y, size.width, size.height});
    m_button->setHidden(true);
    m_button->addTarget(ovui::ControlEvent::TouchUpInside, [this](ovui::Button&) {
        if (m_touchHandle)
            m_touchHandle(*this);
    });
    if (ovui::Window* key = ovui::Window::keyWindow())
        key->rootView()->addSubview(m_button);
}

OVAssistiveTouch::~OVAssistiveTouch()
{
    m_button->removeAllTargets();
    m_button->removeFromSuperview();
}

void OVAssistiveTouch::setAssistiveTouchHiden(bool hidden, ovui::Window* window)
{
    if (!m_button->window() && window)
        window->rootView()->addSubview(m_button);
    m_button->setHidden(hidden);
}

void OVAssistiveTouch::addMessagelogoShow()
{
    if (OVUtil::readingMsgsCount() == 0)
        return;
    m_button->setImage(m_button->normalImage, ovui::ControlStateNormal);
    if (m_button->viewWithTag(OVAssistiveTouchButton::kBadgeTag))
        return;
    ovui::ImagePtr badge = OVUtil::imageNamed("ovt_float_msgShow");
    const ovui::Size size = badge ? badge->size() : ovui::Size{10, 10};
    auto view = ovui::ImageView::create({m_button->frame().width() - size.width, 0, size.width, size.height});
    view->setImage(badge);
    view->setTag(OVAssistiveTouchButton::kBadgeTag);
    m_button->addSubview(view);
}

void OVAssistiveTouch::setButtonImage()
{
    const bool left = m_button->center().x < ovui::Device::screenBounds().width() / 2;
    m_button->setImage(left ? m_button->leftImage : m_button->rightImage, ovui::ControlStateNormal);
    if (ovui::ViewPtr badge = m_button->viewWithTag(OVAssistiveTouchButton::kBadgeTag))
        badge->removeFromSuperview();
}
