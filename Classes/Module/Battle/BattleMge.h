// The battle manager of battles against monsters: it makes the player's unit and the battle
// screen, runs the step machine that hands the turn from unit to unit, reads the battle tables,
// places the map's objects and items, applies items and kill skills, and answers the units'
// collision questions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "ItemInfo.h"
#include "StageRecords.h"

class BattleContext;
class CFighter;

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

namespace core2d {
class CCBone;
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCMainScene;
}  // namespace VIZeridu

// A map item the server granted for this battle (message 1026).
struct Mapuseiteminfo {
    int32_t id = 0;
    int32_t value = 0;
};

class BattleMge : public core2d::CCObject {
public:
    // BattleResultCode values.
    enum { kResultRunning = 0, kResultDefeat = 9, kResultVictory = 10 };
    // Steps run by BattlestepManagement (script constants ADDMAP_DATA_STATE ... MAP_NOVICE3).
    enum { kLastStep = 21 };
    // Tags: the round banner on the UI node; the UI child message 1026 removes.
    enum { kTagRoundBanner = 1776, kTagUseItemPanel = -1285418553 };
    // Exit confirmation buttons.
    enum { kTagExitConfirm = 1222, kTagExitCancel = 1223 };
    // The effect that swaps a unit's armature makes it lose its turns.
    static constexpr int kLosesTurnState = 10500000;
    // UI-node children: the turn timer (its child 1 the seconds), the energy gauge, the cover
    // the scripts put up at a battle's end.
    enum { kTagBattleTimer = 1501, kTagEnergyGauge = 1600, kTagResultCover = 7300, kTagCountdownNumber = 1502 };
    // Seconds from the end animation to the result windows.
    static constexpr float kDefeatWindowDelay = 2.01f, kVictoryWindowDelay = 1.01f;
    // At most this many energy bubbles fly at once.
    static constexpr int kMaxBubbles = 100;

    // The running battle context's manager (made on first use); purgeSingleton lets go of it
    // and the next call makes a fresh one.
    static BattleMge* getSingleton();
    static void purgeSingleton();
    // The battle this manager runs (the context that made it).
    BattleContext& battleContext() const { return *owner; }
    ~BattleMge() override;

    // ---- state (in the order the battle keeps it) ----
    int curUseTorpedoId = 0;
    int curCamp = 0;                  // side of the unit whose turn it is
    int curAttackId = 0;              // the unit whose turn it is
    std::vector<int> actedIds;        // monsters that acted in this round
    int turnSeconds = 50;
    int chargeSoundId = 0;
    float demoTimer = 0, demoProgress = 0;
    float zoomScale = 1.0f;
    bool zoomedOut = false;
    int round = 1;                    // the battle's turn counter
    int nextStep = 0;                 // the step run when the current phase completes
    bool zoomInPending = false;
    bool noviceLevel = false;
    int result = kResultRunning;      // BattleResultCode
    int skillInUse = 0;
    bool timedOut = false;
    core2d::CCPoint scriptTarget;
    float handOffset1 = 0;
    int handOffset2 = 0;
    battleItemRewardInfo reward;
    std::vector<Mapuseiteminfo> useItemInfos;
    std::vector<VIZeridu::SCString> storyTips;
    int moveMode = 0;
    int screenTag = 1773, exitButtonTag = 1774, exitDialogTag = 1775;
    int itemsPlaced = 0;
    int itemsEaten = 0;               // gold objects collected
    bool charging = false;
    core2d::CCPoint touchLast, touchStart;
    float charge = 0;
    bool chargeSoundPlayed = false;
    bool shotFired = false;
    int movedDuringAim = 0, moveTipA = 0, moveTipB = 0;
    int subattackmoveTip = 0;
    bool inputLocked = false;
    bool spSkillPending = false;
    int64_t chargeStartTime = 0;      // the director's clock (ms) at the last touch-down
    core2d::CCPoint aimPoints[3];     // the aim the player drew (getBznum)
    bool autoAttack = false;          // automatic aiming is on
    int burnTurns = 0;                // turns the burn or anchor still lasts
    int burnUnitId = 0;               // the unit a burn or anchor works on, found again by id
    int storyTipIndex = 0;
    int lifeLeft = 0;
    core2d::CCPoint lastImpactPos;    // where the last shot landed
    bool skillRunning = false;        // a skill's explosion is under way
    uint32_t turnEnds = 0;            // actions ended so far (endCurBallte calls)
    int32_t curveEditorShown = 0;     // 1 while the firing-curve editor is open

