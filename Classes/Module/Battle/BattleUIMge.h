// The battle HUD: one process-wide object that builds, animates and removes every on-screen
// control of a battle (the bottom panel with the firing-curve editor and the water-flow
// indicator, the aiming trajectory and charge bar, tips and banners). It keeps no node
// pointers: every node is found anew by its tag under the game scene's UI node, the map scene
// or the current unit's two overlay nodes, so that a control removed by anyone simply ends
// whatever timer or action was working on it.
//
// The operations of the later HUD controls (top bar, special-skill gauge, reload column,
// auto-attack switch, PvP panels and chat) are written down with their arguments until built.
#pragma once

#include <vector>

#include "BattleBodyReader.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "ccTypes.h"

class CFighter;
class DrawBzNode;

namespace core2d {
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCMainScene;
class SCNode;
class SCString;
}  // namespace VIZeridu

class BattleUIMge : public core2d::CCObject, public BattleCallLog {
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

    // ---- controls of the top bar, gauge, reload column, auto-attack and PvP (written down) ----
    void showKillSkillNode() { record("showKillSkillNode"); }
    void createAutoAttackNodeScreen() { record("createAutoAttackNodeScreen"); }
    void showPvPPrepare() { record("showPvPPrepare"); }
    void ClosePvPPrepare() { record("ClosePvPPrepare"); }
    // The banner telling the waiting player that the other one acts.
    void showPvPWatTip() { record("showPvPWatTip"); }
    void colsePvPWatTip() { record("colsePvPWatTip"); }
    void showSkillNode(bool show) { record("showSkillNode", {double(show)}); }
    void UpdateReloadTorpedoBut() { record("UpdateReloadTorpedoBut"); }
    void closeReloadTorpedo() { record("closeReloadTorpedo"); }
    void BattleChatNode() { record("BattleChatNode"); }
    // Ends the local player's turn in a player-versus-player battle.
    void on_pvp_NextBattleClicked(core2d::CCNode*) { record("on_pvp_NextBattleClicked"); }
    // The turn arrow over the acting unit, and its removal.
    void setplayImg() { record("setplayImg"); }
    void delplayImg() { record("delplayImg"); }
    void showpvp_moveImgTipNode(bool show) { record("showpvp_moveImgTipNode", {double(show)}); }
    // The special-skill gauge pulled out (energy full) and packed up.
    void setShowSpSkill() { record("setShowSpSkill"); }
    void PackUp_skillNode() { record("PackUp_skillNode"); }

private:
    BattleUIMge() = default;

    // ---- where HUD nodes live; each may be null ----
    static VIZeridu::SCNode* uiNode();          // the map manager's game scene's
    static VIZeridu::SCNode* runningUINode();   // the running scene's
    static VIZeridu::SCMainScene* mapScene();   // MAP_SCENE_TAG under the running scene
    static CFighter* currentUnit();
    // The unit whose turn it is.
    static CFighter* actingUnit();
    // The panel root and a child of its background.
    static VIZeridu::SCNode* panel();
    // The current unit's trajectory node, its power-display node.
    static VIZeridu::SCNode* trajectoryNode();
    static VIZeridu::SCNode* powerNode(VIZeridu::SCNode* trajectory);

    void effectTipEnd(core2d::CCNode* sender);
    void setDotLook(core2d::CCNode* dot, bool inside, int k);
    void placeMarker(VIZeridu::SCNode* trajectory, int dotIndex);
    void stopMarch();
    // Every frame while the march runs: moveBzDrawNode every 0.8 s.
    void marchTick(float dt);
    // The panel's y moves, then the callback.
    void movePanel(VIZeridu::SCNode* root, const std::vector<float>& ys, void (BattleUIMge::*end)(core2d::CCNode*));
    void startBob(core2d::CCNode* button);
    void setMoveArrows(VIZeridu::SCNode* button, bool up);
    void setBlockerVisible(bool visible);
    int bombsLeft() const;

    static BattleUIMge* s_singleton;

    bool pvpToolLock = false;
    std::vector<core2d::CCPoint> points;  // the trajectory, unit overlay space, unscaled
    int walkerIndex = 0;
    int marchStep = 0;
    float lastCharge = 0;
    bool panelBusy = false;
    bool reloadListOpen = false;
    int moveClicks = 0;
    float chargeValue = 0;
    int activeDot = 0;
    bool marching = false;
    float marchElapsed = -1;  // time since the march (re)started; -1 until its first tick
    int guideBobOffset = 0;      // the level-1 hand's bob, 0-70 in steps of 2
    bool guideArrowDone = false;  // the level-2 arrow and hand were taken away
};
