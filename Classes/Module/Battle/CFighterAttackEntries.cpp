// The entries into monster behaviour that movement, monster creation and the thaw reach. The
// behaviour is not part of this build: each entry exists so that its callers can call it, and
// does nothing.
#include "CFighter.h"

// A monster's attack by its behaviour record.
void CFighter::autoAttack(int) {}

// A monster's use of the items its behaviour record names.
void CFighter::monsterUseItem() {}
