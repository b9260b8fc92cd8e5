/*
 * The armature exists only after the data loader reports full progress. Until then playWithName,
 * playWithIndex, TransMirror and setStopArmatureFram only record their request, and
 * scarmatureDataLoaded replays them on the new armature. Size and position changes re-centre the
 * armature, draw visits it before the widget draws, and onEnter/onExit pass entering and leaving
 * on to it. Movement events of the recorded movement name go to the native receiver, the script
 * handler and the autoremove rule.
 */
#include "SCArmatureNode.h"

#include "CCArmatureDataManager.h"
#include "CCRefPtr.h"
#include "CCScriptSupport.h"
#include "SCArmatureDataLoadManager.h"
#include "SCScriptHandler.h"

using namespace core2d;

namespace VIZeridu {

namespace {

// The movement's own transition, duration, loop and easing.
bool playNamed(CCArmature* armature, const char* name)
{
    return armature->getAnimation()->play(name, -1, -1, -1, 10000);
}

}  // namespace

SCArmatureNode::SCArmatureNode() { CCNode::setContentSize(CCSize(20, 20)); }

SCArmatureNode::~SCArmatureNode()
{
    // The node is unregistered first so the loader cannot report to it during destruction;
    // replacing the handler with 0 releases the script handler.
    SCArmatureDataLoadManager::getSingleton()->unregisterCallFuncWithTarger(this);
    onExit();
    replaceScriptHandler(m_nMovementEventHandler, 0);
}

SCArmatureNode* SCArmatureNode::createWithJsonFile(const char* name)
{
    auto* node = new SCArmatureNode();
    if (!node->initWithJsonFile(name)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SCArmatureNode::initWithJsonFile(const char* name)
{
    // scarmatureDataLoaded and animationEventCallback ignore the node until this flag is set.
    m_bIsInitialized = true;
    if (!SCNode::init())
        return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(CCSize(100, 100));
    if (!name)
        return false;
    m_armatureName = name;
    if (SCArmatureDataLoadManager::exportFileOf(name).empty())
        return false;
    // Only the queueing result is returned; the armature itself arrives later through
    // scarmatureDataLoaded, possibly after reports below 1.
    return SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync(
        name, this, schedule_selector(SCArmatureNode::scarmatureDataLoaded));
}

void SCArmatureNode::centre()
{
    if (!m_pArmature)
        return;
    m_pArmature->setAnchorPoint(CCPoint(0.5f, 0.5f));
    const CCSize& size = getContentSize();
    m_pArmature->setPosition(CCPoint(size.width / 2, size.height / 2));
}

void SCArmatureNode::scarmatureDataLoaded(float progress)
{
    // Only the final report builds: a report of 0.5 returns here.
    if (progress < 1.0f || !m_bIsInitialized)
        return;
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    // A second full report finds m_pArmature already set and returns, so the armature is built
    // once.
    if (!data->getArmatureData(m_armatureName.getData()) || m_pArmature)
        return;
    CCArmature* armature = CCArmature::create(m_armatureName.getData());
    if (!armature)
        return;
    m_pArmature = armature;
    armature->setRotationY(m_bIsMirrored ? 180 : 0);
    centre();
    armature->getAnimation()->setMovementEventCallFunc(this,
                                                       movementEvent_selector(SCArmatureNode::animationEventCallback));
    armature->getAnimation()->setFrameEventCallFunc(this, frameEvent_selector(SCArmatureNode::frameEventCallback));
    // A recorded name takes precedence over an index; the default index -1 plays nothing.
    if (!m_movementName.isEmpty())
        playNamed(armature, m_movementName.getData());
    else if (m_nMovementIndex >= 0)
        armature->getAnimation()->playByIndex(m_nMovementIndex, -1, -1, -1, 10000);
    // The flag is cleared only when onEnter reaches an existing armature, so an armature built
    // later gets its onEnter here whether or not the node is on stage yet.
    if (m_bArmatureNotEntered)
        armature->onEnter();
    // A stop requested before the load is applied now that there is an animation to stop.
    if (m_bIsStopRequested)
        setStopArmatureFram();
    SCArmatureDataLoadManager::getSingleton()->addUsedName(m_armatureName.getData());
}

void SCArmatureNode::playWithName(const char* name)
{
    // Null is stored as an empty name, which scarmatureDataLoaded treats as no name to replay.
    m_movementName = name ? name : "";
    if (m_pArmature && name) {
        playNamed(m_pArmature, name);
        centre();
    }
}

void SCArmatureNode::playWithIndex(int index)
{
    m_nMovementIndex = index;
    if (m_pArmature && index >= 0) {
        m_pArmature->getAnimation()->playByIndex(index, -1, -1, -1, 10000);
        centre();
    }
}

void SCArmatureNode::TransMirror(bool mirrored)
{
    if (m_pArmature) {
        m_pArmature->setRotationY(mirrored ? 180 : 0);
        centre();
    }
    // The facing is recorded in every case, so an armature built later gets it.
    m_bIsMirrored = mirrored;
}

void SCArmatureNode::setStopArmatureFram()
{
    if (m_pArmature)
        m_pArmature->getAnimation()->stop();
    m_bIsStopRequested = true;
}

void SCArmatureNode::setSelectorOnAnimationEvent(CCObject* target, SEL_MovementEventCallFunc selector)
{
    m_pMovementEventTarget = target;
    m_movementEventSelector = selector;
}

void SCArmatureNode::luaSetSelectorOnAnimationEvent(int handler)
{
    replaceScriptHandler(m_nMovementEventHandler, handler);
}

void SCArmatureNode::setAutoremoveOnComplete(bool autoremove)
{
    m_bAutoremoveOnComplete = autoremove;
    if (autoremove)
        SCArmatureDataLoadManager::getSingleton()->addUsedName(m_armatureName.getData());
}

void SCArmatureNode::setContentSize(const CCSize& size)
{
    SCNode::setContentSize(size);
    centre();
}

void SCArmatureNode::setPosition(const CCPoint& position)
{
    SCNode::setPosition(position);
    centre();
}

void SCArmatureNode::setPosition(float x, float y) { setPosition(CCPoint(x, y)); }

void SCArmatureNode::draw()
{
    if (m_pArmature)
        m_pArmature->visit();
    SCNode::draw();
}

void SCArmatureNode::onEnter()
{
    if (m_pArmature && m_bArmatureNotEntered) {
        m_bArmatureNotEntered = false;
        m_pArmature->onEnter();
    }
    CCLayer::onEnter();
}

void SCArmatureNode::onExit()
{
    if (m_pArmature) {
        // Callbacks are detached on leaving, and the destructor calls onExit too, so the armature
        // no longer calls into this node once it is off stage.
        m_pArmature->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
        m_pArmature->getAnimation()->setFrameEventCallFunc(nullptr, nullptr);
        m_pArmature->onExit();
    }
    CCLayer::onExit();
}

void SCArmatureNode::animationEventCallback(CCArmature* armature, MovementEventType type, const char* name)
{
    if (!name || m_movementName != name || !m_bIsInitialized || !m_pArmature)
        return;
    // A receiver or the autoremove below may take the node off its parent and drop the last other
    // reference, so a reference is held until the call ends.
    const CCRefPtr<SCArmatureNode> keepAlive(this);
    if (m_pMovementEventTarget && m_movementEventSelector)
        (m_pMovementEventTarget->*m_movementEventSelector)(armature, type, name);
    if (m_nMovementEventHandler)
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeFunctionWith2IntegerString(m_nMovementEventHandler, getTag(), type, name);
    // Removal happens when a movement finishes, whether it ends once or completes a loop, and only
    // while the node still has a parent.
    if (m_bAutoremoveOnComplete && (type == COMPLETE || type == LOOP_COMPLETE) && getParent())
        removeFromParentAndCleanup(true);
}

void SCArmatureNode::frameEventCallback(CCBone*, const char*, int, int) {}

}  // namespace VIZeridu
