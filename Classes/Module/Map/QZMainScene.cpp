/*
 * Draws the map scene, with a second pass once a redraw delay has passed. It keeps one
 * member-function callback per touch report and one for the launch finish, and turns view points
 * into window points before reporting. It also places the map: centred on a scaled map point,
 * clamped to the window, or shaken. Callback targets are not retained, so a target must call
 * clearCallbacksOf before it goes away.
 */
#include "QZMainScene.h"

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "GlobalFunctionClock.h"

using namespace core2d;

QZMainScene* QZMainScene::node()
{
    auto* scene = new QZMainScene();
    scene->autorelease();
    return scene;
}

void QZMainScene::draw()
{
    SCMainScene::draw();
    // Without a delay the elements are drawn once: a second pass would double the cost and
    // blend translucent elements twice.
    if (drawDelay == 0)
        return;
    // Differences of the wrapping clock stay right across the wrap.
    const uint32_t now = currentTimeInMS();
    if (now - lastDrawTime >= static_cast<uint32_t>(drawDelay)) {
        SCMainScene::draw();
        // lastDrawTime moves only on a second draw, so the extra pass runs at most once per delay.
        lastDrawTime = now;
    }
}

void QZMainScene::setdelaytTime(int delay)
{
    drawDelay = delay;
    // Restarting the clock here makes the first extra pass wait a full delay.
    lastDrawTime = currentTimeInMS();
}

void QZMainScene::didFinishLaunching()
{
    if (launchFinishCallback)
        (launchFinishCallback.target->*launchFinishCallback.selector)();
    SCMainScene::didFinishLaunching();
}

// ---- callbacks ----

void QZMainScene::setLaunchMapFinish(CCObject* target, SEL_CallFunc selector)
{
    launchFinishCallback = {target, selector};
}

void QZMainScene::setTouchAtMap(CCObject* target, SEL_MapPoint selector)
{
    tapCallback = {target, selector};
}

void QZMainScene::setDoubleclickTouchAtMap(CCObject* target, SEL_MapPoint selector)
{
    doubleTapCallback = {target, selector};
}

void QZMainScene::setSlideTouchAtMap(CCObject* target, SEL_MapSlide selector)
{
    slideCallback = {target, selector};
}

void QZMainScene::setTouchMoveAtMap(CCObject* target, SEL_MapPoint selector)
{
    moveCallback = {target, selector};
}

void QZMainScene::setTouchEndMap(CCObject* target, SEL_MapPoint selector)
{
    endCallback = {target, selector};
}

void QZMainScene::clearCallbacksOf(CCObject* target)
{
    // Only callbacks whose target matches are cleared; the others stay.
    auto clear = [target](auto& callback) {
        if (callback.target == target)
            callback = {};
    };
    clear(launchFinishCallback);
    clear(tapCallback);
    clear(doubleTapCallback);
    clear(slideCallback);
    clear(moveCallback);
    clear(endCallback);
}

void QZMainScene::report(const Callback<SEL_MapPoint>& callback, const CCPoint& p)
{
    // Coordinates are truncated toward zero: (12.7, −3.2) reports (12, −3).
    if (callback)
        (callback.target->*callback.selector)(static_cast<int>(p.x), static_cast<int>(p.y));
}

namespace {

// A view point (origin top left) as a window point (origin bottom left).
CCPoint inWindow(const CCPoint& p)
{
    // Window height 640 and view y 100 give window y 540.
    return CCPoint(p.x, CCDirector::sharedDirector()->getWinSize().height - p.y);
}

}  // namespace

void QZMainScene::onTouchAtMap(const CCPoint& p)
{
    // Taps arrive already in window points, converted by updateTouchPos, so they are not flipped
    // again.
    report(tapCallback, p);
}

void QZMainScene::onDoubleclickTouchAtMap(const CCPoint& p)
{
    report(doubleTapCallback, inWindow(p));
}

void QZMainScene::onTouchMoveAtMap(const CCPoint& p)
{
    report(moveCallback, inWindow(p));
}

