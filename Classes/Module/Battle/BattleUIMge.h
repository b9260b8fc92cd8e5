// The battle HUD: one process-wide object that builds, animates and removes every on-screen
// control of a battle (the bottom panel with the firing-curve editor and the water-flow
// indicator, the aiming trajectory and charge bar, tips and banners). It keeps no node
// pointers: every node is found anew by its tag under the game scene's UI node, the map scene
// or the current unit's two overlay nodes, so that a control removed by anyone simply ends
// whatever timer or action was working on it.
//
// It also holds the top bar with the minimap and item slots, the special-skill gauge, the
// torpedo reload column, the auto-attack switch, and the PvP turn panels and battle chat.
#pragma once

#include <cstdint>
#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccTypes.h"

class BattleContext;
class CFighter;
class DrawBzNode;

namespace core2d {
class CCAction;
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCMainScene;
class SCNode;
class SCString;
}  // namespace VIZeridu

class BattleUIMge : public core2d::CCObject {
public:
    // ---- tags of the HUD's nodes (UI node children unless said) ----
    enum {
        kTagPanel = 14100, kTagPanelBack = 14101, kTagEditor = 14102, kTagEditorFrame = 14103,
        kTagMoveButton = 14110, kTagBombCounter = 14111, kTagPanelBlocker = 14112,
        kTagFacingArrow = 1300,                 // 1300-1303 on the panel background
        kTagFlowFrame = 1304, kTagFlowFill = 1305, kTagFlowNumber = 1306,
        kTagFlowIcon = 1307,                    // 1307-1310 directions, 1311 calm
        kTagFlowCalm = 1311,
        kTagMoveArrow = 10,                     // 10-13 on the move button
        kTagBombNumber = 120, kTagBombIcon = 121, kTagBombDivider = 122, kTagBombButton = 123,
        kTagFlowLayer = 4110,
        kTagChargeBar = 4100, kTagRangeBar = 4101,
        kTagTrajectory = 9009, kTagPowerMarker = 666666,
        kTagLineCover = 54325, kTagLineWalker = 54326,
        kTagFlyingTip = 54322, kTagDialogueTip = 54323, kTagEffectTip = 9222, kTagTouchMarker = 54324,
        kTagSkillEffect = 9227, kTagSkillEffect2 = 9229, kTagStartBanner = 54329,
        kTagScriptEditor = 720,
    };
    // Dots of one trajectory: enough for any range the tables may hold.
    static constexpr unsigned kMaxDots = 4096;

    static BattleUIMge* getSingleton();
    // Lets go of the manager (its timers stop); the next getSingleton makes a fresh one.
    static void purgeSingleton();
    ~BattleUIMge() override;
    // The battle this HUD shows (the context that made it).
    BattleContext& battleContext() const { return *owner; }

    // Removes every HUD node from the UI node (the map manager tears the map down).
    void releaseBattleScreen();
    bool getIspvpUse() const { return pvpToolLock; }
    void setIspvpUse(bool locked) { pvpToolLock = locked; }

    // ---- bottom panel ----
    void battleUIBzInterfaceNode();
    void UpBZNodeAction();
    void DownBZNodeAction();
    void onMoveBzClicked(core2d::CCNode* sender);
    void UpdatebutMoveBzClicked(core2d::CCNode* sender);
    void setMoveBzClickedType(core2d::CCNode* sender);
    void setDownMoveBzClickedType(core2d::CCNode* sender);
    void updateBzInterfaceDir();
    DrawBzNode* getbattleBzNodeUI();
    // The panel's curve editor while it is up on the running scene's UI node; null otherwise.
    DrawBzNode* curveEditorOnView();
    // The aiming curve's node on a unit's overlay (the one last drawn while it is still there).
    core2d::CCNode* trajectoryOn(core2d::CCNode* overlay);
    void updateBzData(int y2, int y3, int y4);
    void onEndMoveClicked(core2d::CCNode* sender);
    void UpdateTotalBomb();
    void setmoveBznode(bool show);
    bool isPanelBusy() const { return panelBusy; }

    // ---- water flow ----
    void showFlowNode(int direction);
    void closeFlowNode(core2d::CCNode* node);
    void setFolwImg(int direction);

