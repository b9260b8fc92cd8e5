// A battle unit: the player's submarine, a monster or opponent, and (through subclasses) the
// projectiles and map objects. It stands on the map scene as an armature role and carries two
// overlay nodes, one drawn behind and one over the armature, on which everything shown with the
// unit is placed. It plays its visible behaviour as a queue of battle actions stepped every
// 0.01 s. Battle code finds units again by id (BattleMge::getcurBattlePlay) instead of keeping
// them.
#pragma once

#include <vector>

#include "BattleContext.h"
#include "BattleRecords.h"
#include "CCGeometry.h"
#include "ItemInfo.h"
#include "MonsterRecords.h"
#include "SCArmatureRole.h"

class CNBActionInterval;
class SkillFighter;

namespace core2d {
class CCFiniteTimeAction;
}  // namespace core2d

namespace VIZeridu {
class SCDragNode;
class SCImage;
class SCMainScene;
class SCNode;
}  // namespace VIZeridu

class CFighter : public VIZeridu::SCArmatureRole {
public:
    // UnitType: the code of getType, set by whoever creates the unit.
    enum {
        kTypePlayer = 1, kTypeMonster = 2, kTypeGold = 3, kTypeMapObject = 4, kTypeProjectile = 5,
        kTypeEffect = 6, kTypeOpponent = 7, kTypeUsedItem = 8, kTypeTreasureBox = 9
    };
    // FighterDirection: 3 faces +x; anything else faces -x (mirrored).
    enum { kFacingLeft = 2, kFacingRight = 3 };
    // Armature kinds (the record's FighterType).
    enum { kArmatureBoss = 2 };
    // Tags of overlay children the unit itself looks at (109 and 110 are back-overlay children;
    // item icons are 10000 + item id; the floating number stands on the map scene).
    enum {
        kTagTrail1 = 101, kTagTrail2 = 102, kTagLifeFill = 103, kTagLifeFrame = 104, kTagManaFill = 106,
        kTagManaFrame = 107, kTagMoveTip = 108, kTagSpBuff = 109, kTagBubble = 110, kTagHeader = 1200,
        kTagItemEffect = 1201, kTagItemText = 1202, kTagPlayerMarker = 2100, kTagItemIcon = 10000, kTagSpeech = 152210,
        kTagNameLabel = 965110, kTagMapNumber = 1200120
    };
    // Front-overlay children of attacks, damage and status effects: the charge effect, the
    // status looks, the firing-curve nodes of the HUD, the counting damage number, the hit
    // flash, the special charge, the burn effects (one tag onward each) and the anchor.
    enum {
        kTagChargeEffect = 105, kTagFrozen = 130, kTagTransformed = 131, kTagShield = 132, kTagCurve = 9009,
        kTagCurveLine = 666666, kTagDamageNumber = 61005, kTagHurtFlash = 965111, kTagSkillCharge = 972200,
        kTagBurn = 152211, kTagAnchor = 152212
    };
    // The status under which a unit shows another look and hides its armature.
    static constexpr int kStateTransformed = 10500000;

    // A unit of the battle, through which alone it reaches the battle.
    explicit CFighter(BattleContext& battle);
    ~CFighter() override;

    // The battle this unit plays in: the one its maker gave (a unit hands its own to what it
    // makes: shots, explosions, trail bubbles; a caller that names none makes a unit of the
    // running battle).
    BattleContext& battleContext() const { return *context; }

    // The running scene's map scene (its child MAP_SCENE_TAG), or null.
    static VIZeridu::SCMainScene* findMapScene();
    // A unit of the record (see initInfo), autoreleased. The second flag is not read.
    static CFighter* create(const battleFighterInfo& info, bool isArmature, bool unused,
                            BattleContext& battle = BattleContext::running());
    // Takes the record, the map scene of the running scene, the facing, the stand action and
    // the armature of the record's look, and stands on the record's cell.
    void initInfo(const battleFighterInfo& info, bool isArmature, bool unused);
    // The record becomes the unit's own, with the default firing curve.
    void copyInfoData(const battleFighterInfo& info);
    // The firing curve's four offsets; the facing copy mirrors them for a unit facing -x.
    void setBZoffsetPos(const core2d::CCPoint& p0, const core2d::CCPoint& p1, const core2d::CCPoint& p2,
                        const core2d::CCPoint& p3);
    // Stands again on the record's cell.
    void updatePosData();

