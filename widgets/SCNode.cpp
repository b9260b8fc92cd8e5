/*
 * Implements the widget base. Construction schedules a one-shot check that cleans up a widget
 * still without a parent at the next scheduler tick, and schedule() keeps new selectors in step
 * with that pending check. visit() puts the widget on the touch dispatcher's per-frame list, draws
 * through the layer, then copies the clip state into the child widgets. The touch helpers share
 * the first-touch, clip and content tests, and the runScriptHandler overloads call a script
 * handler with the widget's tag first.
 */
#include "SCNode.h"

#include "CCDirector.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "SCDraw.h"

using namespace core2d;

namespace VIZeridu {

SCRuntimeClass SCNode::classSCNode = {"SCNode", static_cast<int32_t>(sizeof(SCNode)), nullptr, nullptr};

namespace {
constexpr int kWidgetTouchPriority = -128;

CCScriptEngineProtocol* scriptEngine()
{
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}
}  // namespace

SCNode::SCNode()
{
    // Interval 0 and not paused, so the check fires at the first scheduler tick after
    // construction.
    m_nScriptHandler = 0;
    // The scheduler holds the widget until the check has run.
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCNode::doCleanupIfNotBeAdded), this, 0, false);
}

SCNode::~SCNode()
{
    unregisterScriptHandler();
}

SCNode* SCNode::node()
{
    SCNode* widget = new SCNode();
    widget->autorelease();
    return widget->init() ? widget : nullptr;
}

bool SCNode::init()
{
    if (initialised)
        return false;
    initialised = true;
    // The qualified call skips this class's setContentSize, which is why obContentSize keeps its
    // earlier value.
    CCNode::setContentSize(CCDirector::sharedDirector()->getWinSize());
    setIsRelativeAnchorPoint(true);
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    return true;
}

void SCNode::setContentSize(const CCSize& size)
{
    obContentSize = size;
    CCLayer::setContentSize(size);
}

const SCRuntimeClass* SCNode::getRuntimeClass() const
{
    return &classSCNode;
}

bool SCNode::isKindOfClass(const SCRuntimeClass* record) const
{
    for (const SCRuntimeClass* r = getRuntimeClass(); r; r = r->baseClass)
        if (r == record)
            return true;
    return false;
}

// -- children --

void SCNode::addChild(CCNode*) {}

void SCNode::addChild(CCNode*, int) {}

void SCNode::addChild(CCNode*, int, int) {}

void SCNode::addChild(SCNode* child)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    // Every add ends in the three-argument virtual, so a subclass that overrides it, like the page
    // box, sees each add once.
    addChild(child, child->getZOrder(), child->getTag());
}

void SCNode::addChild(SCNode* child, int zOrder)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    addChild(child, zOrder, child->getTag());
}

void SCNode::addChild(SCNode* child, int zOrder, int tag)
{
    CCLayer::addChild(child, zOrder, tag);
    // Set on every add, so the next visit copies this widget's clip state into all its child
    // widgets, the new one included.
    clipPassOn = true;
}

void SCNode::removeChild(SCNode* child, bool cleanup)
{
    CCLayer::removeChild(child, cleanup);
}

void SCNode::removeChildByTag(int tag, bool cleanup)
{
    CCLayer::removeChildByTag(tag, cleanup);
}

CCNode* SCNode::getChildByTag(int tag)
{
    if (tag == kCCNodeTagInvalid)
        return nullptr;
    return CCLayer::getChildByTag(tag);
}

// -- drawing --

void SCNode::draw()
{
    CCLayer::draw();
    // The fill uses the node's content size, not obContentSize, so the two can differ after
    // setobContentSize.
    if (backgroundColor.a != 0)
        SCDraw::drawRecttangle(CCRect(0, 0, m_tContentSize.width, m_tContentSize.height), backgroundColor);
}

void SCNode::visit()
{
    // Before the children, so that a parent stands before them and siblings in drawing order.
    if (m_bIsTouchEnabled && m_bIsVisible)
        CCTouchDispatcher::sharedDispatcher()->updateStandardDelegate(this);
    CCLayer::visit();
    if (!clipPassOn)
        return;
    // After the children were drawn: they act on the state from the next frame on.
    if (m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            CCObject* object = m_pChildren->objectAtIndex(i);
            // A null entry ends the pass; the children after it are not updated that frame.
            if (!object)
                break;
            if (SCNode* widget = dynamic_cast<SCNode*>(object)) {
                widget->clipPassOn = true;
                widget->clipping = clipping;
                widget->clipRect = clipRect;
            }
        }
    }
    // Cleared so that one mark passes the state on once; a child marked here has already been
    // visited, so it passes the state on at its own visit in the next frame.
    clipPassOn = false;
}

// -- script content --

void SCNode::setScriptContent(const void* data, unsigned size)
{
    if (!data || size == 0)
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    scriptContent.assign(bytes, bytes + size);
    scriptContent.shrink_to_fit();
}

