// How placed map objects react, by kind: blocks and breakable parts break, chests open, gates take
// their linked object away, flows slow shots down by their resistance less that of the boxes on
// them, controllers stop the stage's flow, valves turn their flow, barrels explode, boxes and
// barriers are pushed, platforms move out and back for ever and falling boxes drop a step a turn.
// Durations and distances come from the stage tables: they are held inside what the engine can
// take.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "CCBone.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "ColliderReach.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCMainScene.h"

using core2d::CCPoint;

namespace {

// A table's milliseconds as seconds; a negative value is no time at all.
float secondsOf(int milliseconds)
{
    // For example, 1500 ms gives 1.5 s and -200 ms gives 0.
    return std::max(0.0f, static_cast<float>(milliseconds) / 1000);
}

constexpr float kPushTime = 0.1f;
constexpr double kPushPerPower = 260;
constexpr float kFlowAlignReach = 50;  // a barrier this close in x holds a flow
const char* const kOpenText = "str6087";
const char* const kGateText = "str6086";
const char* const kControllerText = "str6085";
const char* const kBoxText = "str6089";
constexpr float kObjectTextSize = 12, kBoxTextSize = 15;
constexpr int kBoxMarkAnimation = 202901;

}  // namespace

// ---- breaking ----

bool MapobjFighter::getboneOk()
{
    // Both tests must pass: JudgingBoneOf("yes") must hold, and hitActionName must contain
    // "object_".
    return JudgingBoneOf("yes") && std::string(hitActionName.getData()).find("object_") != std::string::npos;
}

bool MapobjFighter::getBoneObj(const core2d::CCRect&, const CCPoint&)
{
    // With no scene, or once removed, nothing breaks and the caller gets false.
    if (!m_pMainScene || isRemoved)
        return false;
    // A breakable part needs hitBone set beforehand. It is nulled after removal, so a second call
    // returns false.
    if (objInfo.kind == kKindBreakablePart) {
        if (!hitBone)
            return false;
        // The part goes with everything fixed to it; the object stays.
        hitBone->removeFromParent(true);
        hitBone = nullptr;
        return true;
    }
    // Any other kind is removed as a whole, and only when getboneOk passes.
    if (!getboneOk())
        return false;
    RemoveBone();
    return true;
}

void MapobjFighter::RemoveBone()
{
    // The scene may hold the last reference; whoever asked goes on with the object a moment.
    retain();
    // The retain and autorelease pair adds one reference that the frame's pool drops later, so
    // callers still on the stack after removeElement use a live object.
    autorelease();
    // The object leaves the battle's collision list before it leaves the scene.
    battleContext().battle()->removeCollisionBoneMapobj(this);
    stopAction();
    if (m_pMainScene)
        m_pMainScene->removeElement(this);
    // Once isRemoved is set, getBoneObj refuses any later hit.
    isRemoved = true;
}

// ---- chests, gates, flows, controllers, valves ----

void MapobjFighter::setChest_Action()
{
    // A chest opens only with an item id in param1 and param3 still 0. openBoxEnd zeroes param1
    // and sets param3 to 1, so a second hit does nothing.
    if (objInfo.kind != kKindChest || objInfo.param1 <= 0 || objInfo.param3 != 0)
        return;
    playWithName(objInfo.hitAction.getData());
    setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::openBoxEnd));
}

void MapobjFighter::openBoxEnd(core2d::CCObject*)
{
    // The selector is cleared so the "_01" movement played below cannot call openBoxEnd again.
    setSelectorOnDisplayEnd(nullptr, nullptr);
    floatText(kOpenText, kObjectTextSize);
    // The chest's use-item, just above it; without one the chest still opens.
    if (MapobjFighter* item = createUseMapItem(objInfo.param1, objInfo.param2, battleContext())) {
        const CCPoint& at = getPosition();
        item->setPosition(CCPoint(at.x, at.y - 100));
        if (VIZeridu::SCMainScene* scene = mapScene())
            scene->addElement(item);
    }
    objInfo.param1 = 0;
    objInfo.param2 = 0;
    playWithName((std::string(objInfo.armature.getData()) + "_01").c_str());
    objInfo.param3 = 1;
}

