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
    if (factor == 1)
        return rect;
    return CCRect(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
                  rect.size.height * factor);
}

SCSceneElement::~SCSceneElement()
{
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
    return SCSortObject::copyWithZone(zone);
}

void SCSceneElement::setPosition(const CCPoint& position)
{
    m_position = position;
    // Read straight from the display's figures: a battle moves hundreds of elements a frame.
    const core2d::CCSize window = CCDisplayMetrics::getWinSize();
    m_frameRect = CCRect(position.x - window.width / 4, position.y - window.height / 4, window.width / 2,
                         window.height / 2);
    updateFrameRectInPixels();
    setSortKey(core2d::ccTruncatedInt(position.y));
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
    m_frameRectInPixels = rectInPixels(m_frameRect);
}

}  // namespace VIZeridu
