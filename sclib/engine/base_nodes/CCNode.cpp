#include "CCNode.h"

#include <GLES/gl.h>

#include "CCScheduler.h"
#include "CCScriptSupport.h"

namespace core2d {

namespace {
uint32_t s_globalOrderOfArrival = 1;
}

CCNode::CCNode() = default;

CCNode::~CCNode()
{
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

void CCNode::onEnter()
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCNode*>(object)->onEnter();
    }
    CCScheduler::sharedScheduler()->resumeTarget(this);
    m_bIsRunning = true;
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeFunctionWithIntegerData(m_nScriptHandler, kCCNodeOnEnter);
    }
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
    CCScheduler::sharedScheduler()->pauseTarget(this);
    m_bIsRunning = false;
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeFunctionWithIntegerData(m_nScriptHandler, kCCNodeOnExit);
    }
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCNode*>(object)->onExit();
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
    m_pChildren->addObject(child);
    child->m_nZOrder = zOrder;
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    if (m_bIsRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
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
    if (!m_pChildren)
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

void CCNode::cleanup()
{
    CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        static_cast<CCNode*>(object)->cleanup();
    }
}

void CCNode::visit()
{
    if (!m_bIsVisible)
        return;
    glPushMatrix();
    unsigned int i = 0;
    if (m_pChildren) {
        for (; i < m_pChildren->count(); ++i) {
            CCNode* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
            if (child->m_nZOrder >= 0)
                break;
            child->visit();
        }
    }
    draw();
    for (; m_pChildren && i < m_pChildren->count(); ++i)
        static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->visit();
    m_uOrderOfArrival = 0;
    glPopMatrix();
}

}  // namespace core2d
