// The director's calls into services that live elsewhere in the engine: the touch dispatcher,
// the FPS label and the caches purged when the director ends, gathered in one place so that the
// director's own code names none of those classes.
#pragma once

#include "CCActionManager.h"
#include "CCAnimationCache.h"
#include "CCBMFontConfiguration.h"
#include "CCEGLViewProtocol.h"
#include "CCLabelTTF.h"
#include "CCNotificationCenter.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "CCTouchDispatcher.h"
#include "CCUserDefault.h"

namespace core2d {

class CCNode;

namespace director_services {

// Touch dispatcher: becomes the view's touch delegate, with dispatching turned on.
inline void attachTouchDispatcher(CCEGLViewProtocol* view)
{
    view->setTouchDelegate(CCTouchDispatcher::sharedDispatcher());
    CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
}
// Touch dispatcher: the receivers drawn last frame now receive touches.
inline void beginTouchFrame() { CCTouchDispatcher::sharedDispatcher()->beginDelegateEventDispatch(); }
// Touch dispatcher: drop every handler.
inline void removeAllTouchHandlers() { CCTouchDispatcher::sharedDispatcher()->removeAllDelegates(); }

// System-font label "00.0", "Arial", 24, autoreleased.
inline CCNode* createFPSLabel() { return CCLabelTTF::create("00.0", "Arial", 24); }
inline void setFPSLabelText(CCNode* label, const char* text)
{
    if (label)
        static_cast<CCLabelTTF*>(label)->setString(text);
}
// Drawn with the label's own draw, without its node transform (lower-left corner).
inline void drawFPSLabel(CCNode* label)
{
    if (label)
        label->draw();
}

inline void purgeBitmapFontCache() { FNTConfigRemoveCache(); }
inline void purgeAnimationCache() { CCAnimationCache::purgeSharedAnimationCache(); }
inline void purgeSpriteFrameCache() { CCSpriteFrameCache::purgeSharedSpriteFrameCache(); }
inline void purgeActionManager() { CCActionManager::purgeSharedManager(); }
inline void purgeTextureCache() { CCTextureCache::purgeSharedTextureCache(); }
inline void removeUnusedTextures() { CCTextureCache::sharedTextureCache()->removeUnusedTextures(); }
inline void purgeUserDefault() { CCUserDefault::purgeSharedUserDefault(); }
inline void purgeNotificationCenter() { CCNotificationCenter::purgeNotifCenter(); }

}  // namespace director_services
}  // namespace core2d
