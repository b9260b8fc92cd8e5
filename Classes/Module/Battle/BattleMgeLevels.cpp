// The first two guided stage levels: a level step machine that moves the units, points a hand at
// the HUD's buttons, shows hint boxes and finally rates the level. The scripts enter its steps
// by their constants; the general step machine hands over to the level actions by nextStep.
#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCDirector.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "DrawBzNode.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "SCButton.h"
#include "SCImage.h"
#include "SCMainScene.h"
#include "SCNode.h"
#include "SCTextBox.h"
#include "ScriptGlobal.h"
#include "TextParser.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// Font of every hint text box that addHintBox makes.
constexpr const char* kFont = "MarkerFelt-Wide";
// UI-node children: the script-made fire button, demo bar, move panel and aiming-curve editor;
// the hint image and the level-2 hand made here.
constexpr int kTagFireButton = 722, kTagDemoBar = 733, kTagMovePanel = 1200, kTagCurveEditor = 720;
constexpr int kTagHint = 744, kTagHand2 = 1722, kTagMapHint = 166;
constexpr int kTagTrajectory = 9009;
// Interval in seconds for the demo, hand and level-1 monster loops. Level 9 uses 0.1 instead.
constexpr float kTick = 0.01f;
// Full width and height of the demo bar's fill. The fill image is cropped to the current width, up
// to 663.
constexpr float kDemoWidth = 663, kDemoHeight = 21;
// The hand offsets climb by 1 each tick and wrap to 0 past these values. The move-panel hand
// covers 131 positions and the level-2 hand 121.
constexpr int kHand1Range = 130, kHand2Range = 120;
// Scripted monster moves stop once within this distance of their target. With 3-pixel steps, a
// target lands inside it.
constexpr float kArrived = 6;

core2d::CCScheduler* scheduler()
{
    return core2d::CCScheduler::sharedScheduler();
}

core2d::CCSize winSize()
{
    return core2d::CCDirector::sharedDirector()->getWinSize();
}

// Null when there is no UI node or no child with the tag. Every caller checks before using the
// result.
CCNode* uiChild(int tag)
{
    VIZeridu::SCNode* ui = battlescene::uiNode();
    return ui ? ui->getChildByTag(tag) : nullptr;
}

// A widget takes widgets through its own entry only.
void addTo(CCNode* parent, VIZeridu::SCNode* child)
{
    // SCNode parents receive the child through SCNode's own addChild, and any other node through
    // CCNode's.
    if (auto* widget = dynamic_cast<VIZeridu::SCNode*>(parent))
        widget->addChild(child);
    else
        parent->addChild(child);
}

// The hand: the finger picture with its second picture on it; null when it does not resolve.
VIZeridu::SCImage* hand()
{
    // The hand is returned anchored at its centre. Callers set its position and tag, and remove
    // the previous one by the same tag first.
    VIZeridu::SCImage* finger = VIZeridu::SCImage::imageWithFile("img/img1393.png");
    if (!finger)
        return nullptr;
    finger->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (VIZeridu::SCImage* top = VIZeridu::SCImage::imageWithFile("img/img1394.png")) {
        top->setPosition(CCPoint(0, 0));
        finger->addChild(top);
    }
    return finger;
}

// A hint text box of the size at the point under parent: white text of the language key.
void addHintBox(CCNode* parent, float w, float h, const CCPoint& at, const char* key, float size)
{
    // The box gets tag 1 under its hint, which is how LevelAction_4 later finds it to change the
    // text.
    if (!parent)
        return;
    VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(
        static_cast<unsigned>(w), static_cast<unsigned>(h), kFont, getFontSize(size));
    if (!box)
        return;
    box->setParserDelegate(TextParser::getSingleton());
    box->setScrollHorizontal(false);
    box->setTag(1);
    box->setPosition(at);
    box->setText(LanguageTextParser::getSingleton()->valueOfKey(key), core2d::ccc4(255, 255, 255, 255));
    addTo(parent, box);
}

