// The battle manager as the battle units see it until the battle flow is built: the state they
// read and write, the look-ups of units on the map scene, the collision helpers and the torpedo
// reader. What would hand control to the turn flow, the HUD or the server is written down in
// order, with its arguments, so that the callers can be followed.
#pragma once

#include <string>
#include <vector>

#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "ItemInfo.h"
#include "StageRecords.h"

class CFighter;

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

namespace core2d {
class CCBone;
class CCNode;
}  // namespace core2d

class BattleMge : public core2d::CCObject {
public:
    // One request: the operation's name, its number (item type id, skill id, unit id or 0)
    // and its other arguments as text (see formatCallArgs).
    struct Call {
        std::string op;
        int value = 0;
        std::string args = {};
        bool operator==(const Call& o) const { return op == o.op && value == o.value && args == o.args; }
    };

    // BattleResultCode values.
    enum { kResultRunning = 0, kResultDefeat = 9, kResultVictory = 10 };

    // Made on first use; purgeSingleton deletes it and the next call makes a fresh one.
    static BattleMge* getSingleton();
    static void purgeSingleton();
    ~BattleMge() override;

    // ---- state the battle units read and write ----
    int result = kResultRunning;      // BattleResultCode
    core2d::CCPoint lastImpactPos;    // where the last shot landed
    int itemsEaten = 0;               // gold objects collected
    int burnUnitId = 0;               // the unit a burn or anchor works on, found again by id
    int burnTurns = 0;                // turns the burn or anchor still lasts
    bool skillRunning = false;        // a skill's explosion is under way
    int32_t curveEditorShown = 0;     // 1 while the firing-curve editor is open
    int round = 1;                    // the battle's turn counter
    core2d::CCPoint aimPoints[3];     // the aim the player drew (getBznum)

    // ---- units on the map scene ----
    int getcurPlayID() const { return curPlayId; }
    // Also returns the unit of that id, when it is on the map.
    CFighter* setcurPlayID(int id);
    // The local player's unit: in a player-versus-player battle the unit of the PvP manager's
    // own id, otherwise the unit of curPlayId; null when it is not on the map.
    CFighter* getcurPlay();
    // The map scene's unit with that id; null for ids of 0 or less, without a map scene or
    // when none has it.
    CFighter* getcurBattlePlay(int id);
    // Monsters still alive.
    int getmonsterSize();
    // True while more than one projectile is on the map.
    bool getskillCurObj();
    CFighter* getBurnUnit() { return getcurBattlePlay(burnUnitId); }

    // ---- collisions (map scene elements in their order) ----
    // The first map object or used item (types 4 and 8) whose collider meets the rectangle;
    // every such map object keeps what it was told as its hit bone. Null without a map scene.
    CFighter* getCollisionBoneMapobj(const core2d::CCRect& rect);
    // The first opponent (type 7) other than `unit` whose collider meets the rectangle.
    CFighter* getpvp_attack_CollisionBoneobj(const core2d::CCRect& rect, CFighter* unit);
    // The first monster whose collider meets the rectangle (the monster manager's answer).
    CFighter* getMonsteCollisionBone(const core2d::CCRect& rect);
    void getGoldattackobj(CFighter* unit);

    // ---- tables ----
    // The torpedo row of table "magictype" (id, name, sort, look, power, ranges, effects,
    // sounds, buffs, states; columns 0-21) with its projectile view from the same row. A
    // missing row leaves the record as it was.
    void getYuLeiInfo(unsigned int id, TorpedoInfo& torpedo);
    // The map-object row of "MapobjData" (id, armature, action, two texts, occluder: columns
    // 0-5) into the record; false, and the record as it was, when the row is missing.
    bool getMapObjInfo(unsigned int key, MapObjInfo& info);
    // The object-kind row of "s_obj_type" (the kind in column 0, its four values in columns
    // 1-4) into the record; false, and the record as it was, when the row is missing.
    bool getMapobjTypeData(int key, MapObjInfo& info);

    // ---- water flow: no flow yet, the values stay as they are ----
    void UpdatefolwMove(int facing, int& steps);
    void setFlowAttackData(int facing, int& range, float& h1, float& h2, float& h3);
    void remove_FolwData();

