// The player-versus-player battles: room battles (the participants fight under the monster AI),
// one-against-one matches (two devices take turns; the server relays the acting player's shots,
// moves, states and hurts to the other one) and battles against a recorded opponent. One
// process-wide manager keeps the participants, the room, the match's turn state, the relayed
// shot and hurts, the unit statuses and the water flow of the coming turns.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "ItemInfo.h"
#include "MonsterRecords.h"
#include "StageRecords.h"

class BattleContext;
class CFighter;

namespace core2d {
class CCNode;
}  // namespace core2d
namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

// A unit's broadcast status in a match.
struct Broadcast_PvP_Status {
    int32_t id = 0;      // unit id
    uint8_t status = 0;
};

// A shot as the server relays it.
struct pvp_1v1_attackInfo {
    int32_t head = 0;
    int32_t ctrlY1 = 0, ctrlY2 = 0, ctrlY3 = 0;  // heights of the firing curve's control points
    int32_t angle100 = 0;                         // the firing value x 100
    int32_t actorId = 0;
    int32_t spare1 = 0, spare2 = 0;
    int32_t extra = 0;
    int32_t skillId = 0;
    int32_t readyFlag = 0;
    int32_t spare3 = 0, spare4 = 0, spare5 = 0;
    int32_t power = 0;
    int32_t startX = 0, startY = 0;
};

class PVPBattle : public core2d::CCObject {
public:
    // PvPBattleStep.
    enum {
        kStepMatchStart = 1, kStepBanner = 2, kStepNone = 3, kStepTurnStart = 4, kStepDefeat = 5, kStepVictory = 6,
        kStepReplayUnlessMultiHit = 7, kStepReplay = 8
    };
    // Skills of several projectiles, whose ends are counted before the turn moves on.
    static constexpr int kTripleHit = 10100003, kDoubleHit = 10100002;
    static constexpr int kChargedShotSkill = 30100002;
    // The owner flag (tail3) of a player who went offline.
    static constexpr int kOffline = -1;
    // The room record holds this many players; more are read and dropped.
    static constexpr int kRoomPlaces = RoomPlayInfo::kPlaces;
    // A participant's move points, full at the start of a PvP battle.
    static constexpr int kFullMovePoints = 100;
    // The scripts' end-of-battle element on the UI node.
    enum { kTagResultCover = 7300 };
    static constexpr float kResultDelay = 2.01f;
    static constexpr float kBannerAfter = 1.0f;
    static constexpr float kNextUnitPoll = 0.2f;

    static PVPBattle* getSingleton();
    // Lets go of the manager and its timers; the next getSingleton makes a fresh one.
    static void purgeSingleton();
    // The battle this manager plays in (the context that made it).
    BattleContext& battleContext() const { return *owner; }
    ~PVPBattle() override;

    // ---- state (in the order the manager keeps it) ----
    std::vector<battleFighterInfo> fighterInfos;  // the participants, the local player's included
    __mapTemp__ mapTemplate;                      // the stage template of the battle
    __mapDatainfo__ mapRow;                       // its map row
    std::map<int, monster_AI> aiInfos;            // AI record of each room participant, by unit id
    int winnerId = 0, loserId = 0;
    RoomPlayInfo roomPlayInfo;
    int roomId = 0;        // room id, enter result or match id; sent back with the prepare message
    int matchCopyId = 0;   // stage template id of a match or a recorded opponent
    bool isPvp1v1 = false; // a one-against-one match runs
    int32_t shotParams[17] = {};  // never written: the local shot's skill id and extra value go out as 0
    VIZeridu::SCString spareText;
    int myId = 0;          // the local player's unit
    int actingId = 0;      // the unit whose turn it is
    int nextPvpStep = 0;   // the step the turn banner runs when it ends
    bool myTurn = false;
    pvp_1v1_attackInfo shot;  // the last relayed shot
    int savedAttackA = 0, savedAttackB = 0;
    battleFighterInfo opponentInfo;
    monster_AI opponentAi;
    int myForce = 0;       // the local player's force in a battle against a recorded opponent
    std::vector<hurtInfo> sentHurts;      // hurts of the local shot, sent with 1053
    std::vector<hurtInfo> criticalHurts;  // critical hurts received with 1059
    std::vector<hurtInfo> keptHurts;      // hurts received with 1053
    // Hurts of keptHurts the replayed shot has shown already. The acting device sends its whole
    // list again after each blast of a shot; these are not shown twice.
    std::vector<hurtInfo> shownHurts;
    int nextActorId = 0;   // the next turn's unit as 1054 announced it; 0 until it arrives
    int multiHitSkill = 0;
    int multiHitTotal = 0, multiHitLeft = 0;
    int nextFlowType = 0, nextFlowStrength = 0, nextFlowRounds = 0;
    int32_t preparedItems[7] = {};  // the battle selection: submarine model, torpedo, items 1-3, ...
    std::vector<int> toolTargets;
    std::vector<std::unique_ptr<Broadcast_PvP_Status>> activeStatuses;
    std::vector<std::unique_ptr<Broadcast_PvP_Status>> pendingStatuses;  // statuses below 1, until the next turn start
    int offlineActorId = 0;
    // The turn banner is up; a relayed shot that comes meanwhile (the other device's banner
    // ended first) is held in heldShot and replayed once the banner has started the turn.
    bool bannerShowing = false;
    bool shotHeld = false;
    pvp_1v1_attackInfo heldShot;
    int heldNextActorId = 0;  // 1054 for the held shot's turn, kept past the turn start
    // Relayed tool uses (1074, 1082, 2020) that come during the banner wait for the turn start
    // too: applied before it, the start's status count-down would take a turn off them on this
    // device only. In arrival order; the held shot came after the first heldShotAfter of them.
    struct HeldTool {
        uint16_t message = 0;
        int32_t unitId = 0, toolId = 0;
        std::vector<int> targets;  // 1074's target list
    };
    static constexpr size_t kMaxHeldTools = 32;  // beyond it a use is applied at once
    std::vector<HeldTool> heldTools;
    size_t heldShotAfter = 0;
    // Shows the relayed hurts of the turn that the replay has not shown (its blast came before
    // the list, or missed where the acting device's hit): every device counts the same hits.
    void showOutstandingHurts();