    // ---- facing and armature actions ----
    void setDirection(int code);
    int getDirection() const { return direction; }
    // Faces the nearest of the points (the first of equal distances); an empty list keeps the
    // facing.
    void autoSetDirection(const std::vector<core2d::CCPoint>& points);
    // Plays the action by number. With `remember`, a second request for the same action does
    // not restart it; without, every request restarts it.
    void setPlayArmatureAction(int id, bool remember);
    // The movement name of an action number for the unit's armature kind; null for kinds
    // other than ordinary and boss.
    const char* getPlayActionIdToStr(int id);
    int getCurActionId() const { return curActionId; }
    // A boss stands with the stand of its HP stage (above 50 %, above 30 %, the rest).
    static void setBossStandAction(CFighter* unit);
    // The action of `base` (a last-stage id) for the boss's current HP stage.
    int getBossCurAction(int base);

    // ---- overlays ----
    // Placed at the unit before they are handed out: a move only marks them for placing.
    VIZeridu::SCDragNode* getUINode()
    {
        placeOverlays();
        return frontNode;
    }
    VIZeridu::SCDragNode* getBackUINode()
    {
        placeOverlays();
        return backNode;
    }
    void addChild(VIZeridu::SCNode* node);
    void removeChildByTag(int tag);

    // ---- scene element ----
    // Without a map scene nothing happens; otherwise the map follows a centred unit, the unit
    // moves and both overlays stand at (x, map height - y).
    void setPosition(const core2d::CCPoint& position) override;
    using SCArmatureRole::setPosition;
    // Final, and getType and getIsMapCenter are not virtual: a move asks them at every step, and
    // no kind of unit answers them otherwise.
    VIZeridu::SCMainScene* getMainScene() final { return m_pMainScene; }
    const core2d::CCPoint& getPosition() final { return m_position; }
    void startup() override;
    void cleanup() override;
    // Back overlay, armature, front overlay, each as the drawing flags allow.
    void draw() override;
    void willSetPosition(const core2d::CCPoint& position) override { SCRole::willSetPosition(position); }
    void beginMove() override { SCRole::beginMove(); }
    void endMove() override { SCRole::endMove(); }

    // Frame queries for units drawn by frame animations instead of an armature.
    int getRoleFrameIndex();
    int getRoleFramesCount();
    bool isPlayAnimationCompleted();

    // ---- records ----
    void addSkillinfo(int unused, const TorpedoInfo& torpedo);
    void setSoundData(const playSound_Data& sounds);
    void setAtk_Def(int atk, int def, int ownAttack);
    void setjuejiEffcect(const char* name);
    void updateEx_skillInfo(const ItemInfo& item);
    battleFighterInfo& getFighterInfo() { return fighterInfo; }
    const battleFighterInfo& getFighterInfo() const { return fighterInfo; }
    // The monster's behaviour record (a copy is kept).
    const monster_AI& getMonsterAI() const { return monsterAI; }
    void setMonsterAI(const monster_AI& ai) { monsterAI = ai; }
    const core2d::CCPoint* getCurveOffsets() const { return curveOffsets; }
    const core2d::CCPoint* getCurveOffsetsFacing() const { return curveOffsetsFacing; }
    float getCurveStep() const { return curveStep; }
    int getCurveBend() const { return curveBend; }
    const Additional_state& getStatusEffect() const { return statusEffect; }
    void setStatusEffect(const Additional_state& state) { statusEffect = state; }

    // ---- the action queue (stepped every 0.01 s while started) ----
    // Appends a non-null action; the unit owns it from then on.
    void addAction(CNBActionInterval* action);
    void addAction(CNBActionInterval* action, int tag);
    CNBActionInterval* getActionByTag(int tag);
    // Deletes every queued action; the tick keeps running.
    void removeAllActions();
    size_t getActionCount() const { return actionQueue.size(); }
    // The end of its attack is queued and has not run yet.
    bool attackEndQueued() const { return nextAttackQueued && !actionQueue.empty(); }
    void StartAction();
    // Freezes the queue; StartAction resumes the head where it stopped.
    void stopAction();
    // A one-shot call-back, fired after the next step of a running head action.
    void setActionCallEnd(core2d::CCObject* target, core2d::SEL_CallFunc selector);
    // One tick: every finished action at the head is deleted at once (the next one then runs
    // with dt 0), and exactly one running action is stepped, then afterQueueStep runs.
    void actionScheduler(float dt);
    // What a kind of unit does once its queue's running action has stepped (a shot tests what
    // it hit on its way); an ordinary unit does nothing.
    virtual void afterQueueStep() {}