    // ---- aiming trajectory and charge bar ----
    // The path of n dots for the unit; n comes from a table range and a negative range turned
    // unsigned gives none. The sixth argument is not read.
    void ScDrawCubicBezier(const core2d::CCPoint& p0, const core2d::CCPoint& p1, const core2d::CCPoint& p2,
                           const core2d::CCPoint& p3, unsigned n, unsigned unused, CFighter* unit);
    void updateBzDrawNode(int active, int n);
    void moveBzDrawNode(float dt);
    void stopBz();
    void statBz();
    void drawD(int percent);
    void initBzXuliN();
    void createXuli();
    void updateXuli(float charge);
    // The same on the map scene the caller already looked up (the running scene's map scene).
    void updateXuli(float charge, VIZeridu::SCMainScene* shown);
    void colseXuli();
    void showLineAniNode();
    void showLineNode(core2d::CCNode* sender);
    void setbzLineNode(core2d::CCNode* sender);
    // Point i of n of the path through the four points (x straight, y a cubic Bezier).
    static core2d::CCPoint trajectoryPoint(const core2d::CCPoint& p0, const core2d::CCPoint& p1,
                                           const core2d::CCPoint& p2, const core2d::CCPoint& p3, unsigned i,
                                           unsigned n);
    const std::vector<core2d::CCPoint>& getTrajectoryPoints() const { return points; }
    float getChargeValue() const { return chargeValue; }
    int getActiveDot() const { return activeDot; }
    int getMarchStep() const { return marchStep; }

    // Trajectory dots the power display shows; a launched map starts with none.
    int shownDots = 0;

    // ---- tips and banners ----
    using TipSelector = void (core2d::CCObject::*)(core2d::CCNode*);
    void BasicsTip(const char* text, TipSelector selector, core2d::CCObject* target, int luaHandler,
                   VIZeridu::SCString* portrait, bool dim, float portraitScale, unsigned char side);
    void showBattleTip(const char* text, TipSelector selector, core2d::CCObject* target,
                       VIZeridu::SCString* portrait, bool dim, float portraitScale, unsigned char side);
    // The dialogue tip of a script: the handler runs with the button's tag when it is tapped.
    void showLogTip(const char* text, int luaHandler);
    void luaBattleClicked(core2d::CCNode* sender);
    void gotoBattleClicked(core2d::CCNode* sender);
    void showTip(const char* text, float seconds, const core2d::ccColor4B& colour);
    void showEffectTip(const char* text);
    void pvpShowTipEnd(core2d::CCObject* sender);
    void showTouchPos(const core2d::CCPoint& mapPoint);
    void showTouchPosEnd(core2d::CCNode* sender);
    // The full-screen special-skill effect; its end goes to the unit.
    void EskillEffect(const char* name, const char* name2, CFighter* unit);
    void pvestatBattleNode();
    void battleExNextaction(core2d::CCNode* sender);
    void battleExNextaction2(core2d::CCNode* sender);

    // ---- guide overlays of the guided levels ----
    // Overlay tags: the hand on the acting unit, the pointing armature (or the level-1 hand), the
    // arrow, the guide box and the second box (UI node), the level-1 arrow (UI node).
    enum {
        kTagGuideHand = 31000, kTagGuidePointer = 31001, kTagGuideArrow = 31002, kTagGuideBox = 31004,
        kTagGuideBox2 = 31005, kTagGuideArrowUI = 31006,
    };
    // Runs the guide step of the code (hundreds the level, units the step); others do nothing.
    void NoviceLevelMag(int code);
    void createNovice1();
    void createNovice2();
    void createNovice3();
    void createNovice2_1();
    void createNovice2_2();
    void createNovice2_3();
    void createNovice2_4();
    void createNovice3_1();
    void createNovice3_2();
    // The level-2 arrow and sweeping hand on the acting unit, and their removal (once).
    void setLevel2Creat();
    void setlevelAction2();
    void LevelAction_1_up(float dt);
    void LAction_2_up(core2d::CCNode* hand);
    void LevelAction_3_up(float dt);
    void onNextClicked(core2d::CCNode* sender);
    void close2_4(core2d::CCNode* node);
    int getGuideBobOffset() const { return guideBobOffset; }
    bool getGuideArrowDone() const { return guideArrowDone; }