void SCNode::getScriptContent(void** data, unsigned& size)
{
    // A null data pointer asks only for the size.
    if (data)
        *data = scriptContent.empty() ? nullptr : scriptContent.data();
    size = static_cast<unsigned>(scriptContent.size());
}

// -- the not-added check --

void SCNode::doCleanupIfNotBeAdded(float)
{
    // Unscheduling may drop the scheduler's reference, which may be the last one.
    const CCRefPtr<SCNode> keepAlive(this);
    // Cleared before cleanup so that selectors scheduled afterwards take the node's own schedule
    // path.
    notAddedCheckPending = false;
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCNode::doCleanupIfNotBeAdded), this);
    if (!m_pParent)
        cleanup();
}

void SCNode::undoCleanupIfNotBeAdded()
{
    notAddedCheckPending = false;
    // Unscheduling may drop the scheduler's hold, so an unparented widget then lives only as long
    // as another owner keeps it.
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCNode::doCleanupIfNotBeAdded), this);
}

void SCNode::cleanup()
{
    notAddedCheckPending = false;
    CCLayer::cleanup();
}

void SCNode::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0);
}

void SCNode::schedule(SEL_SCHEDULE selector, float interval)
{
    if (!notAddedCheckPending) {
        CCLayer::schedule(selector, interval);
        return;
    }
    CCAssert(selector, "Argument must be non-nil");
    CCAssert(interval >= 0, "Argument must be positive");
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // Paused exactly when the scheduler already has this target paused, so all of the target's
    // selectors share one state.
    scheduler->scheduleSelector(selector, this, interval, scheduler->isTargetPaused(this));
}

// -- touch helpers --

void SCNode::registerStandardWidgetDelegate()
{
    CCTouchDispatcher::sharedDispatcher()->addStandardDelegate(this, kWidgetTouchPriority);
}

CCTouch* SCNode::firstTouch(CCSet* touches)
{
    if (!touches || touches->count() == 0)
        return nullptr;
    return static_cast<CCTouch*>(*touches->begin());
}

void SCNode::claimTouches(CCSet* touches)
{
    if (!touches)
        return;
    while (touches->count() > 0)
        touches->removeObject(*touches->begin());
}

CCPoint SCNode::touchWorldPoint(CCTouch* touch)
{
    // The view location has its origin at the top left; convertToGL flips it into the GL points
    // that clipRect uses.
    return CCDirector::sharedDirector()->convertToGL(touch->locationInView());
}

bool SCNode::isOutsideClip(CCTouch* touch) const
{
    return clipping && !CCRect::CCRectContainsPoint(clipRect, touchWorldPoint(touch));
}

bool SCNode::touchInsideContent(CCTouch* touch)
{
    const CCPoint p = convertTouchToNodeSpace(touch);
    // Both edges count: with an obContentSize of 100 by 40, (100, 40) is inside and (100.5, 0) is
    // not.
    return p.x >= 0 && p.y >= 0 && p.x <= obContentSize.width && p.y <= obContentSize.height;
}

bool SCNode::tapBegins(CCSet* touches)
{
    CCTouch* touch = firstTouch(touches);
    return m_bIsVisible && touch && !isOutsideClip(touch) && touchInsideContent(touch);
}

bool SCNode::tapEnds(CCSet* touches)
{
    // Ends need only the content test, so a press that began inside and ends inside counts even if
    // the widget was hidden or left the clip rectangle meanwhile.
    CCTouch* touch = firstTouch(touches);
    return touch && touchInsideContent(touch);
}

// -- script handlers --

int SCNode::runScriptHandler(int handler)
{
    // A handler of 0 skips the engine lookup; with no handler or no engine the result is 0.
    CCScriptEngineProtocol* engine = handler ? scriptEngine() : nullptr;
    return engine ? engine->executeFunctionWithIntegerData(handler, getTag()) : 0;
}

int SCNode::runScriptHandler(int handler, int value)
{
    CCScriptEngineProtocol* engine = handler ? scriptEngine() : nullptr;
    return engine ? engine->executeFunctionWith2IntegerData(handler, getTag(), value) : 0;
}

int SCNode::runScriptHandler(int handler, int value1, int value2)
{
    CCScriptEngineProtocol* engine = handler ? scriptEngine() : nullptr;
    return engine ? engine->executeFunctionWith3IntegerData(handler, getTag(), value1, value2) : 0;
}

int SCNode::runScriptHandler(int handler, const char* text)
{
    CCScriptEngineProtocol* engine = handler ? scriptEngine() : nullptr;
    return engine ? engine->executeFunctionWithIntegerString(handler, getTag(), text) : 0;
}

int SCNode::runScriptHandler(int handler, int value, const char* text)
{
    CCScriptEngineProtocol* engine = handler ? scriptEngine() : nullptr;
    return engine ? engine->executeFunctionWith2IntegerString(handler, getTag(), value, text) : 0;
}

}  // namespace VIZeridu
