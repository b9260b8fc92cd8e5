// The tutorial battle and the opening story. The story is the first thing a new player sees
// (texts typed onto a black panel, an armature, the opening video, then the login). The battle
// is a fixed scene that needs no server: a warning screen, the tutorial map with the player's
// submarine against three monsters on each side, lessons led by dialogue tips (a straight shot,
// the firing curve and a curved shot, an item, the ultimate skill), the victory and the
// hand-over to the login's server list. One instance per process, made on first use.
//
// The controller keeps its units retained, and the map manager makes it forget them (and stop
// its timers) whenever the map is torn down, so that a landing, a kill or a delayed lesson that
// comes after the map went does nothing.
#pragma once

#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "CCArmatureAnimation.h"
#include "CFighter.h"

class BattleContext;
class DrawBzNode;

namespace core2d {
class CCArmature;
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCMainScene;
class SCNode;
}  // namespace VIZeridu

class Novicebattle : public core2d::CCObject {
public:
    // Tutorial steps, in their order of use.
    enum Step {
        kStepNone = 0, kStepOpening = 1, kStepStraightShot = 12, kStepBossMoves = 13, kStepSalvo = 14,
        kStepCurveLesson = 15, kStepCurvedShot = 16, kStepSheep = 18, kStepUltimate = 8, kStepWon = 9
    };
    // Tags on the UI node, the hero's nodes and the map scene.
    enum {
        kTagWarning = 200, kTagWarningText = 1, kTagWarningPicture = 2, kTagTip = 54323, kTagIris = 1207,
        kTagEnergyBar = 1200, kTagUltimateCard = 1202, kTagEnergyFill = 1204, kTagEnergyMarker = 1205,
        kTagAura = 1201, kTagItemBar = 110, kTagVictory = 1206, kTagCurvePanel = 10100, kTagCurveBack = 10101,
        kTagCurveEditor = 10102, kTagCurveFrame = 10103, kTagFinger1 = 10104, kTagFinger2 = 10105,
        kTagFinger3 = 10106, kTagCutIn = 10107, kTagPlanes = 10108, kTagDragArrow = 2100, kTagDragFinger = 1208,
        kTagChargeEffect = 10109, kTagUltimateArmature = 1203, kTagAimDots = 9009, kTagSheep = 1600,
        kTagStoryPanel = 100, kTagStoryArmature = 3
    };
    static constexpr int kHeroId = 1000001;
    static constexpr int kBossIndex = 2;

    static Novicebattle* getSingleton();
    // The battle this manager plays in (the context that made it).
    BattleContext& battleContext() const { return *owner; }
    ~Novicebattle() override;

    // ---- controller, warning screen and fighters ----
    // Resets the run and shows the warning screen; its second tip launches the tutorial map.
    void MapCreation();
    void Opening_Battle_plot();
    void Opening_Battle_img(core2d::CCNode* picture);
    void Opening_Battle_plot_End(core2d::CCNode* sender);
    void Stat_Battle_plot(core2d::CCNode* sender);
    // The map has loaded while the tutorial is active: fighters, controls and the opening.
    void initNovicebattleData();
    void CrSkillNodeUI();
    void createUserData();
    void createL_Monset();
    void createR_Monset();
    void showInit_img_NodeUI();
    void MoveAction(core2d::CCNode* sender);
    // The map is torn down: the units and the timers go (the map manager calls it).
    void forgetMap();

    // ---- tips, aiming and shots at the boss ----
    void clickToPoint(const core2d::CCPoint& p);
    void TouchMoveAtMapToPoint(const core2d::CCPoint& p);
    void TouchEndMapToPoint(const core2d::CCPoint& p);
    void skillposEnd(core2d::CCPoint p);
    void drawBznode();
    void MonsterBossMoveEnd();

    void showInit_tip_NodeUI(core2d::CCNode* sender);
    void showInit_tip1_NodeUI(core2d::CCNode* sender);
    void gotoBattleClicked(core2d::CCNode* sender);
    void showHuiheNode(int kind);
    void endshowHeroBattleNode(core2d::CCNode* banner);
    void endshowHeroBattleNode2(core2d::CCNode* banner);
    void endshowHeroBattleNode3(core2d::CCNode* banner);
    void showDragHint();
    void playMoveZhiimgCall(core2d::CCNode* finger);
    void playXuli();
    void createSkillobj(core2d::CCNode* sender);
    void createBomobj(const core2d::CCPoint& p, int animation, float scale);
    bool getmonsterBossAttack(const core2d::CCPoint& p);
    void showMissTip(core2d::CCNode* sender);
    void closeTip(core2d::CCNode* sender);
    void Battle_Boss_plot();
    void Battle_Boss_plotEnd(core2d::CCNode* sender);
    void showInit_tip7_NodeUI(core2d::CCNode* sender);
    void gotoBattleClicked7(core2d::CCNode* sender);
    void showBzNodeInit_();
    void onEndMoveClicked(core2d::CCNode* sender);
    void bzimgMove1(core2d::CCNode* finger);
    void bzimgMove2(core2d::CCNode* finger);
    void bzimgMove3(core2d::CCNode* finger);
    void showInit_tip8_NodeUI(core2d::CCNode* sender);
    void gotoBattleClicked8(core2d::CCNode* sender);
    void Battle_Boss_plot2();
    void Battle_Boss_plotEnd2(core2d::CCNode* sender);
    void createBossSkillobj(core2d::CCNode* sender);
    void showInit_tip5_NodeUI(core2d::CCNode* sender);
    void showAllMonsterObj();

