// The game messages the battles read: the stage battle's manager, the player-versus-player
// battles and rooms, and the treasure battle.
#pragma once

#include "WSNetMsgPool.h"

WSMsgTable battleMessageTable();
