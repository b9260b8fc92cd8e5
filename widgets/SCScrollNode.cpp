/*
 * Runs a map view. A drag layer holds the map image and any added nodes. One-finger drags move it,
 * kept within the window's bounds. A strip of three images from one file can drift left on a
 * timer, wrapping to the map's right edge. The map layer is made by the first setImageFile. The
 * strip needs that layer, and setScrollStatus needs the interval set by setscrollImage. Each touch
 * handler removes the touch it uses from the set it was given.
 */
#include "SCScrollNode.h"

#include <cmath>

#include "CCActionInterval.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "SCAnimationHelp.h"
#include "SCDragNode.h"
#include "SCImage.h"

using namespace core2d;

namespace VIZeridu {

namespace {

constexpr float kStripY = 30;
constexpr float kStripScale = 2;
constexpr float kStripGap = 180;  // points between one image's unscaled right edge and the next
constexpr float kStripStep = 2;   // points per tick

bool resolves(const char* file)
{
    // Only reports whether the lookup yields a path; the path itself is not kept.
    return SCAnimationHelp::getSingleton()->getRealUIResourcePath(file, true, false) != nullptr;
}

}  // namespace

SCScrollNode::SCScrollNode()
{
    setIsTouchEnabled(true);
}

SCScrollNode::~SCScrollNode()
{
    // The dispatcher delegate and the timer are removed before the members go, so neither calls
    // into the destroyed node.
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCScrollNode::onTimer), this);
    forgetStrip();
    mapLayer = nullptr;
    removeAllChildrenWithCleanup(true);
}

SCScrollNode* SCScrollNode::newSCScrollNode(unsigned width, unsigned height)
{
    SCScrollNode* node = new SCScrollNode();
    // The content size is set before init runs.
    node->setContentSize(CCSize(static_cast<float>(width), static_cast<float>(height)));
    node->autorelease();
    node->init();
    return node;
}

bool SCScrollNode::init()
{
    return SCNode::init();
}

// -- the map --

bool SCScrollNode::setImageFile(const char* file)
{
    // The layer is found by MapLayerTag, so it is made only once. Later calls add another image to
    // the same layer, whose size becomes the latest image's.
    if (!getChildByTag(MapLayerTag)) {
        SCDragNode* layer = SCDragNode::node();
        if (!layer)
            return false;
        mapLayer = layer;
        addChild(mapLayer, mapLayer->getZOrder(), MapLayerTag);
    }
    // This returns false when the file does not resolve, even if the layer was just made.
    if (!resolves(file))
        return false;
    // The image widget resolves the name through the same lookup.
    SCImage* image = SCImage::imageWithFile(file, false);
    // An image that fails to load still reports true.
    if (!image || !mapLayer)
        return true;
    mapLayer->setContentSize(image->getContentSize());
    mapLayer->addChild(image);
    return true;
}

void SCScrollNode::clampMapPos(CCPoint& p) const
{
    // Worked example: window 480 x 320, map 1000 x 600. x is held to [-520, 0] and y to [-280, 0];
    // x = 50 becomes 0, and x = -600 becomes -520. With a map narrower than the window the later
    // test wins and pins its right edge to the window's.
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCSize map = mapLayer->getContentSize();
    const int winW = static_cast<int>(win.width);
    const int winH = static_cast<int>(win.height);
    if (p.y > 0)
        p.y = 0;
    if (p.x > 0)
        p.x = 0;
    if (static_cast<int>(p.x + map.width) < winW)
        p.x = winW - map.width;
    if (static_cast<int>(p.y + map.height) < winH)
        p.y = winH - map.height;
}

void SCScrollNode::setMapPos(CCPoint& position)
{
    if (!mapLayer)
        return;
    clampMapPos(position);
    // The caller's point is changed in place to the held position.
    mapLayer->setPosition(position);
}

void SCScrollNode::setMoveMapPos(CCActionInterval* action)
{
    // Actions move the map without the clamp.
    if (mapLayer && action)
        mapLayer->runAction(action);
}

void SCScrollNode::addNode(SCNode* node)
{
    if (node && mapLayer)
        mapLayer->addChild(node);
}

CCNode* SCScrollNode::getNodeByTag(int tag)
{
    return mapLayer ? mapLayer->getChildByTag(tag) : nullptr;
}

