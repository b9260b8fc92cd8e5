// The game module's entries of the shop and the battle managers that are not one native call
// with the script's arguments: the records handed out as copies, the kill skill's constant
// answer, and the step entries, which leave steps their machines do not know alone.
#pragma once

#include "BattleRecords.h"
#include "shopProcessor.h"

class BattleMge;

// The script name of a shop offer.
using ShopItem_info = ShopItemInfo;

namespace BattleMgeScript {
// A copy of the reward of the battle's map.
battleItemRewardInfo getBattleitemRewardinfo(BattleMge* manager);
// Uses the kill skill (a value below 1 only shows why not); the answer is always false.
bool Killskills(BattleMge* manager, int skillItemType);
}  // namespace BattleMgeScript

namespace scriptexport {
// The level actions and the player-versus-player steps that exist.
constexpr int kFirstLevelState = 22, kLastLevelState = 44;
constexpr int kFirstPvpStep = 1, kLastPvpStep = 8;
}  // namespace scriptexport

#define toluafix_guard_BattleMge_BattlelevelManagement(self, state)                          \
    if (state < scriptexport::kFirstLevelState || state > scriptexport::kLastLevelState) \
    return 0
#define toluafix_guard_PVPBattle_pvpBattlestepManagement(self, step)               \
    if (step < scriptexport::kFirstPvpStep || step > scriptexport::kLastPvpStep) \
    return 0