    // ---- top bar: map name, minimap and the prepared item slots ----
    enum {
        kTagTopBar = 9223, kTagMinimap = 9226, kTagMinimapBack = 12, kTagMinimapPing = 41,
        kTagFirstMark = 13,  // marks are 13, 14, ... in the map's element order
    };
    // The bar slides in (built anew each time); nothing without the game scene.
    void showPvPPrepare();
    // The bar slides out and goes.
    void ClosePvPPrepare();
    void ClosePvPPrepareNode(core2d::CCNode* bar);
    // One blink of a minimap mark; it runs again on its own random rhythm.
    void updateMapScreenImg(core2d::CCNode* mark);
    void delMapScreenImg(core2d::CCNode* node);
    // An item slot's button: the item is used (locally or through the match's server).
    void itemSkillClicked(core2d::CCNode* button);
    void openitemSkillClicked(core2d::CCNode* sender);
    // An item has been applied: its slot empties and its button grows, shrinks and goes.
    void pvpUseItemSkillClicked();
    void closeitemSkillClicked(core2d::CCNode* button);
    bool isItemUsePending() const { return itemUsePending; }
    int getLastItemSlot() const { return lastItemSlot; }

    // ---- special-skill gauge ----
    enum { kTagGauge = 1600, kTagGaugeFire = 6 };
    void showKillSkillNode();
    // Pulls the gauge out when the player has a special skill (SP full).
    void setShowSpSkill();
    void onshowSkillNode(core2d::CCNode* gauge);
    void PackUp_skillNode();
    // The fire button: at full SP the special skill runs, otherwise the gauge only goes back.
    void UseSkillClicked(int unused);
    void UseSkillButtonClicked(core2d::CCNode* button);
    void showSkillNode(bool show);
    bool isSpecialPanelOpen() const { return specialPanelOpen; }

    // ---- torpedo reload column (room battles) ----
    enum {
        kTagReloadColumn = 54327, kTagReloadButton = 14110, kTagReloadFlash = 9225, kTagReloadList = 543,
        kTagReloadHeader = 540,
    };
    void UpdateReloadTorpedoBut();
    void ReloadTorpedoButtonClicked(core2d::CCNode* sender);
    void addReloadTorpedo();
    void selectTorpedoButtonClicked(core2d::CCNode* button);
    void closeReloadTorpedoMoveEnd(core2d::CCNode* list);
    void colseReloadTorpedoPlist(core2d::CCNode* flash);
    void closeReloadTorpedo();
    bool isReloadListOpen() const { return reloadListOpen; }

    // ---- auto-attack switch (stage battles) ----
    enum { kTagAutoAttack = 9228, kTagAutoOff = 4102, kTagAutoOn = 4103 };
    static constexpr int kAutoAttackItem = 200005;
    void createAutoAttackNodeScreen();
    void autoattackClicked(core2d::CCNode* button);
    void setCloseButAutoAttack();

    // ---- PvP turn panel, turn arrow, waiting banner ----
    enum {
        kTagPvpPanel = 8000, kTagPvpMove = 80, kTagPvpNext = 81, kTagPvpHint = 82, kTagTurnArrow = 2100,
        kTagWaitBanner = 9224,
    };
    static constexpr float kRoomTurnEndDelay = 2.2f, kAttackEndDelay = 0.1f;
    void set_pvp_BattleNode_action(bool show);
    void show_pvp_moveNode();
    void open_pvp_MoveClicked(core2d::CCNode* sender);
    // Ends the move phase: in a room battle the turn ends 2.2 s later, in a match the server
    // hears of it.
    void on_pvp_NextBattleClicked(core2d::CCNode* sender);
    void on_pvp_moveEnd(core2d::CCNode* sender);
    void on_pvp_PvPAttackEnd(core2d::CCNode* sender);
    void off_pvp_moveImgNode(bool moveShown);
    void off_pvp_NextBattleNode();
    void showpvp_moveImgTipNode(bool show);
    void showpvp_moveImgTipNodecall(core2d::CCNode* hint);
    // The pulsing arrow over the acting unit, and its removal.
    void setplayImg();
    void playimgCall(core2d::CCNode* arrow);
    void delplayImg();
    void showPvPWatTip();
    void colsePvPWatTip();

    // ---- battle chat (room battles) ----
    enum { kTagChatBar = 54328, kTagChatScroller = 100, kTagChatArrowRight = 101, kTagChatArrowLeft = 102 };
    static constexpr float kChatCooling = 10;
    void BattleChatNode();
    void addBattleChatNodeButtonClicked(core2d::CCNode* sender);
    void addBattleChatNode();
    void closeBattleChatNode();
    void ChatButtonClicked(core2d::CCNode* button);
    void ChatinitClicked(core2d::CCNode* sender);
    bool isChatCooling() const { return chatCooling; }
    bool isChatBarOpen() const { return chatBarOpen; }

private:
    friend class BattleContext;
    BattleUIMge() = default;
    BattleContext* owner = nullptr;

