/*
 * Constructs the stage mode, which overrides nothing and keeps BattleMode's behaviour.
 */
#include "StageBattleMode.h"

StageBattleMode::StageBattleMode(BattleContext& battle) : BattleMode(battle)
{
}