void setVisible(int tag, bool visible)
{
    // A missing child is ignored, so hiding or showing a widget the script never made does
    // nothing.
    if (CCNode* node = uiChild(tag))
        node->setIsVisible(visible);
}

}  // namespace

CFighter* BattleMge::levelMonster()
{
    // Every level step takes the monster through this one call, so moves, hints and camera act on
    // the same unit. A null result ends each step early.
    return CMonsterMgr::getSingleton()->getByattackobj(-1);
}

void BattleMge::redrawAim()
{
    // Redraws the aiming line of the current player, if any.
    if (CFighter* player = getcurPlay())
        player->drawnode();
}

void BattleMge::BattlelevelManagement(int step)
{
    // Dispatches a level step. Moving steps set nextStep before starting a move whose end callback
    // runs it: 27 sets 28, the move ends, and 28 shows the fire hint, whose LevelAction_2 sets
    // nextStep to 29. Steps that set nextStep to themselves leave it for the HUD or script that
    // calls next.
    switch (step) {
    case 22:
    case 23:
        createMapPlayobj();
        createBattleUI();
        // Step 22 starts level 1 and continues at 27; step 23 starts level 2 and continues at 41.
        nextStep = step == 22 ? 27 : 41;
        noviceLevel = true;
        setZoomSuoPlay(0);
        break;
    case 24:
    case 25:
    case 26:
        createMapPlayobj();
        createBattleUI();
        break;
    case 27:
        nextStep = 28;
        levelmoveToPos();
        break;
    case 28:
        LevelAction_1();
        LevelAction_2();
        break;
    case 29:
        LevelAction_2();
        break;
    case 30:
        LevelAction_3();
        nextStep = 30;
        break;
    case 31:
        LevelAction_4();
        break;
    case 32:
        nextStep = 32;
        LevelAction_5(false);
        break;
    case 33:
        nextStep = 33;
        LevelAction_6();
        break;
    case 34:
        nextStep = 33;
        levelmoveToPos();
        break;
    case 35:
        noviceLevel = true;
        nextStep = 36;
        setZoomSuoPlay(0);
        break;
    case 36:
        LevelAction_7_1();
        break;
    case 37:
        nextStep = 38;
        levelmoveToPos();
        break;
    case 38:
        nextStep = 40;
        LevelAction_9();
        break;
    case 40:
        // The level's rating: play level 3 is set, then the script's achievement window opens.
        setPlayLevel(3);
        callScriptGlobal("AchievementnewLevel1_Wnd");
        break;
    case 41:
        nextStep = 42;
        levelmoveToPos();
        break;
    case 42:
        nextStep = 42;
        Leve2Action_1();
        break;
    case 43:
        nextStep = 43;
        Leve2Action_2();
        break;
    case 44:
        nextStep = 44;
        Leve2Action_3();
        // Marks a zoom-in as pending for code outside this step machine.
        zoomInPending = true;
        break;
    default:  // 39 waits for the shot; others are no level steps
        break;
    }
}

// ---- scripted moves ----

void BattleMge::levelmoveToPos()
{
    // The monster walks to the player's position. Its move end runs levelmoveToPosEnd, which
    // continues the step machine at nextStep.
    CFighter* player = getcurPlay();
    CFighter* monster = levelMonster();
    if (!player || !monster)
        return;
    player->setIsMapCenter(false);
    monster->setIsMapCenter(false);
    monster->setMoveEnd(this, callfuncO_selector(BattleMge::levelmoveToPosEnd));
    monster->setMoveFighterPos(player->getPosition());
}

void BattleMge::levelmoveMonsterToPos()
{
    // The reverse move: the player walks to the monster, with the same end handling.
    CFighter* player = getcurPlay();
    CFighter* monster = levelMonster();
    if (!player || !monster)
        return;
    player->setIsMapCenter(false);
    monster->setIsMapCenter(false);
    player->setMoveEnd(this, callfuncO_selector(BattleMge::levelmoveMonsterToPosEnd));
    player->setMoveFighterPos(monster->getPosition());
}

