/*
 * Binds each battle message number to its handler and to when the number is claimed. The handlers
 * read the body, or the sub-command that leads it, and pass it to the player-versus-player, stage
 * or treasure manager's singleton.
 */
#include "BattleMessageTable.h"

#include "BattleMge.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "SCActivityIndicator.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

void onPvpData(WSMsgObject*, unsigned short, WSTransData& msg)
{
    PVPBattle::getSingleton()->getPvPData(&msg);
    // The activity indicator closes only after the data has been taken in.
    VIZeridu::SCActivityIndicator::getSingleton()->close();
}

// The next unit of a match (the manager's timer form has the same name).
void onNextUnit(WSMsgObject*, unsigned short, WSTransData& msg)
{
    // The body goes to the match manager whole; nothing is read from it here.
    PVPBattle::getSingleton()->pvp_1v1_CallNextBattleObj(&msg);
}

// The treasure battle's start tears down the running manager: no member of it takes the body.
void onTreasureBattle(WSMsgObject*, unsigned short, WSTransData& msg)
{
    Profitbattle::getprofitbattleData(&msg);
}

void onResurgence(WSMsgObject*, unsigned short, WSTransData&)
{
    BattleMge::getSingleton()->Copy_Resurgenceobj();
}

void onTorpedoBought(WSMsgObject*, unsigned short, WSTransData&)
{
    // As with the resurgence row, the body is not read: the arrival of the message alone calls the
    // manager.
    BattleMge::getSingleton()->Copy_BuyYuleiobj();
}

// A room's answer by its sub-command; other sub-commands do nothing.
void onRoom(WSMsgObject*, unsigned short, WSTransData& msg)
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    // The sub-command is the first int of the body; the handler it selects reads on from after it.
    switch (msg.ReadInt()) {
    case 1: pvp->getCreateRoomData(&msg); break;
    case 3: pvp->getenterRoom(&msg); break;
    case 4: pvp->getRoomPlayData(&msg); break;
    default: break;
    }
}

// The one-against-one flow by its sub-command; other sub-commands do nothing.
void onOneAgainstOne(WSMsgObject*, unsigned short, WSTransData& msg)
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    switch (msg.ReadInt()) {
    // Sub-commands 3 and 7 act without reading further; 4 and 6 hand the rest of the body on.
    case 3: pvp->CallBackPVPAttackEnd(); break;
    case 4: pvp->getpvpAttackplayData(&msg); break;
    case 6: pvp->getpvp_1v1_playData(&msg); break;
    case 7: pvp->statePvpsendTime(); break;
    default: break;
    }
}

}  // namespace

WSMsgTable battleMessageTable()
{
    // Two claims are used: the rows for 2019 and 2020 are claimed by script, and every other row
    // at start-up.
    constexpr WSMsgClaim kStartUp = WSMsgClaim::AtStartUp;
    constexpr WSMsgClaim kByScript = WSMsgClaim::ByScript;
    // The array is static, so the rows the table is made from live for the whole program.
    static const WSMsgRow rows[] = {
        {1026, WSModuleStep<&BattleMge::useMapitemSendData>, kStartUp},
        {1033, onPvpData, kStartUp},
        {1050, WSModuleStep<&PVPBattle::getNewPvP_Ai_PK_Data>, kStartUp},
        {1052, WSModuleStep<&PVPBattle::pvp_1v1_CallAction>, kStartUp},
        {1053, WSModuleStep<&PVPBattle::pvp_1v1_CallHurt>, kStartUp},
        {1054, onNextUnit, kStartUp},
        {1056, WSModuleStep<&PVPBattle::pvp_1v1_CallBack>, kStartUp},
        {1057, WSModuleStep<&PVPBattle::pvp_1v1_CallBattleEnd>, kStartUp},
        {1058, WSModuleStep<&PVPBattle::pvp_1v1_CallBattleMove>, kStartUp},
        {1059, WSModuleStep<&PVPBattle::pvp_1v1_CallBattle_ct_hurt>, kStartUp},
        {1062, onResurgence, kStartUp},
        {1073, WSModuleStep<&PVPBattle::pvp_1v1_Broadcast_Status>, kStartUp},
        {1074, WSModuleStep<&PVPBattle::pvp_1v1_useTool>, kStartUp},
        {1075, WSModuleStep<&PVPBattle::pvp_1v1_addHp>, kStartUp},
        {1082, WSModuleStep<&PVPBattle::pvp_1v1_useSkillTool>, kStartUp},
        {1083, WSModuleStep<&PVPBattle::pvp_1v1_flow>, kStartUp},
        {1240, onTorpedoBought, kStartUp},
        {2009, WSModuleStep<&PVPBattle::pvp_1v1_broadcast_pvp_status>, kStartUp},
        {2010, WSModuleStep<&PVPBattle::pvp_1v1_status_flagObj>, kStartUp},
        {2011, WSModuleStep<&PVPBattle::pvp_1v1_ai_behahaveObj>, kStartUp},
        {2012, WSModuleStep<&PVPBattle::pvp_1v1_setHomeowners>, kStartUp},
        {2019, WSModuleStep<&PVPBattle::pvp_1v1_chat_status>, kByScript},
        {2020, WSModuleStep<&PVPBattle::pvp_1v1_useTorpedo_tools>, kByScript},
        {2034, onRoom, kStartUp},
        {2036, onOneAgainstOne, kStartUp},
        {2100, onTreasureBattle, kStartUp},
    };
    return rows;
}
