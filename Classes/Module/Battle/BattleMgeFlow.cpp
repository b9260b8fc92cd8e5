// Three map effects of a battle against monsters: the water flow that bends shots and moves
// for some rounds, ink clouds that fade after some turns, and the burn that ends a unit's turn
// when it runs out.
#include <algorithm>
#include <cmath>
#include <limits>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleRandom.h"
#include "BattleUIMge.h"
#include "CFighter.h"
#include "MapobjFighter.h"

namespace {

// A product of a strength from the server (message 1083) may be anything: it is held to the
// int range when cut to a whole number.
int saturate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A shot's range after the flow: kept whole-number free (the curve is drawn from it) and held
// to the int range, which no map comes near, so that a server's strength cannot make it endless.
float heldRange(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double most = std::numeric_limits<int>::max();
    return static_cast<float>(std::clamp(v, -most, most));
}

}  // namespace

// ---- choosing the flow ----

void BattleMge::UpdatefolwData()
{
    flowType = 0;
    flowValue = 0;
    if (flowConfig.enabled <= 0)
        return;
    if (flowConfig.mode == 2) {
        getRandflowinfo();
    } else if (flowConfig.mode == 1) {
        if (round == flowConfig.roundA)
            getflowinfo(flowConfig.groupA);
        else if (round == flowConfig.roundB)
            getflowinfo(flowConfig.groupB);
    }
    battleContext().hud()->showFlowNode(flowType);
}

void BattleMge::takeFlowGroup(const __FLOW_GROUPINFO__& group)
{
    // The first positive strength in the order kind 3, 4, 1, 2.
    const struct {
        int kind;
        int strength;
    } order[] = {{3, group.value2}, {4, group.value3}, {1, group.value4}, {2, group.value5}};
    for (const auto& o : order) {
        if (o.strength > 0) {
            flowType = o.kind;
            flowValue = o.strength;
            return;
        }
    }
}

void BattleMge::getflowinfo(int groupId)
{
    for (const __FLOW_GROUPINFO__& group : flowConfig.groups) {
        if (group.value0 == groupId) {
            takeFlowGroup(group);
            return;
        }
    }
}

void BattleMge::getRandflowinfo()
{
    const std::vector<__FLOW_GROUPINFO__>& groups = flowConfig.groups;
    if (groups.empty())
        return;
    takeFlowGroup(groups[static_cast<size_t>(battleDecisionRandom()) % groups.size()]);
}

void BattleMge::setPvP_folwData(int type, int value)
{
    flowType = type;
    flowValue = value;
    battleContext().hud()->showFlowNode(type);
}

void BattleMge::remove_FolwData()
{
    flowConfig.enabled = 0;
    flowType = 0;
    flowValue = 0;
    battleContext().hud()->setFolwImg(0);
}

// ---- what the flow does ----

void BattleMge::setFlowAttackData(int side, float& a, float& b, float& c, float& d)
{
    if (flowType < 1 || flowType > 4)
        return;
    const double p = static_cast<double>(flowValue) / 100;
    const double part = p * a;
    switch (flowType) {
    case 1:
        a = heldRange(side == CFighter::kFacingLeft ? a - part : a + part);
        break;
    case 2:
        a = heldRange(side == CFighter::kFacingLeft ? a + part : a - part);
        break;
    case 3:
        b = static_cast<float>(b + 48 * p);
        c = static_cast<float>(c + 160 * p);
        d = static_cast<float>(d + 320 * p);
        break;
    default:
        b = static_cast<float>(b - 48 * p);
        c = static_cast<float>(c - 160 * p);
        d = static_cast<float>(d - 320 * p);
        break;
    }
}

void BattleMge::UpdatefolwMove(int side, int& distance)
{
    // Kind 2 carries side 2 back and every other side on; kind 1 the other way round.
    double factor = 1;
    if (flowType == 2)
        factor = side == CFighter::kFacingLeft ? 0.6 : 1.4;
    else if (flowType == 1)
        factor = side == CFighter::kFacingLeft ? 1.4 : 0.6;
    else
        return;
    distance = saturate(distance * factor);
}

// ---- map objects in the flow ----

void BattleMge::upMapobjFlow(CFighter* except)
{
    for (CFighter* unit : battlescene::unitsOnMap()) {
        auto* object = dynamic_cast<MapobjFighter*>(unit);
        if (object && object != except && object->getType() == CFighter::kTypeMapObject &&
            object->getObjInfo().kind == MapobjFighter::kKindFlow)
            object->UpdateFlowPos();
    }
}

void BattleMge::updateMoveBoxobj()
{
    for (CFighter* unit : battlescene::unitsOnMap()) {
        auto* object = dynamic_cast<MapobjFighter*>(unit);
        if (object && object->getType() == CFighter::kTypeMapObject &&
            object->getObjInfo().kind == MapobjFighter::kKindFallingBox)
            object->movebox_Update4();
    }
}

// ---- ink ----

void BattleMge::UpdateMoshuiobj()
{
    std::vector<CFighter*> kept;
    // The list is taken first: closing an ink cloud may call back into the battle.
    std::vector<CFighter*> inks;
    inks.swap(inkObjects);
    for (CFighter* ink : inks) {
        auto* cloud = dynamic_cast<MapobjFighter*>(ink);
        // The count stops at 0: a cloud whose count is used up is done.
        if (cloud && cloud->updateMapPNum() < 1) {
            cloud->colseMoshui();
            ink->release();
            continue;
        }
        kept.push_back(ink);
    }
    // Ink added while the clouds counted down stays as well.
    kept.insert(kept.end(), inkObjects.begin(), inkObjects.end());
    inkObjects.swap(kept);
}

void BattleMge::colseAllMoshuiobj()
{
    std::vector<CFighter*> inks;
    inks.swap(inkObjects);
    for (CFighter* ink : inks)
        ink->release();
}