    bool getIsPvpBattle() const { return isPvp1v1; }
    bool localPlayerActs() const { return actingId == myId; }

    // ---- messages received ----
    using Msg = HttpDataTrans::WSTransData;
    void getPvPData(Msg* m);                    // 1033: room battle participants
    void getNewPvP_Ai_PK_Data(Msg* m);          // 1050: a recorded opponent
    void getNewPvP_Ai_PK_byobjData(Msg* m);     // its record, into opponentInfo and opponentAi
    void pvp_1v1_CallAction(Msg* m);            // 1052: a relayed shot
    void pvp_1v1_CallHurt(Msg* m);              // 1053
    void pvp_1v1_CallNextBattleObj(Msg* m);     // 1054
    void pvp_1v1_CallBack(Msg* m);              // 1056: match participants
    void pvp_1v1_CallBattleEnd(Msg* m);         // 1057
    void pvp_1v1_CallBattleMove(Msg* m);        // 1058
    void pvp_1v1_CallBattle_ct_hurt(Msg* m);    // 1059
    void pvp_1v1_Broadcast_Status(Msg* m);      // 1073
    void pvp_1v1_useTool(Msg* m);               // 1074
    void pvp_1v1_addHp(Msg* m);                 // 1075
    void pvp_1v1_useSkillTool(Msg* m);          // 1082
    void pvp_1v1_flow(Msg* m);                  // 1083
    void pvp_1v1_broadcast_pvp_status(Msg* m);  // 2009
    void pvp_1v1_status_flagObj(Msg* m);        // 2010
    void pvp_1v1_ai_behahaveObj(Msg* m);        // 2011: two values, not used
    void pvp_1v1_setHomeowners(Msg* m);         // 2012
    void pvp_1v1_chat_status(Msg* m);           // 2019
    void pvp_1v1_useTorpedo_tools(Msg* m);      // 2020
    // A relayed tool use now, or held while the banner is up (true).
    bool holdTool(HeldTool use);
    void applyTool(const HeldTool& use);
    void pvp_useTorpedoTool(int unitId, int itemId);
    // The tool bookkeeping of a relayed use: the multi-hit count of the item's effect type.
    void countMultiHit(int toolId);
    // The relayed uses once read: applied on the local player's turn, replayed otherwise.
    void pvp_battleplay_UseTool(int unitId, int toolId);
    void pvp_battleplay_UseSkillTool(int unitId, int toolId);
    // The other device's view of an item: its icon and visible effect (the last value is not
    // read).
    void pvp_useItemSkill(ItemInfo item, CFighter* unit, int unused = 0);
    // A whole-team item's status on every relayed target on the map.
    void showPvPAllyang(CFighter* user, int bombSkillId);
    // Rooms (2034) and the one-against-one flow (2036), after their sub-command.
    void getCreateRoomData(Msg* m);
    void getenterRoom(Msg* m);
    void getRoomPlayData(Msg* m);
    void getpvpAttackplayData(Msg* m);
    void getpvp_1v1_playData(Msg* m);
    void CallBackPVPAttackEnd() { myTurn = false; }
    void statePvpsendTime();

    // ---- units ----
    // The units of a room battle or of a match on the map scene: 1, or 0 without a map scene.
    int CreateAttackobj();
    int createpvp_1v1_Attackobj();
    // Appends the record after removing the first one with the same id.
    void addpvp_1v1_objInfo(const battleFighterInfo& info);
    // The acting unit, null when it is not on the map.
    CFighter* getpvpBattleobj();

    // ---- prepared items ----
    void initPrepareinfo();
    // k = 1, 2, 3; any other k sets nothing and reads 0.
    void setPrepareinfo(int k, int value);
    int getPrepareinfo(int k) const;

