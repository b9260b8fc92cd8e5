/*
 * Maps action numbers to armature movement names, one table for ordinary units and one for bosses,
 * each sized by its count constant, so an action index picks its movement name by position.
 */
#include "FighterActionNames.h"

const VIZeridu::SCString UnitActionNames[kUnitActionCount] = {
    "stand01", "stand02", "stand03", "stand04", "move01",    "move02",    "launch01",  "laugh01",  "laugh02",
    "laugh03", "danger01", "hit01",  "win01",   "lose01",    "buff01",    "buff02",    "buff03",   "buff04",
    "dead01",  "dead02",  "debuff01", "debuff02", "debuff03", "debuff04", "storage01", "storage02", "storage03",
};

const VIZeridu::SCString BossActionNames[kBossActionCount] = {
    "stand01", "stand02", "buff02",   "buff01",   "storage01", "launch01", "launch02", "hit01",  "hit02",
    "stand03", "stand04", "buff03",   "buff04",   "storage02", "launch03", "launch04", "hit03",  "hit04",
    "stand05", "stand06", "buff05",   "buff06",   "storage03", "launch05", "launch06", "hit05",  "hit06",
    "dead01",
};
