// The map scene's own touch handling: tap, move and end reports, slides, the one-finger drag
// and the two-finger pinch.
#include <cmath>
#include <vector>

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionTransform.h"
#include "CCDirector.h"
#include "CCScriptSupport.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CMapMgr.h"
#include "GlobalFunctionClock.h"
#include "QZMainScene.h"

using namespace core2d;

namespace {

// A touch leaving this box round its touch-down point (points each way) has moved.
constexpr float kMoveBox = 40;
// A lift this soon after the last move inside the box ends a slide (milliseconds).
constexpr uint32_t kSlideMs = 1000;
// The map drags only this close to its largest or smallest scale.
constexpr double kDragBand = 0.1;

CCPoint locationOf(CCObject* touch)
{
    return static_cast<CCTouch*>(touch)->locationInView();
}

}  // namespace

void QZMainScene::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    isPinching = false;
    isMoved = false;
    CCObject* touch = touches ? touches->anyObject() : nullptr;
    if (!touch)
        return;
    const CCPoint p = locationOf(touch);
    m_touchPoint = p;
    touchBeginPoint = p;
    // The tap is reported at touch-down, before any move.
    if (touches->count() == 1)
        updateTouchPos(0);
    lastDragPoint = p;
}

void QZMainScene::ccTouchesMoved(CCSet* touches, CCEvent*)
{
    if (!touches)
        return;
    if (touches->count() >= 2 && isTouchAction && !isTouchCaptured) {
        pinch(touches);
        return;
    }
    if (touches->count() != 1)
        return;
    touchMode = 1;
    const CCPoint p = locationOf(touches->anyObject());
    if (!isMoved) {
        if (std::fabs(p.x - touchBeginPoint.x) > kMoveBox || std::fabs(p.y - touchBeginPoint.y) > kMoveBox)
            isMoved = true;
        else
            slideStartTime = getCurrentTime();
    }
    m_touchPoint = p;
    onTouchMoveAtMap(p);
    if (isTouchCaptured || isPinching)
        return;
    drag(p);
}

void QZMainScene::pinch(CCSet* touches)
{
    isPinching = true;
    CCDirector* director = CCDirector::sharedDirector();
    CCSetIterator it = touches->begin();
    const CCPoint a = director->convertToGL(locationOf(*it));
    const CCPoint b = director->convertToGL(locationOf(*++it));
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (lastPinchDistance == 0) {
        // The first step only measures; the pinch grows from the scale the map has now.
        lastPinchDistance = d;
        pinchScale = getScale();
        return;
    }
    const double minimum = getMinScale();
    double s = d / lastPinchDistance * pinchScale;
    if (s < minimum)
        s = minimum;
    pinchScale = s;
    if (s > maxScale) {
        s = maxScale;
        pinchScale = maxScale;
    }
    lastPinchDistance = d;
    runAction(CCSequence::actions(
        CCScaleTo::actionWithDuration(0.03f, static_cast<float>(s)), CCDelayTime::actionWithDuration(0),
        CCCallFuncN::actionWithTarget(CMapMgr::getSingleton(), callfuncN_selector(CMapMgr::upCenterPosition)),
        nullptr));
    touchMode = 2;
}

void QZMainScene::drag(const CCPoint& p)
{
    const double scale = getScale();
    const bool nearEnd = std::fabs(scale - maxScale) <= kDragBand || std::fabs(scale - getMinScale()) <= kDragBand;
    if (!nearEnd || !isTouchAction)
        return;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCSize& map = getMapSize();
    // The map follows the finger; the view's y runs downward.
    CCPoint position = getPosition();
    position.x -= lastDragPoint.x - p.x;
    position.y += lastDragPoint.y - p.y;
    const float s = getScale();
    const float limitX = -(s * map.width - window.width);
    const float limitY = -(s * map.height - window.height);
    if (position.x > 0)
        position.x = 0;
    else if (position.x < limitX)
        position.x = limitX;
    if (position.y > 0)
        position.y = 0;
    else if (position.y < limitY)
        position.y = limitY;
    SCMainScene::setPosition(position);
    lastDragPoint = p;
}

void QZMainScene::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    touchMode = 0;
    lastPinchDistance = 0;
    isPinching = false;
    CCObject* touch = touches ? touches->anyObject() : nullptr;
    if (!touch)
        return;
    const CCPoint p = locationOf(touch);
    // A captured touch always reports its end, also when it ends on an element: the battle
    // waits for it to stop charging and to restart the turn timer.
    if (isTouchCaptured) {
        onTouchEndMap(p);
        isTouchCaptured = false;
    }
    if (clickElementAt(p))
        return;
    // Milliseconds since the last move inside the box, across a wrap of the clock.
    const uint32_t since = static_cast<uint32_t>(getCurrentTime()) - static_cast<uint32_t>(slideStartTime);
    if (isMoved && since < kSlideMs)
        onSlideTouchAtMap(touchBeginPoint, p);
}

bool QZMainScene::clickElementAt(const CCPoint& p)
{
    CCPoint at = screenPointToMapPoint(p);
    const float pixels = CCDirector::sharedDirector()->getContentScaleFactor();
    at = CCPoint(at.x * pixels, at.y * pixels);
    // A copy: a click may change the scene's elements.
    std::vector<VIZeridu::SCSortObject*> elements = arrayOfElement()->getVector();
    for (VIZeridu::SCSortObject* object : elements) {
        auto* element = static_cast<VIZeridu::SCSceneElement*>(object);
        if (!CCRect::CCRectContainsPoint(element->getFrameRectInPixels(), at))
            continue;
        if (element->hasClickedCallback() && element->getIsVisibled()) {
            element->onClicked();
            return true;
        }
        if (const int handler = element->getClickedHandler()) {
            if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
                engine->executeFunctionWithIntegerData(handler, element->getTag());
            return true;
        }
    }
    return false;
}

void QZMainScene::ccTouchesCancelled(CCSet*, CCEvent*) {}