void MapobjFighter::setflow_Action()
{
    if (objInfo.param1 <= 0)
        return;
    playWithName(objInfo.hitAction.getData());
    setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::closflowplayEnd));
}

void MapobjFighter::closflowplayEnd(core2d::CCObject*)
{
    setSelectorOnDisplayEnd(nullptr, nullptr);
    // When no object carries the linked id, only the text floats.
    MapobjFighter* linked = getMapobj_objectsobj(objInfo.param1);
    if (linked && m_pMainScene) {
        // This stops the gate's own actions, and the linked object is taken out of the scene.
        stopAction();
        m_pMainScene->removeElement(linked);
    }
    floatText(kGateText, kObjectTextSize);
}

int MapobjFighter::getFlowResistance(const CCPoint& p)
{
    // The sum is kept in 64 bits and clamped. For example, param2 100 with boxes below p whose
    // param4 are 30 and 90 gives -20, which becomes 0.
    int64_t resistance = objInfo.param2;
    for (const auto& box : boxList)
        if (box->getPosition().y < p.y)
            resistance -= box->getObjInfo().param4;
    return static_cast<int>(std::clamp<int64_t>(resistance, 0, INT_MAX));
}

void MapobjFighter::setflowController_Action()
{
    if (objInfo.kind != kKindFlowController || objInfo.param1 <= 0)
        return;
    // param1 is zeroed before the movement plays, so a controller stops the flow only once.
    objInfo.param1 = 0;
    playWithName(objInfo.hitAction.getData());
    setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::closplayEnd));
}

void MapobjFighter::closplayEnd(core2d::CCObject*)
{
    setSelectorOnDisplayEnd(nullptr, nullptr);
    battleContext().battle()->remove_FolwData();
    floatText(kControllerText, kObjectTextSize);
}

void MapobjFighter::watervaler_action()
{
    // valveReady blocks a new turn while one is animating.
    if (!valveReady)
        return;
    playWithName((std::string(objInfo.armature.getData()) + "_03").c_str());
    valveReady = false;
    setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::closwatervalerEnd));
}

void MapobjFighter::closwatervalerEnd(core2d::CCObject*)
{
    // Without its linked flow the valve stays not ready, so later turns do nothing.
    MapobjFighter* flow = getMapobj_objectsobj(objInfo.param1);
    if (!flow)
        return;
    valveReady = true;
    const char* suffix = nullptr;
    // param2 toggles: 1 becomes 0 and plays "_01", 0 becomes 1 and plays "_02". Any other value
    // changes and plays nothing.
    if (objInfo.param2 == 1) {
        objInfo.param2 = 0;
        suffix = "_01";
    } else if (objInfo.param2 == 0) {
        objInfo.param2 = 1;
        suffix = "_02";
    }
    if (!suffix)
        return;
    flow_playWithNameaction(suffix);
    flow->flow_playWithNameaction(suffix);
}

void MapobjFighter::flow_playWithNameaction(const VIZeridu::SCString& suffix)
{
    playWithName((std::string(objInfo.armature.getData()) + suffix.getData()).c_str());
}

// ---- barrels ----

void MapobjFighter::Bomb_action()
{
    // A param1 below 1 means no blast and no break either.
    if (objInfo.param1 < 1)
        return;
    BombSkillInfo record;
    ItemProcessor::getSingleton()->getBombSkilldata(objInfo.param1, record);
    // Without its row or its armature the barrel only breaks.
    if (MapobjFighter* blast = createSkillobj(record, true, battleContext())) {
        blast->setPosition(getPosition());
        // The blast's objInfo is replaced by a fresh record that carries only this barrel's
        // param2.
        MapObjInfo damage;
        damage.param2 = objInfo.param2;
        blast->objInfo = damage;
        blast->setBomb_action();
        if (m_pMainScene)
            m_pMainScene->addElement(blast);
        if (isBarrierState()) {
            const Additional_state& s = statusEffect;
            blast->setSkillInfo_action(s.stateId, 0, s.value1, s.value2, s.value3);
        }
    }
    // The barrel breaks after its blast is placed, through getBoneObj, so getboneOk must pass.
    getBoneObj(boundingBox(), getPosition());
}