void QZMainScene::onTouchEndMap(const CCPoint& p)
{
    report(endCallback, inWindow(p));
}

void QZMainScene::onSlideTouchAtMap(const CCPoint& from, const CCPoint& to)
{
    if (!slideCallback)
        return;
    // These are copies, because the callback takes its points by non-const reference.
    CCPoint a = inWindow(from), b = inWindow(to);
    (slideCallback.target->*slideCallback.selector)(a, b);
}

void QZMainScene::updateTouchPos(float)
{
    onTouchAtMap(CCDirector::sharedDirector()->convertToGL(touchBeginPoint));
}

// ---- placing the map ----

void QZMainScene::setMapCenter(const CCPoint& p)
{
    setMapCenter(static_cast<int>(p.x), static_cast<int>(p.y));
}

void QZMainScene::setMapCenter(int cx, int cy)
{
    const float s = getScale();
    const float W = getMapSize().width * s, H = getMapSize().height * s;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float w = window.width, h = window.height;
    const float x = static_cast<float>(cx), y = static_cast<float>(cy);
    // With a 640-high window and a map scaled to 1280 high, cy 700 leaves 580 below the point, so
    // y = 320 − 580 = −260 puts it at mid-height. For cy 300 the map stops at its top edge, y =
    // 640 − 1280 = −640. A point within 320 of the bottom leaves y at 0.
    CCPoint position;
    // Vertically the point is measured from the top; the node's y runs upward from the bottom.
    if (H - y < h / 2)
        position.y = 0;
    else if (h / 2 + (H - y) >= H)
        position.y = h - H;
    else if (H <= h / 2)
        position.y = 0;
    else
        position.y = h / 2 - (H - y);
    // Horizontally, a 960 window, a 2000-wide map and cx 1000 give 480 − 1000 = −520; any cx under
    // 480 keeps the map at x 0.
    if (x < w / 2)
        position.x = 0;
    else if (x + w / 2 >= W)
        position.x = w - W;
    else if (W <= w / 2)
        position.x = 0;
    else
        position.x = w / 2 - x;
    SCMainScene::setPosition(position);
}

void QZMainScene::mapinitdt(CCNode*)
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float s = getScale();
    CCPoint p = getPosition();
    if (p.x > 0)
        p.x = 0;
    if (p.y > 0)
        p.y = 0;
    // When the map is narrower or shorter than the window, these later checks win and line its
    // right or top edge up with the window's.
    if (p.x + s * getMapSize().width < window.width)
        p.x = window.width - s * getMapSize().width;
    if (p.y + s * getMapSize().height < window.height)
        p.y = window.height - s * getMapSize().height;
    SCMainScene::setPosition(p);
}

void QZMainScene::mapDT()
{
    // The map is clamped first, so the shake returns to a position held inside the window.
    mapinitdt();
    // This also ends any scaling or shake action still running on the scene.
    stopAllActions();
    const CCPoint p = getPosition();
    CCArray* steps = CCArray::array();
    for (int round = 0; round < 3; ++round) {
        steps->addObject(CCMoveTo::actionWithDuration(0.04f, CCPoint(p.x, p.y + 5)));
        steps->addObject(CCMoveTo::actionWithDuration(0.04f, CCPoint(p.x, p.y - 5)));
        steps->addObject(CCMoveTo::actionWithDuration(0.03f, CCPoint(p.x, p.y + 3)));
        steps->addObject(CCMoveTo::actionWithDuration(0.03f, CCPoint(p.x, p.y - 3)));
        // Each round moves up 5, down 5, up 3, down 3 and back, taking 0.17 s; the three rounds
        // take 0.51 s.
        steps->addObject(CCMoveTo::actionWithDuration(0.03f, p));
    }
    steps->addObject(CCCallFuncN::actionWithTarget(this, callfuncN_selector(QZMainScene::mapinitdt)));
    runAction(CCSequence::actionsWithArray(steps));
}