void BattleMge::levelmoveToPosEnd(core2d::CCObject* unit)
{
    // The camera always centres on the unit that moved. The step machine continues only while
    // curCamp is 0; it then records the player's camp and id, and runs nextStep.
    centreOn(dynamic_cast<CFighter*>(unit));
    if (curCamp != 0)
        return;
    if (CFighter* player = getcurPlay()) {
        curCamp = player->getFighterInfo().ucCamp;
        curAttackId = player->getId();
    }
    BattlelevelManagement(nextStep);
}

void BattleMge::levelmoveMonsterToPosEnd(core2d::CCObject* unit)
{
    // Shares the end handling so that either direction of move continues the steps the same way.
    levelmoveToPosEnd(unit);
}

// ---- level 1 ----

void BattleMge::LevelAction_1()
{
    // Centres the camera on the current player before the fire hint appears.
    centreOn(getcurPlay());
}

void BattleMge::LevelAction_2()
{
    // Shows and forces touch on the fire button, puts a glow (tag 1) and a hand (tag 2) on it, and
    // shows the str1006 hint. It then starts the one-second demo bar loop. Unscheduling first
    // keeps the loop from running twice when the step repeats.
    VIZeridu::SCNode* ui = battlescene::uiNode();
    CCNode* fire = uiChild(kTagFireButton);
    if (!ui || !fire)
        return;
    fire->setIsVisible(true);
    if (auto* button = dynamic_cast<VIZeridu::SCButton*>(fire))
        button->setTouchForce(true);
    redrawAim();
    const core2d::CCSize size = fire->getContentSize();
    // Remove-before-add on tags 1 and 2 keeps a single glow and hand when this runs again.
    fire->removeChildByTag(1, true);
    if (VIZeridu::SCImage* glow = VIZeridu::SCImage::imageWithFile("img/img1079.png")) {
        glow->setAnchorPoint(CCPoint(0.5f, 0.5f));
        glow->setPosition(CCPoint(size.width / 2, size.height / 2));
        glow->setTag(1);
        addTo(fire, glow);
    }
    ui->removeChildByTag(kTagHint, true);
    if (VIZeridu::SCImage* hint = VIZeridu::SCImage::imageWithFile("img/img1080.png")) {
        hint->setPosition(CCPoint(winSize().width / 2, 140));
        hint->setTag(kTagHint);
        ui->addChild(hint);
        addHintBox(hint, 300, 110, CCPoint(60, 15), "str1006", 15);
    }
    fire->removeChildByTag(2, true);
    if (VIZeridu::SCImage* finger = hand()) {
        finger->setPosition(CCPoint(20, size.height / 2));
        finger->setTag(2);
        addTo(fire, finger);
    }
    setVisible(kTagDemoBar, true);
    nextStep = 29;
    demoTimer = 0;
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::lidaoDemomove), this);
    scheduler()->scheduleSelector(schedule_selector(BattleMge::lidaoDemomove), this, kTick, false);
}

void BattleMge::lidaoDemomove(float dt)
{
    // The bar fills in one second of battle time, however often the scheduler calls.
    demoTimer += dt > 0 ? dt : kTick;
    // The bar width follows the elapsed time: after 0.5 s, v is 331.5, the fill is cropped to
    // 331.5 pixels, and the glow is scaled to 1.25.
    const float v = demoTimer * kDemoWidth;
    // Equal to demoTimer, so it runs from 0 to just under 1.
    demoProgress = v / kDemoWidth;
    // At one second the timer resets without drawing, so the next tick starts the bar again from
    // nearly empty. The loop keeps repeating until LevelAction_3 or LevelAction_4 unschedules it.
    if (v >= kDemoWidth) {
        demoTimer = 0;
        return;
    }
    if (CCNode* bar = uiChild(kTagDemoBar))
        if (auto* fill = dynamic_cast<VIZeridu::SCImage*>(bar->getChildByTag(1))) {
            fill->setImage(core2d::CCRect(0, 0, v, kDemoHeight));
            if (CCNode* tip = fill->getChildByTag(1))
                tip->setPosition(CCPoint(fill->getContentSize().width, 0));
        }
    if (CCNode* fire = uiChild(kTagFireButton))
        if (CCNode* glow = fire->getChildByTag(1)) {
            glow->setScale(demoProgress * 0.5f + 1);
            if (auto* image = dynamic_cast<VIZeridu::SCImage*>(glow))
                image->setTransparency(demoProgress);
        }
}

