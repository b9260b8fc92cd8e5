/*
 * Script entries for the battle managers that return a member or a fixed answer; each dereferences
 * the manager it is given, so it must not be null.
 */
#include "lua_scriptexport_battle.h"

#include "BattleMge.h"
#include "PVPBattle.h"

namespace BattleMgeScript {

battleItemRewardInfo getBattleitemRewardinfo(BattleMge* manager)
{
    return manager->reward;
}

bool Killskills(BattleMge* manager, int skillItemType)
{
    manager->Killskills(skillItemType);
    // The kill skill's own outcome is not passed on: scripts always get false.
    return false;
}

}  // namespace BattleMgeScript

namespace PVPBattleScript {

RoomPlayInfo getRoomPlayInfo(PVPBattle* manager)
{
    return manager->roomPlayInfo;
}

const char* getPvP_1v1_Name(PVPBattle* manager)
{
    return manager->opponentInfo.szName.getData();
}

unsigned short getPvP_1v1_Level(PVPBattle* manager)
{
    return manager->opponentInfo.usLevel;
}

}  // namespace PVPBattleScript