    // ---- units on the map scene ----
    int getCurUseTorpedoId() const { return curUseTorpedoId; }
    void setCurUseTorpedoId(int id) { curUseTorpedoId = id; }
    int getcurPlayID() const { return curPlayId; }
    // Also returns the unit of that id, when it is on the map.
    CFighter* setcurPlayID(int id);
    // The local player's unit: in a player-versus-player battle the unit of the PvP manager's
    // own id, otherwise the unit of curPlayId; null when it is not on the map.
    CFighter* getcurPlay();
    // The same on the map scene the caller already looked up.
    CFighter* getcurPlay(VIZeridu::SCMainScene* shown);
    // The map scene's unit with that id; null for ids of 0 or less, without a map scene or
    // when none has it.
    CFighter* getcurBattlePlay(int id);
    // The map scene's unit whose record has that type id; null likewise.
    CFighter* getcurTypeBattlePlay(int typeId);
    // Monsters still alive.
    int getmonsterSize();
    // True while more than one projectile is on the map.
    bool getskillCurObj();
    // Something of the unit's attack is still to end its action: a shot or an explosion of it
    // on the map, its queued end of attack, or a burn or anchor it laid.
    bool actionEndPending(CFighter* unit);
    CFighter* getBurnUnit() { return getcurBattlePlay(burnUnitId); }
    // The monster manager's units as last refreshed (valid until the next frame).
    const std::vector<CFighter*>& getMonsterList() const { return monsterList; }

    // ---- the start of a battle ----
    // The player's unit record: submarine, torpedo, distances, place, facing and level data.
    battleFighterInfo testData();
    // Makes the player's unit on the map scene; false without a map scene.
    bool createMapPlayobj();
    // The battle's own screen elements on the UI node (the exit button and the HUD's parts).
    void createBattleUI();

    // ---- the step machine ----
    void BattlestepManagement(int step);
    void setNextAction() { BattlestepManagement(nextStep); }
    // A unit's action has ended: the next unit, a new round or the end.
    void endCurBallte(CFighter* unit);
    // The first monster still alive that has not acted in this round; null when none.
    CFighter* getBattleobj();
    // Every monster refreshes its status effects.
    void upetBattleobj();
    // A defeated monster leaves the monster manager.
    void remove_Battleobj(CFighter* unit);
    void showStoryTips();
    void showHuiheNode();
    void endshowHeroBattleNode(core2d::CCNode* banner);
    void startBattle();
    void monsterAttack();
    void setExpression();
    void moveMapToPos(bool unused);
    void moveToPosEnd(core2d::CCObject* unit);
    void setZoomSuoPlay(float unused);
    void setZoomFanPlay(float unused);
    void setPlayattackZoomSuoPlay();
    void updatezoomMapobj(float unused);
    void updatezoomCurMapobjPos(float unused);

    // ---- exit ----
    void TwiceConfirmExit(core2d::CCNode* sender);
    void DestoryTwiceConfirmExit(core2d::CCNode* sender);
    // Leaves the running battle; the firing-curve editor counts as closed from then on.
    void EndGame(core2d::CCNode* sender);
    void onColseBattleScreenClicked();

