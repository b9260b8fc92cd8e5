/*
 * Implements the base menu item: setting up its state, an activation that calls the target's
 * selector and then the script handler, registering that handler, and the item's rectangle.
 * Registering a handler first hands any earlier one to the script engine for removal. The
 * destructor releases the last one in the same way.
 */
#include "CCMenuItem.h"

#include "CCRefPtr.h"
#include "CCScriptSupport.h"

namespace core2d {

CCMenuItem::~CCMenuItem()
{
    unregisterScriptHandler();
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector)
{
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pListener = target;
    m_pfnSelector = selector;
    m_bIsEnabled = true;
    m_bIsSelected = false;
    return true;
}

void CCMenuItem::activate()
{
    if (!m_bIsEnabled)
        return;
    // The target may take the item out of its menu; the script handler still needs its tag.
    CCRefPtr<CCMenuItem> alive(this);
    if (m_pListener && m_pfnSelector)
        (m_pListener->*m_pfnSelector)(this);
    if (m_nItemScriptHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeFunctionWithIntegerData(m_nItemScriptHandler, getTag());
    }
}

void CCMenuItem::registerScriptHandler(int nHandler)
{
    // The old handler is passed to the engine's removeLuaHandler before it is overwritten, so
    // replacing a handler does not leave the old one registered.
    unregisterScriptHandler();
    m_nItemScriptHandler = nHandler;
}

void CCMenuItem::unregisterScriptHandler()
{
    if (!m_nItemScriptHandler)
        return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->removeLuaHandler(m_nItemScriptHandler);
    // Zeroing the field makes a later call return early, for example the destructor's call after
    // an explicit unregister.
    m_nItemScriptHandler = 0;
}

CCRect CCMenuItem::rect()
{
    const CCPoint& position = getPosition();
    const CCSize& size = getContentSize();
    const CCPoint& anchor = getAnchorPoint();
    // The anchor shifts the origin from the position; for example, position (100, 50), size 40x20
    // and anchor (0.5, 0.5) give a rectangle at (80, 40) of size 40x20.
    return CCRect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width, size.height);
}

}  // namespace core2d
