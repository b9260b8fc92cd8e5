// The floating button over the game and its controller: placed at one of six start places (or a
// point the game gave), hidden at first, joining a window when first shown there; a tap runs the
// touch block; a badge marks unread messages.
#pragma once

#include <functional>
#include <memory>

#include "OVUIButton.h"
#include "OVUITimer.h"
#include "OVUIWindow.h"

class OVAssistiveTouchButton : public ovui::Button {
public:
    static constexpr float kSide = 50;
    static constexpr int kBadgeTag = 99;

    static std::shared_ptr<OVAssistiveTouchButton> create(const ovui::Rect& frame);
    const char* className() const override { return "OVAssistiveTouchButton"; }

    // Reloads the icon set (the package's default icons stand in for the user's own).
    void setButtonIconState();
    // Stops the pending half-hide and hide steps.
    void clearTimer();

    ovui::ImagePtr normalImage;
    ovui::ImagePtr leftImage;
    ovui::ImagePtr rightImage;

protected:
    explicit OVAssistiveTouchButton(const ovui::Rect& frame) : ovui::Button(frame) {}

private:
    ovui::TimerPtr m_halfHideTimer;
    ovui::TimerPtr m_hideTimer;
};

class OVAssistiveTouch {
public:
    OVAssistiveTouch();
    ~OVAssistiveTouch();
    OVAssistiveTouch(const OVAssistiveTouch&) = delete;
    OVAssistiveTouch& operator=(const OVAssistiveTouch&) = delete;

    // The start place: 1 top left, 2 top right, 3 middle left, 4 middle right, 5 bottom left,
    // 6 bottom right, others middle left; a coordinate other than (0, 0) wins.
    static ovui::Point startPlace(int position, ovui::Point coordinate, ovui::Rect screen, ovui::Size button);

    OVAssistiveTouchButton* assistiveButton() const { return m_button.get(); }
    void setTouchHandle(std::function<void(OVAssistiveTouch&)> handle) { m_touchHandle = std::move(handle); }

    // A button in no window joins the given one first; without a window it stays out of all.
    void setAssistiveTouchHiden(bool hidden, ovui::Window* window);
    // With unread messages: the normal image and, once, the badge at the top right.
    void addMessagelogoShow();
    // The image of the side the button sits on; the badge goes.
    void setButtonImage();

private:
    std::shared_ptr<OVAssistiveTouchButton> m_button;
    std::function<void(OVAssistiveTouch&)> m_touchHandle;
};