    // ---- collisions (map scene elements in their order) ----
    // The first map object or used item (types 4 and 8) whose collider meets the rectangle;
    // every such map object keeps what it was told as its hit bone. Null without a map scene.
    CFighter* getCollisionBoneMapobj(const core2d::CCRect& rect);
    // The first opponent (type 7) other than `unit` whose collider meets the rectangle.
    CFighter* getpvp_attack_CollisionBoneobj(const core2d::CCRect& rect, CFighter* unit);
    // The first monster whose collider meets the rectangle (the monster manager's answer).
    CFighter* getMonsteCollisionBone(const core2d::CCRect& rect);
    // The first gold object (type 3) within its pick-up range of the unit is taken.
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
    // The item-object row of "gold_item" (four numbers, four texts); the id and the cell are
    // left to the caller. False, and the record as it was, when the row is missing.
    bool getMapItemInfo(unsigned int id, MapGoldObjInfo& info);
    // The map objects of a map ("MapAllobjinfo": id, count, groups of object id, x, y, extra
    // value, kind key), each completed from its object and kind rows.
    void getAllMapObjInfo(unsigned int mapId, MapItemObjInfo& info);
    // The pick-up items of a map ("Mapgoldeninfo": id, count, groups of item id, x, y).
    void getMapItemTemplate(unsigned int mapId, MapItemTemplate& info);
    // A sound set of "sub_sound": its id and eight sound names.
    void getplaySound_Info(unsigned int id, playSound_Data& sounds);
    // Places the unit as the map's row of "playposdata" says.
    void getPlayPosDataInfo(unsigned int mapId, CFighter* unit);

    // ---- map objects and granted items ----
    // Places the objects and items of a map on the map scene.
    void createMapPlayobj(int mapId);
    // Message 1026: the torpedo limit and the map items granted for this battle.
    void useMapitemSendData(HttpDataTrans::WSTransData* msg);
    // At the player's turn: the granted items appear on the map.
    void crareUseMapitem();
    void removeAllUseMapitemOBJ();
    void removeUseMapinfo(int id);
    void removeUseMapitem(CFighter* item, int id);
    void removeAllUseMapitem();
    const std::vector<CFighter*>& getUseItemObjects() const { return useItemObjects; }
    void addAttackSkillobj(CFighter*) {}
    // Keeps (retains) an ink object until the battle lets go of it.
    void addMoshuiobj(CFighter* ink);
    const std::vector<CFighter*>& getMoshuiobjs() const { return inkObjects; }
    // Takes a destroyed map object out of the occluder registry.
    void removeCollisionBoneMapobj(CFighter* object);
    // Every map object (type 4) is drawn or hidden.
    void setMapitemDraw(bool draw);
    // A floating number has ended: it leaves its parent.
    void onDamageMoveEnd(core2d::CCNode* node);

    // ---- water flow, ink and burn ----
    // Chooses the flow of the player's turn from the map's settings and shows it.
    void UpdatefolwData();
    // The first group of that id, or a random one, sets the flow (nothing when none fits).
    void getflowinfo(int groupId);
    void getRandflowinfo();
    void setPvP_folwData(int type, int value);
    // The flow is switched off for the rest of the battle.
    void remove_FolwData();
    // Kind 1/2 stretch or shorten the range by the strength, kind 3/4 raise or lower the heights.
    void setFlowAttackData(int facing, float& range, float& h1, float& h2, float& h3);
    // Kind 1/2 make a move 40 % longer or shorter by its side.
    void UpdatefolwMove(int facing, int& steps);
    // Flowing map objects (but except) drift; falling boxes move.
    void upMapobjFlow(CFighter* except);
    void updateMoveBoxobj();
    // Each ink cloud counts a turn down; the ones done close and are let go.
    void UpdateMoshuiobj();

    // ---- hand-overs to other parts of the battle ----
    void onNextTimeClicked(core2d::CCNode* node);
    void clickToPoint(const core2d::CCPoint& point);
    // The player was hit (or the attack skill emptied the energy): five energy bubbles when the
    // item processor says so; the values are not read.
    void setPlayManaNode(int hp, int max, int mode);
    void setSpimgode(int mode);
    void openBattleTime(bool open);
    void showBombLimit();
    // Counts the burn down; at zero the burning unit's turn ends.
    void delBurnNum();
    // The aim drawn by the player: three points whose y values are the curve's heights.
    std::vector<core2d::CCPoint> getBznum();
    // The same three points without a list: aimPoints, refreshed (called on every drag move).
    const core2d::CCPoint* aimCurvePoints();
    // Cancels the pending automatic return from the battle to the game screen.
    void stopWatBattleGotoGameScreen();
    void Copy_Resurgenceobj();
    void Copy_BuyYuleiobj();
    void gameover();
    void gameTvictory();
    void setPlayLevel(int level);