    // ---- what the local unit reports and sends ----
    // The local shot (1052): the heights of the curve's points after the start, the power x 100
    // and the facing (or a special shot's kind) as the other device replays them.
    void setBzPosData(const core2d::CCPoint& start, int facingOrKind, const core2d::CCPoint& p0,
                      const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3, int steps,
                      int power100);
    void pvp_sendMoveData(int x, int y, int facing);  // 1058
    void pvp_1v1_send_state(int state);               // 1073
    // The local player uses a tool (1074): the ids of the battle manager's target list go with
    // it, and the list is emptied.
    void pvp_1v1_send_useTool(int toolId);
    // One hit of the local shot, collected for 1053; a critical one (critical 1) goes out at
    // once as 1059 as well.
    void pvp_skillattackHurt(int unitId, int value, int critical);
    void pvp_skillattackC_Hurt(int unitId, int value) { pvp_skillattackHurt(unitId, value, 1); }
    // Sends the collected hurts; they stay until pvp_ClearData.
    void pvp_sendHurtdata();
    void pvp_ClearData() { sentHurts.clear(); }
    // The first kept critical (get_pvp_ct_battle_hurt) or explosion (getpvp_skillBomHurt)
    // hurt of the unit, taken out of its list; 0 when there is none.
    int get_pvp_ct_battle_hurt(int unitId);
    int getpvp_skillBomHurt(int unitId);

    // ---- the turn flow ----
    void pvpBattlestepManagement(int step);
    void pvp_1v1_init();
    void showPvPHuiheNode();
    void endpvpshowHeroBattleNode(core2d::CCNode* node);
    void pvp_battleStart();
    void pvp_OfflineHuiheEnd(float);
    void getPvPupdate(float);
    void PvPAttackE_S_skill(float);
    // A projectile of the current shot ended.
    void pvp_1v1_BomAttackNextBattleObj();
    void setpvpMoveEnd();
    void pvp_1v1_updateBomAttackNextBattleObj(float);
    // Moving on to the announced unit.
    void pvp_1v1_CallNextBattleObj(float);
    void pvp_initHuihe();
    void pvp_update_broadcast_Status(int id, int status);
    void pvp_battle_update_broadcast_Status();
    void showPvPplaypos(core2d::CCNode*);
    // One attack record of 2036/4; false when the body cuts it short.
    bool getPvPTime_AttackData(Msg* m, pvp_1v1_attackInfo& out);
    void setPvPAttackSendData(const pvp_1v1_attackInfo& attack);
    void setpvp_1v1_objFornInfo(int id, int value);
    // The participant record of that id (a default record when there is none).
    battleFighterInfo getpvp_1v1_objInfo(int id) const;
    // The battle manager hands over the end of a unit's attack in a match.
    void pvp_1v1_EndAttack(CFighter* unit);
    void pvpgameTvictory();
    void pvpgameOver();
    void pvp_openAchievementWnd(float);
    void pvpopenOver_AchievementWnd(float);
    // The local player's turn ran out of time.
    void pvp_playAttackTimeout();
    // The water flow and the pending banner stop when the match's map goes.
    void colsePvp_1v1Time();

    // ---- queries ----
    int getCampobjid(int id) const;
    VIZeridu::SCString getCampobjName(int id) const;
    battleFighterInfo getWin_objInfo() const;
    battleFighterInfo getFailure_objInfo() const;
    int getWinobj_Force() const;
    int getFailureobj_Force() const;
    int getpvpCampChallengesSize() const;
    int getpvpCampByChallengesSize() const;
    int getpvpCampChallengesIcon(int n) const;
    int getpvpCampByChallengesIcon(int n) const;
    int getpvpCampChallengesForce() const;
    int getpvpCampByChallengesForce() const;
    VIZeridu::SCString getPvP_1v1_Name() const { return opponentInfo.szName; }
    int getPvP_1v1_Level() const { return opponentInfo.usLevel; }
    int getPvP_1v1_subicon() const;
    int getPvP_1v1_herosubicon() const;
    int getPvP_1v1_subForec() const { return opponentInfo.tail2; }
    int getpvp_1v1_heroForec() const { return myForce; }
    RoomPlayInfo getRoomPlayInfo() const { return roomPlayInfo; }

private:
    // The message that no match came of the search.
    static void showNoMatch();
    friend class BattleContext;
    PVPBattle() = default;
    BattleContext* owner = nullptr;
    // Sets mapTemplate and mapRow from a stage template id.
    void takeStage(int copyId);
    // The first participant whose id differs from id; null when none.
    const battleFighterInfo* firstOtherThan(int id) const;
    // Turns the unit towards the first participant other than it, when that one is on the map.
    void faceFoe(CFighter* unit);
    // The local player's unit (myId), null when it is not on the map.
    CFighter* ownUnit();
    // Centres the map on the unit.
    static void centreOn(CFighter* unit);
    int forceOf(int id) const;
    // The opponent record of 1050; false, nothing changed, when the body cuts it short.
    bool readOpponent(Msg* m);
    void unscheduleAll();

};
