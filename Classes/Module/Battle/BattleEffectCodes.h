// The effect codes that shots, explosions, use-items and unit statuses share: a status record's
// id, a skill's code and an item's type all speak them. Some have a second code of the skill
// table that acts the same.
#pragma once

namespace BattleEffect {

enum : int {
    kDoubleShot = 10100002,
    kTripleShot = 10100003,
    kHeal = 10200000,
    kEnergy = 10300000,          // energy bubbles for the unit
    kDamageFactor = 10400000,    // ten-thousandths
    kTransform = 10500000,       // the shooter is spared by its own explosion
    kShield = 10600000,
    kFrozen = 10700000,          // on a unit frozen; for a shot's damage, the extra in ten-thousandths
    kBlackHole = 10800000,
    kGoldMagnet = 11100000,
    kEmptyEnergy = 11200000,     // the unit's energy is spent
    kMoveShooter = 11400000,     // the shooter moves to the impact
    kFlowBudget = 11500000,
    kBurn = 11600000,
    kPierce = 11700000,
    kBarrier = 11800000,
    kPassObjects = 11900000,
    kAnchor = 12000000,
    kInk = 12100000,
    kLineAnimation = 30100001,   // the HUD's line animation
    kDamageSkill = 30100002,
    kPassObjectsSkill = 30100003,
    kPierceSkill = 30100004,
    kBarrierSkill = 30100005,
    kLineItem = 50100001,        // the aiming line is shown
};

// The statuses a unit hands to its next projectile.
inline bool isProjectileEffect(int id)
{
    switch (id) {
    case kBurn: case kPierce: case kBarrier: case kPassObjects: case kAnchor: case kInk:
    case kPassObjectsSkill: case kPierceSkill: case kBarrierSkill:
        return true;
    default:
        return false;
    }
}

}  // namespace BattleEffect
