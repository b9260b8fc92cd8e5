/*
 * Constructs the room battle mode; every room-specific difference lives in the header's overrides.
 */
#include "RoomBattleMode.h"

RoomBattleMode::RoomBattleMode(BattleContext& battle) : BattleMode(battle)
{
}
