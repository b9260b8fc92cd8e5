// The node's tree, life cycle, script events, actions and schedules; geometry, transforms and
// the visit live in CCNodeGeometry.cpp.
#include "CCNode.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "CCCamera.h"
#include "CCGrid.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"

namespace core2d {

namespace {
// Tie-break among siblings of equal z: later arrivals draw later. Visits reset a drawn node's
// value to 0, so only nodes added or reordered since the last frame compare above their peers.
uint32_t s_globalOrderOfArrival = 1;

// The children as they were when a walk began, each retained until the walk ends. Enter, exit
// and removal walks call script handlers, which may add, remove or free siblings: the live
// array may then move its storage or drop the last reference to a node the walk still needs.
class ChildSnapshot {
public:
    explicit ChildSnapshot(CCArray* children)
    {
        if (!children)
            return;
        m_nodes.reserve(children->count());
        CCObject* object = nullptr;
        CCARRAY_FOREACH(children, object)
        {
            object->retain();  // the snapshot's hold; raw pointers, compared with the array's own
            m_nodes.push_back(static_cast<CCNode*>(object));
        }
    }
    ~ChildSnapshot()
    {
        for (CCNode* node : m_nodes)
            node->release();  // the snapshot's hold
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    void add(CCNode* node)
    {
        node->retain();  // the snapshot's hold
        m_nodes.push_back(node);
    }

    std::size_t size() const { return m_nodes.size(); }
    std::vector<CCNode*>::const_iterator begin() const { return m_nodes.begin(); }
    std::vector<CCNode*>::const_iterator end() const { return m_nodes.end(); }

    // Whether the live array still holds exactly these nodes in this order.
    bool matches(CCArray* children) const
    {
        const unsigned int count = children ? children->count() : 0;
        if (count != m_nodes.size())
            return false;
        for (unsigned int i = 0; i < count; ++i) {
            if (children->data->arr[i] != m_nodes[i])
                return false;
        }
        return true;
    }

private:
    std::vector<CCNode*> m_nodes;
};
}  // namespace

CCNode::CCNode() = default;

CCNode::~CCNode()
{
    CC_SAFE_RELEASE(m_pCamera);  // the node's camera, made on first use; kept by hand with the tree
    CC_SAFE_RELEASE(m_pGrid);  // the grid set by setGrid
    if (m_pChildren) {
        CCObject* object = nullptr;
        CCARRAY_FOREACH(m_pChildren, object)
        {
            static_cast<CCNode*>(object)->setParent(nullptr);
        }
        m_pChildren->release();  // the children array, after the children forget their parent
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
    CC_SAFE_RETAIN(grid);  // the node's reference of its grid
    CC_SAFE_RELEASE(m_pGrid);  // the reference of the grid it replaces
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
    // Held through the exit handler, which may drop every other reference to the child. Out of
    // the array before the handler runs, so that a handler removing the child again finds
    // nothing left to remove; the child keeps its parent until the handler is done.
    CCRefPtr<CCNode> alive(child);
    m_pChildren->removeObject(child);
    if (m_bIsRunning)
        child->onExit();
    // The handler may have put the child elsewhere already.
    if (child->m_pParent == this) {
        if (doCleanup)
            child->cleanup();
        child->setParent(nullptr);
    }
}

void CCNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren || m_pChildren->count() == 0)
        return;
    // The array is emptied first, so that handlers called below find the parent childless: a
    // sibling they remove is left to this walk, and children they add stay.
    const ChildSnapshot children(m_pChildren);
    m_pChildren->removeAllObjects();
    for (CCNode* child : children) {
        if (child->m_pParent != this)
            continue;
        if (m_bIsRunning)
            child->onExit();
        if (child->m_pParent != this)
            continue;
        if (cleanup)
            child->cleanup();
        child->setParent(nullptr);
    }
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
    enterChildren();
    resumeSchedulerAndActions();
    m_bIsRunning = true;
    callScriptHandler(kCCNodeOnEnter);
}

void CCNode::enterChildren()
{
    const ChildSnapshot children(m_pChildren);
    // The entered stay retained (by children, then by later), so that no node added meanwhile
    // can arrive at the address of one of them.
    std::vector<CCNode*> entered;
    entered.reserve(children.size());
    for (CCNode* child : children) {
        // A sibling's handler may have taken it away before its turn.
        if (child->m_pParent == this) {
            entered.push_back(child);
            child->onEnter();
        }
    }
    if (entered.size() == children.size() && children.matches(m_pChildren))
        return;
    // Handlers added children while this node was not yet running, so nothing entered them:
    // enter each once, including those that their own handlers add in turn.
    std::unordered_set<CCNode*> done(entered.begin(), entered.end());
    ChildSnapshot later(nullptr);
    bool more = true;
    while (more) {
        more = false;
        const ChildSnapshot now(m_pChildren);
        for (CCNode* child : now) {
            if (child->m_pParent == this && done.insert(child).second) {
                later.add(child);
                child->onEnter();
                more = true;
            }
        }
    }
}

void CCNode::onEnterTransitionDidFinish()
{
    // Children added meanwhile are running already and had theirs when they were added.
    const ChildSnapshot children(m_pChildren);
    for (CCNode* child : children) {
        if (child->m_pParent == this)
            child->onEnterTransitionDidFinish();
    }
}

void CCNode::onExit()
{
    pauseSchedulerAndActions();
    m_bIsRunning = false;
    callScriptHandler(kCCNodeOnExit);
    const ChildSnapshot children(m_pChildren);
    for (CCNode* child : children) {
        // A sibling taken away by a handler while this node was stopping was not exited by
        // the removal; it still is, unless it went to another parent.
        if (child->m_pParent == this || (!child->m_pParent && child->m_bIsRunning))
            child->onExit();
    }
}

void CCNode::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    const ChildSnapshot children(m_pChildren);
    for (CCNode* child : children) {
        if (child->m_pParent == this)
            child->cleanup();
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

}  // namespace core2d
