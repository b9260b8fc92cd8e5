// The movement names of a battle unit's armature actions by number: ordinary units number
// them 1 to 27, bosses 0 to 27 in three HP stages of nine (the same action sits 9 further on
// in each later stage) and a last "dead01".
#pragma once

#include "SCString.h"

constexpr int kUnitActionCount = 27;
constexpr int kBossActionCount = 28;

// Entry n - 1 names action n.
extern const VIZeridu::SCString UnitActionNames[kUnitActionCount];
// Entry n names action n.
extern const VIZeridu::SCString BossActionNames[kBossActionCount];
