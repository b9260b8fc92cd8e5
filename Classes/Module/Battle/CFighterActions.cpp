// The battle unit's facing and its armature actions by number.
#include <algorithm>
#include <cmath>

#include "CFighter.h"
#include "FighterActionNames.h"
#include "SCDragNode.h"

using core2d::CCPoint;

void CFighter::setDirection(int code)
{
    direction = code;
    // Any code other than kFacingRight mirrors the unit, so an unknown code shows it facing left.
    const bool mirrored = code != kFacingRight;
    if (VIZeridu::SCAnimation* animation = getAnimation()) {
        animation->setTransMirror(mirrored);
    } else if (getDisplayUseAnimationGroup()) {
        setTransMirror(mirrored);
    } else {
        // Only this armature path turns the player's marker: the animation paths leave it alone.
        TransMirror(mirrored);
        if (Type == kTypePlayer && frontNode)
            if (core2d::CCNode* marker = frontNode->getChildByTag(kTagPlayerMarker))
                marker->setRotation(code == kFacingLeft ? 90.0f : -90.0f);
    }
}

void CFighter::autoSetDirection(const std::vector<CCPoint>& points)
{
    // An empty list leaves the facing as it was.
    if (points.empty())
        return;
    const CCPoint& here = getPosition();
    const CCPoint* nearest = &points[0];
    int best = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const int d = static_cast<int>(std::hypot(points[i].x - here.x, points[i].y - here.y));
        // Distances are truncated to int and ties keep the earlier point, so 3.9 and 3.2 both
        // count as 3 and the first wins.
        if (i == 0 || d < best) {
            best = d;
            nearest = &points[i];
        }
    }
    // A nearest point with the same x faces the unit left.
    setDirection(nearest->x > here.x ? kFacingRight : kFacingLeft);
}

const char* CFighter::getPlayActionIdToStr(int id)
{
    const int kind = fighterInfo.FighterType;
    // Unit names are 1-based and boss names 0-based; an id out of range falls back to the first
    // name. Other kinds get null, so nothing plays.
    if (kind <= 1)
        return (id >= 1 && id <= kUnitActionCount ? UnitActionNames[id - 1] : UnitActionNames[0]).getData();
    if (kind == kArmatureBoss)
        return (id >= 0 && id < kBossActionCount ? BossActionNames[id] : BossActionNames[0]).getData();
    return nullptr;
}

void CFighter::setPlayArmatureAction(int id, bool remember)
{
    if (id == curActionId)
        return;
    if (const char* name = getPlayActionIdToStr(id))
        playWithName(name);
    TransMirror(direction == kFacingLeft);
    // Without remember the stored id is 0, so the same action can be asked for again.
    curActionId = remember ? id : 0;
}

int CFighter::lifePercent() const
{
    // A unit without a maximum would divide by zero; it counts as whole.
    if (fighterInfo.nMaxLife <= 0)
        return 100;
    const double p = static_cast<double>(fighterInfo.nCurrLife) / fighterInfo.nMaxLife * 100;
    return static_cast<int>(std::clamp(p, -1000.0, 1000.0));
}

void CFighter::setBossStandAction(CFighter* unit)
{
    if (!unit)
        return;
    const int p = unit->lifePercent();
    // Above 50% life gives 0, above 30% gives 9, otherwise 18; without specialMode the next id is
    // used, so 40% gives 10.
    const int id = p > 50 ? 0 : p > 30 ? 9 : 18;
    unit->setPlayArmatureAction(unit->specialMode ? id : id + 1, true);
}

int CFighter::getBossCurAction(int base)
{
    const int p = lifePercent();
    // At 60% life, base 25 becomes 7.
    return p > 50 ? base - 18 : p > 30 ? base - 9 : base;
}