    // ---- movement ----
    // The player's walk toward a tapped point (window coordinates), one move point a step.
    void moveToPosition(const core2d::CCPoint& point);
    // One step of the walk (every 0.01 s while walking).
    void moveUpdate(float dt);
    // Ends the walk; with no move points left the turn ends.
    void sotpPlayMove();
    // Replays a received position of a player-versus-player opponent.
    void pvp_moveToPosition(const core2d::CCPoint& point);
    // The bubble trail behind the unit: shown on the first call, placed again when `facing` is
    // the unit's facing, left alone otherwise.
    void OnMovePaoPao(int facing);
    void EndMovePaoPao();
    // Pans the map onto the unit, then attacks with the argument and the power.
    void setMoveTopos(int arg, float power);
    // Pans the map centre from the point onto the unit (after 0.03 s, then every frame), and
    // 0.03 s after arriving calls the call-back set by setMoveEnd with the unit.
    void setMoveFighterPos(const core2d::CCPoint& point);
    void setMoveEnd(core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    void onTimeMoveFighter(float dt);
    void setMoveFighterPosUp(float dt);
    void onTimeMoveEnd(float dt);
    // The attack after a pan: a monster attacks by its behaviour, others by their aim.
    void setMoveToposEnd(core2d::CCObject* unit);
    // The zoom positions, from the map manager's unit zoom factor.
    void initZoomPos();
    // Tutorial moves: a timed move to the point, and the boss's entrance.
    void setNovicebattleMoveAction(const core2d::CCPoint& point, float seconds);
    void onNovicebattleMoveActionEnd();
    void setNovicebattleBossMoveAction();
    void onNoviceBossMoveAction1();
    void onNoviceBossMoveActionEnd();

    // ---- aiming and attacks ----
    // The firing curve (0, 0) .. (r, y3) through the three heights, r being the record's range.
    void setBZoffsetPosY(float y1, float y2, float y3);
    // The aiming curve of the player's aim, in range / 60 dots (the tutorial draws its own).
    void drawnode();
    // The drawn share of the aiming curve, percent held to 0..100.
    void drawBzLineNode(int percent);
    // Hides the firing-curve nodes the HUD put on the front overlay.
    void deldrawBznode();
    int getskillDist() { return fighterInfo.attackDistance; }
    // Chooses the torpedo of the next shot (a monster keeps its mode); an uncharged shot keeps
    // the look and effects of the unit's own weapon. The item's text and effect rise over the
    // unit; the last value is handed on.
    void setCurBattleAttackSkill(int torpedo, int item, int mode, const char* text, int extra);
    // The skill a shot of the unit carries: the chosen torpedo's, else the unit's own, with the
    // unit's range, and for a projectile the unit's projectile look.
    BombSkillInfo effectiveSkill(bool forProjectile);
    // The unit's own attack: launch, [the ultimate effect of a charged shot], then attackEx.
    void attackRun(int arg, float power);
    // The queue's call-back that fires.
    void attackEx();
    // Fires the first projectile of the skill's performance (the argument is not read).
    void autoExSkill(float unused);
    // Creates and launches one projectile with the shot index.
    void OrdinarySkill(int index);
    // Replays an opponent's shot: facing, the point it fired from, power 0..1, kind (0 an
    // ordinary shot, 1000 the ultimate, others only the launch).
    void pvpAttackEx(int face, const core2d::CCPoint& point, float power, int kind);
    void pvpCallAttackSkillEx();
    // A projectile of the unit has finished (the id is not read); after the last one the turn
    // ends half a second later, once.
    void endskillAttack(int unused);
    void selectNextAttack();
    void setCharged(bool value) { charged = value; }
    bool getCharged() const { return charged; }
    void setAttackPower(float power) { attackPower = power; }
    float getAttackPower() const { return attackPower; }
    int getHitScore() const { return hitScore; }
    void setUsedMapItem(int factor) { usedMapItem = factor; }
    // The second value an item leaves on the unit (a black hole's reach) and whether the unit
    // has spent its kill skill in this battle.
    int itemEffect2 = 0;
    bool killSkillUsed = false;
    int getUsedMapItem() const { return usedMapItem; }
    int getPerformKind() const { return performKind; }
    int getSpecialMode() const { return specialMode; }
    const TorpedoInfo& getCurSkill() const { return curSkill; }

    // ---- special shots, slow motion and charge effects ----
    // UI-node children of the full-screen ultimate effect: its first and second armature.
    enum { kTagUltimateFirst = 9229, kTagUltimateSecond = 9227 };
    // A performance projectile of the unit ended: the series goes on 0.1 s later.
    void SkillPerformanceEnd(int unused);
    // The next shot of the series by the performance kind.
    void SkillPerformanceattack(core2d::CCNode* unused);
    // The ultimate projectile, flying from 140 ahead of the unit.
    void jueji1();
    // An opponent's ultimate projectile, replayed (nothing is sent).
    void pvpPerformanceCallAttackSkillEx();
    // Slow motion from the scale given, raised by 0.1 every 0.06 s of scaled time until it
    // reaches 0.2, when normal speed comes back.
    void openTimeScaleMap(float scale);
    void TimeScaleMap(float dt);
    bool getSlowMotion() const { return slowMotion; }
    // The charge gathering at the unit before a performance flight.
    void showSPxuliBuf();
    // The charge animation of a charged shot over the darkened map (2.4 s), and its end.
    void sotpSkillAnrAction();
    void statSkillAnrAction(core2d::CCNode* unused);
    // The movement events of the ultimate effect's two armatures: the second follows the
    // first, and its end restarts the unit's queue.
    void jujiEffectEnd2(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    void jujiEffectEnd(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    // The queue waits for the ultimate effect only when the HUD has its first armature to play.
    void resumeWithoutUltimateEffect();
    // The charge effect of the current skill on the unit (large screens only), and its removal.
    void XuLiBuf();
    void removeXuLiBuf();
    uint8_t getPerformCount() const { return performCount; }
    void setPerformCount(uint8_t count) { performCount = count; }
    unsigned int getChargeSoundId() const { return chargeSoundId; }

    // ---- monster behaviour: a monster's own turn, driven by its behaviour record ----
    // Starts the turn against the unit of that id (movement's pan and the thaw call it).
    void autoAttack(int targetId);
    // The decision 0.1 s into the turn: line up, roam or attack in place (one-shot timer).
    void monsterOnTime(float dt);
    // Uses every item rule meant for creation and each decision.
    void monsterUseItem();
    // The chance-driven item rules; true when one of them ended the turn.
    bool monsterUseItem2();
    // The attack preparation after a move (or directly), maybe choosing the special attack.
    void autoattackCall();
    void autoAttackCallTime(float dt);
    void bossAttack_action();
    // One volley of every attack rule; re-arms itself until the record's volleys are fired.
    void autoattackEx(float dt);
    // One projectile of an attack rule toward the target.
    void Use_magicAttack(const m_monster_attack_AI& rule);
    void autoattackEndCall();
    // The aiming line of the special beam: "img/img<n>.png" on the map scene (tag 1200), grown
    // by (sx, sy) in `seconds`, collapsed in 0.1 s, then the beam.
    void angleImg(int image, float rotation, const core2d::CCPoint& p, float sx, float sy, float seconds);
    void colselineAttackCall(core2d::CCNode* node);
    monster_AI getAiData() const { return monsterAI; }
    int getAttackTargetId() const { return attackTargetId; }
    int getMonsterMovesLeft() const { return monsterMovesLeft; }
    const core2d::CCPoint& getMonsterAttackPos() const { return monsterAttackPos; }
    int getAttackCount() const { return attackCount; }

    // ---- damage ----
    // The floating number counting up to n; mode 98 (the tutorial's final hit) and 99 (direct
    // damage) also take the HP and queue the dying or hit action.
    void doDamage(unsigned int n, bool flag, int mode);
    void hurtLabelCall(core2d::CCNode* node);
    void closehurtLabelCall(core2d::CCNode* node);
    // A projectile struck the unit; ignored while the unit's queue is busy.
    void skill_Hurt(const BombSkillInfo& skill, int damage, CFighter* attacker);
    // An explosion or a burn tick; `attacker` may be null.
    void blastEffect_Hurt(const BombSkillInfo& skill, int damage, CFighter* attacker);
    // A hit the server decided in a player-versus-player battle; `shooter` (may be null) is the
    // unit whose shot it was, named in the trace as on the shooting side.
    void pvp_Effect_Hurt(int damage, CFighter* shooter);
    void hurtEffect();
    void hurtEffectEnd(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    // Hides the unit and takes it off the map a second later.
    void removeSkill();
    void removeFighter(float dt);
    void NovicebattleattackCallEnd();
    int getKilled() const { return killed; }

    // ---- healing ----
    void addlife(int n);
    void endAddLifeNode(core2d::CCNode* node);
    // 30 move points, at most the maximum.
    void addman();

    // ---- status effects (one at a time) ----
    void addHurStater(const Additional_state& state, CFighter* attacker);
    void setSkillInfo_action(int id, int turns, int value1, int value2, int value3);
    void setHuduen(int id, int turns);
    void delhudun();
    // At each turn start and after a projectile effect is used: a status with turns left keeps
    // until the next call, others end. The chosen torpedo is dropped and the anchor counts down.
    void upHurStater();
    // Asked when the unit's own attack starts: true when the status skips this turn (the turn
    // then ends).
    bool isPlayStatus();
    void updatePvPbroadcast_Status(int status);
    void replacement_Appearance(const char* look, const char* unused);
    void frozenNode();
    void playfrozenNodeEnd(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    // A hit on a frozen unit: counts its skips down, and at none left thaws it.
    void thawNode(bool resume);
    void playthawNodeEnd(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    // k burn ticks of d damage each, 1.2 s apart after 1 s.
    void hurtBurnDamage(int ticks, int damage);
    void hurtBurnDamageCallEnd(core2d::CCNode* node);
    void add_Anchor(int turns);
    void AnchorEnd(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    void updateAnchor();
    bool getAnchored() const { return anchored; }
    int getAnchorTurns() const { return anchorTurns; }
    // The unit's reaction at its turn's end by how its hits went; then the turn ends.
    void setExpression(int unused);
    // A shot missed the unit: it laughs, unless it is a boss, a "monster_003" or under a status.
    void MissLaugh();

    // ---- status displays on the overlays ----
    // The HP bar (hp of max; nothing for a max of 0 or less), built on first use.
    void setMonsterLifeNode(int hp, int max, bool withName);
    // The move-points bar, built full on first use (lower: further down).
    void setHeroMana(bool lower);
    // The name label, once; red for every unit but the player's.
    void showName();
    // The marker over the unit whose turn it is, bobbing, in stage battles only.
    void setShowHeader(bool show);
    void updateShowHeader(float dt);
    void showSPbuf();
    void unShowSPbuf();
    // A used item's text rising over the unit and its effect; nothing for ids below 1. The
    // third value is not read.
    void itemIconAction(int itemId, const char* text, int unused);
    void moveText(const char* text);
    // moveText's line; null when there is none to show.
    core2d::CCNode* floatText(const char* text);
    void removeplistObj(core2d::CCObject* sender);
    void removeBattleAttackSkillIconNode(core2d::CCNode* node);
    void removeItemIcon();
    // The bubble under the player's submarine (player's unit only, once).
    void showGan();
    void showBubble() { showGan(); }
    void GanEffectAction2(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    void GanEffectActionShow(bool show);
    void unShowBubble();
    // The speech bubble of chat type n ("battle/bat" + (n + 16) + ".pn"), for about 5 s.
    void setBattleChatType(int type);
    void closeBattleChatType(core2d::CCNode* node);
    // A number rising from the unit on the map scene (gold or items picked up).
    void piaoTextNum(int n);
    void unShowMoveTip();
    void removeAction_plistObj(core2d::CCNode* node);
    // A node of the value's digits cut from a digit strip (digits 0-9 side by side, each w x h),
    // the units digit rightmost and each higher one w - overlap further left; a value of 0 has
    // no digits. Without a name the strip is the game's large one (flag picks which). Null when
    // the strip does not resolve.
    static VIZeridu::SCNode* getNumberImage(unsigned int value, bool flag, const char* name, float w, float h,
                                            float overlap);

    // ---- accessors ----
    virtual bool getIsArmature() { return IsArmature; }
    virtual void setIsArmature(bool value) { IsArmature = value; }
    bool getIsMapCenter() const { return IsMapCenter; }
    virtual void setIsMapCenter(bool value) { IsMapCenter = value; }
    virtual float getCurScale() { return CurScale; }
    virtual void setCurScale(float value) { CurScale = value; }
    virtual const core2d::CCPoint& getTmpezoomPos() { return TmpezoomPos; }
    virtual void setTmpezoomPos(const core2d::CCPoint& value) { TmpezoomPos = value; }
    virtual const core2d::CCPoint& getTCurzoomPos() { return TCurzoomPos; }
    virtual void setTCurzoomPos(const core2d::CCPoint& value) { TCurzoomPos = value; }
    virtual bool getIsTmpezoom() { return IsTmpezoom; }
    virtual void setIsTmpezoom(bool value) { IsTmpezoom = value; }
    virtual int getId() { return Id; }
    virtual void setId(int value) { Id = value; }
    int getType() const { return Type; }
    virtual void setType(int value) { Type = value; }
    virtual bool getIsDraw() { return IsDraw; }
    virtual void setIsDraw(bool value) { IsDraw = value; }
    virtual bool getIsDrawNode() { return IsDrawNode; }
    virtual void setIsDrawNode(bool value) { IsDrawNode = value; }
    virtual int getSp() { return Sp; }
    virtual void setSp(int value) { Sp = value; }

protected:
    // What every tick of the queue touches comes first, in the cache line of the armature
    // role's last fields; the large records come last.
    bool IsArmature = false;
    bool IsMapCenter = false;  // every move re-centres the map on the unit
    // The unit moved since its overlays were placed (they are placed when drawn or handed out,
    // not at every step of a move).
    bool overlaysMoved = false;
    int Type = 0;
    std::vector<CNBActionInterval*> actionQueue;  // owned
    core2d::CCObject* actionEndTarget = nullptr;
    core2d::SEL_CallFunc actionEndSelector = nullptr;
    VIZeridu::SCDragNode* frontNode = nullptr;  // retained, entered without a parent
    VIZeridu::SCDragNode* backNode = nullptr;   // retained, entered without a parent
    float CurScale = 1.0f;
    core2d::CCPoint TmpezoomPos;
    core2d::CCPoint TCurzoomPos;
    bool IsTmpezoom = false;
    int Id = 0;
    bool IsDraw = true;
    bool IsDrawNode = false;  // overlays drawn even while IsDraw is off
    int Sp = 30;              // special power 0..100

    int direction = 0;
    core2d::CCPoint walkTarget, walkDelta, walkLastPos;
    core2d::CCPoint curveOffsets[4];
    core2d::CCPoint curveOffsetsFacing[4];
    float curveStep = 0;
    int curveBend = 0;  // a shot's curve bows: 1 upward, 2 downward
    core2d::CCPoint panPoint;
    int curActionId = 0;  // the action last played with "remember"
    core2d::CCObject* moveEndTarget = nullptr;  // not retained
    core2d::SEL_CallFuncO moveEndSelector = nullptr;
    int attackTargetId = 0;
    int attackArg = 0;
    float attackPower = 1.0f;
    int attackCount = 0;
    int attackSubCount = 0;
    core2d::CCPoint monsterAttackPos;
    int lastAttackerId = 0;  // the unit that last hurt this one, found again by id
    float timeScale = 0;
    bool trailShown = false;
    bool resumeAfterThaw = false;
    int specialMode = 0;
    bool nextAttackQueued = false;
    int walkAngle = 0;
    int hitScore = 0;
    int usedMapItem = 0;
    std::vector<int> itemIconIds;
    int monsterMovesLeft = 1;
    bool panToCorner = false;
    int killed = 0;
    uint32_t turnEndsAtDeath = 0;  // the battle's count of ended actions when a blast killed it
    float moveReportTime = 0;
    uint8_t performCount = 0;
    int performKind = 0;
    // The counting damage number: wide enough for any unsigned amount and the step past it.
    int64_t damageTarget = 0;
    int64_t damageShown = 0;
    int64_t damageStep = 0;
    bool charged = false;
    bool nameLabelPlaced = false;
    int lastBlastAttackerId = 0;  // the attacker of the last blast, found again by id
    int burnDamage = 0;
    int burnTicks = 0;
    bool anchored = false;
    int anchorTurns = 0;
    unsigned int chargeSoundId = 0;
    bool slowMotion = false;  // TimeScaleMap is scheduled
    Additional_state statusEffect;
    playSound_Data soundSet;
    battleFighterInfo fighterInfo;
    TorpedoInfo baseSkill;
    TorpedoInfo curSkill;
    BombSkillInfo lastHitSkill;
    monster_AI monsterAI;
    int volleysThisTurn = 0;       // a monster's volleys since its turn started
    int monsterShotsThisTurn = 0;  // its projectiles since then

    // A unit by id on the map (null for 0 or a unit that has left).
    CFighter* unitById(int id) const;
    static int idOf(CFighter* unit) { return unit ? unit->getId() : 0; }
    // Queues one armature action, played to its end.
    void queueArmatureAction(int id);
    // Queues a call of one of the unit's own steps.
    void queueCall(core2d::SEL_CallFunc step);

private:
    BattleContext* const context;
    // Stops every queued action while the unit is still whole, then deletes them (the unit's
    // end).
    void dropActionQueue();
    // The end of a tick that stepped the running action: afterQueueStep, then the one-shot
    // call-back set by setActionCallEnd.
    void endQueueStep();
    bool isBoss() const { return fighterInfo.FighterType == kArmatureBoss; }
    // Kinds 0 and 1 (and below) have the ordinary action names.
    bool isOrdinary() const { return fighterInfo.FighterType <= 1; }
    bool isTransformed() const { return statusEffect.stateId == kStateTransformed; }
    // The hit reaction: an ordinary unit's hit, a boss's stage stand at once and its stage hit.
    void queueHit();
    // A boss's death: action 27 for 1.3 s beside a 1.2 s wait.
    void queueBossDeath();
    void refreshLifeBar() { setMonsterLifeNode(fighterInfo.nCurrLife, fighterInfo.nMaxLife, false); }
    // The unit's sound of that place in its set (".mp3" added unless present); names under two
    // characters are not played.
    void playUnitSound(int index);
    // The number node of the counting damage, in place of the last one.
    void showDamageNumber(int64_t value, bool flag, core2d::CCFiniteTimeAction* then);
    // The relayed shots waiting in the queue, and the oldest of them taken out of it.
    size_t relayedShotsWaiting() const;
    void dropOldestRelayedShot();
    // The launch of one projectile with the effective skill: created, placed and faced; null
    // when it cannot be made.
    SkillFighter* makeProjectile();
    // A projectile effect the unit carries goes to the shot and is used up.
    void handOverProjectileEffect(SkillFighter* shot);
    // The ultimate effect of a charged shot; the queue waits until it ends.
    void queueUltimateEffect();
    // Puts the overlays at the unit when it moved since they were last placed.
    void placeOverlays();
    // The map scene's cell of the record, in map points.
    void standOnRecordCell();
    // The boss's HP in percent; a unit without a maximum counts as whole.
    int lifePercent() const;
    // ---- monster behaviour steps ----
    // Turns toward the target; nothing when already facing its side.
    void faceTarget(CFighter* target);
    // Action 1, or a boss's stand of its HP stage.
    void standStill();
    void lineUp(CFighter* target);
    void roam(CFighter* target);
    // The record's attack_offsetX as the monster's facing turns it for the special attack.
    int facingOffsetX() const;
    // One walking step onto `to`: collisions, reports, bars, trail and the map's centre.
    void walkStep(const core2d::CCPoint& to, float dt);
    // Mirrors and places the two trail armatures behind the unit.
    void placeTrail(core2d::CCNode* first, core2d::CCNode* second);
    // A fill image with its frame as child at (0, 0), on the front overlay at `at`; null
    // unless both images resolve.
    VIZeridu::SCImage* makeBar(const char* fill, int fillTag, int frameTag, const core2d::CCPoint& at);
};
