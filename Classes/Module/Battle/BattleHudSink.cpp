/*
 * Turns the units' reports into calls on the HUD of the reporting unit's battle context; a null
 * unit, shot or curve is ignored.
 */
#include "BattleHudSink.h"

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleMge.h"
#include "BattleUIMge.h"
#include "CFighter.h"
#include "SCDragNode.h"

void BattleHudSink::statusSet(CFighter* unit, int id, int turns)
{
    (void)turns;
    // Only the line animation code shows anything; the turns are not read.
    if (unit && id == BattleEffect::kLineAnimation)
        unit->battleContext().hud()->showLineAniNode();
}

void BattleHudSink::aimShown(CFighter* unit, const core2d::CCPoint* curve, int steps)
{
    if (!unit || !curve)
        return;
    BattleContext& battle = unit->battleContext();
    BattleUIMge* hud = battle.hud();
    // The curve is the HUD's trajectory node (same tag): the one it drew last, while still there.
    if (CFighter* player = battle.battle()->getcurPlay())
        if (core2d::CCNode* shown = hud->trajectoryOn(player->getUINode()))
            shown->setIsVisible(true);
    // curve must hold at least four points, since all four are read.
    hud->ScDrawCubicBezier(curve[0], curve[1], curve[2], curve[3], static_cast<unsigned>(steps), 0, unit);
}

void BattleHudSink::aimCharged(CFighter* unit, int shown, int steps)
{
    if (unit)
        unit->battleContext().hud()->updateBzDrawNode(shown, steps);
}

void BattleHudSink::shotAdvanced(CFighter* shot, int percent)
{
    if (shot)
        shot->battleContext().hud()->drawD(percent);
}

void BattleHudSink::ultimateOpened(CFighter* unit, const char* effect, const char* opening)
{
    if (unit)
        unit->battleContext().hud()->EskillEffect(effect, opening, unit);
}
