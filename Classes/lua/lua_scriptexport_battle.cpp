#include "lua_scriptexport_battle.h"

#include "BattleMge.h"

namespace BattleMgeScript {

battleItemRewardInfo getBattleitemRewardinfo(BattleMge* manager)
{
    return manager->reward;
}

bool Killskills(BattleMge* manager, int skillItemType)
{
    manager->Killskills(skillItemType);
    return false;
}

}  // namespace BattleMgeScript