CCPoint SCScrollNode::getCurNodePoint()
{
    if (!mapLayer)
        return CCPointZero;
    const CCPoint p = mapLayer->getPosition();
    // Clamped positions are at most 0, so the absolute values are how far the view has moved into
    // the map.
    return CCPoint(std::fabs(p.x), std::fabs(p.y));
}

// -- the drifting strip --

void SCScrollNode::forgetStrip()
{
    for (CCRefPtr<SCImage>& image : stripImages)
        image = nullptr;
}

void SCScrollNode::setscrollImage(const char* file, float interval)
{
    // The interval is kept even when the file does not resolve.
    stripInterval = interval;
    if (!resolves(file))
        return;
    SCImage* made[3];
    for (SCImage*& image : made)
        image = SCImage::imageWithFile(file, false);
    // The three come from one file: either all load or none does. Without a map layer there
    // is nothing to carry them, and unparented widgets are cleaned up at the next tick.
    if (!made[0] || !made[1] || !made[2] || !mapLayer)
        return;
    // Images are laid left to right. Each starts its unscaled width plus 180 after the previous
    // one's start: for width 100 the x values are 0, 280 and 560.
    float x = 0;
    for (SCImage* image : made) {
        image->setPosition(CCPoint(x, kStripY));
        image->setScale(kStripScale);
        x += image->getContentSize().width + kStripGap;
    }
    // The new images replace the held references and join the map layer.
    forgetStrip();
    for (int i = 0; i < 3; ++i) {
        stripImages[i] = made[i];
        mapLayer->addChild(stripImages[i]);
    }
}

void SCScrollNode::setscroll_ImagePosition(const CCPoint& position)
{
    if (stripImages[0])
        stripImages[0]->setPosition(position);
}

void SCScrollNode::setScrollStatus(bool on)
{
    if (on)
        schedule(schedule_selector(SCScrollNode::onTimer), stripInterval);
    else
        unschedule(schedule_selector(SCScrollNode::onTimer));
}

void SCScrollNode::onTimer(float)
{
    // Nothing drifts before setscrollImage has made the strip.
    if (!stripImages[0] || !mapLayer)
        return;
    CCPoint at[3];
    for (int i = 0; i < 3; ++i)
        at[i] = stripImages[i]->getPosition();
    for (int i = 0; i < 3; ++i) {
        // An image that has passed twice its unscaled width left of 0 jumps to the map's right
        // edge. For width 100, this happens once x < -200. The return means that tick moves no
        // image, so at most one wraps per tick.
        if (at[i].x < -2 * stripImages[i]->getContentSize().width) {
            stripImages[i]->setPosition(CCPoint(mapLayer->getContentSize().width, at[i].y));
            return;
        }
    }
    // Each image moves 2 points left, with both coordinates truncated to whole points.
    for (int i = 0; i < 3; ++i)
        stripImages[i]->setPosition(CCPoint(static_cast<float>(static_cast<int>(at[i].x - kStripStep)),
                                            static_cast<float>(static_cast<int>(at[i].y))));
}

// -- touches --

void SCScrollNode::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    CCTouch* touch = firstTouch(touches);
    if (!touch)
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    lastTouchX = static_cast<int>(p.x);
    lastTouchY = static_cast<int>(p.y);
    touches->removeObject(touch);
}

void SCScrollNode::ccTouchesMoved(CCSet* touches, CCEvent*)
{
    CCTouch* touch = firstTouch(touches);
    if (!touch)
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Moves outside the window are ignored and do not update the last point. The next move inside
    // jumps by the whole distance since then.
    if (p.x < 0 || p.x > static_cast<int>(win.width) || p.y < 0 || p.y > static_cast<int>(win.height))
        return;
    if (mapLayer) {
        // Deltas are whole points. Last (100, 100) and now (90.7, 110.2) give dx -9 and dy 10.
        const int dx = static_cast<int>(p.x - lastTouchX);
        const int dy = static_cast<int>(p.y - lastTouchY);
        const CCPoint at = mapLayer->getPosition();
        CCPoint next(static_cast<float>(static_cast<int>(at.x + dx)), static_cast<float>(static_cast<int>(at.y + dy)));
        setMapPos(next);
    }
    lastTouchX = static_cast<int>(p.x);
    lastTouchY = static_cast<int>(p.y);
    touches->removeObject(touch);
}

void SCScrollNode::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    if (CCTouch* touch = firstTouch(touches))
        touches->removeObject(touch);
}

}  // namespace VIZeridu