    // ---- the guided levels' steps 22-44 (other steps do nothing) ----
    void BattlelevelManagement(int step);
    void LevelAction_1();
    void LevelAction_2();
    void LevelAction_3();
    void LevelAction_4();
    void LevelAction_5(bool show);
    void LevelAction_6();
    void LevelAction_6_1(core2d::CCNode* node);
    void LevelAction_7_1();
    void LevelAction_7_2();
    void LevelAction_9();
    void Leve2Action_1();
    void Leve2Action_2();
    void Leve2Action_3();
    void lidaoDemomove(float dt);
    void LevelAction_7_1_up(float dt);
    void Leve2Action_Up(float dt);
    void Level1_monsterMove(float dt);
    void Level9_monsterMove(float dt);
    // The first attackable monster moves to the player's unit, or the player's unit to it.
    void levelmoveToPos();
    void levelmoveMonsterToPos();
    void levelmoveToPosEnd(core2d::CCObject* unit);
    void levelmoveMonsterToPosEnd(core2d::CCObject* unit);
    void setsubattackmoveTip(int value) { subattackmoveTip = value; }

    // ---- items and kill skills ----
    // The kill-skill animation on the unit's front overlay.
    enum { kTagKillSkillAnimation = 123 };
    // A whole-team item swaps the enemies' look; the map comes back to the player after this.
    // The wait runs on the UI node under its tag: a later item's wait replaces it.
    static constexpr float kTeamItemRecentre = 0.6f;
    enum { kTagTeamItemRecentre = 9301 };
    // The units the last whole-team item works on. They are only valid for the call that filled
    // the list: it is emptied once used and never read in a later frame.
    std::vector<CFighter*> enemyTargets;
    // The player uses a bag item: 1039 goes out and the item works on the player's unit. False,
    // with a message, when the item or the unit is missing.
    bool play_UseDrugs(int itemId);
    // What an item-type record does to a unit; the HUD hears of every use.
    void useItemSkill(ItemInfo item, CFighter* unit);
    // The unit's enemies: monsters, and PvP units of another camp.
    void getAllyang(CFighter* unit);
    // Every collected enemy takes the status of the bomb skill; the list is emptied.
    void showAllyang(CFighter* unit, int bombSkillId);
    // The player's kill skill of that item id (0 or less: refused with a message).
    void Killskills(int skillItemId);
    void play_Killskills(int skillItemId, CFighter* unit);
    // The kill-skill animation leaves its unit (without one: the player's unit's).
    void remove_FighterAni(core2d::CCNode* animation);
    // Centres the map on the player's unit.
    void showplaypos(core2d::CCNode* unused);
    // Centres the map on the unit (nothing for none).
    static void centreOn(CFighter* unit);
    // The status a whole-team item of that bomb skill puts on each enemy.
    static Additional_state teamItemStatus(int bombSkillId);

    // ---- aiming and firing ----
    // One target of the automatic attack: the unit type it aims at and the heights of the
    // curve's control points 2-4. Nothing fills them yet: without a target the shot has no
    // power.
    struct AutoAimTarget {
        int typeId = 0;
        int y2 = 0, y3 = 0, y4 = 0;
    };
    AutoAimTarget autoAimTargets[3];
    void playAutoattackStat();
    // Raises (open) or folds the HUD's torpedo panel; the second value is not read.
    void setVnode(bool open, bool unused);
    // Folds the aiming panel; unless fold, the skill panel packs up too.
    void setBzVnode(bool unused, bool fold);
    // A bubble flying from the point to the energy gauge in seconds + 0.2 s.
    void addSpData(core2d::CCPoint point, int tag, float seconds);
    // A bubble arrived: 5 more energy, at most 100.
    void UpSpData(core2d::CCNode* bubble);

