/*
 * Stage-battle defaults for the hooks that need the battle context: shots and attacks end through
 * the battle's events or the shooter's skill, and pick-ups add to a count.
 */
#include "BattleMode.h"

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleEvents.h"
#include "BattleMge.h"
#include "CFighter.h"

bool BattleMode::shotMovesShooter(int skillState) const
{
    return skillState == BattleEffect::kMoveShooter;
}

void BattleMode::shooterMoved(CFighter* shooter)
{
    context.events().actionEnded(shooter);
}

void BattleMode::attackEnded(CFighter* shooter, int skillId)
{
    // With no shooter, the action still ends, for no unit.
    if (shooter)
        shooter->endskillAttack(skillId);
    else
        context.events().actionEnded(nullptr);
}

void BattleMode::pickedUp()
{
    ++context.battle()->itemsEaten;
}
