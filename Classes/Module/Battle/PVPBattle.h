// The player-versus-player battles as the game link and the battle units see them until the
// battle flow is built: one process-wide object whose message readers take the whole body of
// their message and are recorded, with the state the units read, the hurt values kept from the
// server, and the sends the units ask for, recorded with their arguments.
#pragma once

#include <vector>

#include "BattleBodyReader.h"
#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "ItemInfo.h"
#include "StageRecords.h"

class CFighter;

namespace core2d {
class CCNode;
}  // namespace core2d

class PVPBattle : public core2d::CCObject, public BattleCallLog {
public:
    static PVPBattle* getSingleton();
    static void purgeSingleton();

    // ---- what the battle units read ----
    bool isPvp1v1 = false;   // a match runs: the units act by its turns
    int myId = 0;            // the local player's unit
    int actingId = 0;        // the unit whose turn it is (myId while the local player acts)
    int multiHitSkill = 0;   // the tool or item skill the acting unit used this turn
    int multiHitTotal = 0;   // hits of the acting unit's multi-hit skill
    int multiHitLeft = 0;    // its projectile ends still to come
    std::vector<int> toolTargets;  // unit ids the last relayed tool use names
    // The player's battle selection (submarine model first; 3-5 are the prepared items 1-3).
    int32_t preparedItems[7] = {};
    std::vector<hurtInfo> sentHurts;      // hurts of the local shot, sent with 1053
    std::vector<hurtInfo> criticalHurts;  // critical hurts received with 1059
    std::vector<hurtInfo> keptHurts;      // hurts received with 1053
    bool getIsPvpBattle() const { return isPvp1v1; }
    bool localPlayerActs() const { return actingId == myId; }
    // The first kept critical (get_pvp_ct_battle_hurt) or explosion (getpvp_skillBomHurt)
    // hurt of the unit, taken out of its list; 0 when there is none.
    int get_pvp_ct_battle_hurt(int unitId);
    int getpvp_skillBomHurt(int unitId);

    // ---- prepared items ----
    void initPrepareinfo();
    // Slots 1-3; any other slot reads 0 and takes nothing.
    int getPrepareinfo(int slot) const;
    void setPrepareinfo(int slot, int value);
    // The acting unit (null when it is not on the map).
    CFighter* getpvpBattleobj();

    // ---- tools and item skills ----
    // The local player uses a tool: 1074 with the ids of the battle manager's target list,
    // which is emptied.
    void pvp_1v1_send_useTool(int toolId);
    void pvp_1v1_send_state(int state);
    void setpvpMoveEnd() { record("setpvpMoveEnd"); }
    void pvp_battleplay_UseTool(int unitId, int toolId);
    void pvp_battleplay_UseSkillTool(int unitId, int toolId);
    // The other device's view of an item: its icon and visible effect (the last value is not
    // read).
    void pvp_useItemSkill(ItemInfo item, CFighter* unit, int unused = 0);
    void showPvPAllyang(CFighter* user, int bombSkillId);
    void showPvPplaypos(core2d::CCNode* unused);

    // ---- sends of the local unit (recorded) ----
    void pvp_sendMoveData(int x, int y, int facing);
    void setBzPosData(const core2d::CCPoint& start, int facingOrKind, const core2d::CCPoint& p0,
                      const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3, int steps,
                      int power100);
    // One hit of the local shot, collected for 1053; a critical one (critical 1) goes out at
    // once as well.
    void pvp_skillattackHurt(int unitId, int value, int critical);
    void pvp_skillattackC_Hurt(int unitId, int value) { pvp_skillattackHurt(unitId, value, 1); }
    // Sends the collected hurts; they stay until pvp_ClearData.
    void pvp_sendHurtdata();
    void pvp_ClearData() { sentHurts.clear(); }
    void pvp_1v1_BomAttackNextBattleObj() { record("pvp_1v1_BomAttackNextBattleObj"); }
    // The local player's turn ran out of time.
    void pvp_AttackTimeOut() { record("pvp_AttackTimeOut"); }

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
    // 1074 (unit, tool, count, target ids), 1075 (unit, amount), 1082 (unit, tool), 2020
    // (unit, torpedo item).
    void pvp_1v1_useTool(Msg* m);
    void pvp_1v1_addHp(Msg* m);
    void pvp_1v1_useSkillTool(Msg* m);
    void pvp_1v1_flow(Msg* m) { record("pvp_1v1_flow", m); }
    void pvp_1v1_broadcast_pvp_status(Msg* m) { record("pvp_1v1_broadcast_pvp_status", m); }
    void pvp_1v1_status_flagObj(Msg* m) { record("pvp_1v1_status_flagObj", m); }
    void pvp_1v1_ai_behahaveObj(Msg* m) { record("pvp_1v1_ai_behahaveObj", m); }
    void pvp_1v1_setHomeowners(Msg* m) { record("pvp_1v1_setHomeowners", m); }
    void pvp_1v1_chat_status(Msg* m) { record("pvp_1v1_chat_status", m); }
    void pvp_1v1_useTorpedo_tools(Msg* m);
    // Rooms (2034) and the one-against-one flow (2036), after their sub-command.
    void getCreateRoomData(Msg* m) { record("getCreateRoomData", m); }
    void getenterRoom(Msg* m) { record("getenterRoom", m); }
    void getRoomPlayData(Msg* m) { record("getRoomPlayData", m); }
    void getpvpAttackplayData(Msg* m) { record("getpvpAttackplayData", m); }
    void getpvp_1v1_playData(Msg* m) { record("getpvp_1v1_playData", m); }
    void CallBackPVPAttackEnd() { record("CallBackPVPAttackEnd"); }
    void statePvpsendTime() { record("statePvpsendTime"); }

    // ---- the world map's calls ----
    __mapTemp__ mapTemplate;  // the stage template of the current room or match
    __mapDatainfo__ mapRow;   // its map row
    // The units of a room battle (CreateAttackobj) or of a match (createpvp_1v1_Attackobj) on
    // the map scene: 1, or 0 without a map scene. A match runs from then on (isPvp1v1).
    int CreateAttackobj();
    int createpvp_1v1_Attackobj();
    void pvpBattlestepManagement(int step) { record("pvpBattlestepManagement", {double(step)}); }
    // Stops the match's pending countdown when its map goes.
    void colsePvp_1v1Time() { record("colsePvp_1v1Time"); }

private:
    PVPBattle() = default;
    static PVPBattle* s_singleton;
};

// The timed treasure battle: its reader of its data (2100), whether it runs, and what the battle
// units hand it (recorded).
class Profitbattle : public core2d::CCObject, public BattleCallLog {
public:
    static Profitbattle* getSingleton();
    static void purgeSingleton();
    void getprofitbattleData(HttpDataTrans::WSTransData* m) { record("getprofitbattleData", m); }

    virtual bool getIsProfitbattle() { return isProfitbattle; }
    void setIsProfitbattle(bool running) { isProfitbattle = running; }
    // A shot passes the point; what lies there is collected.
    void setCollisionPosition(const core2d::CCPoint& p) { record("setCollisionPosition", {p.x, p.y}); }
    // The kill skill lands at the point.
    void skillEnd(const core2d::CCPoint& p) { record("skillEnd", {p.x, p.y}); }
    void addMoneyNum(int n) { record("addMoneyNum", {double(n)}); }
    // The battle's map has loaded: it starts.
    void initProfitbattleData() { record("initProfitbattleData"); }
    // Stops every timer of the manager; the battle is over.
    void endProfitbattle();

private:
    Profitbattle() = default;
    static Profitbattle* s_singleton;
    bool isProfitbattle = false;
};
