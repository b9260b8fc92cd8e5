// The shot's calls into map objects, gold and explosion objects: how each kind of map object takes
// the shot and whether the shot ends there, the gold it collects or pulls, and the explosion
// objects its impact leaves, the use-items it touches and the bubbles it trails.
#include <cmath>

#include "BattleEffectCodes.h"
#include "BattleGeometry.h"
#include "CCPointExtension.h"
#include "MapobjFighter.h"
#include "SCMainScene.h"
#include "SkillFighter.h"

namespace {

// The pull value InhalationItemObj receives for each gold item within the magnet's range.
constexpr float kMagnetPull = 0.1f;

}  // namespace

// Used for piercing shots. It breaks the object and never ends the shot; objects that are not
// MapobjFighter are ignored.
void SkillFighter::strikeMapObject(CFighter* object, const core2d::CCRect& box, const core2d::CCPoint& p)
{
    if (auto* mapObject = dynamic_cast<MapobjFighter*>(object))
        mapObject->getBoneObj(box, p);
}

// A true result makes hitTest call mapDT and removePr. Non-MapobjFighter objects, gates, flows,
// flow controllers and valves all return false, so the shot flies on after they react.
bool SkillFighter::reactToMapObject(CFighter* object, const core2d::CCRect& box, const core2d::CCPoint& p)
{
    auto* o = dynamic_cast<MapobjFighter*>(object);
    if (!o)
        return false;
    switch (o->getObjInfo().kind) {
    case MapobjFighter::kKindBlock:
    case MapobjFighter::kKindBreakablePart:
        o->getBoneObj(box, p);
        return true;
    case MapobjFighter::kKindFlowGate:
        o->setflow_Action();
        return false;
    case MapobjFighter::kKindFlow:
        // Only a shot with budget left feels the flow. The resistance is read at the shot's
        // current position.
        if (flowResistance >= 1)
            flowCollision(o->getFlowResistance(getPosition()));
        return false;
    case MapobjFighter::kKindChest:
        // A chest whose param3 is 1 breaks like a block; any other chest opens. Either way the
        // shot ends.
        if (o->getObjInfo().param3 == 1)
            o->getBoneObj(box, p);
        else
            o->setChest_Action();
        return true;
    case MapobjFighter::kKindBarrel:
        o->Bomb_action();
        return true;
    case MapobjFighter::kKindFlowController:
        o->setflowController_Action();
        return false;
    case MapobjFighter::kKindBox:
        // Boxes and barriers are pushed with the shot's power, direction and curve bend. Only the
        // last argument differs between them.
        o->movebox_action(attackPower, direction, curveBend, 0);
        return true;
    case MapobjFighter::kKindValve:
        o->watervaler_action();
        return false;
    case MapobjFighter::kKindBarrier:
        o->movebox_action(attackPower, direction, curveBend, 1);
        return true;
    // Platforms stop the shot without any reaction of their own.
    case MapobjFighter::kKindPlatform:
    case MapobjFighter::kKindFallingBox:
    case MapobjFighter::kKindSlidingPlatform:
    case MapobjFighter::kKindLiftingPlatform:
        return true;
    default:
        return false;
    }
}

void SkillFighter::useMapItem(CFighter* item)
{
    // The used item receives the shot itself and acts on it.
    if (auto* useItem = dynamic_cast<MapobjFighter*>(item))
        useItem->Use_MapUseItem(this);
}

void SkillFighter::getGoldattackobj()
{
    if (!m_pMainScene || !m_pMainScene->arrayOfElement())
        return;
    const core2d::CCPoint at = getPosition();
    // Copies: collecting may change the scene.
    std::vector<MapobjFighter*> gold;
    for (VIZeridu::SCSortObject* element : m_pMainScene->arrayOfElement()->getVector())
        if (auto* object = dynamic_cast<MapobjFighter*>(element))
            if (object->getType() == kTypeGold)
                gold.push_back(object);
    // Suppose data1 is 150 for a magnet shot: gold at distance 120 is pulled, and gold at 200 is
    // collected only if it is within its own collectRadius and is drawn.
    for (MapobjFighter* object : gold) {
        const int d = truncToInt(core2d::ccpDistance(at, object->getPosition()));
        // The collector is set on every gold item visited, including ones that are neither pulled
        // nor collected.
        object->setCollector(attackFighterId);
        if (skillInfo.StateType == BattleEffect::kGoldMagnet && d < skillInfo.data1) {
            object->InhalationItemObj(at, kMagnetPull);
        } else if (d <= object->getGoldInfo().collectRadius && object->getIsDraw()) {
            object->EatupItemObj();
            // At most one gold item is collected per call; items after it are not visited.
            return;
        }
    }
}

CFighter* SkillFighter::createTrailBubble()
{
    constexpr float kBubbleFps = 18;
    // The effect id serves as both arguments. The bubble starts at the origin, and paopaoMove
    // places it.
    return MapobjFighter::createplistFighter(skillInfo.Particleid, skillInfo.Particleid, core2d::CCPoint(0, 0), 0,
                                             kBubbleFps, battleContext());
}

CFighter* SkillFighter::createBurstObject()
{
    return MapobjFighter::createSkillobj(skillInfo, true, battleContext());
}

void SkillFighter::startBurstObject(CFighter* object, CFighter* shooter)
{
    auto* burst = dynamic_cast<MapobjFighter*>(object);
    // Only a MapobjFighter can become a burst object; any other object is dropped unplaced.
    if (!burst)
        return;
    burst->setScatterMark(scatterMark);
    burst->setSkillByFighter(shooter);
    burst->setShotIndex(shotIndex);
    // A shot with no scene leaves the burst off the map.
    if (m_pMainScene)
        m_pMainScene->addElement(burst);
}