void BattleMge::LevelAction_3()
{
    // Stops the demo and removes the glow, the hand and the hint, leaving the fire button without
    // decoration.
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::lidaoDemomove), this);
    if (CCNode* fire = uiChild(kTagFireButton)) {
        fire->removeChildByTag(1, true);
        fire->removeChildByTag(2, true);
    }
    redrawAim();
    if (VIZeridu::SCNode* ui = battlescene::uiNode())
        ui->removeChildByTag(kTagHint, true);
}

void BattleMge::LevelAction_4()
{
    // Stopping the loop leaves the bar at its last fill. The hint stays and only its text changes
    // to str1007.
    setVisible(kTagDemoBar, true);
    setVnode(false, false);
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::lidaoDemomove), this);
    if (CCNode* hint = uiChild(kTagHint))
        if (auto* box = dynamic_cast<VIZeridu::SCTextBox*>(hint->getChildByTag(1)))
            box->setText(LanguageTextParser::getSingleton()->valueOfKey("str1007"), core2d::ccc4(255, 255, 255, 255));
}

void BattleMge::LevelAction_5(bool show)
{
    // Shows or hides the fire button and the demo bar together, then redraws the aim.
    setVisible(kTagFireButton, show);
    setVisible(kTagDemoBar, show);
    redrawAim();
}

void BattleMge::LevelAction_6()
{
    CFighter* monster = levelMonster();
    VIZeridu::SCMainScene* scene = battlescene::mapScene();
    if (!monster || !scene)
        return;
    // Places the str10004 hint at the monster.
    centreOn(monster);
    scene->removeChildByTag(kTagMapHint, true);
    const CCPoint at = monster->getPosition();
    // The one-second delay runs on the hint, or on the scene when the hint fails to load, so
    // LevelAction_6_1 follows in either case.
    CCNode* waiter = scene;
    if (VIZeridu::SCImage* hint = VIZeridu::SCImage::imageWithFile("img/img1056.png")) {
        hint->setAnchorPoint(CCPoint(0.6f, 0));
        hint->setPosition(CCPoint(at.x - 50, scene->getMapSize().height - at.y + 30));
        hint->setTag(kTagMapHint);
        scene->addChild(hint);
        addHintBox(hint, 450, 110, CCPoint(60, 55), "str10004", 12);
        waiter = hint;
    }
    waiter->runAction(core2d::CCSequence::actions(
        core2d::CCDelayTime::actionWithDuration(1.0f),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleMge::LevelAction_6_1)), nullptr));
}

void BattleMge::LevelAction_6_1(CCNode*)
{
    if (VIZeridu::SCMainScene* scene = battlescene::mapScene())
        scene->removeChildByTag(kTagMapHint, true);
    CFighter* monster = levelMonster();
    if (!monster)
        return;
    // Turns the monster right with action 5 and aims it 300 pixels to the right.
    // Level1_monsterMove then walks it there.
    monster->setDirection(CFighter::kFacingRight);
    monster->setPlayArmatureAction(5, true);
    scriptTarget = core2d::ccpAdd(monster->getPosition(), CCPoint(300, 0));
    scheduler()->scheduleSelector(schedule_selector(BattleMge::Level1_monsterMove), this, kTick, false);
}

