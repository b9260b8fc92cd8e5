// The entries into aiming, attacks and monster behaviour that movement and monster creation
// reach. Aiming and attacks are not part of this build: each entry exists so that the walk, the
// pan and monster placement can call it, and does nothing.
#include "CFighter.h"

// Shows the firing curve while the player walks.
void CFighter::drawnode() {}

// Launches the unit's attack with the argument and power kept by the pan.
void CFighter::attackRun(int, float) {}

// The charge animation of a charged shot.
void CFighter::sotpSkillAnrAction() {}

// A monster's attack by its behaviour record.
void CFighter::autoAttack(int) {}

// A monster's use of the items its behaviour record names.
void CFighter::monsterUseItem() {}
