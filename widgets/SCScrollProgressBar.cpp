/*
 * A slider made of a track image, an optional fill image and a thumb image. A press sets `pressed`
 * and `onThumb`. Moves and taps turn into a `step` that is added to `offset`. `setOffset` then
 * places the thumb from the negated offset and derives `value` and the fill's x scale from where
 * the thumb lands. `setValue` and `getValue` also store a value in a file as a whole number of
 * tenths. The touch delegate is removed both on exit and on destruction.
 */
#include "SCScrollProgressBar.h"

#include <cmath>
#include <cstdint>

#include "CCTouchDispatcher.h"
#include "SCAnimationHelp.h"
#include "SCDevice.h"
#include "SCImage.h"
#include "SCOutputStream.h"

using namespace core2d;

namespace VIZeridu {

namespace {

// How far the thumb stands beyond either end of the track.
constexpr float kEndOverhang = 10;
// The fill starts this far into the track and stops as far before its end.
constexpr float kFillInset = 3;

// value x 10 truncated toward zero, held to what an int32 can take.
int32_t storedValue(float value)
{
    // The product is taken in double so that it cannot overflow before the range checks. For
    // example, 1.57 gives 15.7 and then 15, and -0.35 gives -3.5 and then -3.
    const double tenfold = std::trunc(static_cast<double>(value) * 10);
    if (std::isnan(tenfold))
        return 0;
    // An infinite product is caught by these bounds as well as a merely large one.
    if (tenfold >= 2147483647.0)
        return INT32_MAX;
    if (tenfold <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(tenfold);
}

// A null path writes nothing. Otherwise the file holds the single int32 from storedValue.
void writeValueFile(const char* path, float value)
{
    if (!path)
        return;
    SCOutputStream* stream = SCOutputStream::stream();
    stream->writeInt(storedValue(value));
    stream->saveToFile(SCString(path));
}

bool resolves(const char* name)
{
    return SCAnimationHelp::getSingleton()->getRealUIResourcePath(name, true, false) != nullptr;
}

}  // namespace

SCScrollProgressBar::~SCScrollProgressBar()
{
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

SCScrollProgressBar* SCScrollProgressBar::progressBarWithImage(const char* track, const char* fill, const char* thumb)
{
    // The bar is autoreleased before init, so the pool reclaims it when init fails and null is
    // returned.
    SCScrollProgressBar* bar = new SCScrollProgressBar();
    bar->autorelease();
    return bar->initBarWithImage(track, fill, thumb) ? bar : nullptr;
}

bool SCScrollProgressBar::initBarWithImage(const char* trackName, const char* fillName, const char* thumbName)
{
    if (!SCNode::init())
        return false;
    // All three names must resolve, even though a fill that resolves but does not load is still
    // accepted below.
    if (!resolves(trackName) || !resolves(fillName) || !resolves(thumbName))
        return false;
    SCImage* trackImage = SCImage::imageWithFile(trackName);
    SCImage* fillImage = SCImage::imageWithFile(fillName);
    SCImage* thumbImage = SCImage::imageWithFile(thumbName);
    if (!trackImage || !thumbImage)
        return false;
    track = trackImage;
    thumb = thumbImage;
    fill = fillImage;
    // The bar takes the track's size and centres the track in it.
    const CCSize size = track->getContentSize();
    setContentSize(size);
    track->setAnchorPoint(CCPoint(0.5f, 0.5f));
    track->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(track);
    if (fill) {
        fill->setAnchorPoint(CCPoint(0, 0.5f));
        // The fill's left edge sits 3 points into the track, so setScaleX stretches it rightward
        // from there.
        fill->setPosition(CCPoint(kFillInset, size.height / 2));
        fill->setScaleX(2.0f);
        addChild(fill);
    }
    thumb->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The thumb starts with its left edge on the bar's left edge, centred vertically.
    thumb->setPosition(CCPoint(thumb->getContentSize().width / 2, size.height / 2));
    addChild(thumb);
    setTouchEnabled(true);
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    return true;
}

void SCScrollProgressBar::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void SCScrollProgressBar::onExit()
{
    SCNode::onExit();
    // Clears the touch delegate after the base exit, so the dispatcher is left with no pointer to
    // a bar that has left the scene.
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

// -- placing the thumb --

void SCScrollProgressBar::setOffset(const CCPoint& p)
{
    if (!hasParts())
        return;
    const float thumbWidth = thumb->getContentSize().width;
    const float barWidth = getContentSize().width;
    const float trackWidth = track->getContentSize().width;
    const float midY = track->getContentSize().height / 2;
    const float u = uiScale().x;
    offset = CCPoint(p.x, midY);
    // The offset holds the negated thumb centre, so the thumb's x is t = -p.x, clamped by the
    // three cases below.
    const float t = -offset.x;
    float fillScale;
    if (thumbWidth / 2 > t) {
        thumb->setPosition(CCPoint(thumbWidth / 2 - kEndOverhang, midY));
        value = 0;
        fillScale = trackWidth * value;
    } else if (barWidth - thumbWidth / 2 < t) {
        thumb->setPosition(CCPoint(barWidth - thumbWidth / 2 + kEndOverhang, midY));
        // At the right end, value is 2 on screens whose UI scale is under 1.5 and 1 on the others.
        value = u < 1.5f ? 2.0f : 1.0f;
        fillScale = (trackWidth - 2 * kFillInset) * value;
    } else {
        thumb->setPosition(CCPoint(t, midY));
        // For example, with t = 150 and u = 1, value is 1.5 and the fill scale is (trackWidth - 6)
        // x 1.5. With u = 2, value is 0.75 and the fill scale is halved to (trackWidth - 6) x
        // 0.375.
        value = t / 100 / u;
        fillScale = (trackWidth - 2 * kFillInset) * value;
        if (u >= 1.5f)
            fillScale /= 2;
    }
    if (fill)
        fill->setScaleX(fillScale);
}

// -- values --

void SCScrollProgressBar::setValue(float x, const char* filePath)
{
    if (!hasParts())
        return;
    // The file gets the x that was passed in, before the thumb moves.
    writeValueFile(filePath, x);
    value = x / 2;
    const float thumbWidth = thumb->getContentSize().width;
    const float barWidth = getContentSize().width;
    const float midY = track->getContentSize().height / 2;
    const CCPoint old = thumb->getPosition();
    // For example, with barWidth 200 and x 1.5, the thumb is placed at 150. The exact values 0 and
    // 1 get fixed end places instead.
    CCPoint placed(barWidth * x / 2, midY);
    if (x == 0)
        placed.x = -thumbWidth / 2;
    else if (x == 1)
        placed.x = barWidth - thumbWidth / 2;
    thumb->setPosition(placed);
    // setOffset places the thumb again, from offset plus step, so the placement above only feeds
    // this step. A vertical bar reuses whatever step is left over.
    if (horizontal)
        step.x = old.x - placed.x - thumbWidth / 2;
    setOffset(CCPoint(offset.x + step.x, offset.y + step.y));
}

float SCScrollProgressBar::getValue(const char* filePath)
{
    if (!hasParts())
        return 0;
    // Reading the value also writes it to the file when a path is given.
    writeValueFile(filePath, value);
    return value;
}

// -- touches --

void SCScrollProgressBar::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    // This is cleared first, so a press that returns early leaves no press under way.
    pressed = false;
    if (!getIsVisible())
        return;
    CCTouch* touch = firstTouch(touches);
    if (!touch || isOutsideClip(touch))
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    if (thumb) {
        const CCSize size = thumb->getContentSize();
        const CCPoint at = thumb->getPosition();
        CCRect area;
        // The thumb is anchored at its centre, so its hit area is its size centred on its
        // position.
        area.origin = CCPoint(at.x - size.width / 2, at.y - size.height / 2);
        area.size = size;
        // Decided anew by every press, so an earlier press that ended off the bar leaves no trace.
        onThumb = CCRect::CCRectContainsPoint(area, p);
    }
    // Only a press inside the content starts a press, and it resets the step so that old movement
    // is not replayed.
    if (touchInsideContent(touch)) {
        pressed = true;
        lastTouch = p;
        step = CCPointZero;
    }
    SCNode::ccTouchesBegan(touches, event);
}

void SCScrollProgressBar::ccTouchesMoved(CCSet* touches, CCEvent* event)
{
    CCTouch* touch = firstTouch(touches);
    if (!pressed || !onThumb || !touch)
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    // For example, a finger moving 5 points right gives a step of -5, which lowers offset.x by 5,
    // so the thumb moves 5 points right.
    if (horizontal)
        step.x = lastTouch.x - p.x;
    lastTouch = p;
    // A point beyond the bar's width still updates lastTouch and is still claimed, but it does not
    // move the thumb.
    if (p.x >= 0 && p.x <= getContentSize().width)
        setOffset(CCPoint(offset.x + step.x, offset.y + step.y));
    claimTouches(touches);
    SCNode::ccTouchesMoved(touches, event);
}

bool SCScrollProgressBar::finishPress(CCSet* touches)
{
    if (!pressed || !firstTouch(touches))
        return false;
    pressed = false;
    if (onThumb) {
        onThumb = false;  // the drag has placed the thumb already
    } else if (hasParts()) {
        if (horizontal)
            step.x = thumb->getPosition().x - lastTouch.x;
        setOffset(CCPoint(offset.x + step.x, offset.y + step.y));
    }
    return true;
}

void SCScrollProgressBar::ccTouchesEnded(CCSet* touches, CCEvent* event)
{
    if (!finishPress(touches))
        return;
    SCNode::ccTouchesEnded(touches, event);
    // The handler runs only for a positive id, and only after the base has seen the end.
    if (moveEndHandler > 0)
        runScriptHandler(moveEndHandler);
}

void SCScrollProgressBar::ccTouchesCancelled(CCSet* touches, CCEvent* event)
{
    // A cancelled press ends the same way as a lifted one, including the move-end handler.
    if (!finishPress(touches))
        return;
    SCNode::ccTouchesCancelled(touches, event);
    if (moveEndHandler > 0)
        runScriptHandler(moveEndHandler);
}

}  // namespace VIZeridu