void BattleMge::Level1_monsterMove(float)
{
    CFighter* monster = levelMonster();
    if (!monster) {
        scheduler()->unscheduleSelector(schedule_selector(BattleMge::Level1_monsterMove), this);
        return;
    }
    // 3 pixels per tick, so a 300-pixel walk takes about 100 ticks, with the camera following the
    // monster.
    monster->setPosition(core2d::ccpAdd(monster->getPosition(), CCPoint(3, 0)));
    centreOn(monster);
    if (core2d::ccpDistance(monster->getPosition(), scriptTarget) > kArrived)
        return;
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::Level1_monsterMove), this);
    monster->setDirection(CFighter::kFacingLeft);
    monster->setPlayArmatureAction(1, true);
    // Set before the move starts, because the move's end callback reads it and runs step 35.
    nextStep = 35;
    levelmoveMonsterToPos();
}

void BattleMge::LevelAction_7_1()
{
    // Shows the move panel with a hand (tag 2) and the str10007 hint (tag 3), and starts the
    // sliding-hand loop, unscheduling first so only one loop runs.
    CCNode* panel = uiChild(kTagMovePanel);
    if (!panel)
        return;
    panel->setIsVisible(true);
    const core2d::CCSize size = panel->getContentSize();
    panel->removeChildByTag(2, true);
    if (VIZeridu::SCImage* finger = hand()) {
        finger->setPosition(CCPoint(size.width / 2, size.height / 2 - 10));
        finger->setTag(2);
        addTo(panel, finger);
    }
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::LevelAction_7_1_up), this);
    scheduler()->scheduleSelector(schedule_selector(BattleMge::LevelAction_7_1_up), this, kTick, false);
    panel->removeChildByTag(3, true);
    if (VIZeridu::SCImage* hint = VIZeridu::SCImage::imageWithFile("img/img1080.png")) {
        hint->setPosition(CCPoint(350, 20));
        hint->setTag(3);
        addTo(panel, hint);
        addHintBox(hint, 300, 110, CCPoint(60, 15), "str10007", 12);
    }
    handOffset1 = 0;
}

void BattleMge::LevelAction_7_1_up(float)
{
    // The hand slides right from the panel's centre up to 130 pixels, then jumps back to the
    // centre.
    handOffset1 += 1;
    if (handOffset1 > kHand1Range)
        handOffset1 = 0;
    CCNode* panel = uiChild(kTagMovePanel);
    CCNode* finger = panel ? panel->getChildByTag(2) : nullptr;
    if (!finger) {
        // The panel or its hand went: the loop has nothing left to move.
        scheduler()->unscheduleSelector(schedule_selector(BattleMge::LevelAction_7_1_up), this);
        return;
    }
    finger->setPosition(CCPoint(panel->getContentSize().width / 2 + handOffset1, finger->getPosition().y));
}

void BattleMge::LevelAction_7_2()
{
    // Shows the fire controls again, stops the hand loop, and clears the move panel, taking the
    // hand and the hint with it.
    LevelAction_5(true);
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::LevelAction_7_1_up), this);
    if (CCNode* panel = uiChild(kTagMovePanel)) {
        panel->setIsVisible(false);
        panel->removeAllChildrenWithCleanup(true);
    }
}

void BattleMge::LevelAction_9()
{
    CFighter* monster = levelMonster();
    if (!monster)
        return;
    monster->setPlayArmatureAction(5, true);
    // Moves the monster 200 pixels up, on a 0.1-second tick.
    scriptTarget = core2d::ccpAdd(monster->getPosition(), CCPoint(0, 200));
    scheduler()->scheduleSelector(schedule_selector(BattleMge::Level9_monsterMove), this, 0.1f, false);
}

