/*
 * Implements the floating button's behaviour and its controller. The touch handlers track a drag
 * in window coordinates. touchesEnded then hands the release point and the flick direction to
 * pointNearZone, and animateCenterTo slides the button to the result. scheduledTimer restores the
 * full button and starts the hiding cycle, whose timers call hideHalf and then hideAll.
 * m_adsorbent marks that the button has shrunk, so the next release or restart snaps it back to an
 * edge. OVAssistiveTouch creates the button, places it, forwards taps to its handle and re-places
 * it when the interface turns.
 */
#include "OVAssistiveTouch.h"

#include <cmath>
#include <cstdlib>

#include "OVBundleResources.h"
#include "OVIdentifiers.h"
#include "OVKeptValues.h"
#include "OVNotificationCenter.h"
#include "OVPlatform.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"

namespace {

// Half the full side by integer division: the edge inset.
constexpr float kInset = kAssistiveTouchWidth / 2;
// The status bar's height, kept clear at the top of the interface.
constexpr float kStatusBar = 20;

bool isWebAddress(const std::string& text)
{
    // rfind with start 0 matches only at the very beginning, so this is a prefix test.
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

// ---- the button ----

std::shared_ptr<OVAssistiveTouchButton> OVAssistiveTouchButton::create(const ovui::Rect& frame)
{
    // The constructor is protected, so make_shared cannot reach it and the shared_ptr is built
    // from new.
    auto button = std::shared_ptr<OVAssistiveTouchButton>(new OVAssistiveTouchButton(frame));
    // The picture fills the button whatever its width; touches go to the button.
    button->m_face = ovui::ImageView::create(button->bounds());
    button->m_face->setUserInteractionEnabled(false);
    button->addSubview(button->m_face);
    // This comes after the frame and m_face are set, because setCenter keeps the frame's size and
    // underStatusBarPoint reads the window or the screen.
    button->setCenter(button->underStatusBarPoint(button->center()));
    return button;
}

OVAssistiveTouchButton::~OVAssistiveTouchButton()
{
    clearTimer();
    stopSnap();
}

const char* const OVAssistiveTouchButton::kDrogueKeys[7] = {"normal",    "stare_left", "stare_right", "peep_left",
                                                            "peep_right", "hide_left",  "hide_right"};
const char* const OVAssistiveTouchButton::kDroguePlaceholders[7] = {
    "ovt_floating_icon_normal.png", "float_show_left.png", "float_show_right.png", "float_hide-leftHalf.png",
    "float_hide-rightHalf.png",     "float_hide-left.png", "float_hide-right.png"};

OVAssistiveTouchButton::DrogueChoice OVAssistiveTouchButton::drogueChoice(const Json::Value* drogue, const char* key)
{
    DrogueChoice choice;
    // Any missing layer (no drogue, not an object, no such key) gives NoPicture.
    if (!drogue || !drogue->isObject() || !drogue->isMember(key))
        return choice;
    const Json::Value& value = (*drogue)[key];
    if (value.isNull() || (value.isString() && value.asString().empty()))
        return choice;
    if (value.isString() && isWebAddress(value.asString())) {
        choice.kind = DrogueChoice::Load;
        choice.address = value.asString();
    } else {
        // Not an address: nothing to load, the placeholder stays.
        choice.kind = DrogueChoice::Placeholder;
    }
    return choice;
}

void OVAssistiveTouchButton::setButtonIconState()
{
    const std::optional<UserInfomation> user = OVIdentifiers::UserInformation();
    // With no user, or a user without drogue, null is passed and all seven fields become null.
    const Json::Value* drogue = user && user->drogue ? &*user->drogue : nullptr;
    ovui::ImagePtr* fields[7] = {&normalImage,        &showLeftImage,   &showRightImage,   &hideHalfLeftImage,
                                 &hideHalfRightImage, &hideAllLeftImage, &hideAllRightImage};
    // kDrogueKeys, kDroguePlaceholders and fields share one order, so index i ties a key to its
    // placeholder and its field.
    for (size_t i = 0; i < 7; ++i) {
        const DrogueChoice choice = drogueChoice(drogue, kDrogueKeys[i]);
        switch (choice.kind) {
        case DrogueChoice::NoPicture: *fields[i] = nullptr; break;
        case DrogueChoice::Placeholder: *fields[i] = OVBundleResources::imageNamed(kDroguePlaceholders[i]); break;
        case DrogueChoice::Load: *fields[i] = OVBundleResources::imageUrlcache(choice.address, kDroguePlaceholders[i]); break;
        }
    }
    showImage(normalImage);
}

void OVAssistiveTouchButton::showImage(const ovui::ImagePtr& image)
{
    // m_shown keeps whatever was asked for, null included, so shownImage reports it as is.
    m_shown = image;
    m_face->setImage(image);
}

void OVAssistiveTouchButton::setAssistiveTouchHiden(bool hidden)
{
    // The base setter is called directly, because this class's setHidden override ignores its
    // argument.
    ovui::Button::setHidden(hidden);
    if (!hidden)
        scheduledTimer();
}

void OVAssistiveTouchButton::setHidden(bool)
{
    ovui::Button::setHidden(false);
}

ovui::View* OVAssistiveTouchButton::badge() const
{
    // The search runs from the back, so the most recently added badge wins. The dynamic_cast skips
    // views of other kinds that share tag 99.
    for (auto it = subviews().rbegin(); it != subviews().rend(); ++it)
        if ((*it)->tag() == kBadgeTag && dynamic_cast<ovui::ImageView*>(it->get()))
            return it->get();
    return nullptr;
}

void OVAssistiveTouchButton::placeBadge(float x)
{
    // With no unread messages the badge is left where it is.
    if (OVKeptValues::readingMsgsCount() == 0)
        return;
    if (ovui::View* b = badge()) {
        const ovui::Rect f = b->frame();
        b->setFrame({x, f.y(), f.width(), f.height()});
    }
}

void OVAssistiveTouchButton::setCenter(ovui::Point center)
{
    const ovui::Rect f = frame();
    // Worked example: a 35 x 35 frame given centre (100, 50) gets origin (82.5, 32.5).
    setFrame({center.x - f.width() / 2, center.y - f.height() / 2, f.width(), f.height()});
}

void OVAssistiveTouchButton::setWidth(float width)
{
    const ovui::Rect f = frame();
    setFrame({f.x(), f.y(), width, f.height()});
    // The picture follows the new width; the height is changed only by callers.
    m_face->setFrame(bounds());
}

ovui::Rect OVAssistiveTouchButton::windowFrame() const
{
    if (ovui::Window* w = window())
        return w->frame();
    return ovui::Device::screenBounds();
}

void OVAssistiveTouchButton::stopSnap()
{
    // A value of 0 means no snap is running. Cancelling before a new one starts keeps two
    // animations from moving the centre at once.
    if (m_snap != 0)
        ovui::Animation::cancel(m_snap);
    m_snap = 0;
}

void OVAssistiveTouchButton::animateCenterTo(ovui::Point target)
{
    stopSnap();
    const ovui::Point from = center();
    std::weak_ptr<ovui::View> weak = self();
    m_snap = ovui::Animation::run(
        kSnapSeconds,
        [weak, from, target](float t) {
            // The centre is placed at fraction t of the way from from to target; t = 0.5 gives the
            // midpoint.
            if (auto view = weak.lock())
                static_cast<OVAssistiveTouchButton*>(view.get())
                    ->setCenter({from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
        },
        [weak](bool finished) {
            auto view = weak.lock();
            // Only a finished run clears m_snap, so a run that was cancelled cannot clear the id
            // of the snap that replaced it.
            if (view && finished)
                static_cast<OVAssistiveTouchButton*>(view.get())->m_snap = 0;
        });
}

// ---- geometry ----

ovui::Point OVAssistiveTouchButton::underStatusBarPoint(ovui::Point p) const
{
    const ovui::Rect w = windowFrame();
    const float W = w.width();
    const float H = w.height();
    // The bar's edge depends on the orientation: the top in portrait, the bottom upside down, the
    // right for LandscapeRight and the left for LandscapeLeft. A centre within kInset of that edge
    // moves 20 points away from it.
    switch (ovui::Device::orientation()) {
    case ovui::Orientation::Portrait:
        if (p.y <= kInset)
            p.y += kStatusBar;
        break;
    case ovui::Orientation::PortraitUpsideDown:
        if (p.y >= H - kInset)
            p.y -= kStatusBar;
        break;
    case ovui::Orientation::LandscapeRight:
        if (p.x >= W - kInset)
            p.x -= kStatusBar;
        break;
    case ovui::Orientation::LandscapeLeft:
        if (p.x <= kInset)
            p.x += kStatusBar;
        break;
    }
    // A centre pushed off a side edge by the status bar goes back to that edge.
    if (p.x == kInset + kStatusBar)
        p.x = kInset;
    else if (p.x == W - (kInset + kStatusBar))
        p.x = W - kInset;
    return p;
}

int OVAssistiveTouchButton::zoneFromRect(ovui::Point p, const ovui::Rect& rect)
{
    // The result is 1 to 4, matching Zone: the right half adds 1 and the lower half adds 2, and a
    // point on a midline counts as right or lower. For a 375 x 667 rect, (300, 100) gives 2,
    // TopRight.
    return 1 + (p.x >= rect.width() / 2 ? 1 : 0) + (p.y >= rect.height() / 2 ? 2 : 0);
}

ovui::Point OVAssistiveTouchButton::pointNearZone(ovui::Point p, int zone, const ovui::Rect& rect) const
{
    const float W = rect.width();
    const float H = rect.height();
    // None means there was no flick, so the quarter the point lies in decides instead.
    if (zone == None)
        zone = zoneFromRect(p, rect);
    switch (zone) {
    case TopLeft:
    case TopRight:
        // Top zones set x to the chosen edge's inset (358 on a 375-wide rect for the right) and
        // clamp y only at the top. Bottom zones clamp y only at the bottom, so otherwise y stays
        // where the finger left it.
        p.x = zone == TopLeft ? kInset : W - kInset;
        if (p.y <= kInset)
            p.y = kInset;
        break;
    case BottomLeft:
    case BottomRight:
        p.x = zone == BottomLeft ? kInset : W - kInset;
        if (H - p.y <= kInset)
            p.y = H - kInset;
        break;
    default:
        // Any other zone value leaves the point unchanged apart from the status-bar check.
        break;
    }
    return underStatusBarPoint(p);
}

int OVAssistiveTouchButton::velocityByPoint(ovui::Point a, ovui::Point b)
{
    // Differences are truncated toward zero first: a - b of (10.7, -3.2) gives dx 10 and dy -3, so
    // the result is 10. Equal sizes pick dy.
    const int dx = static_cast<int>(a.x - b.x);
    const int dy = static_cast<int>(a.y - b.y);
    return std::abs(dy) < std::abs(dx) ? dx : dy;
}

// ---- touches ----

ovui::Point OVAssistiveTouchButton::touchLocation(ovui::Point point) const
{
    // Pointer events move with the popup that holds the button: the screen position is the
    // steady reference. Touches sent by code are in the coordinates of the press.
    if (m_screenAtBegin && toolkitScreenPoint())
        return {m_beginPoint.x + toolkitScreenPoint()->x - m_screenAtBegin->x,
                m_beginPoint.y + toolkitScreenPoint()->y - m_screenAtBegin->y};
    // Without a screen reference the point is shifted by the button's origin at the press. The
    // point is in the button's coordinates as they were then, so this gives a window position even
    // after the button has moved.
    return {m_pressOrigin.x + point.x, m_pressOrigin.y + point.y};
}

void OVAssistiveTouchButton::touchesBegan(ovui::Point point)
{
    ovui::Button::touchesBegan(point);
    // A new touch stops the hiding cycle and any snap, and restores the full width, so a shrunk
    // button is grabbed at full size.
    clearTimer();
    stopSnap();
    setWidth(kAssistiveTouchWidth);
    // This is stored before touchLocation runs, because the fallback there uses it.
    m_pressOrigin = frameInRoot().origin;
    // The reference is reset so the press itself takes the fallback. The screen point is stored
    // only afterwards, as the reference for later events.
    m_screenAtBegin.reset();
    m_beginPoint = touchLocation(point);
    m_screenAtBegin = toolkitScreenPoint();
    m_lastLocation = m_beginPoint;
    // Later moves offset this centre by the touch's total travel, so the grab point stays under
    // the finger.
    m_selfBeginCenter = center();
}

void OVAssistiveTouchButton::touchesMoved(ovui::Point point)
{
    ovui::Button::touchesMoved(point);
    moving = true;
    const ovui::Point location = touchLocation(point);
    setCenter({m_selfBeginCenter.x + location.x - m_beginPoint.x, m_selfBeginCenter.y + location.y - m_beginPoint.y});
    // The direction reflects only the latest event; a slow final move sets it back to None.
    direction = None;
    const int dx = static_cast<int>(location.x - m_lastLocation.x);
    const int dy = static_cast<int>(location.y - m_lastLocation.y);
    const int limit = ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad ? kPadFlickPoints : kFlickPoints;
    // On a phone a step of (20, 5) gives velocity 20 > 15, so direction is 1 + 1 + 2 =
    // BottomRight, and (-20, -5) gives TopLeft. On a Pad a step must exceed 45.
    if (std::abs(velocityByPoint(location, m_lastLocation)) > limit)
        direction = 1 + (dx > 0 ? 1 : 0) + (dy > 0 ? 2 : 0);
    m_lastLocation = location;
}

void OVAssistiveTouchButton::touchesEnded(ovui::Point point)
{
    // keep holds the button across the tap action, which may remove it from its window.
    auto keep = self();
    const ovui::Point location = touchLocation(point);
    // The tap action runs here, while `moving` still tells a drag from a tap.
    ovui::Button::touchesEnded(point);
    if (moving) {
        // A drag restarts the hiding cycle, then snaps to the zone given by the flick direction
        // or, with none, by the release point.
        scheduledTimer();
        moving = false;
        animateCenterTo(pointNearZone(location, direction, windowFrame()));
    } else {
        // A tap on a button that the hiding cycle had shrunk snaps it back to an edge. Either way
        // the cycle stays stopped after a tap.
        if (m_adsorbent)
            animateCenterTo(pointNearZone(location, direction, windowFrame()));
        clearTimer();
    }
    m_adsorbent = false;
}

void OVAssistiveTouchButton::touchesCancelled()
{
    ovui::Button::touchesCancelled();
    scheduledTimer();
    if (moving) {
        moving = false;
        // The last tracked location is used because a cancel carries no point.
        setCenter({m_selfBeginCenter.x + m_lastLocation.x - m_beginPoint.x,
                   m_selfBeginCenter.y + m_lastLocation.y - m_beginPoint.y});
    }
}

// ---- the hiding cycle ----

void OVAssistiveTouchButton::scheduledTimer()
{
    // Undoes any hiding: the normal picture, full width and then full height, so a button shrunk
    // by hideHalf or hideAll comes back square.
    showImage(normalImage);
    setWidth(kAssistiveTouchWidth);
    const ovui::Rect f = frame();
    setFrame({f.x(), f.y(), f.width(), static_cast<float>(kAssistiveTouchWidth)});
    m_face->setFrame(bounds());
    // Worked example: a 20-wide badge on the 35-wide button goes to x 35 - 10 - 3 = 22.
    if (ovui::View* b = badge(); b && OVKeptValues::readingMsgsCount() > 0)
        placeBadge(frame().width() - b->frame().width() / 2 - 3);
    // Earlier timers are stopped first, so only one cycle runs.
    clearTimer();
    std::weak_ptr<ovui::View> weak = self();
    m_hideHalfTimer = ovui::Timer::scheduled(kHideHalfSeconds, false, [weak](ovui::Timer&) {
        if (auto view = weak.lock())
            static_cast<OVAssistiveTouchButton*>(view.get())->hideHalf();
    });
    // A button that had shrunk snaps back to an edge from its current centre.
    if (m_adsorbent)
        animateCenterTo(pointNearZone(center(), direction, windowFrame()));
    m_adsorbent = false;
}

void OVAssistiveTouchButton::clearTimer()
{
    for (ovui::TimerPtr* timer : {&m_hideHalfTimer, &m_hideAllTimer})
        if (*timer) {
            (*timer)->invalidate();
            // invalidate stops the timer and reset drops it, so hasHideHalfTimer and
            // hasHideAllTimer turn false.
            timer->reset();
        }
}

void OVAssistiveTouchButton::hideHalf()
{
    m_adsorbent = true;
    // The side is judged against half the screen width, and a centre on the midline counts as
    // left.
    const bool left = center().x <= ovui::Device::screenBounds().width() / 2;
    if (left) {
        showImage(hideHalfLeftImage);
        placeBadge(0);
    } else {
        showImage(hideHalfRightImage);
        // On the right the centre shifts by the lost width so the right edge stays put. Going from
        // 35 to 21 moves it 14 points right, and the badge goes to x 16.
        setCenter({center().x + frame().width() - kAssistiveHalfTouchWidth, center().y});
        placeBadge(kAssistiveHalfTouchWidth - 5);
    }
    setWidth(kAssistiveHalfTouchWidth);
    // Invalidated here without a reset, since the new timer replaces the pointer just below.
    if (m_hideAllTimer)
        m_hideAllTimer->invalidate();
    std::weak_ptr<ovui::View> weak = self();
    m_hideAllTimer = ovui::Timer::scheduled(kHideAllSeconds, false, [weak](ovui::Timer&) {
        if (auto view = weak.lock())
            static_cast<OVAssistiveTouchButton*>(view.get())->hideAll();
    });
}

void OVAssistiveTouchButton::hideAll()
{
    m_adsorbent = true;
    const bool left = center().x <= ovui::Device::screenBounds().width() / 2;
    if (left) {
        showImage(hideAllLeftImage);
        placeBadge(kAssistiveAllHideTouchWidth - 5);
    } else {
        showImage(hideAllRightImage);
        // From 21 wide the centre moves 7 points right to keep the right edge. The badge sits at x
        // 9 on the left side and at 0 on the right.
        setCenter({center().x + frame().width() - kAssistiveAllHideTouchWidth, center().y});
        placeBadge(0);
    }
    // No timer follows, so the button stays nearly hidden until a touch or scheduledTimer.
    setWidth(kAssistiveAllHideTouchWidth);
}

void OVAssistiveTouchButton::flexCenterWhenDidChangeStatusBarOrientation()
{
    // Re-runs the status-bar check on the current centre for the new orientation.
    setCenter(underStatusBarPoint(center()));
}

// ---- the controller ----

ovui::Point OVAssistiveTouch::startPlace(int position, ovui::Point coordinate, ovui::Rect screen, ovui::Size button)
{
    // Any coordinate other than (0, 0) is used as is, so (0, 0) itself cannot be asked for this
    // way; position 1 gives it.
    if (coordinate != ovui::Point{})
        return coordinate;
    const float right = screen.width() - button.width;
    const float middle = (screen.height() - button.height) / 2;
    // On a 375 x 667 screen with the 35-point button, right is 340, middle 316 and bottom 632, so
    // position 6 gives (340, 632).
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
    const ovui::Size size{kAssistiveTouchWidth, kAssistiveTouchWidth};
    const ovui::Point place = startPlace(platform->assistivePosition(), platform->assistiveCoordinate(),
                                         ovui::Device::screenBounds(), size);
    m_button = OVAssistiveTouchButton::create({place.x, place.y, size.width, size.height});
    m_button->setAssistiveTouchHiden(true);
    // Without a key window the button stays unparented until setAssistiveTouchHiden is given a
    // window.
    if (ovui::Window* key = ovui::Window::keyWindow())
        key->rootView()->addSubview(m_button);
    // The handler captures this, and the destructor removes all targets before the controller goes
    // away.
    m_button->addTarget(ovui::ControlEvent::TouchUpInside, [this](ovui::Button&) { onOVAssistiveTouchButton(); });
    // Runs the re-placing once now, which clamps, restarts the cycle and snaps the start place.
    applicationDidChangeStatusBarOrientation();
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    // The will-change observer does nothing; only the did-change one re-places the button.
    centre->addObserver(this, UIApplicationWillChangeStatusBarOrientationNotification, [](const OVNotification&) {});
    centre->addObserver(this, UIApplicationDidChangeStatusBarOrientationNotification,
                        [this](const OVNotification&) { applicationDidChangeStatusBarOrientation(); });
}

OVAssistiveTouch::~OVAssistiveTouch()
{
    // Observers and targets go first because both capture this.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    m_button->removeAllTargets();
    m_button->clearTimer();
    m_button->removeFromSuperview();
}

void OVAssistiveTouch::setAssistiveTouchHiden(bool hidden, ovui::Window* window)
{
    // Only an unparented button joins the window; a null window leaves it unparented.
    if (!m_button->superview() && window)
        window->rootView()->addSubview(m_button);
    m_button->setAssistiveTouchHiden(hidden);
}

void OVAssistiveTouch::addMessagelogoShow()
{
    // With no unread messages nothing changes, not even the picture.
    if (OVKeptValues::readingMsgsCount() == 0)
        return;
    m_button->showImage(m_button->normalImage);
    // An existing badge is kept, so repeated calls add only one.
    if (m_button->badge())
        return;
    ovui::ImagePtr image = OVBundleResources::imageNamed("ovt_float_msgShow");
    // A missing image gives a 0 x 0 badge.
    const ovui::Size size = image ? image->size() : ovui::Size{};
    auto view = ovui::ImageView::create(
        {m_button->frame().width() - size.width / 2 - 3, 0, size.width, size.height});
    view->setImage(image);
    view->setTag(OVAssistiveTouchButton::kBadgeTag);
    view->setUserInteractionEnabled(false);
    m_button->addSubview(view);
}

void OVAssistiveTouch::setButtonImage()
{
    m_button->setWidth(kAssistiveTouchWidth);
    // Here a centre on the midline counts as right, unlike in hideHalf and hideAll.
    const bool left = m_button->center().x < ovui::Device::screenBounds().width() / 2;
    m_button->showImage(left ? m_button->showLeftImage : m_button->showRightImage);
    if (ovui::View* badge = m_button->badge())
        badge->removeFromSuperview();
}

void OVAssistiveTouch::onOVAssistiveTouchButton()
{
    // A tap that ends a drag does nothing, and so does one on a controller without a handle; the
    // picture stays as it was.
    if (m_button->moving || !m_touchHandle)
        return;
    m_touchHandle(*this);
    // The side picture is set after the handle runs, so the handle sees the button as it was.
    setButtonImage();
}

void OVAssistiveTouch::applicationDidChangeStatusBarOrientation()
{
    const ovui::Rect screen = ovui::Device::screenBounds();
    // Clamps to [kInset, high]: on a 375-wide screen, x 370 becomes 358 and x 5 becomes 17.
    auto clamp = [](float v, float high) { return v > high ? high : v < kInset ? kInset : v; };
    const ovui::Point c = m_button->center();
    m_button->setCenter({clamp(c.x, screen.width() - kInset), clamp(c.y, screen.height() - kInset)});
    if (ovui::View* parent = m_button->superview())
        parent->bringSubviewToFront(m_button.get());
    // The status-bar check, the cycle restart and the snap follow the clamp in that order. The
    // snap uses the last flick direction or, with none, the quarter the centre lies in.
    m_button->flexCenterWhenDidChangeStatusBarOrientation();
    m_button->scheduledTimer();
    m_button->animateCenterTo(m_button->pointNearZone(m_button->center(), m_button->direction, m_button->windowFrame()));
}
