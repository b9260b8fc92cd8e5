// The node's tree, life cycle, script events, actions and schedules; geometry, transforms and
// the visit live in CCNodeGeometry.cpp.
#include "CCNode.h"

#include <cstdio>

#include "CCAction.h"
#include "CCActionManager.h"
#include "CCCamera.h"
#include "CCGrid.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"

namespace core2d {

namespace {
// Tie-break among siblings of equal z: later arrivals draw later. Visits reset a drawn node's
// value to 0, so only nodes added or reordered since the last frame compare above their peers.
uint32_t s_globalOrderOfArrival = 1;
}  // namespace

CCNode::CCNode() = default;

CCNode::~CCNode()
{
    CC_SAFE_RELEASE(m_pCamera);
    CC_SAFE_RELEASE(m_pGrid);
    if (m_pChildren) {
        CCObject* object = nullptr;
        CCARRAY_FOREACH(m_pChildren, object)
        {
            static_cast<CCNode*>(object)->setParent(nullptr);
        }
        m_pChildren->release();
    }
}

CCNode* CCNode::node()
{
    CCNode* node = new CCNode();
    node->autorelease();
    return node;
}

char* CCNode::description()
{
    char* buffer = new char[100];
    std::snprintf(buffer, 100, "<CCNode | Tag = %d>", m_nTag);
    return buffer;
}

CCCamera* CCNode::getCamera()
{
    if (!m_pCamera)
        m_pCamera = new CCCamera();
    return m_pCamera;
}

void CCNode::setGrid(CCGridBase* grid)
{
    CC_SAFE_RETAIN(grid);
    CC_SAFE_RELEASE(m_pGrid);
    m_pGrid = grid;
}

// -- children --

void CCNode::addChild(CCNode* child)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    addChild(child, zOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    CCAssert(child->m_pParent == NULL, "child already added. It can't be added again");
    if (!m_pChildren)
        m_pChildren = new CCArray(4);
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    if (m_bIsRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::insertChild(CCNode* child, int z)
{
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->m_nZOrder = z;
}

CCNode* CCNode::getChildByTag(int aTag)
{
    CCAssert(aTag != kCCNodeTagInvalid, "Invalid tag");
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        if (child && child->m_nTag == aTag)
            return child;
    }
    return nullptr;
}

void CCNode::reorderChild(CCNode* child, int zOrder)
{
    CCAssert(child != NULL && child->m_pParent == this, "Child must be non-nil and a child of this node");
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->m_nZOrder = zOrder;
}

void CCNode::setZOrder(int z)
{
    m_nZOrder = z;
    if (m_pParent)
        m_pParent->reorderChild(this, z);
}

void CCNode::sortAllChildren()
{
    if (!m_bReorderChildDirty)
        return;
    // Insertion sort: the array is nearly sorted between frames, and equal keys keep their order.
    CCObject** items = m_pChildren->data->arr;
    const unsigned int count = m_pChildren->data->num;
    for (unsigned int i = 1; i < count; ++i) {
        CCNode* moving = static_cast<CCNode*>(items[i]);
        unsigned int j = i;
        while (j > 0) {
            CCNode* before = static_cast<CCNode*>(items[j - 1]);
            const bool movingFirst = moving->m_nZOrder < before->m_nZOrder ||
                                     (moving->m_nZOrder == before->m_nZOrder &&
                                      moving->m_uOrderOfArrival < before->m_uOrderOfArrival);
            if (!movingFirst)
                break;
            items[j] = before;
            --j;
        }
        items[j] = moving;
    }
    m_bReorderChildDirty = false;
}

void CCNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent)
        m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child)
{
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup)
{
    if (m_pChildren && child && m_pChildren->containsObject(child))
        detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag)
{
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup)
{
    CCAssert(tag != kCCNodeTagInvalid, "Invalid tag");
    if (CCNode* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void CCNode::detachChild(CCNode* child, bool doCleanup)
{
    if (m_bIsRunning)
        child->onExit();
    if (doCleanup)
        child->cleanup();
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
}

void CCNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren || m_pChildren->count() == 0)
        return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        if (m_bIsRunning)
            child->onExit();
        if (cleanup)
            child->cleanup();
        child->setParent(nullptr);
    }
    m_pChildren->removeAllObjects();
}

// -- life cycle --

void CCNode::callScriptHandler(int event)
{
    if (!m_nScriptHandler)
        return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->executeFunctionWithIntegerData(m_nScriptHandler, event);
}

void CCNode::onEnter()
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCNode*>(object)->onEnter();
    }
    resumeSchedulerAndActions();
    m_bIsRunning = true;
    callScriptHandler(kCCNodeOnEnter);
}

void CCNode::onEnterTransitionDidFinish()
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCNode*>(object)->onEnterTransitionDidFinish();
    }
}

void CCNode::onExit()
{
    pauseSchedulerAndActions();
    m_bIsRunning = false;
    callScriptHandler(kCCNodeOnExit);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCNode*>(object)->onExit();
    }
}

void CCNode::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCNode*>(object)->cleanup();
    }
}

void CCNode::registerScriptHandler(int nHandler)
{
    unregisterScriptHandler();
    m_nScriptHandler = nHandler;
}

void CCNode::unregisterScriptHandler()
{
    if (!m_nScriptHandler)
        return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->removeLuaHandler(m_nScriptHandler);
    m_nScriptHandler = 0;
}

// -- actions --

CCAction* CCNode::runAction(CCAction* action)
{
    CCAssert(action != NULL, "Argument must be non-nil");
    CCActionManager::sharedManager()->addAction(action, this, !m_bIsRunning);
    return action;
}

void CCNode::stopAllActions()
{
    CCActionManager::sharedManager()->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action)
{
    CCActionManager::sharedManager()->removeAction(action);
}

void CCNode::stopActionByTag(int tag)
{
    CCAssert(tag != kCCActionTagInvalid, "Invalid tag");
    CCActionManager::sharedManager()->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag)
{
    CCAssert(tag != kCCActionTagInvalid, "Invalid tag");
    return CCActionManager::sharedManager()->getActionByTag(tag, this);
}

unsigned int CCNode::numberOfRunningActions()
{
    return CCActionManager::sharedManager()->numberOfRunningActionsInTarget(this);
}

// -- schedules --

void CCNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority)
{
    CCScheduler::sharedScheduler()->scheduleUpdateForTarget(this, priority, !m_bIsRunning);
}

void CCNode::unscheduleUpdate()
{
    CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval)
{
    CCAssert(selector, "Argument must be non-nil");
    CCAssert(interval >=0, "Argument must be positive");
    CCScheduler::sharedScheduler()->scheduleSelector(selector, this, interval, !m_bIsRunning);
}

void CCNode::unschedule(SEL_SCHEDULE selector)
{
    if (!selector)
        return;
    CCScheduler::sharedScheduler()->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors()
{
    CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

void CCNode::resumeSchedulerAndActions()
{
    CCScheduler::sharedScheduler()->resumeTarget(this);
    CCActionManager::sharedManager()->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions()
{
    CCScheduler::sharedScheduler()->pauseTarget(this);
    CCActionManager::sharedManager()->pauseTarget(this);
}

}  // namespace core2d
