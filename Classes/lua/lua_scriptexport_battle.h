// The game module's entries of the shop and the battle managers that are not one native call
// with the script's arguments: the records handed out as copies, the kill skill's constant
// answer and the one-against-one opponent's name and level.
#pragma once

#include "BattleRecords.h"
#include "shopProcessor.h"

class BattleMge;
class PVPBattle;

// The script name of a shop offer.
using ShopItem_info = ShopItemInfo;

namespace BattleMgeScript {
// A copy of the reward of the battle's map.
battleItemRewardInfo getBattleitemRewardinfo(BattleMge* manager);
// Uses the kill skill (a value below 1 only shows why not); the answer is always false.
bool Killskills(BattleMge* manager, int skillItemType);
}  // namespace BattleMgeScript

namespace PVPBattleScript {
// A copy of the room, all four places.
RoomPlayInfo getRoomPlayInfo(PVPBattle* manager);
// The one-against-one opponent's name and level.
const char* getPvP_1v1_Name(PVPBattle* manager);
unsigned short getPvP_1v1_Level(PVPBattle* manager);
}  // namespace PVPBattleScript
