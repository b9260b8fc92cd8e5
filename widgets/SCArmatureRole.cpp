/*
 * Drives a map role's armature. initWithJsonFile queues the look with the shared loader and marks
 * it used. On the final report armatureDataLoaded rebuilds the armature and replays the recorded
 * scale, facing, opacity, movement, rotation and stop state. The armature is placed in map
 * coordinates flipped against the main scene's map height and advanced by the role's own scheduled
 * update. Completions of the current movement fire the one-shot display-end receivers, and bone
 * frame events fire the frame-event receiver.
 */
#include "SCArmatureRole.h"

#include <string>
#include <vector>

#include "CCArmatureDataManager.h"
#include "CCBone.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "CCTextureData.h"
#include "SCArmatureDataLoadManager.h"
#include "SCMainScene.h"

using namespace core2d;

namespace VIZeridu {

namespace {

bool playNamed(CCArmature* armature, const char* name)
{
    return armature->getAnimation()->play(name, -1, -1, -1, 10000);
}

}  // namespace

SCArmatureRole::SCArmatureRole() = default;

SCArmatureRole::~SCArmatureRole()
{
    SCArmatureDataLoadManager* loader = SCArmatureDataLoadManager::getSingleton();
    loader->unregisterCallFuncWithTarger(this);
    // One use of the look: the data stays while other roles of the same look remain.
    loader->releaseArmatureData(m_fileName.getData());
    onExit();
    dropArmature();
}

SCArmatureRole* SCArmatureRole::role()
{
    auto* r = new SCArmatureRole();
    r->autorelease();
    return r;
}

void SCArmatureRole::dropArmature()
{
    if (!m_pArmature)
        return;
    m_pArmature->onExit();
    m_pArmature = nullptr;
}

bool SCArmatureRole::initWithJsonFile(const char* name)
{
    // Loading another look drops the current armature first; a null or unexported name then fails
    // and leaves the role without one.
    dropArmature();
    if (!name)
        return false;
    if (SCArmatureDataLoadManager::exportFileOf(name).empty())
        return false;
    m_fileName = name;
    SCArmatureDataLoadManager* loader = SCArmatureDataLoadManager::getSingleton();
    loader->addArmatureFileInfoAsync(name, this, schedule_selector(SCArmatureRole::armatureDataLoaded));
    // The look is marked used at once; the destructor's releaseArmatureData gives that use back.
    loader->addUsedName(name);
    return true;
}

void SCArmatureRole::armatureDataLoaded(float progress)
{
    if (progress < 1.0f)
        return;
    // Every final report rebuilds, and the old armature is dropped here even when no new one can
    // be made.
    m_pArmature = nullptr;
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    if (!data->getAnimationData(m_fileName.getData()))
        return;
    CCArmature* armature = CCArmature::create(m_fileName.getData());
    if (!armature)
        return;
    m_pArmature = armature;
    armature->setRotationY(m_bIsMirror ? 180 : 0);
    setArmatureRoleScale(m_fCurSale);
    // 255 is fully opaque, so only a lowered opacity is applied.
    if (m_nArmatureOpacity < 255)
        armature->setOpacity(static_cast<GLubyte>(m_nArmatureOpacity));
    armature->getAnimation()->setMovementEventCallFunc(this,
                                                       movementEvent_selector(SCArmatureRole::animationEventCallback));
    armature->getAnimation()->setFrameEventCallFunc(this, frameEvent_selector(SCArmatureRole::frameEventCallback));
    if (!m_movementName.isEmpty())
        playNamed(armature, m_movementName.getData());
    else if (m_nMovementIndex >= 0)
        armature->getAnimation()->playByIndex(m_nMovementIndex, -1, -1, -1, 10000);
    // Only a positive rotation is replayed; 0 and negative values leave the armature's own
    // rotation.
    if (m_fRotation > 0)
        armature->setRotation(m_fRotation);
    // cleanup stops anything the armature scheduled on itself; the role's scheduled update
    // advances it instead.
    armature->cleanup();
    if (m_bStopped)
        setStopArmatureFram();
    // onEnter places the armature and schedules the role's update every 0.1 s.
    onEnter();
}

void SCArmatureRole::placeArmature()
{
    if (!m_pArmature || !m_pMainScene)
        return;
    m_pArmature->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Map y runs from the top: a role at y 100 on a map 800 high sits at armature y 700.
    m_pArmature->setPosition(CCPoint(m_position.x, m_pMainScene->getMapSize().height - m_position.y));
}

void SCArmatureRole::playWithName(const char* name)
{
    m_movementName = name ? name : "";
    if (m_pArmature && name) {
        playNamed(m_pArmature, name);
        placeArmature();
    }
}

void SCArmatureRole::setArmatureRoleScale(float scale)
{
    m_fCurSale = scale;
    if (m_pArmature) {
        m_pArmature->setScale(scale);
        placeArmature();
    }
}

bool SCArmatureRole::armatureInPlace()
{
    if (!m_pMainScene)
        return true;  // placeArmature leaves it then
    const CCPoint& anchor = m_pArmature->getAnchorPoint();
    const CCPoint& at = m_pArmature->getPosition();
    // The floats are compared exactly because placeArmature writes these same values, so a placed
    // armature compares equal.
    return anchor.x == 0.5f && anchor.y == 0.5f && at.x == m_position.x &&
           at.y == m_pMainScene->getMapSize().height - m_position.y;
}

void SCArmatureRole::TransMirror(bool mirrored)
{
    if (m_pArmature) {
        const float turn = mirrored ? 180 : 0;
        // The same facing on an armature already in place (every finger move of an aim) is
        // left as it is.
        if (m_pArmature->getRotationY() != turn || !armatureInPlace()) {
            m_pArmature->setRotationY(turn);
            placeArmature();
        }
    }
    m_bIsMirror = mirrored;
}

void SCArmatureRole::setRotation(float rotation)
{
    m_fRotation = rotation;
    if (m_pArmature)
        m_pArmature->setRotation(rotation);
}

void SCArmatureRole::scheduleRoleUpdate(float interval)
{
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // The selector is unscheduled first so its interval can change: 0.1 from onEnter, 0 (every
    // frame) from pauseArmatureFram.
    scheduler->unscheduleSelector(schedule_selector(SCArmatureRole::update), this);
    scheduler->scheduleSelector(schedule_selector(SCArmatureRole::update), this, interval, false);
}

void SCArmatureRole::setStopArmatureFram()
{
    if (m_pArmature) {
        m_pArmature->getAnimation()->stop();
        // Stopping also ends the update schedule, so the armature is not advanced until
        // pauseArmatureFram schedules it again.
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCArmatureRole::update), this);
    }
    m_bStopped = true;
}

