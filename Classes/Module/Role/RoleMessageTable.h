// The game messages the role models read: the monsters of a stage.
#pragma once

#include "WSNetMsgPool.h"

WSMsgTable roleMessageTable();