bool MapobjFighter::isBarrierState() const
{
    return statusEffect.stateId == BattleEffect::kBarrier || statusEffect.stateId == BattleEffect::kBarrierSkill;
}

// ---- pushing ----

void MapobjFighter::movebox_action(float power, int facing, int bend, int mode)
{
    // The distance is the power times 260, truncated. For example, power 0.5 gives d 130: dx is
    // -130 facing left, and dy is +65 for bend 1, -65 for bend 2, or 0 otherwise. For an odd d,
    // d/2 truncates, so 131 gives 65.
    const int d = truncToInt(static_cast<double>(power) * kPushPerPower);
    const float dx = facing == kFacingLeft ? -static_cast<float>(d) : static_cast<float>(d);
    const float dy = bend == 1 ? static_cast<float>(d / 2) : bend == 2 ? -static_cast<float>(d / 2) : 0.0f;
    // Mode 0 relinks the box to its flow after the move; any other mode realigns every flow.
    queueThen(CNBActionMoveBy::create(kPushTime, CCPoint(dx, dy)),
              mode == 0 ? callfunc_selector(MapobjFighter::movebox_actionUpdate)
                        : callfunc_selector(MapobjFighter::movebox_actionUpdate2));
}

void MapobjFighter::movebox_actionUpdate()
{
    if (!mapScene())
        return;
    // The old mark is removed first so a repeated push never stacks marks.
    removeChildByTag(kTagBoxMark);
    // Link 0 is no target: a box pushed off its flow forgets it, and must not take the first
    // unlinked object for one.
    MapobjFighter* target = objInfo.param3 != 0 ? getMapobj_objectsobj(objInfo.param3) : nullptr;
    // The box counts only while it still touches its target's collision bone. It is then
    // registered once, since setBoxobj skips duplicates, and marked.
    if (target && isFlowCollisionMapobj(objInfo.param3)) {
        target->setBoxobj(this);
        floatText(kBoxText, kBoxTextSize);
        VIZeridu::SCAnimation* mark = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
            kBoxMarkAnimation, kBoxMarkAnimation, VIZeridu::EnumFrameAnchorCenter);
        if (VIZeridu::SCAnimationNode* node = mark ? VIZeridu::SCAnimationNode::nodeWithAnimation(mark) : nullptr) {
            node->setTag(kTagBoxMark);
            node->setAnchorPoint(CCPoint(0.5f, 0.5f));
            node->setPosition(CCPoint(0, 15));
            node->setScale(1.4f);
            addChild(node);
        }
        return;
    }
    // A box pushed off its flow leaves that flow's boxList, and its link is cleared.
    if (target) {
        target->boxList.erase(std::remove_if(target->boxList.begin(), target->boxList.end(),
                                             [this](const auto& box) { return box.get() == this; }),
                              target->boxList.end());
        objInfo.param3 = 0;
    }
}

void MapobjFighter::movebox_actionUpdate2()
{
    // Every other flow recomputes its height against the barriers, which may have moved.
    for (MapobjFighter* object : objectsOnMap())
        if (object != this && object->objInfo.kind == kKindFlow)
            object->UpdateFlowPos();
}

void MapobjFighter::UpdateFlowPos()
{
    // The holder is the barrier within 50 in x that has the lowest y. A flow at x 200 with
    // barriers at (230, 400), (240, 300) and (300, 100) takes y 300, because the third is 100 away
    // in x. With no holder the flow returns to startPos.
    const CCPoint at = getPosition();
    const MapobjFighter* holder = nullptr;
    for (MapobjFighter* object : objectsOnMap()) {
        if (object == this || object->objInfo.kind != kKindBarrier)
            continue;
        if (std::fabs(object->getPosition().x - at.x) > kFlowAlignReach)
            continue;
        if (!holder || object->getPosition().y < holder->m_position.y)
            holder = object;
    }
    setPosition(holder ? CCPoint(at.x, holder->m_position.y) : startPos);
}