    // ---- turn timer ----
    void upBattleTime(float unused);
    void upNoviceBattleTime(float unused);
    void openWinNumTime();
    void EndWinNumTime(core2d::CCNode* number);

    // ---- results ----
    void openOver_AchievementWnd(float unused);
    void openAchievementWnd(float unused);
    void WatBattleGotoGameScreen(float unused);
    // The star rating of a won battle from its round, the life left in percent and the items.
    static int rateBattle(int round, int lifePercent, int itemsPlaced, int itemsEaten);

    // ---- what the world map starts and hands over ----
    // The map's water-flow settings, copied from the stage template when a stage opens.
    struct FlowConfig {
        int enabled = 0;  // above 0 when the map has flows
        int mode = 0;     // 1 by round, 2 random
        int extra = 0;
        int roundA = 0, groupA = 0, roundB = 0, groupB = 0;
        std::vector<__FLOW_GROUPINFO__> groups;
    };
    FlowConfig flowConfig;
    // Taps, moves and ends of touches on the map, in window points; a slide and a double tap
    // do nothing.
    void doubleclickToPoint(const core2d::CCPoint&) {}
    void slideToPoint(const core2d::CCPoint&, const core2d::CCPoint&) {}
    void TouchMoveAtMapToPoint(const core2d::CCPoint& point);
    void TouchEndMapToPoint(const core2d::CCPoint& point);
    void colseAllMoshuiobj();

    // ---- what the HUD asks of the turn flow ----
    int flowType = 0;   // 0 none, 1 and 2 sideways (opposite senses), 3 raises, 4 lowers shots
    int flowValue = 0;  // the water flow's strength in percent
    // Leaves move mode; in the guided level's move demo, spent move points end the demo.
    void onEndMoveClicked(core2d::CCObject* sender);

private:
    friend class BattleContext;
    BattleMge() = default;
    BattleContext* owner = nullptr;
    // The unit's id, 0 for none.
    static int idOf(CFighter* unit);
    // Refreshes monsterList from the monster manager.
    void refreshMonsters();
    // True when a monster is left to attack.
    bool monstersLeft();
    // A new turn for the unit that becomes curAttackId (it loses it under the swapping effect).
    void takeTurn(CFighter* next);
    void releaseUseItemObjects();
    // The director's clock in milliseconds (tests drive it).
    static int64_t clockMs();
    // The local player may act (its turn, its shot not yet away).
    bool playersTurn();
    // The shot leaves with the charge; the release stops the HUD's curve display, the
    // automatic attack folds the HUD instead.
    void fire(CFighter* unit, bool fromRelease);
    void takeFlowGroup(const __FLOW_GROUPINFO__& group);
    // A lost stage goes on: the cover goes, a tip, the player's turn again.
    void continueLostCopy(const char* tip);
    // The monster the guided levels move, and the player's aiming node drawn again.
    CFighter* levelMonster();
    void redrawAim();

    int curPlayId = 0;
    std::vector<CFighter*> monsterList;     // refreshed on each use; never kept across frames
    std::vector<CFighter*> useItemObjects;  // retained
    std::vector<CFighter*> inkObjects;      // retained
    // The player's unit found at the start of a drag move: every lookup of it during that move
    // (the aim, the charge bar, the dots) takes it instead of walking the map's elements again.
    // Set only for the length of the move, in which no unit leaves the map.
    CFighter* movingUnit = nullptr;
    // The unit the drag in progress charges, kept from its first move to the finger's release:
    // a move takes it while it is still an element of the map on view with the player's id
    // (removal clears an element's map), and looks it up again otherwise.
    core2d::CCRefPtr<CFighter> aimingUnit;
    CFighter* aimUnit(VIZeridu::SCMainScene* shown);
    VIZeridu::SCMainScene* aimScene();
    // The charge sound's file, looked up when the finger goes down: the move that plays it
    // does not wait for the file system.
    std::string chargeSoundFile;
};
