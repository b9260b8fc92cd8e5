// The scroll box under the finger: tracking, dragging with the rubber band, and the inertia
// that ends in the settle.
#include <cmath>

#include "CCSet.h"
#include "CCTouch.h"
#include "SCScrollBox.h"

using namespace core2d;

namespace VIZeridu {

namespace {
constexpr float kRubberBand = 0.4f;  // share of the finger's step beyond an edge
constexpr float kDecay = 0.95f;      // inertia kept per frame
constexpr float kClaimStep = 3;      // points a nested box lets pass before claiming
}  // namespace

void SCScrollBox::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    touching = false;
    CCTouch* touch = firstTouch(touches);
    if (getIsVisible() && touch) {
        const CCPoint p = convertTouchToNodeSpace(touch);
        const CCSize& node = CCNode::getContentSize();
        if (p.x >= 0 && p.x <= node.width && p.y >= 0 && p.y <= node.height) {
            touching = true;
            lastTouchPoint = p;
            velocity = CCPointZero;
        }
    }
    CCLayer::ccTouchesBegan(touches, event);
}

void SCScrollBox::ccTouchesMoved(CCSet* touches, CCEvent* event)
{
    if (!touching || !scroll)
        return;
    if (bottomBox && bottomBox->getScrolling())
        return;
    CCTouch* touch = firstTouch(touches);
    if (!touch)
        return;
    const CCPoint previous = lastTouchPoint;
    const CCPoint current = convertTouchToNodeSpace(touch);
    lastTouchPoint = current;

    // Without a bottom box every move scrolls; with one, a move scrolls once it is larger
    // than a few points (the vertical test decides when both axes scroll).
    bool start = true;
    if (scrollHorizontal) {
        velocity.x = previous.x - current.x;
        if (bottomBox)
            start = std::fabs(velocity.x) > kClaimStep || scrolling;
    }
    if (scrollVertical) {
        velocity.y = current.y - previous.y;
        if (bottomBox)
            start = std::fabs(velocity.y) > kClaimStep || scrolling;
    }
    if (outsideLimits())
        velocity = CCPoint(velocity.x * kRubberBand, velocity.y * kRubberBand);
    if (start) {
        scrolling = true;
        claimTouches(touches);
    }

    CCPoint target(offset.x + velocity.x, offset.y + velocity.y);
    if (scrollHorizontalEnd) {
        if (target.x < 0)
            target.x = 0;
        const float last = std::trunc(contentSize.width - float(width));
        if (target.x > last)
            target.x = last;
    }
    setOffset(target, false);
    CCLayer::ccTouchesMoved(touches, event);
}

void SCScrollBox::ccTouchesEnded(CCSet* touches, CCEvent* event)
{
    if (!touching || !firstTouch(touches))
        return;
    schedule(schedule_selector(SCScrollBox::deaccelerateScrolling));
    touching = false;
    CCLayer::ccTouchesEnded(touches, event);
}

void SCScrollBox::ccTouchesCancelled(CCSet* touches, CCEvent* event)
{
    ccTouchesEnded(touches, event);
}

void SCScrollBox::deaccelerateScrolling(float)
{
    // The decay is per frame, whatever the frame's length.
    if (touching || outsideLimits()) {
        endInertia();
        return;
    }
    setOffset(CCPoint(offset.x + velocity.x, offset.y + velocity.y), false);
    velocity = CCPoint(velocity.x * kDecay, velocity.y * kDecay);
    if (std::fabs(velocity.x) > 1 || std::fabs(velocity.y) > 1)
        return;
    endInertia();
}

void SCScrollBox::endInertia()
{
    unschedule(schedule_selector(SCScrollBox::deaccelerateScrolling));
    setOffset(offset);
    scrolling = false;
}

}  // namespace VIZeridu