MapobjFighter* MapobjFighter::getMapobj_objectsobj(int link)
{
    // The first match in objectsOnMap order wins when links repeat.
    for (MapobjFighter* object : objectsOnMap())
        if (object->objInfo.link == link)
            return object;
    return nullptr;
}

bool MapobjFighter::isFlowCollisionMapobj(int link)
{
    MapobjFighter* target = getMapobj_objectsobj(link);
    // The test asks whether the target's collision bone meets this box's bounding box.
    return target && target->getCurCollisionBone(ColliderReach::boxOf(this));
}

void MapobjFighter::setBoxobj(MapobjFighter* box)
{
    // Null and already-held boxes are ignored.
    if (box && !holdsBox(box))
        boxList.emplace_back(box);
}

// ---- platforms and falling boxes ----

void MapobjFighter::movebox_actionUpdate3()
{
    // Without a scene the step is 0, and the platform still cycles in place.
    const float cellHeight = m_pMainScene ? m_pMainScene->getCellSize().height : 0;
    // The step is cell height times param1, truncated. For example, a height of 40 with param1 3
    // gives 120, moved along x for a sliding platform and along y otherwise.
    const float step = static_cast<float>(truncToInt(static_cast<double>(cellHeight) * objInfo.param1));
    const CCPoint offset = objInfo.kind == kKindSlidingPlatform ? CCPoint(step, 0) : CCPoint(0, step);
    if (objInfo.kind == kKindLiftingPlatform)
        playWithName(objInfo.action.getData());
    // The outward move takes param2 ms, then movebox_Update3 returns over param3 ms and calls this
    // again, so the cycle never ends.
    queueThen(CNBActionMoveBy::create(secondsOf(objInfo.param2), offset),
              callfunc_selector(MapobjFighter::movebox_Update3));
}

void MapobjFighter::movebox_Update3()
{
    const CCPoint at = getPosition();
    // The return offset is measured from the current position, so each cycle lands exactly on
    // startPos.
    const CCPoint offset = objInfo.kind == kKindSlidingPlatform ? CCPoint(startPos.x - at.x, 0)
                                                                : CCPoint(0, startPos.y - at.y);
    if (objInfo.kind == kKindLiftingPlatform)
        playWithName((std::string(objInfo.armature.getData()) + "_03").c_str());
    queueThen(CNBActionMoveBy::create(secondsOf(objInfo.param3), offset),
              callfunc_selector(MapobjFighter::movebox_actionUpdate3));
}

void MapobjFighter::movebox_Update4()
{
    if (objInfo.kind != kKindFallingBox)
        return;
    const float cellHeight = m_pMainScene ? m_pMainScene->getCellSize().height : 0;
    const int step = truncToInt(static_cast<double>(cellHeight) * objInfo.param1);
    auto* fall = CNBActionMoveBy::create(secondsOf(objInfo.param2), CCPoint(0, -static_cast<float>(step)));
    // If this step takes y below 1, the box is removed once the fall ends. At y 100 with a step of
    // 120, the result -20 removes it; at y 200 it stays at 80 until the next call.
    if (truncToInt(static_cast<double>(getPosition().y) - step) < 1)
        queueThen(fall, callfunc_selector(MapobjFighter::movebox_Update5));
    else
        addAction(fall);
}

void MapobjFighter::movebox_Update5()
{
    // movebox_Update5 also ends a gold flight, after its final wait.
    stopAction();
    if (m_pMainScene) {
        // The same retain and autorelease pair keeps the object alive through removal until the
        // frame's pool drains.
        retain();
        autorelease();
        m_pMainScene->removeElement(this);
    }
}
