#include "AppDelegate.h"

#include <cstdint>
#include <mutex>

#include "BattleDevice.h"
#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLuaEngine.h"
#include "CCTextureCache.h"
#include "DeviceFunctions.h"
#include "GlobalFunction.h"
#include "NetException.h"
#include "SCAnimationFactory.h"
#include "SCDevice.h"
#include "SimpleAudioEngine.h"
#include "UpdateHooks.h"
#include "UpdateScene.h"
#include "lua_scriptexport.h"

using namespace core2d;

namespace {

// The memory cache's block size: 20 MiB.
constexpr uint32_t kMemoryCacheBlockSize = 20971520;

AppDelegate::ScriptEngineMaker s_scriptEngineMaker = &CCLuaEngine::engine;

}  // namespace

void AppDelegate::setScriptEngineMaker(ScriptEngineMaker maker)
{
    s_scriptEngineMaker = maker ? maker : &CCLuaEngine::engine;
}

bool AppDelegate::initInstance()
{
    return true;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The cache size can be set once per process; a later launch in the same process keeps it.
    static std::once_flag s_cacheSized;
    std::call_once(s_cacheSized, [] { MemoryCache::initCacheSize(kMemoryCacheBlockSize); });
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(&CCEGLView::sharedOpenGLView());
    director->setProjection(kCCDirectorProjection2D);
    director->setAnimationInterval(1.0 / 60);
    // Tablets draw at scale 1; phones at the screen's scale.
    director->enableRetinaDisplay(!isPad4());
    // Layout code classifies the screen from the window the director ended up with.
    VIZeridu::SCDevice::setScreenSource([director] { return director->getWinSizeInPixels(); },
                                        [director] { return director->getContentScaleFactor(); });

    CCLuaEngine* engine = s_scriptEngineMaker();
    if (engine)
        tolua_scriptexport_open(engine->getLuaState());
    // Without a script engine the game still starts; script calls then do nothing.
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    // A script that never returns must not keep the client from ending.
    setEndInterruption(&CCLuaLimits::stopRunningScripts, &CCLuaLimits::allowScripts, &CCLuaLimits::lookWhileHeld);
    CCLuaLimits::setEndCheck(&CCApplication::endAskedWhileHeld);

    // The update window opens store pages through the device layer.
    UpdateHooks::setOpenUrl(&IOSOpenUrl);
    BattleDevice::setLargeScreenTest(&isPad4);
    VIZeridu::UpdateScene* scene = new VIZeridu::UpdateScene();
    scene->init();
    scene->autorelease();
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    if (m_bInBackground)
        return;
    m_bInBackground = true;
    NetException::getSingleton()->setDidEnnterBkg(true);
    VIZeridu::SCAnimationFactory::getSingleton()->forceRemoveUnusedAnimation();
    SoundKit::SimpleAudioEngine::end();
    CCDirector::sharedDirector()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    if (!m_bInBackground)
        return;
    m_bInBackground = false;
    CCDirector::sharedDirector()->startAnimation();
    playLastBackgroudMusc();
}

void AppDelegate::applicationDidBecomeActive()
{
}
