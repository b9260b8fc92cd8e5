/*
 * Runs the scene loop. A single shared director keeps a stack of scenes and swaps the next one in
 * at the start of a frame. It then ticks the scheduler, draws the running scene and an optional
 * frame-rate label, and presents the view. Scene changes only edit the stack and m_pNextScene, and
 * end only sets a flag that the next mainLoop acts on by purging everything. Scene and frame calls
 * from any thread but the one that first asked for the director are logged and ignored.
 */
#include "CCDirector.h"

#include <GLES/gl.h>

#include <cstdio>
#include <thread>

#include "CCApplicationProtocol.h"
#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCGLU.h"
#include "CCScheduler.h"
// Above the director's floor, and named here on purpose: the director runs scenes (a transition
// tells it what it is); it wires the view's touches into the touch dispatcher and starts its
// per-frame list; it draws its FPS counter with a system-font label; and it drops the keypad
// registry it made. The caches purge themselves through the hooks instead.
#include "CCKeypadDispatcher.h"
#include "CCLabelTTF.h"
#include "CCScene.h"
#include "CCTouchDispatcher.h"

namespace core2d {

namespace {

// The thread that made the director: the only one allowed to draw or change scenes.
std::thread::id s_mainThread;

// Scene changes and frames from a worker thread would race the frame loop: they are refused.
bool onMainThread(const char* operation)
{
    if (std::this_thread::get_id() == s_mainThread)
        return true;
    CCLog("CCDirector: %s ignored: called from a thread other than the main thread", operation);
    return false;
}

}  // namespace

CCDirector* CCDirector::sharedDirector()
{
    // Built on first use and destroyed at exit, after everything that was built before it. The
    // first caller is taken for the main thread; a thread asking at the same moment waits until
    // the director is started.
    static CCDisplayLinkDirector s_sharedDirector;
    // A static's initializer runs once even with racing threads, so the main thread is recorded
    // and init runs exactly once, before any caller gets the pointer.
    static const bool s_started = [] {
        s_mainThread = std::this_thread::get_id();
        return s_sharedDirector.init();
    }();
    (void)s_started;
    return &s_sharedDirector;
}

CCDirector::CCDirector()
{
    // Runs before init, so the scheduler's purge hook is registered as the object is built.
    addPurgeHook(kCCPurgeScheduler, &CCScheduler::purgeSharedScheduler);
}

CCDirector::~CCDirector()
{
    // Let go while the director's autorelease pool still stands.
    m_pFPSLabel = nullptr;
    m_pRunningScene = nullptr;
    m_pobScenesStack = nullptr;
    // Pops the autorelease pool that init pushed.
    CCPoolManager::getInstance()->pop();
    CCKeypadDispatcher::purgeSharedDispatcher();
}

bool CCDirector::init()
{
    m_bPurgeDirecotorInNextLoop = false;
    m_pobOpenGLView = nullptr;
    // The interval is 1/60 s, about 16.7 ms per frame. The old interval is what resume returns to.
    m_dAnimationInterval = m_dOldAnimationInterval = 1.0 / 60;
    m_bDisplayFPS = false;
    m_fAccumDt = 0;
    m_fFrameRate = 0;
    m_pFPSLabel = nullptr;
    m_bPaused = false;
    m_uTotalFrames = m_uFrames = 0;
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_bSendCleanupToScene = false;
    m_pobScenesStack = CCRefPtr<CCMutableArray<CCScene*>>::adopt(new CCMutableArray<CCScene*>());
    m_lastUpdate = cc_timeval();
    m_fDeltaTime = 0;
    m_eProjection = kCCDirectorProjectionDefault;
    CCDisplayMetrics::setWinSize(CCSizeZero);
    CCDisplayMetrics::setContentScaleFactor(1);
    // Grids that drew off-screen put the director's projection back through the metrics.
    CCDisplayMetrics::setProjectionRestorer([] {
        CCDirector* director = CCDirector::sharedDirector();
        director->setProjection(director->getProjection());
    });
    m_strFPS.clear();
    m_bIsContentScaleSupported = false;
    m_bRetinaDisplay = false;
    CCPoolManager::getInstance()->push();
    return true;
}

void CCDirector::setOpenGLView(CCEGLViewProtocol* pobOpenGLView)
{
    CCAssert(pobOpenGLView, "opengl view should not be null");
    // Setting the same view again does nothing. A new view resets the window size, GL state and
    // touch wiring.
    if (m_pobOpenGLView == pobOpenGLView)
        return;
    m_pobOpenGLView = pobOpenGLView;
    CCDisplayMetrics::setWinSize(m_pobOpenGLView->getSize());
    setGLDefaultValues();
    // A scale set before any view existed is handed to the view now.
    if (getContentScaleFactor() != 1)
        updateContentScaleFactor();
    m_pobOpenGLView->setTouchDelegate(CCTouchDispatcher::sharedDispatcher());
    CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
}

void CCDirector::setGLDefaultValues()
{
    CCAssert(m_pobOpenGLView, "opengl view should not be null");
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearDepthf(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    setProjection(m_eProjection);
    glClearColor(0, 0, 0, 1);
    if (!m_pFPSLabel)
        createFPSLabel();
}

void CCDirector::createFPSLabel()
{
    m_pFPSLabel = CCLabelTTF::create("00.0", "Arial", 24);
}

void CCDirector::setProjection(ccDirectorProjection kProjection)
{
    const CCSize size = getWinSizeInPixels();
    const float scale = getContentScaleFactor();
    switch (kProjection) {
    case kCCDirectorProjection2D:
        if (m_pobOpenGLView)
            m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The depth range grows with the scale: at scale 2 the clip planes sit at -2048 and 2048.
        glOrthof(0, size.width, 0, size.height, -1024 * scale, 1024 * scale);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        break;
    case kCCDirectorProjection3D: {
        if (m_pobOpenGLView)
            m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // A zero height would divide by zero, so the aspect falls back to 1.
        const float aspect = size.height != 0 ? size.width / size.height : 1.0f;
        gluPerspective(60, aspect, 0.5f, 1500.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(size.width / 2, size.height / 2, getZEye(), size.width / 2, size.height / 2, 0, 0.0f, 1.0f, 0.0f);
        break;
    }
    // Custom leaves the matrices as the caller set them; only the mode is stored.
    case kCCDirectorProjectionCustom:
    default:
        break;
    }
    m_eProjection = kProjection;
}

float CCDirector::getZEye() const
{
    return CCDisplayMetrics::getZEye();
}

void CCDirector::reshapeProjection(const CCSize& newWindowSize)
{
    (void)newWindowSize;
    // The size comes from the view, not from the argument.
    if (m_pobOpenGLView)
        CCDisplayMetrics::setWinSize(m_pobOpenGLView->getSize());
    setProjection(m_eProjection);
}

void CCDirector::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor == getContentScaleFactor())
        return;
    CCDisplayMetrics::setContentScaleFactor(scaleFactor);
    if (m_pobOpenGLView)
        updateContentScaleFactor();
    setProjection(m_eProjection);
}

void CCDirector::updateContentScaleFactor()
{
    // When the view cannot take a scale, the support flag stays false.
    if (m_pobOpenGLView->canSetContentScaleFactor()) {
        m_pobOpenGLView->setContentScaleFactor(getContentScaleFactor());
        m_bIsContentScaleSupported = true;
    }
}

bool CCDirector::enableRetinaDisplay(bool enabled)
{
    // Enabling when already at 2 returns true. Disabling when already at 1 returns false, and so
    // does a view that cannot scale or a screen scale of exactly 1.
    if (enabled && getContentScaleFactor() == 2)
        return true;
    if (!enabled && getContentScaleFactor() == 1)
        return false;
    if (!m_pobOpenGLView || !m_pobOpenGLView->canSetContentScaleFactor())
        return false;
    if (m_pobOpenGLView->getScreenScale() == 1.0f)
        return false;
    setContentScaleFactor(enabled ? 2.0f : 1.0f);
    // Textures loaded for the other scale are dropped with the whole cache.
    CCPurgeHooks::run(kCCPurgeTextureCache, false);
    // Rebuilt after the purge, and only when it already existed.
    if (m_pFPSLabel) {
        m_pFPSLabel = nullptr;
        createFPSLabel();
    }
    m_bRetinaDisplay = getContentScaleFactor() == 2;
    return true;
}

// Flips y against the window height in points: with height 480, y 100 becomes 380. Both
// conversions are the same, so each undoes the other.
CCPoint CCDirector::convertToGL(const CCPoint& obPoint) const
{
    return CCPoint(obPoint.x, getWinSize().height - obPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& obPoint) const
{
    return CCPoint(obPoint.x, getWinSize().height - obPoint.y);
}

void CCDirector::runWithScene(CCScene* pScene)
{
    if (!onMainThread("runWithScene"))
        return;
    CCAssert(pScene != NULL, "running scene should not be null");
    CCAssert(m_pRunningScene == NULL, "m_pRunningScene should be null");
    // The scene becomes the running one on the next drawScene, not here.
    pushScene(pScene);
    startAnimation();
}

void CCDirector::pushScene(CCScene* pScene)
{
    if (!onMainThread("pushScene"))
        return;
    CCAssert(pScene, "the scene should not null");
    // A scene pushed over stays on the stack, so the swap exits it without cleanup and a later pop
    // can bring it back.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(pScene);
    m_pNextScene = pScene;
}

void CCDirector::replaceScene(CCScene* pScene)
{
    if (!onMainThread("replaceScene"))
        return;
    CCAssert(pScene != NULL, "the scene should not be null");
    // Replacing needs an entry to replace; with an empty stack the scene is simply pushed.
    const unsigned int count = m_pobScenesStack->count();
    m_bSendCleanupToScene = true;
    // With stack [A, B] and B running, C replaces B, and B gets cleanup when C is swapped in.
    if (count > 0)
        m_pobScenesStack->removeObjectAtIndex(count - 1);
    m_pobScenesStack->addObject(pScene);
    m_pNextScene = pScene;
}

void CCDirector::popScene()
{
    if (!onMainThread("popScene"))
        return;
    CCAssert(m_pRunningScene != NULL, "running scene should not null");
    m_pobScenesStack->removeLastObject();
    const unsigned int count = m_pobScenesStack->count();
    // Popping the last scene ends the director, and the purge follows on the next mainLoop.
    if (count == 0) {
        end();
    } else {
        m_bSendCleanupToScene = true;
        m_pNextScene = m_pobScenesStack->getObjectAtIndex(count - 1);
    }
}

void CCDirector::end()
{
    if (!onMainThread("end"))
        return;
    m_bPurgeDirecotorInNextLoop = true;
}

void CCDirector::pause()
{
    if (m_bPaused)
        return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    // While paused, the loop runs at 4 frames a second, and drawScene draws nothing.
    setAnimationInterval(1 / 4.0);
    m_bPaused = true;
}

void CCDirector::resume()
{
    if (!m_bPaused)
        return;
    setAnimationInterval(m_dOldAnimationInterval);
    // Restarting the clock keeps the paused time out of the next frame's delta.
    if (CCTime::timeOfDay(&m_lastUpdate, nullptr) != 0)
        CCLog("error in gettimeofday");
    m_bPaused = false;
    m_fDeltaTime = 0;
}

void CCDirector::addPurgeHook(ccDirectorPurgeStage stage, ccDirectorPurgeHook onEnd,
                              ccDirectorPurgeHook onMemoryWarning)
{
    CCPurgeHooks::add(stage, onEnd, onMemoryWarning);
}

void CCDirector::purgeCachedData()
{
    // Runs every stage's hooks with the flag set; purgeDirector runs them with it clear.
    CCPurgeHooks::run(CCPurgeHooks::kAllStages, true);
}

void CCDirector::drawScene()
{
    if (!onMainThread("drawScene"))
        return;
    if (m_bPaused)
        return;
    // The scheduler ticks before the scene swap, so scheduled updates still see the outgoing scene
    // this frame.
    CCTouchDispatcher::sharedDispatcher()->beginDelegateEventDispatch();
    calculateDeltaTime();
    CCScheduler::sharedScheduler()->tick(m_fDeltaTime);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A scene queued by push, replace or pop becomes the running one just before drawing.
    if (m_pNextScene)
        setNextScene();

    glPushMatrix();
    // Portrait is the only orientation: nothing to rotate.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);

    if (m_pRunningScene)
        m_pRunningScene->visit();
    if (m_bDisplayFPS)
        showFPS();

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();

    ++m_uTotalFrames;
    if (m_pobOpenGLView)
        m_pobOpenGLView->swapBuffers();
}

void CCDirector::calculateDeltaTime()
{
    cc_timeval now;
    if (CCTime::timeOfDay(&now, nullptr) != 0) {
        CCLog("error in gettimeofday");
        m_fDeltaTime = 0;
        return;
    }
    const double delta = CCTime::secondsBetween(&m_lastUpdate, &now);
    // A clock that stepped backwards gives a zero delta, not a negative one.
    m_fDeltaTime = delta < 0 ? 0.0f : static_cast<float>(delta);
    m_lastUpdate = now;
}

void CCDirector::setNextScene()
{
    // With A running and transition T queued, A is not exited and T is entered. When T then queues
    // its incoming scene B, T is exited and B is not entered again.
    const bool newIsTransition = m_pNextScene->isTransition();
    // Only the hand-over of a transition to its own incoming scene finds that scene entered;
    // anything else that replaces a transition is entered as usual.
    const bool handOver = m_pRunningScene && m_pRunningScene->isTransition() &&
                          m_pRunningScene->getTransitionInScene() == m_pNextScene;

    // A transition exits the outgoing scene itself.
    if (!newIsTransition && m_pRunningScene) {
        m_pRunningScene->onExit();
        // Cleanup only follows replace or pop; after a push the scene stays on the stack.
        if (m_bSendCleanupToScene)
            m_pRunningScene->cleanup();
    }
    m_pRunningScene = m_pNextScene;
    m_pNextScene = nullptr;

    if (!handOver && m_pRunningScene) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

void CCDirector::showFPS()
{
    ++m_uFrames;
    m_fAccumDt += m_fDeltaTime;
    // The rate is averaged over windows just over half a second: 31 frames in 0.516 s shows 60.1.
    if (m_fAccumDt > 0.5f) {
        m_fFrameRate = m_uFrames / m_fAccumDt;
        m_uFrames = 0;
        m_fAccumDt = 0;
        char text[32];
        std::snprintf(text, sizeof(text), "%.1f", m_fFrameRate);
        m_strFPS = text;
        if (m_pFPSLabel)
            static_cast<CCLabelTTF*>(m_pFPSLabel.get())->setString(text);
    }
    // Drawn with the label's own draw, without its node transform (lower-left corner).
    if (m_pFPSLabel)
        m_pFPSLabel->draw();
}

void CCDirector::purgeDirector()
{
    // Touch delegates go first. Then the scene is exited and cleaned up, the loop stopped, the
    // caches purged, and the view released last.
    CCTouchDispatcher::sharedDispatcher()->removeAllDelegates();

    if (m_pRunningScene) {
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
    }
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pobScenesStack->removeAllObjects();

    stopAnimation();
    m_pFPSLabel = nullptr;

    CCPurgeHooks::run(CCPurgeHooks::kAllStages, false);

    if (m_pobOpenGLView)
        m_pobOpenGLView->release();  // the view's own teardown: it is no counted object
    m_pobOpenGLView = nullptr;
}

void CCDisplayLinkDirector::setAnimationInterval(double dValue)
{
    m_dAnimationInterval = dValue;
    // While stopped, only the value changes; startAnimation passes it on later.
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

void CCDisplayLinkDirector::stopAnimation()
{
    // Only sets a flag, which makes mainLoop skip drawing.
    m_bInvalid = true;
}

void CCDisplayLinkDirector::startAnimation()
{
    // The clock restarts so the first delta after a start does not count the stopped time.
    if (CCTime::timeOfDay(&m_lastUpdate, nullptr) != 0)
        CCLog("error in gettimeofday");
    m_bInvalid = false;
    CCApplicationProtocol* application = CCApplicationProtocol::sharedApplicationIfAny();
    CCAssert(application, "");
    application->setAnimationInterval(m_dAnimationInterval);
}

void CCDisplayLinkDirector::mainLoop()
{
    if (!onMainThread("mainLoop"))
        return;
    // The purge is checked before the stopped flag, so end works while animation is stopped.
    // purgeDirector stops animation, so later calls draw nothing.
    if (m_bPurgeDirecotorInNextLoop) {
        purgeDirector();
        m_bPurgeDirecotorInNextLoop = false;
        return;
    }
    if (m_bInvalid)
        return;
    drawScene();
    // The pool is popped only after a drawn frame, not after a skipped one.
    CCPoolManager::getInstance()->pop();
}

}  // namespace core2d