    // ---- where HUD nodes live; each may be null ----
    static VIZeridu::SCNode* uiNode();          // the map manager's game scene's
    static VIZeridu::SCNode* runningUINode();   // the running scene's
    static VIZeridu::SCMainScene* mapScene();   // MAP_SCENE_TAG under the running scene
    CFighter* currentUnit() const;
    // The unit whose turn it is.
    CFighter* actingUnit() const;
    // The panel root and a child of its background.
    static VIZeridu::SCNode* panel();
    // The current unit's trajectory node, its power-display node.
    VIZeridu::SCNode* trajectoryNode();
    static VIZeridu::SCNode* powerNode(VIZeridu::SCNode* node);

    void effectTipEnd(core2d::CCNode* sender);
    void setDotLook(core2d::CCNode* dot, bool inside, int k);
    void placeMarker(VIZeridu::SCNode* node, int dotIndex);
    // The trajectory node's power marker (kept while it is there).
    core2d::CCNode* markerOf(core2d::CCNode* node);
    void stopMarch();
    // The director's end drops every scheduled tick with the scheduler.
    static void forgetMarchSchedule();
    // The panel's curve editor as the panel made it, while still in place there.
    DrawBzNode* keptCurveEditor();
    DrawBzNode* keptCurveEditor(VIZeridu::SCNode* ui);
    // Every frame while the march runs: moveBzDrawNode every 0.8 s.
    void marchTick(float dt);
    // The panel's y moves, then the callback.
    void movePanel(VIZeridu::SCNode* root, const std::vector<float>& ys, void (BattleUIMge::*end)(core2d::CCNode*));
    void startBob(core2d::CCNode* button);
    void setMoveArrows(VIZeridu::SCNode* button, bool up);
    void setBlockerVisible(bool visible);
    int bombsLeft() const;


    bool pvpToolLock = false;
    bool itemUsePending = false;
    int lastItemSlot = 0;  // 1-3, 0 before the first tap
    bool specialPanelOpen = false;
    bool chatBarOpen = false;
    bool chatCooling = false;
    std::vector<core2d::CCPoint> points;  // the trajectory, unit overlay space, unscaled
    core2d::CCPoint pointsFrom[4];        // the four points the trajectory was drawn through
    int walkerIndex = 0;
    int marchStep = 0;
    float lastCharge = 0;
    // The range bar's stretch and the view's lead per charge point, for the range they were
    // worked out for (a drag keeps one unit and one range).
    bool barRangeSet = false;
    int barRange = 0;
    float barRangeStretch = 0;
    int barRangeLead = 0;
    bool panelBusy = false;
    bool reloadListOpen = false;
    int moveClicks = 0;
    float chargeValue = 0;
    int activeDot = 0;
    bool marching = false;
    float marchElapsed = -1;  // time since the march (re)started; -1 until its first tick
    int guideBobOffset = 0;      // the level-1 hand's bob, 0-70 in steps of 2
    bool guideArrowDone = false;  // the level-2 arrow and hand were taken away
    // The power marker's pop, made once: a drag restarts it at every move.
    core2d::CCRefPtr<core2d::CCAction> markerPop;
    // The trajectory node whose dots stand at their points with nothing moving them (no march
    // since they were last placed), compared only; and the charge they were last shown for
    // there. A drag move that changes neither leaves the dots as they are.
    const core2d::CCNode* steadyDots = nullptr;
    int lookActive = -1, lookCount = -1;
    // The charge bar's frame, filling and head and the unit's range image as createXuli made
    // them, so that a drag move need not look them up; each is still in use while attached
    // where it was put.
    core2d::CCRefPtr<core2d::CCNode> chargeBar, chargeFill, chargeHead, rangeImage;
    // The fill's picture as last set here: while it is still on view, a new charge only cuts
    // another rectangle of it.
    uint32_t chargeFillPicture = 0;
    // The trajectory node ScDrawCubicBezier made or found, and the panel's curve editor, kept
    // the same way: each drag move reaches them without a walk of the children or a cast.
    core2d::CCRefPtr<core2d::CCNode> trajectory, curveEditor, powerMarker;
    // Whether marchTick is on the scheduler: the drag restarts the march on every move.
    bool marchScheduled = false;
};
