// The entries into special shots, slow motion, charge effects and monster behaviour that attacks,
// projectiles, movement and monster creation reach. Those are not part of this build: each entry
// exists so that its callers can call it, and does nothing.
#include "CFighter.h"

// A performance projectile of the unit has ended: the series would go on.
void CFighter::SkillPerformanceEnd(int) {}

// An opponent's ultimate projectile, replayed.
void CFighter::pvpPerformanceCallAttackSkillEx() {}

// The slow motion of a finishing or first hit.
void CFighter::openTimeScaleMap(float) {}

// The charge gathering at the unit before a performance flight.
void CFighter::showSPxuliBuf() {}

// The charge animation of a charged shot.
void CFighter::sotpSkillAnrAction() {}

// A monster's attack by its behaviour record.
void CFighter::autoAttack(int) {}

// A monster's use of the items its behaviour record names.
void CFighter::monsterUseItem() {}