    // ---- item, ultimate skill, victory and hand-over ----
    void gotoBattleClicked5(core2d::CCNode* sender);
    void showItemNode();
    void itemSkillClicked(core2d::CCNode* button);
    void allmonsterVariable_sheep();
    void allmonsterVariable_sheep2(core2d::CCNode* sender);
    void Battle_Boss_plot3();
    void Battle_Boss_plotEnd3(core2d::CCNode* sender);
    void Battle_play_plot_attack();
    void Battle_play_plot_attackEnd(core2d::CCNode* sender);
    void setUserAction(float dt);
    void SkillClicked(core2d::CCNode* button);
    void hSkillNodeClicked(core2d::CCNode* sender);
    void removeUltimateArmature(core2d::CCNode* armature);
    void exSkillAction(float dt);
    void exSkillClicked(float dt);
    void exSkillClicked2(float dt);
    void exSkillClicked3(float dt);
    void JueJiAttack();
    void juejiattackobj(CFighter* from, CFighter* to, int direction);
    void juejiAction();
    void juejiHurt(core2d::CCPoint p, CFighter* unit);
    void openTimeScaleMap(float scale);
    void TimeScaleMap(float dt);
    // The ultimate skill's cut-in pictures (normal battles and the treasure battle use them too).
    void juejiShowNode();
    void jueji2ShowNode();
    void juejiActionShowNode(core2d::CCNode* picture);
    void juejiActionShowNodeclose(core2d::CCNode* picture);
    void jueji2ActionShowNode(core2d::CCNode* picture);
    void PlaneAction2Node(core2d::CCNode* plane);
    void PlaneActionCloseNode(core2d::CCNode* plane);
    // A unit's blast damage has played: the kill counter left.
    int endNovicebattle();
    void WinNovicebattle();
    void goToNovicebattle2(float dt);
    void yunNovicebattle(core2d::CCNode* sender);
    void goToNovicebattle(float dt);

    // ---- opening story ----
    // The device's video player, which lives with the application (none: no video plays).
    using VideoPlayer = void (*)(int kind);
    static void setVideoPlayer(VideoPlayer player) { videoPlayer = player; }
    void Opening_plot1();
    void Opening_plot1_callEnd(core2d::CCNode* label);
    void Opening_callEnd(core2d::CCNode* sender);
    void Opening_plot2();
    void Opening_plot3();
    void Opening_plot3_1();
    void Opening_plot3_2();
    void Opening_plot4();
    void Opening_plot4_1();
    void Opening_plot3_End();
    void Opening_plot2_armEnd(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    void Opening_loging_End(core2d::CCNode* sender);

    // ---- state ----
    CFighter* getHero() const { return hero.get(); }
    const std::vector<core2d::CCRefPtr<CFighter>>& getLeftMonsters() const { return leftMonsters; }
    const std::vector<core2d::CCRefPtr<CFighter>>& getRightMonsters() const { return rightMonsters; }
    CFighter* getBoss() const;
    // Back to the state after construction, every timer stopped (tests).
    void resetForTesting();

    bool isActive = false;
    bool isAiming = false;
    core2d::CCPoint lastTouch;
    int charge = 0;
    int aimAngle = 0;
    int step = kStepNone;
    float slowMotionScale = 0;
    int killsLeft = 6;
    int energy = 0;
    int salvoLanded = 0;
    bool chargeSoundPlayed = false;
    bool shotInFlight = false;
    int storyLength = 0;
    int storyShown = 0;
    unsigned int typingSoundId = 0;
    int storyPanel = 0;

private:
    friend class BattleContext;
    Novicebattle() = default;
    BattleContext* owner = nullptr;

    static VideoPlayer videoPlayer;

    static VIZeridu::SCNode* uiNode();
    static VIZeridu::SCMainScene* mapScene();
    // The curve editor by its tag path on the UI node, or null.
    static DrawBzNode* findCurveEditor();
    // A dialogue tip of the HUD with the language text of key; an empty portrait shows none.
    void tip(const char* key, const char* portrait, bool dim, float scale, int side,
             void (Novicebattle::*selector)(core2d::CCNode*));
    // The call after the delay, as an action on the UI node.
    void later(float seconds, void (Novicebattle::*call)(core2d::CCNode*));
    // The member once after the delay on the scheduler (scheduled anew each time).
    void once(float seconds, void (Novicebattle::*call)(float));
    void stopTimers();
    // A story label of the tag, its text shown up to storyShown bytes.
    void addStoryLabel(int tag, float firstTick, bool fromOne);
    void showAura(VIZeridu::SCNode* ui);
    void fighterSetUp(CFighter* unit, int direction, int type);

    core2d::CCRefPtr<CFighter> hero;
    std::vector<core2d::CCRefPtr<CFighter>> leftMonsters, rightMonsters;
};
