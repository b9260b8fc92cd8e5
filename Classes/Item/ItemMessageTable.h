// The game messages the item service reads: the bag, the preparation, submarines and torpedoes,
// stages and rewards.
#pragma once

#include "WSNetMsgPool.h"

WSMsgTable itemMessageTable();
