// The floating button over the game and its controller. The button follows a drag, snaps to the
// nearest side edge when let go (a fast flick chooses the edge), keeps clear of the status bar,
// slides half out of view after 5 s and nearly all out 3 s later, and carries a badge while
// unread messages are kept. Its seven pictures come from the logged-in user's record, with the
// bundle's placeholders while they load. A tap runs the controller's handle.
//
// The package reports system version 9.0, so the button is always laid out in the standard way:
// window coordinates turn with the interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <json/json.h>

#include "OVUIButton.h"
#include "OVUIImageView.h"
#include "OVUITimer.h"
#include "OVUIWindow.h"

// Sides of the button, in points: fully shown, half hidden and hidden at an edge.
inline constexpr int kAssistiveTouchWidth = 35;
inline constexpr int kAssistiveHalfTouchWidth = 21;
inline constexpr int kAssistiveAllHideTouchWidth = 14;

class OVAssistiveTouchButton : public ovui::Button {
public:
    static constexpr int kBadgeTag = 99;
    static constexpr double kHideHalfSeconds = 5.0;
    static constexpr double kHideAllSeconds = 3.0;
    static constexpr double kSnapSeconds = 0.3;
    // A move between two touch events longer than this (points, on either axis) is a flick.
    static constexpr int kFlickPoints = 15;
    static constexpr int kPadFlickPoints = 45;
    // Directions of a flick and quarters of a rectangle.
    enum Zone { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

    // The centre is moved clear of the status bar at once.
    static std::shared_ptr<OVAssistiveTouchButton> create(const ovui::Rect& frame);
    ~OVAssistiveTouchButton() override;
    const char* className() const override { return "OVAssistiveTouchButton"; }

    // What one key of the user's "drogue" asks for: no picture (absent, null or ""), the
    // placeholder only (a value that is no web address), or a load of the address.
    struct DrogueChoice {
        enum Kind { NoPicture, Placeholder, Load } kind = NoPicture;
        std::string address;
    };
    static DrogueChoice drogueChoice(const Json::Value* drogue, const char* key);
    // The seven keys with their placeholders, in the order of the fields below.
    static const char* const kDrogueKeys[7];
    static const char* const kDroguePlaceholders[7];

    // Loads the seven pictures of the logged-in user's "drogue" (placeholders while loading, the
    // cached ones once loaded) and shows the normal one.
    void setButtonIconState();
    // The only way to hide the button; showing it starts the hiding cycle.
    void setAssistiveTouchHiden(bool hidden);
    // The generic setter always leaves the button visible.
    void setHidden(bool hidden) override;

    // The hiding cycle: full size with the normal picture, then hideHalf after 5 s, then hideAll
    // after 3 s more.
    void scheduledTimer();
    void clearTimer();
    void hideHalf();
    void hideAll();
    bool isAdsorbent() const { return m_adsorbent; }
    bool hasHideHalfTimer() const { return m_hideHalfTimer && m_hideHalfTimer->isValid(); }
    bool hasHideAllTimer() const { return m_hideAllTimer && m_hideAllTimer->isValid(); }

    void flexCenterWhenDidChangeStatusBarOrientation();

    // Geometry. `rect`'s origin is not used.
    ovui::Point underStatusBarPoint(ovui::Point point) const;
    ovui::Point pointNearZone(ovui::Point point, int zone, const ovui::Rect& rect) const;
    static int zoneFromRect(ovui::Point point, const ovui::Rect& rect);
    // The larger of the two moves (x when |dy| < |dx|), each truncated to whole points.
    static int velocityByPoint(ovui::Point a, ovui::Point b);

    // Touch points are in the button's own coordinates as they were when the touch began.
    void touchesBegan(ovui::Point point) override;
    void touchesMoved(ovui::Point point) override;
    void touchesEnded(ovui::Point point) override;
    void touchesCancelled() override;

    bool moving = false;
    int direction = None;

    // The picture shown for the normal state.
    void showImage(const ovui::ImagePtr& image);
    const ovui::ImagePtr& shownImage() const { return m_shown; }
    // The badge (the last image view with tag 99), or null.
    ovui::View* badge() const;
    // Moves the centre (the frame keeps its size); the snap animates it over 0.3 s.
    void setCenter(ovui::Point center);
    void animateCenterTo(ovui::Point center);
    // The rectangle snaps are worked out in: the button's window, else the screen.
    ovui::Rect windowFrame() const;
    // The width (the origin stays); the picture follows.
    void setWidth(float width);

    ovui::ImagePtr normalImage;
    ovui::ImagePtr showLeftImage;
    ovui::ImagePtr showRightImage;
    ovui::ImagePtr hideHalfLeftImage;
    ovui::ImagePtr hideHalfRightImage;
    ovui::ImagePtr hideAllLeftImage;
    ovui::ImagePtr hideAllRightImage;

protected:
    explicit OVAssistiveTouchButton(const ovui::Rect& frame) : ovui::Button(frame) {}

private:
    void placeBadge(float x);
    ovui::Point touchLocation(ovui::Point point) const;
    void stopSnap();

    ovui::Point m_beginPoint;       // the touch in the window when it began
    ovui::Point m_selfBeginCenter;  // the centre when it began
    ovui::Point m_lastLocation;     // the touch at the previous event
    ovui::Point m_pressOrigin;      // the button's origin in the window when it began
    std::optional<ovui::Point> m_screenAtBegin;
    ovui::TimerPtr m_hideHalfTimer;
    ovui::TimerPtr m_hideAllTimer;
    bool m_adsorbent = false;
    uint64_t m_snap = 0;
    std::shared_ptr<ovui::ImageView> m_face;
    ovui::ImagePtr m_shown;
};

class OVAssistiveTouch {
public:
    // Makes the button at the platform's start place, hidden, in the key window, and snaps it.
    OVAssistiveTouch();
    ~OVAssistiveTouch();
    OVAssistiveTouch(const OVAssistiveTouch&) = delete;
    OVAssistiveTouch& operator=(const OVAssistiveTouch&) = delete;

    // The start frame's origin: 1 top left, 2 top right, 3 middle left, 4 middle right, 5 bottom
    // left, 6 bottom right, others middle left; a coordinate other than (0, 0) wins.
    static ovui::Point startPlace(int position, ovui::Point coordinate, ovui::Rect screen, ovui::Size button);

    OVAssistiveTouchButton* assistiveButton() const { return m_button.get(); }
    void setTouchHandle(std::function<void(OVAssistiveTouch&)> handle) { m_touchHandle = std::move(handle); }

    // A button in no window joins the given one first; a placed button stays where it is.
    void setAssistiveTouchHiden(bool hidden, ovui::Window* window);
    // With unread messages kept: the normal picture and, once, the badge at the top right.
    void addMessagelogoShow();
    // Full size, the picture of the side the button is on; the badge goes.
    void setButtonImage();
    // The tap: runs the handle (not at the end of a drag), then shows the side picture.
    void onOVAssistiveTouchButton();
    // Re-places the button after the interface turned (also run once when it is made).
    void applicationDidChangeStatusBarOrientation();

private:
    std::shared_ptr<OVAssistiveTouchButton> m_button;
    std::function<void(OVAssistiveTouch&)> m_touchHandle;
};
