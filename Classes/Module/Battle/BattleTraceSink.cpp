/*
 * Forwards the units' hit, status and death reports to the battle trace. Status lines are kept
 * only for player, monster and opponent units while an observer is installed.
 */
#include "BattleTraceSink.h"

#include "BattleTrace.h"
#include "CFighter.h"

namespace {

// False without an observer or a unit, so shots and objects get no status lines.
bool traced(CFighter* unit)
{
    if (!BattleTrace::active() || !unit)
        return false;
    const int type = unit->getType();
    return type == CFighter::kTypePlayer || type == CFighter::kTypeMonster || type == CFighter::kTypeOpponent;
}

}  // namespace

void BattleTraceSink::unitHit(int shooter, int target, int damage, int hp)
{
    BattleTrace::hit(shooter, target, damage);
    BattleTrace::hp(target, hp);
}

void BattleTraceSink::statusSet(CFighter* unit, int id, int turns)
{
    if (traced(unit))
        BattleTrace::status(unit->getId(), id, turns);
}

void BattleTraceSink::statusEnded(CFighter* unit, int id)
{
    if (traced(unit))
        BattleTrace::statusEnded(unit->getId(), id);
}

void BattleTraceSink::unitDied(int unit)
{
    BattleTrace::death(unit);
}
