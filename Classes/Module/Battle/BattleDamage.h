// The damage one unit's record does to another's, as shots and explosions work it out: the
// shooter's attack and luck against the target's defence, on the shooter's torpedo power (or
// the target's own attack value), then the explosion's share, the target's vulnerability and
// the shooter's damage item. The precisions are the game's own: each quotient in double, rounded
// to single, the products in single precision unless a double takes part.
#pragma once

class CFighter;

// 0 without a shooter or a target. hurtPercent: the explosion's share in ten-thousandths (0 for
// none, and for shots, whose own share is applied by the shot).
int battleRecordDamage(CFighter* shooter, CFighter* target, int hurtPercent);