void BattleMge::Level9_monsterMove(float)
{
    CFighter* monster = levelMonster();
    if (!monster) {
        scheduler()->unscheduleSelector(schedule_selector(BattleMge::Level9_monsterMove), this);
        return;
    }
    // About 67 steps of 3 pixels. The tiny x step leaves the horizontal position practically
    // unchanged.
    monster->setPosition(core2d::ccpAdd(monster->getPosition(), CCPoint(0.001f, 3)));
    centreOn(monster);
    if (core2d::ccpDistance(monster->getPosition(), scriptTarget) > kArrived)
        return;
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::Level9_monsterMove), this);
    monster->setPlayArmatureAction(1, true);
    monster->initZoomPos();
    // nextStep was set to 40 by step 38, so arriving here rates the level.
    BattlelevelManagement(nextStep);
}

void BattleMge::onEndMoveClicked(core2d::CCObject*)
{
    CFighter* player = getcurPlay();
    if (!player)
        return;
    // Always ends the current player's move.
    player->EndMovePaoPao();
    player->setPlayArmatureAction(1, true);
    player->setIsMapCenter(false);
    // Only when the mode ties the guide step to walking and the player has no mana left does the
    // guide move on to step 39, which waits for the shot.
    if (battleContext().mode().walkEndsGuideStep(nextStep) && player->getFighterInfo().nCurrMana < 1) {
        nextStep = 39;
        LevelAction_7_2();
    }
}

// ---- level 2 ----

void BattleMge::Leve2Action_1()
{
    // Shows the level-2 hand at the window's right side, 460 pixels from the edge, starts its
    // bobbing loop, and sets up the curve editor's selection for the guide.
    centreOn(getcurPlay());
    setVnode(true, false);
    handOffset2 = 0;
    if (VIZeridu::SCNode* ui = battlescene::uiNode()) {
        ui->removeChildByTag(kTagHand2, true);
        if (VIZeridu::SCImage* finger = hand()) {
            finger->setPosition(CCPoint(winSize().width - 460, 120));
            finger->setTag(kTagHand2);
            ui->addChild(finger);
        }
    }
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::Leve2Action_Up), this);
    scheduler()->scheduleSelector(schedule_selector(BattleMge::Leve2Action_Up), this, kTick, false);
    if (auto* editor = dynamic_cast<DrawBzNode*>(uiChild(kTagCurveEditor)))
        editor->setSelectMoveNum(false, true, false);
}

void BattleMge::Leve2Action_Up(float)
{
    // The y position runs from 121 up to 240, then returns to 120.
    handOffset2 += 1;
    if (handOffset2 > kHand2Range)
        handOffset2 = 0;
    CCNode* finger = uiChild(kTagHand2);
    if (!finger) {
        scheduler()->unscheduleSelector(schedule_selector(BattleMge::Leve2Action_Up), this);
        return;
    }
    finger->setPosition(CCPoint(finger->getPosition().x, static_cast<float>(120 + handOffset2)));
}

void BattleMge::Leve2Action_2()
{
    // Moves the hand onto the fire button. The level-2 hand and its loop are removed even when the
    // fire button is missing.
    CCNode* fire = uiChild(kTagFireButton);
    if (fire) {
        fire->setIsVisible(true);
        redrawAim();
        fire->removeChildByTag(2, true);
        if (VIZeridu::SCImage* finger = hand()) {
            finger->setPosition(CCPoint(20, fire->getContentSize().height / 2));
            finger->setTag(2);
            addTo(fire, finger);
        }
    }
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::Leve2Action_Up), this);
    if (VIZeridu::SCNode* ui = battlescene::uiNode())
        ui->removeChildByTag(kTagHand2, true);
}

void BattleMge::Leve2Action_3()
{
    // Hides the fire button with its hand, and removes the trajectory overlay that was drawn on
    // the player's own UI node.
    if (CCNode* fire = uiChild(kTagFireButton)) {
        fire->removeChildByTag(2, true);
        fire->setIsVisible(false);
    }
    if (CFighter* player = getcurPlay())
        if (CCNode* overlay = player->getUINode())
            overlay->removeChildByTag(kTagTrajectory, true);
    setVnode(false, false);
}