void SCArmatureRole::pauseArmatureFram()
{
    if (m_pArmature) {
        m_pArmature->getAnimation()->resume();
        scheduleRoleUpdate(0);
    }
    m_bStopped = false;
}

int SCArmatureRole::getCurrentFrameIndex()
{
    return m_pArmature ? m_pArmature->getAnimation()->getCurrentFrameIndex() : m_nFrameIndex;
}

void SCArmatureRole::set_FrameEvent(CCObject* target, SEL_CallFuncO selector)
{
    m_pFrameEventTarget = target;
    m_frameEventSelector = selector;
}

CCRect SCArmatureRole::boundingBox()
{
    if (m_pArmature)
        return m_pArmature->boundingBox();
    // Without an armature the box is 100x100 around the role's position: (300, 200) gives origin
    // (250, 150).
    return CCRect(m_position.x - 50, m_position.y - 50, 100, 100);
}

CCBone* SCArmatureRole::getCurCollisionBone(const CCRect& rect)
{
    if (!m_pArmature || !m_pArmature->getBoneDic())
        return nullptr;
    // Asked for every map object at every step of a flying shot: the armature keeps its
    // bodies' boxes between two moves of its bones.
    return m_pArmature->getColliderBoxes().firstMeeting(rect);
}

bool SCArmatureRole::JudgingBoneOf(SCString text)
{
    if (!m_pArmature || !m_pArmature->getBoneDic())
        return false;
    CCMutableDictionary<std::string, CCBone*>* bones = m_pArmature->getBoneDic();
    std::vector<std::string> names;
    if (bones->begin())
        while (CCBone* bone = bones->next())
            names.push_back(bone->getName());
    // A bone matches when its name occurs anywhere in text: text "arm_left_hit" matches a bone
    // named "arm_left".
    for (const std::string& name : names)
        if (text.find(SCString(name)) >= 0)
            return true;
    return false;
}

void SCArmatureRole::update(float dt)
{
    // Without an armature the update unschedules itself.
    if (m_pArmature)
        m_pArmature->update(dt);
    else
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCArmatureRole::update), this);
}

void SCArmatureRole::draw()
{
    if (m_pArmature)
        m_pArmature->visit();
}

void SCArmatureRole::onEnter()
{
    if (!m_pArmature)
        return;
    m_pArmature->onEnter();
    placeArmature();
    scheduleRoleUpdate(0.1f);
}

void SCArmatureRole::onExit()
{
    if (!m_pArmature)
        return;
    // The callbacks are hooked only in armatureDataLoaded, so after leaving they stay detached
    // until the next rebuild; onEnter does not hook them again.
    m_pArmature->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
    m_pArmature->getAnimation()->setFrameEventCallFunc(nullptr, nullptr);
    m_pArmature->onExit();
}

void SCArmatureRole::animationEventCallback(CCArmature*, MovementEventType type, const char* movementId)
{
    if (!movementId || m_movementName != movementId)
        return;
    // Every event of the current movement re-places the armature, not only completions.
    placeArmature();
    if (type != COMPLETE && type != LOOP_COMPLETE)
        return;
    // One-shot: cleared before the call, so a callback may set itself again.
    CCObject* target = m_pDisplayEndTarget;
    SEL_CallFuncO selector = m_displayEndSelector;
    m_pDisplayEndTarget = nullptr;
    m_displayEndSelector = nullptr;
    // The display-end receiver is told before the action-display-end receiver.
    notify(target, selector);
    target = m_pActionDisplayEndTarget;
    selector = m_actionDisplayEndSelector;
    m_pActionDisplayEndTarget = nullptr;
    m_actionDisplayEndSelector = nullptr;
    notify(target, selector);
}

void SCArmatureRole::frameEventCallback(CCBone* bone, const char*, int, int)
{
    if (!bone)
        return;
    // The receiver may release the role, so a reference is held until the call ends.
    const CCRefPtr<SCArmatureRole> keepAlive(this);
    notify(m_pFrameEventTarget, m_frameEventSelector);
}

}  // namespace VIZeridu