    // ---- hand-overs to the turn flow and the HUD (written down) ----
    void endCurBallte(CFighter* unit);
    void onNextTimeClicked(core2d::CCNode* node);
    void clickToPoint(const core2d::CCPoint& point);
    void setExpression();
    void remove_Battleobj(CFighter* unit);
    // Applies an item or its skill to a unit.
    void useItemSkill(ItemInfo item, CFighter* unit);
    void play_Killskills(int magicId, CFighter* unit);
    void setPlayManaNode(int hp, int max, int mode);
    void setSpimgode(int mode);
    void openBattleTime(bool open);
    void showBombLimit();
    // Counts the burn down; at zero the burning unit's turn ends.
    void delBurnNum();
    // The aim drawn by the player: three points whose y values are the curve's heights.
    std::vector<core2d::CCPoint> getBznum();

    // ---- objects on the map ----
    void addAttackSkillobj(CFighter*) {}
    // Keeps (retains) an ink object until the battle lets go of it.
    void addMoshuiobj(CFighter* ink);
    const std::vector<CFighter*>& getMoshuiobjs() const { return inkObjects; }
    // Takes a destroyed map object out of the occluder registry.
    void removeCollisionBoneMapobj(CFighter* object);
    void removeUseMapitem(CFighter* item, int id);
    // Every map object (type 4) is drawn or hidden.
    void setMapitemDraw(bool draw);
    // A floating number has ended: it leaves its parent.
    void onDamageMoveEnd(core2d::CCNode* node);

    // ---- the rest of the battle ----
    // Leaves the running battle; the firing-curve editor counts as closed from then on.
    void EndGame(core2d::CCNode* sender);
    // Uses the player's kill skill of that id.
    void Killskills(int skillId);
    // Cancels the pending automatic return from the battle to the game screen.
    void stopWatBattleGotoGameScreen();
    // Game messages: a map item used (1026, its body read whole), a unit brought back (1062)
    // and torpedoes bought in battle (1240).
    void useMapitemSendData(HttpDataTrans::WSTransData* msg);
    void Copy_Resurgenceobj();
    void Copy_BuyYuleiobj();

    // ---- what the world map starts and hands over (written down) ----
    // The map's water-flow settings, copied from the stage template when a stage opens.
    struct FlowConfig {
        int enabled = 0;  // above 0 when the map has flows
        int mode = 0;     // 1 by round, 2 random
        int extra = 0;
        int roundA = 0, groupA = 0, roundB = 0, groupB = 0;
        std::vector<__FLOW_GROUPINFO__> groups;
    };
    FlowConfig flowConfig;
    bool autoAttack = false;  // automatic aiming is on
    void BattlestepManagement(int step);
    // Builds the map objects of a layout on the map scene.
    void createMapPlayobj(int layoutId);
    // Taps, moves and ends of touches on the map, in window points.
    void doubleclickToPoint(const core2d::CCPoint& point);
    void slideToPoint(const core2d::CCPoint& from, const core2d::CCPoint& to);
    void TouchMoveAtMapToPoint(const core2d::CCPoint& point);
    void TouchEndMapToPoint(const core2d::CCPoint& point);
    // The map items in use and the ink objects leave with the map.
    void removeAllUseMapitem();
    void colseAllMoshuiobj();

    // ---- what the HUD asks of the turn flow (written down) ----
    int flowValue = 0;  // the water flow's strength in percent
    void showStoryTips() { record("showStoryTips"); }
    void setNextAction() { record("setNextAction"); }
    void onEndMoveClicked(core2d::CCObject*) { record("onEndMoveClicked"); }
    int getCurUseTorpedoId() const { return curUseTorpedoId; }
    void setCurUseTorpedoId(int id) { curUseTorpedoId = id; }
    int curUseTorpedoId = 0;

    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    BattleMge() = default;
    void record(const char* op, int value = 0, std::string args = std::string());
    // The unit's id, 0 for none.
    static int idOf(CFighter* unit);

    static BattleMge* s_singleton;
    int curPlayId = 0;
    std::vector<CFighter*> inkObjects;  // retained
    std::vector<Call> m_calls;
};
