#include "PvpBattleMode.h"

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "CFighter.h"
#include "PVPBattle.h"

namespace {

// A match's turn lasts this many seconds.
constexpr int kPvpTurnSeconds = 30;

}  // namespace

bool PvpBattleMode::replaysRemoteTurn() const
{
    return !context.pvp()->localPlayerActs();
}

bool PvpBattleMode::sendsLocalActs() const
{
    return context.pvp()->localPlayerActs();
}

int PvpBattleMode::localUnitId(int) const
{
    return context.pvp()->myId;
}

bool PvpBattleMode::localTurn(bool) const
{
    return context.pvp()->localPlayerActs();
}

void PvpBattleMode::playerShotAimed(const core2d::CCPoint& from, int kind, const core2d::CCPoint (&curve)[4],
                                    int steps, int power)
{
    // What the opponent replays.
    PVPBattle* pvp = context.pvp();
    pvp->pvp_ClearData();
    pvp->setBzPosData(from, kind, curve[0], curve[1], curve[2], curve[3], steps, power);
}

bool PvpBattleMode::shotHit(CFighter& target, int damage, CFighter* shooter)
{
    PVPBattle* pvp = context.pvp();
    if (pvp->localPlayerActs()) {
        // A unit busy with queued actions takes no direct hit (skill_Hurt): the other device
        // and the server hear only of a hit this device counts.
        if (target.getActionCount() == 0)
            pvp->pvp_skillattackC_Hurt(target.getId(), damage);
        return false;
    }
    // Another player's shot: the server said what it did.
    const int kept = pvp->get_pvp_ct_battle_hurt(static_cast<int>(target.getFighterInfo().idRole));
    if (kept > 0)
        target.pvp_Effect_Hurt(kept, shooter);
    return true;
}

bool PvpBattleMode::shotMovesShooter(int skillState) const
{
    // The other device's shot moves its shooter when the relayed skill says so.
    const PVPBattle* pvp = context.pvp();
    return BattleMode::shotMovesShooter(skillState) ||
           (!pvp->localPlayerActs() && pvp->multiHitSkill == BattleEffect::kMoveShooter);
}

void PvpBattleMode::shooterMoved(CFighter*)
{
    PVPBattle* pvp = context.pvp();
    pvp->pvp_sendHurtdata();
    pvp->pvp_1v1_BomAttackNextBattleObj();
}

void PvpBattleMode::attackEnded(CFighter* shooter, int)
{
    if (shooter)
        shooter->setArmatureOpacity(255);
    context.pvp()->pvp_1v1_BomAttackNextBattleObj();
}

bool PvpBattleMode::blastHit(CFighter& unit, int damage, int code, CFighter* shooter)
{
    PVPBattle* pvp = context.pvp();
    if (pvp->localPlayerActs()) {
        pvp->pvp_skillattackHurt(unit.getId(), damage, code);
        return false;
    }
    if (const int kept = pvp->getpvp_skillBomHurt(static_cast<int>(unit.getFighterInfo().idRole)))
        unit.pvp_Effect_Hurt(kept, shooter);
    return true;
}

void PvpBattleMode::blastDone()
{
    PVPBattle* pvp = context.pvp();
    if (pvp->localPlayerActs())
        pvp->pvp_sendHurtdata();
}

bool PvpBattleMode::startsTurnClock(int& seconds) const
{
    seconds = kPvpTurnSeconds;
    return true;
}

bool PvpBattleMode::takesTimeout()
{
    context.pvp()->pvp_playAttackTimeout();
    return true;
}

bool PvpBattleMode::takesActionEnd(CFighter* unit)
{
    context.pvp()->pvp_1v1_EndAttack(unit);
    return true;
}
