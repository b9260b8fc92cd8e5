// Whether two battle unit records hold the same values, member by member and through every
// record they contain: what lets a lookup hand out a record that already holds a found entry's
// values instead of copying them again.
#pragma once

#include "BattleRecords.h"

bool sameFighterContent(const battleFighterInfo& a, const battleFighterInfo& b);
