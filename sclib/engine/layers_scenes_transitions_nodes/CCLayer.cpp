/*
 * Manages a layer's registration with the touch, accelerometer and keypad dispatchers, and
 * forwards its touch callbacks to a script handler. Each enable setter stores its flag and changes
 * the dispatcher only while the layer is running. onEnter registers what the flags ask for and
 * onExit removes it, so the flags outlive leaving and re-entering the stage. The script handler
 * entry decides the kind of touch registration and, when set, receives each touch callback.
 */
#include "CCLayer.h"

#include "CCAccelerometer.h"
#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "CCScriptSupport.h"
#include "CCTouchDispatcher.h"

namespace core2d {

CCLayer::CCLayer()
{
    m_bIsRelativeAnchorPoint = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer()
{
}

bool CCLayer::init()
{
    CCDirector* director = CCDirector::sharedDirector();
    if (!director)
        return false;
    // By default the layer covers the whole window.
    setContentSize(director->getWinSize());
    m_bIsTouchEnabled = false;
    m_bIsAccelerometerEnabled = false;
    return true;
}

CCLayer* CCLayer::node()
{
    CCLayer* layer = new CCLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// -- registration --

void CCLayer::registerWithTouchDispatcher()
{
    CCTouchDispatcher* dispatcher = CCTouchDispatcher::sharedDispatcher();
    // Example: registerScriptTouchHandler(h) with its defaults gives a single-touch entry, so the
    // layer becomes a targeted delegate at priority 0 that does not swallow. A multi-touch entry,
    // or no entry at all, gives a standard delegate at 0.
    if (m_pScriptHandlerEntry && !m_pScriptHandlerEntry->getIsMultiTouches())
        dispatcher->addTargetedDelegate(this, m_pScriptHandlerEntry->getPriority(),
                                        m_pScriptHandlerEntry->getSwallowsTouches());
    else
        dispatcher->addStandardDelegate(this, 0);
}

void CCLayer::registerScriptTouchHandler(int nHandler, bool bIsMultiTouches, int nPriority, bool bSwallowsTouches)
{
    // Any earlier entry is dropped first. The dispatcher registration is left as it is, so a
    // running layer keeps its current kind of registration until it is next registered.
    unregisterScriptTouchHandler();
    m_pScriptHandlerEntry =
        CCTouchScriptHandlerEntry::entryWithHandler(nHandler, bIsMultiTouches, nPriority, bSwallowsTouches);
}

void CCLayer::unregisterScriptTouchHandler()
{
    m_pScriptHandlerEntry = nullptr;
}

void CCLayer::setIsTouchEnabled(bool bValue)
{
    if (m_bIsTouchEnabled == bValue)
        return;
    m_bIsTouchEnabled = bValue;
    // Off stage only the flag changes; onEnter registers later according to it.
    if (!m_bIsRunning)
        return;
    if (bValue)
        registerWithTouchDispatcher();
    else
        CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

void CCLayer::setIsAccelerometerEnabled(bool bValue)
{
    if (m_bIsAccelerometerEnabled == bValue)
        return;
    m_bIsAccelerometerEnabled = bValue;
    // Enabling while running takes the single accelerometer delegate slot; disabling sets it to
    // none.
    if (m_bIsRunning)
        CCAccelerometer::sharedAccelerometer()->setDelegate(bValue ? this : nullptr);
}

void CCLayer::setIsKeypadEnabled(bool bValue)
{
    if (m_bIsKeypadEnabled == bValue)
        return;
    m_bIsKeypadEnabled = bValue;
    if (!m_bIsRunning)
        return;
    if (bValue)
        CCKeypadDispatcher::sharedDispatcher()->addDelegate(this);
    else
        CCKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
}

// -- stage --

void CCLayer::onEnter()
{
    // Touch registration comes before the base onEnter; the accelerometer and keypad come after
    // it.
    if (m_bIsTouchEnabled)
        registerWithTouchDispatcher();
    CCNode::onEnter();
    if (m_bIsAccelerometerEnabled)
        CCAccelerometer::sharedAccelerometer()->setDelegate(this);
    if (m_bIsKeypadEnabled)
        CCKeypadDispatcher::sharedDispatcher()->addDelegate(this);
}

void CCLayer::onEnterTransitionDidFinish()
{
    // The accelerometer has one delegate: the layer whose transition ended last takes it.
    if (m_bIsAccelerometerEnabled)
        CCAccelerometer::sharedAccelerometer()->setDelegate(this);
    CCNode::onEnterTransitionDidFinish();
}

void CCLayer::onExit()
{
    if (m_bIsTouchEnabled) {
        CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
        // A layer back on stage must be given its script touch handler again.
        unregisterScriptTouchHandler();
    }
    if (m_bIsAccelerometerEnabled)
        CCAccelerometer::sharedAccelerometer()->setDelegate(nullptr);
    if (m_bIsKeypadEnabled)
        CCKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

// -- touches to the script --

int CCLayer::executeScriptTouchHandler(int nEventType, CCTouch* pTouch)
{
    // Callers check m_pScriptHandlerEntry before calling, because it is dereferenced below. With
    // no script engine the result is 0.
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (!engine)
        return 0;
    return engine->executeTouchEvent(m_pScriptHandlerEntry->getHandler(), nEventType, pTouch);
}

int CCLayer::executeScriptTouchesHandler(int nEventType, CCSet* pTouches)
{
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (!engine)
        return 0;
    return engine->executeTouchesEvent(m_pScriptHandlerEntry->getHandler(), nEventType, pTouches);
}

bool CCLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pEvent;
    // A non-zero script result gives true; no script engine gives 0, and so false.
    if (m_pScriptHandlerEntry)
        return executeScriptTouchHandler(CCTOUCHBEGAN, pTouch) != 0;
    // A targeted layer without a script handler must override this.
    CCAssert(false, "Layer#ccTouchBegan override me");
    // Reached only where the assertion does not stop the program.
    return true;
}

void CCLayer::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pEvent;
    if (m_pScriptHandlerEntry)
        executeScriptTouchHandler(CCTOUCHMOVED, pTouch);
}

void CCLayer::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pEvent;
    if (m_pScriptHandlerEntry)
        executeScriptTouchHandler(CCTOUCHENDED, pTouch);
}

void CCLayer::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pEvent;
    if (m_pScriptHandlerEntry)
        executeScriptTouchHandler(CCTOUCHCANCELLED, pTouch);
}

void CCLayer::ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent)
{
    (void)pEvent;
    // The set callbacks pass the whole touch set to the script in one call.
    if (m_pScriptHandlerEntry)
        executeScriptTouchesHandler(CCTOUCHBEGAN, pTouches);
}

void CCLayer::ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent)
{
    (void)pEvent;
    if (m_pScriptHandlerEntry)
        executeScriptTouchesHandler(CCTOUCHMOVED, pTouches);
}

void CCLayer::ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent)
{
    (void)pEvent;
    if (m_pScriptHandlerEntry)
        executeScriptTouchesHandler(CCTOUCHENDED, pTouches);
}

void CCLayer::ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent)
{
    (void)pEvent;
    if (m_pScriptHandlerEntry)
        executeScriptTouchesHandler(CCTOUCHCANCELLED, pTouches);
}

}  // namespace core2d
