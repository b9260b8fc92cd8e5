/*
 * Works out a shooter's hit on a target from the two units' records. It then scales the hit by an
 * explosion's share, the target's frozen extra and the shooter's damage item in turn, and cuts
 * each step to a whole number.
 */
#include "BattleDamage.h"

#include <cstdint>

#include "BattleEffectCodes.h"
#include "BattleGeometry.h"
#include "CFighter.h"

int battleRecordDamage(CFighter* shooter, CFighter* target, int hurtPercent)
{
    if (!shooter || !target)
        return 0;
    const battleFighterInfo& a = shooter->getFighterInfo();
    const battleFighterInfo& t = target->getFighterInfo();
    const float u = static_cast<float>(a.nAtk / 650.0 + 1.0);
    const float v = static_cast<float>(t.nDef / 1000.0 * 0.8);
    const float w = static_cast<float>(a.Lucky / -500.0);
    const float k = v * (w + 1);
    // From a defence of 2000 up the factor is 0. For example, nAtk 650, nDef 1000 and Lucky 0 give
    // u 2, k 0.8 and f (2 - 0.8) * 0.5 = 0.6, so a base of 100 deals 60.
    const float f = t.nDef < 2000 ? static_cast<float>((u - k) * (t.nDef / -2000.0 + 1.0)) : 0.0f;
    const int base = a.battleTorpedoinfo.powerExtra != 0 ? a.battleTorpedoinfo.powerExtra : t.myuAtk;
    int damage = truncToInt(f * static_cast<float>(base));
    if (hurtPercent > 0)
        damage = truncToInt(static_cast<double>(static_cast<int64_t>(damage) * hurtPercent / 10000));
    const Additional_state& state = target->getStatusEffect();
    if (state.stateId == BattleEffect::kFrozen && state.turnsLeft > 0) {
        const float extra = static_cast<float>(state.turnsLeft / 10000.0);
        const float d = static_cast<float>(damage);
        damage = truncToInt(d + d * extra);
    }
    if (shooter->getUsedMapItem() >= 1) {
        const float factor = static_cast<float>(shooter->getUsedMapItem() / 10000.0);
        damage = truncToInt(static_cast<float>(damage) * factor);
    }
    return damage;
}
