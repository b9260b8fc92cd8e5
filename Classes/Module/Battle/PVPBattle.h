// The player-versus-player battles as the game link sees them until the battle flow is built:
// one process-wide object whose readers take the whole body of their message and are recorded.
#pragma once

#include "BattleBodyReader.h"
#include "CCObject.h"

class PVPBattle : public core2d::CCObject, public BattleCallLog {
public:
    static PVPBattle* getSingleton();
    static void purgeSingleton();

    using Msg = HttpDataTrans::WSTransData;
    void getPvPData(Msg* m) { record("getPvPData", m); }
    void getNewPvP_Ai_PK_Data(Msg* m) { record("getNewPvP_Ai_PK_Data", m); }
    void pvp_1v1_CallAction(Msg* m) { record("pvp_1v1_CallAction", m); }
    void pvp_1v1_CallHurt(Msg* m) { record("pvp_1v1_CallHurt", m); }
    void pvp_1v1_CallNextBattleObj(Msg* m) { record("pvp_1v1_CallNextBattleObj", m); }
    void pvp_1v1_CallBack(Msg* m) { record("pvp_1v1_CallBack", m); }
    void pvp_1v1_CallBattleEnd(Msg* m) { record("pvp_1v1_CallBattleEnd", m); }
    void pvp_1v1_CallBattleMove(Msg* m) { record("pvp_1v1_CallBattleMove", m); }
    void pvp_1v1_CallBattle_ct_hurt(Msg* m) { record("pvp_1v1_CallBattle_ct_hurt", m); }
    void pvp_1v1_Broadcast_Status(Msg* m) { record("pvp_1v1_Broadcast_Status", m); }
    void pvp_1v1_useTool(Msg* m) { record("pvp_1v1_useTool", m); }
    void pvp_1v1_addHp(Msg* m) { record("pvp_1v1_addHp", m); }
    void pvp_1v1_useSkillTool(Msg* m) { record("pvp_1v1_useSkillTool", m); }
    void pvp_1v1_flow(Msg* m) { record("pvp_1v1_flow", m); }
    void pvp_1v1_broadcast_pvp_status(Msg* m) { record("pvp_1v1_broadcast_pvp_status", m); }
    void pvp_1v1_status_flagObj(Msg* m) { record("pvp_1v1_status_flagObj", m); }
    void pvp_1v1_ai_behahaveObj(Msg* m) { record("pvp_1v1_ai_behahaveObj", m); }
    void pvp_1v1_setHomeowners(Msg* m) { record("pvp_1v1_setHomeowners", m); }
    void pvp_1v1_chat_status(Msg* m) { record("pvp_1v1_chat_status", m); }
    void pvp_1v1_useTorpedo_tools(Msg* m) { record("pvp_1v1_useTorpedo_tools", m); }
    // Rooms (2034) and the one-against-one flow (2036), after their sub-command.
    void getCreateRoomData(Msg* m) { record("getCreateRoomData", m); }
    void getenterRoom(Msg* m) { record("getenterRoom", m); }
    void getRoomPlayData(Msg* m) { record("getRoomPlayData", m); }
    void getpvpAttackplayData(Msg* m) { record("getpvpAttackplayData", m); }
    void getpvp_1v1_playData(Msg* m) { record("getpvp_1v1_playData", m); }
    void CallBackPVPAttackEnd() { record("CallBackPVPAttackEnd"); }
    void statePvpsendTime() { record("statePvpsendTime"); }

private:
    PVPBattle() = default;
    static PVPBattle* s_singleton;
};

// The timed treasure battle's reader of its data (2100).
class Profitbattle : public core2d::CCObject, public BattleCallLog {
public:
    static Profitbattle* getSingleton();
    static void purgeSingleton();
    void getprofitbattleData(HttpDataTrans::WSTransData* m) { record("getprofitbattleData", m); }

private:
    Profitbattle() = default;
    static Profitbattle* s_singleton;
};
