/*
 * Hands battle events to the context's tutorial controller: all three touch phases, the drawing of
 * the aim and each landing point, which ends its skill position.
 */
#include "TutorialBattleMode.h"

#include "BattleContext.h"
#include "Novicebattle.h"

bool TutorialBattleMode::drawsAim()
{
    context.tutorial()->drawBznode();
    return true;
}

void TutorialBattleMode::shotLanded(const core2d::CCPoint& point)
{
    context.tutorial()->skillposEnd(point);
}

bool TutorialBattleMode::takesTouchDown(const core2d::CCPoint& point)
{
    context.tutorial()->clickToPoint(point);
    return true;
}

bool TutorialBattleMode::takesTouchMove(const core2d::CCPoint& point)
{
    context.tutorial()->TouchMoveAtMapToPoint(point);
    return true;
}

bool TutorialBattleMode::takesTouchEnd(const core2d::CCPoint& point)
{
    // Unlike the treasure hunt, the point where the finger lifts is passed on as well.
    context.tutorial()->TouchEndMapToPoint(point);
    return true;
}
