/*
 * Keeps a scene element's position, sort key and frame rect, and scales rects to pixels.
 * setPosition only marks the sort key and the default frame rect; getSortKey and placeFrameRect
 * make them when they are read and clear the marks, and setting a key or rects directly cancels
 * them. It also keeps the started state and the click handlers that the map scene uses.
 */
#include "SCSceneElement.h"

#include "CCDisplayMetrics.h"
#include "CCScheduler.h"
#include "SCMainScene.h"
#include "SCScriptHandler.h"
#include "ccUtils.h"

using core2d::CCDisplayMetrics;
using core2d::CCPoint;
using core2d::CCRect;

namespace VIZeridu {

CCRect rectInPixels(const CCRect& rect)
{
    const float factor = CCDisplayMetrics::getContentScaleFactor();
    // A factor of 1 returns the rect unchanged; at 2, (10,20,30,40) becomes (20,40,60,80).
    if (factor == 1)
        return rect;
    return CCRect(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
                  rect.size.height * factor);
}

SCSceneElement::~SCSceneElement()
{
    // Replaces any script click handler with 0 (none) as the element goes.
    replaceScriptHandler(m_nClickedHandler, 0);
}

core2d::CCObject* SCSceneElement::copyWithZone(core2d::CCZone* zone)
{
    SCSceneElement* copy = zone ? dynamic_cast<SCSceneElement*>(zone->m_pCopyObject) : nullptr;
    if (!copy)
        return nullptr;
    copy->m_pMainScene = m_pMainScene;
    copy->m_nFlag = m_nFlag;
    copy->m_position = m_position;
    copy->m_frameRect = m_frameRect;
    copy->m_frameRectInPixels = m_frameRectInPixels;
    copy->m_frameRectFollows = m_frameRectFollows;
    copy->m_frameRectMoved = m_frameRectMoved;
    copy->m_frameRectWindow = m_frameRectWindow;
    copy->m_frameRectScale = m_frameRectScale;
    return SCSortObject::copyWithZone(zone);
}

int SCSceneElement::getSortKey()
{
    // Example: after a move to y 123.9, the first read sets and returns 123; later reads reuse it
    // until the next move.
    if (m_sortKeyMoved) {
        m_sortKeyMoved = false;
        SCSortObject::setSortKey(core2d::ccTruncatedInt(m_position.y));
    }
    return SCSortObject::getSortKey();
}

void SCSceneElement::setSortKey(int key)
{
    // Clearing the mark keeps this key until the element moves again.
    m_sortKeyMoved = false;
    SCSortObject::setSortKey(key);
}

void SCSceneElement::placeFrameRect()
{
    if (!m_frameRectFollows)
        return;
    const core2d::CCSize window = CCDisplayMetrics::getWinSize();
    const float scale = CCDisplayMetrics::getContentScaleFactor();
    // Skips the work when the rect was made for this position, window size and scale.
    if (!m_frameRectMoved && window.width == m_frameRectWindow.width && window.height == m_frameRectWindow.height &&
        scale == m_frameRectScale)
        return;
    m_frameRectMoved = false;
    m_frameRectWindow = window;
    m_frameRectScale = scale;
    // Example: position (500,300) in a 960x640 window gives (260,140,480,320).
    m_frameRect = CCRect(m_position.x - window.width / 4, m_position.y - window.height / 4, window.width / 2,
                         window.height / 2);
    m_frameRectInPixels = rectInPixels(m_frameRect);
}

void SCSceneElement::setPosition(int x, int y)
{
    setPosition(CCPoint(static_cast<float>(x), static_cast<float>(y)));
}

void SCSceneElement::startup()
{
    m_bIsStarted = true;
}

void SCSceneElement::cleanup()
{
    if (!m_bIsStarted)
        return;
    m_bIsStarted = false;
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

void SCSceneElement::removeFromMainScene()
{
    if (m_pMainScene)
        m_pMainScene->removeElement(this);
}

void SCSceneElement::luaSetSelectorOnClicked(int handler)
{
    replaceScriptHandler(m_nClickedHandler, handler);
}

void SCSceneElement::updateFrameRectInPixels()
{
    m_frameRectFollows = false;
    m_frameRectInPixels = rectInPixels(m_frameRect);
}

void SCSceneElement::setFrameRects(const CCRect& points, const CCRect& pixels)
{
    m_frameRectFollows = false;
    m_frameRect = points;
    m_frameRectInPixels = pixels;
}

}  // namespace VIZeridu
