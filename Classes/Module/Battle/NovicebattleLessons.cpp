// The tutorial battle's first lessons: the opening tips, the turn banners, the drag hint, the
// tutorial's own aiming gesture and firing, the straight shot at the boss, the boss's move, the
// curve lesson with the firing-curve editor, the curved shot and the boss's salvo. Every lesson
// waits for the player: a tip for a tap, an aimed shot for a landing near the boss.
#include <algorithm>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleRandom.h"
#include "BattleGeometry.h"
#include "BattleUIMge.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCPointExtension.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "DrawBzNode.h"
#include "GameScene.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "MapobjFighter.h"
#include "Novicebattle.h"
#include "NovicebattleSupport.h"
#include "QZMainScene.h"
#include "SCDragNode.h"
#include "SCFunction.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCMainScene.h"
#include "SkillFighter.h"

using core2d::CCNode;
using core2d::CCPoint;
using novice::winSize;

namespace {

// Shared by every torpedo and blast created in this file, so all of them get the same sort key on
// the map scene.
constexpr int kTorpedoSortKey = 1000;
constexpr int kTorpedoEffect = 205601;
// Radius in map units around the boss within which a landing counts as a hit. The distance is
// truncated to int before the compare, so 249.9 hits and 250 misses.
constexpr int kBossHitRange = 250;

// A torpedo of the tutorial's look on the map scene, at start, facing that way.
SkillFighter* launchTorpedo(BattleContext& battle, VIZeridu::SCMainScene* scene, const CCPoint& start, int direction)
{
    // Returns null when the skill can't be made. The callers then skip that torpedo rather than
    // stop the lesson.
    SkillFighter* shot = SkillFighter::createSkill("torpedo_005", battle);
    if (!shot)
        return nullptr;
    shot->setMainScene(scene);
    shot->setPosition(start);
    shot->hitStep();
    shot->setDirection(direction);
    scene->addElement(shot);
    return shot;
}

// The start of a shot: ahead of the unit by 140 design units in its facing.
CCPoint shotStart(CFighter* unit)
{
    // Example: a unit at x=500 facing left, with AutoPos_X(140)=140, gives a start at x=360. Any
    // other facing gives 640. The y stays the unit's own.
    const float ahead = AutoPos_X(140);
    const CCPoint at = unit->getPosition();
    return CCPoint(at.x + (unit->getDirection() == CFighter::kFacingLeft ? -ahead : ahead), at.y);
}

}  // namespace

DrawBzNode* Novicebattle::findCurveEditor()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return nullptr;
    // The path reads "10100-10102", the panel's tag then the editor's. The dynamic_cast yields
    // null if whatever sits at that path is not a DrawBzNode.
    const std::string path = std::to_string(kTagCurvePanel) + "-" + std::to_string(kTagCurveEditor);
    return dynamic_cast<DrawBzNode*>(SCFunction::getUiNodeByIdlistAndParent(path.c_str(), ui));
}

// ---- opening tips and turn banners ----

void Novicebattle::MoveAction(CCNode*)
{
    // Waits half a second on the UI node. The opening then goes tip by tip: showInit_tip_NodeUI,
    // showInit_tip1_NodeUI, gotoBattleClicked, and the first turn banner.
    later(0.5f, &Novicebattle::showInit_tip_NodeUI);
}

void Novicebattle::showInit_tip_NodeUI(CCNode*)
{
    // After forgetMap the hero is null, so a delayed call that arrives after the map went stops
    // here.
    if (!hero)
        return;
    tip("str6164", "img/people1001.pn", true, 0.8f, 0, &Novicebattle::showInit_tip1_NodeUI);
}

void Novicebattle::showInit_tip1_NodeUI(CCNode* sender)
{
    // Each follow-up closes the tip that called it before it opens the next, so only one tip
    // stands at a time.
    closeTip(sender);
    tip("str6237", "img/img1169.pn", true, 0.7f, 1, &Novicebattle::gotoBattleClicked);
}

void Novicebattle::gotoBattleClicked(CCNode* sender)
{
    closeTip(sender);
    showHuiheNode(0);
}

void Novicebattle::showHuiheNode(int kind)
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    // Kind 2 uses its own text. Kinds 0 and 1 share one text and differ only in the callback that
    // runs when the banner ends.
    const char* key = kind == 2 ? "str6178" : "str6171";
    VIZeridu::SCLabel* banner = VIZeridu::SCLabel::labelWithStringFont(
        LanguageTextParser::getSingleton()->valueOfKey(key), novice::kFont, getFontSize(30));
    if (!banner)
        return;
    banner->setAnchorPoint(CCPoint(0.5f, 0.5f));
    banner->setPosition(CCPoint(win.width / 2, win.height / 2 + AutoPos_W(100)));
    // The banner starts at 0.01 and the ScaleBy of 100 over 0.1 s brings it to 1.0. After a
    // one-second hold, the chosen callback receives the banner.
    banner->setScale(0.01f);
    ui->addChild(banner);
    // Kind 0 leads to the straight shot, kind 1 to the curve lesson, and any other kind to the
    // third boss line.
    const core2d::SEL_CallFuncN end = kind == 0   ? callfuncN_selector(Novicebattle::endshowHeroBattleNode)
                                      : kind == 1 ? callfuncN_selector(Novicebattle::endshowHeroBattleNode2)
                                                  : callfuncN_selector(Novicebattle::endshowHeroBattleNode3);
    banner->runAction(core2d::CCSequence::actions(core2d::CCScaleBy::actionWithDuration(0.1f, 100),
                                                  novice::delayThen(1.0f, this, end), nullptr));
}

void Novicebattle::endshowHeroBattleNode(CCNode* banner)
{
    // The banner is removed before the hero check, so it also goes when the map was torn down
    // during its hold.
    if (banner)
        banner->removeFromParentAndCleanup(true);
    if (!hero)
        return;
    showDragHint();
    // Setting kStepStraightShot is what lets clickToPoint start an aim.
    step = kStepStraightShot;
    hero->showGan();
}

void Novicebattle::endshowHeroBattleNode2(CCNode* banner)
{
    if (banner)
        banner->removeFromParentAndCleanup(true);
    if (!hero)
        return;
    showBzNodeInit_();
    // Aiming is not accepted in kStepCurveLesson. Only onEndMoveClicked moves it on, to
    // kStepCurvedShot, once all three handles are set.
    step = kStepCurveLesson;
    hero->showGan();
}

void Novicebattle::endshowHeroBattleNode3(CCNode* banner)
{
    if (banner)
        banner->removeFromParentAndCleanup(true);
    if (!hero)
        return;
    Battle_Boss_plot3();
    hero->showGan();
}

// ---- drag hint ----

void Novicebattle::showDragHint()
{
    if (!hero)
        return;
    VIZeridu::SCDragNode* overlay = hero->getUINode();
    if (!overlay)
        return;
    // The old arrow and finger are removed by tag first, so a second call does not stack
    // duplicates. TouchEndMapToPoint removes them the same way when a shot fires.
    overlay->removeChildByTag(kTagDragArrow, true);
    overlay->removeChildByTag(kTagDragFinger, true);
    if (VIZeridu::SCImage* arrow = VIZeridu::SCImage::imageWithFile("img/img1392.png")) {
        arrow->setTag(kTagDragArrow);
        arrow->setPosition(AutoPos(0, 0));
        arrow->setAnchorPoint(CCPoint(0.5f, 0));
        arrow->setRotation(-90);
        arrow->setScaleY(1.8f);
        overlay->addChild(arrow);
    }
    if (VIZeridu::SCImage* finger = VIZeridu::SCImage::imageWithFile("img/img1394.pn")) {
        finger->setTag(kTagDragFinger);
        finger->setPosition(AutoPos(0, 0));
        finger->setAnchorPoint(CCPoint(0.1f, 1));
        overlay->addChild(finger);
        // The finger slides 300 design units left in 3.5 s and grows to 1.6. Then
        // playMoveZhiimgCall restarts it, so the hint loops until the finger is removed.
        finger->runAction(core2d::CCSequence::actions(
            core2d::CCMoveTo::actionWithDuration(3.5f, AutoPos(-300, 0)), core2d::CCScaleTo::actionWithDuration(0.3f, 1.6f),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(Novicebattle::playMoveZhiimgCall)), nullptr));
    }
}

void Novicebattle::playMoveZhiimgCall(CCNode* finger)
{
    if (!finger)
        return;
    // It jumps back to the start at 1.5, shrinks to 1 in 0.1 s and repeats the slide. It
    // reschedules itself each round.
    finger->setPosition(AutoPos(0, 0));
    finger->setScale(1.5f);
    finger->runAction(core2d::CCSequence::actions(
        core2d::CCScaleTo::actionWithDuration(0.1f, 1), core2d::CCMoveTo::actionWithDuration(3.5f, AutoPos(-300, 0)),
        core2d::CCScaleTo::actionWithDuration(0.3f, 1.6f),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(Novicebattle::playMoveZhiimgCall)), nullptr));
}

// ---- aiming gesture ----

void Novicebattle::clickToPoint(const CCPoint& p)
{
    // A touch while a shot flies is ignored entirely, and isAiming and charge stay as they were.
    if (!hero || shotInFlight)
        return;
    // These are cleared before the step check, so a touch in any other step still drops a stale
    // aim.
    chargeSoundPlayed = false;
    isAiming = false;
    if (step != kStepStraightShot && step != kStepCurvedShot)
        return;
    CMapMgr* maps = CMapMgr::getSingleton();
    CCPoint q = p;
    // The hit test uses q, the map-object position. lastTouch keeps the raw point, the same space
    // as the later move points it is compared with.
    maps->upPosToMapObjPos(q);
    const int w = static_cast<int>(AutoPos_W(220));
    lastTouch = p;
    const CCPoint at = hero->getPosition();
    const core2d::CCSize box = hero->boundingBox().size;
    // The hero's box is grown by w on each axis, w/2 on each side. Example: a 100×80 box at
    // (500,300) with w=220 covers x 340..660 and y 150..450.
    const core2d::CCRect capture(at.x - box.width / 2 - w / 2, at.y - box.height / 2 - w / 2, box.width + w,
                                 box.height + w);
    QZMainScene* scene = maps->getQZMainScene();
    // Inside the box the touch is marked captured and a charge starts from 0. Outside it the
    // capture is released and no aim begins.
    if (core2d::CCRect::CCRectContainsPoint(capture, q)) {
        if (scene)
            scene->setIsTouchCaptured(true);
        isAiming = true;
        charge = 0;
        battleContext().hud()->createXuli();
    } else if (scene) {
        scene->setIsTouchCaptured(false);
    }
    // This runs on both paths. TouchEndMapToPoint switches it off when the shot fires.
    maps->setMainTouchAction(true);
}

void Novicebattle::TouchMoveAtMapToPoint(const CCPoint& p)
{
    if (!hero || shotInFlight || !isAiming)
        return;
    // The pull is signed by the facing the hero had before it is forced right. Example: facing
    // right, last x=400, now x=370 gives a pull of 30. Dragging back the other way lowers the
    // charge.
    const bool facedRight = hero->getDirection() == CFighter::kFacingRight;
    hero->setDirection(CFighter::kFacingRight);
    const float pull = facedRight ? lastTouch.x - p.x : p.x - lastTouch.x;
    // The charge is clamped to 0..50 in the straight shot and 0..100 in the curved one. Example:
    // 45 plus a pull of 20 gives 65, which becomes 50 in the straight lesson.
    const int most = step == kStepStraightShot ? 50 : 100;
    charge = std::min(most, std::max(0, charge + static_cast<int>(pull)));
    // The sound plays once per gesture, because clickToPoint clears the flag at each new touch.
    if (charge > 0 && !chargeSoundPlayed) {
        playEffectMusic("zhuangtian.mp3", false);
        chargeSoundPlayed = true;
    }
    hero->unShowBubble();
    battleContext().hud()->updateXuli(static_cast<float>(charge));
    lastTouch = p;
    // The hero's armature switches between two actions at a charge of 40.
    hero->setPlayArmatureAction(charge <= 39 ? 25 : 26, true);
}

void Novicebattle::TouchEndMapToPoint(const CCPoint&)
{
    if (!hero || shotInFlight || !isAiming)
        return;
    isAiming = false;
    // Whatever the drag gave, the curved shot always fires at full charge and the straight shot
    // never above 50.
    if (step == kStepCurvedShot && charge < 100)
        charge = 100;
    if (step == kStepStraightShot && charge > 50)
        charge = 50;
    aimAngle = 0;
    // shotInFlight blocks every touch handler until skillposEnd clears it on landing.
    shotInFlight = true;
    CMapMgr::getSingleton()->setMainTouchAction(false);
    battleContext().hud()->colseXuli();
    playXuli();
    if (VIZeridu::SCDragNode* overlay = hero->getUINode()) {
        overlay->removeChildByTag(kTagDragArrow, true);
        overlay->removeChildByTag(kTagDragFinger, true);
    }
    hero->setType(CFighter::kTypePlayer);
    hero->showName();
}

// ---- firing and landing ----

void Novicebattle::playXuli()
{
    if (!hero)
        return;
    // The charge action and effect play for one second before createSkillobj launches the torpedo
    // through a delayed action on the UI node.
    hero->setPlayArmatureAction(7, true);
    playEffectMusic("Skills.mp3", false);
    novice::addAnimation(hero->getUINode(), 201401, 201401, AutoPos(210, 0), kTagChargeEffect);
    later(1.0f, &Novicebattle::createSkillobj);
}

void Novicebattle::createSkillobj(CCNode*)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!hero || !scene)
        return;
    // Removes the charge effect that playXuli put on the hero's UI node.
    hero->setPlayArmatureAction(1, true);
    if (hero->getUINode())
        hero->getUINode()->removeChildByTag(kTagChargeEffect, true);
    const CCPoint start = shotStart(hero.get());
    SkillFighter* shot = launchTorpedo(battleContext(), scene, start, hero->getDirection());
    if (!shot)
        return;
    // The curved shot reads the handle heights from the editor at firing time and negates them
    // into its path. Its x steps of 315, 630 and 900 match the preview drawn in drawBznode.
    // Without the editor the heights stay 0.
    if (step == kStepCurvedShot) {
        float y2 = 0, y3 = 0, y4 = 0;
        if (DrawBzNode* editor = findCurveEditor()) {
            y2 = editor->getBZPos(2).y;
            y3 = editor->getBZPos(3).y;
            y4 = editor->getBZPos(4).y;
        }
        shot->setBzNovicebattle(start, static_cast<float>(charge / 100), CCPoint(0, 0), AutoPos(315, -y2),
                                AutoPos(630, -y3), AutoPos(900, -y4), 30);
    } else {
        // The straight shot travels AutoPos_X(500) at aimAngle, which TouchEndMapToPoint set to 0.
        shot->setNovicebattle(start, AutoPos_X(500), static_cast<float>(aimAngle));
    }
    shot->setSortKey(kTorpedoSortKey);
    shot->setEffectValue(kTorpedoEffect);
}

void Novicebattle::createBomobj(const CCPoint& p, int animation, float scale)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    MapobjFighter* blast = MapobjFighter::createParticleSystemobj("5008", "5006", scale, battleContext());
    if (!blast)
        return;
    blast->setPosition(p);
    blast->setSortKey(kTorpedoSortKey);
    scene->addElement(blast);
    blast->setParticleSystemobj(0.1f);
    novice::addAnimation(blast->getUINode(), animation, animation, AutoPos(0, 0), -1, 3.5f);
}

bool Novicebattle::getmonsterBossAttack(const CCPoint& p)
{
    CFighter* boss = getBoss();
    return boss && static_cast<int>(core2d::ccpDistance(boss->getPosition(), p)) < kBossHitRange;
}

void Novicebattle::skillposEnd(CCPoint p)
{
    // A landing after the map went (or before the fighters came) has nothing to act on.
    if (!hero)
        return;
    // Every landing draws a blast, whatever the step. Clearing shotInFlight here lets the player
    // aim again after a miss.
    createBomobj(p, 204201, 0.7f);
    shotInFlight = false;
    CMapMgr* maps = CMapMgr::getSingleton();
    maps->mapDT();
    switch (step) {
    // Example: draws of 57 and 130 put the second, larger blast at p+(57,130). Each offset lies in
    // 0..199.
    case kStepUltimate:
        // Only the look scatters: the visual stream.
        createBomobj(CCPoint(p.x + static_cast<float>(battleVisualRandom() % 200),
                             p.y + static_cast<float>(battleVisualRandom() % 200)),
                     204201, 1.6f);
        break;
    case kStepStraightShot:
        // A miss leaves the step as it was, so the player retries after the miss tip. The return
        // also skips recentring the map.
        if (!getmonsterBossAttack(p)) {
            later(0.1f, &Novicebattle::showMissTip);
            return;
        }
        // A hit takes 1000 from the boss and starts its line. kStepBossMoves refuses new aims
        // until the next banner.
        getBoss()->doDamage(1000, false, 99);
        Battle_Boss_plot();
        playEffectMusic("blow_02.mp3", false);
        step = kStepBossMoves;
        break;
    case kStepSalvo:
        // In the salvo, only the first of the five landings counts. It damages the hero by 2500
        // once and schedules the next tip, and the other four only draw blasts.
        if (salvoLanded == 0) {
            salvoLanded = 1;
            later(1.5f, &Novicebattle::showInit_tip5_NodeUI);
            hero->doDamage(2500, false, 99);
            playEffectMusic("blow_02.mp3", false);
        }
        break;
    case kStepCurvedShot:
        // A curved hit keeps kStepCurvedShot. createBossSkillobj changes the step later, after the
        // boss's line. This path returns before the map recentres.
        if (!getmonsterBossAttack(p)) {
            later(0.1f, &Novicebattle::showMissTip);
            return;
        }
        getBoss()->doDamage(1000, false, 99);
        Battle_Boss_plot2();
        playEffectMusic("blow_02.mp3", false);
        if (hero->getUINode())
            hero->getUINode()->removeChildByTag(kTagAimDots, true);
        return;
    default:
        break;
    }
    // Reached after a straight hit, a salvo landing, the ultimate step or any other step. The map
    // is recentred on the hero.
    if (hero) {
        const CCPoint at = hero->getPosition();
        maps->initMapCenterPosition(static_cast<int>(at.x), static_cast<int>(at.y));
    }
}

void Novicebattle::showMissTip(CCNode*)
{
    // The miss tip's tap only closes it.
    if (hero)
        tip("str6172", "PlotPhoto/1000006.pn", true, 1.0f, 0, &Novicebattle::closeTip);
}

// ---- the boss moves, the curve lesson ----

void Novicebattle::Battle_Boss_plot()
{
    tip("str61010", "img/people1004.pn", false, 0.8f, 1, &Novicebattle::Battle_Boss_plotEnd);
}

void Novicebattle::Battle_Boss_plotEnd(CCNode* sender)
{
    closeTip(sender);
    // With no boss, the tip closes and nothing moves.
    if (CFighter* boss = getBoss())
        boss->setNovicebattleBossMoveAction();
}

void Novicebattle::MonsterBossMoveEnd()
{
    if (hero)
        later(0.02f, &Novicebattle::showInit_tip7_NodeUI);
}

void Novicebattle::showInit_tip7_NodeUI(CCNode*)
{
    if (!hero)
        return;
    tip("str6173", "img/people1001.pn", true, 0.8f, 0, &Novicebattle::gotoBattleClicked7);
}

void Novicebattle::gotoBattleClicked7(CCNode* sender)
{
    closeTip(sender);
    showHuiheNode(1);
    if (hero) {
        const CCPoint at = hero->getPosition();
        // Centres the map 300 design units ahead of the hero in x.
        CMapMgr::getSingleton()->initMapCenterPosition(static_cast<int>(at.x + AutoPos_X(300)), static_cast<int>(at.y));
    }
}

void Novicebattle::showBzNodeInit_()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    VIZeridu::SCDragNode* panel = VIZeridu::SCDragNode::node();
    // The panel is 632×191 at the bottom centre of the screen.
    panel->setContentSize(CCWinSize(632, 191));
    panel->setAnchorPoint(CCPoint(0.5f, 0));
    panel->setTag(kTagCurvePanel);
    panel->setPosition(CCPoint(win.width / 2, 0));
    ui->addChild(panel);
    if (VIZeridu::SCImage* back = VIZeridu::SCImage::imageWithFile("img/img1003.pn")) {
        back->setTag(kTagCurveBack);
        panel->addChild(back);
        VIZeridu::SCImage* low = VIZeridu::SCImage::imageWithFile("img/img1032.pn");
        VIZeridu::SCImage* high = VIZeridu::SCImage::imageWithFile("img/img1396.pn");
        // The two end pictures, tagged 1300 and 1303, go under the back only when both load.
        if (low && high) {
            low->setAnchorPoint(CCPoint(0.5f, 0.5f));
            low->setPosition(AutoPos(43, 110));
            back->addChild(low, 0, 1300);
            high->setAnchorPoint(CCPoint(0.5f, 0.5f));
            high->setPosition(AutoPos(625, 110));
            back->addChild(high, 0, 1303);
        }
    }
    VIZeridu::SCDragNode* frame = VIZeridu::SCDragNode::node();
    frame->setAnchorPoint(CCPoint(0, 0.5f));
    frame->setPosition(AutoPos(88, 108));
    frame->setContentSize(CCWinSize(473.77777f, 150));
    frame->setFrameVisibled(true);
    frame->setTag(kTagCurveFrame);
    // The frame image is set only when both the picture and its text file resolve to a path.
    if (!resPath(nullptr, "kernal/img1186.pn").isEmpty() && !resPath(nullptr, "kernal/img1186.txt").isEmpty())
        frame->setFrameWithFile("kernal/img1186.pn", "kernal/img1186.txt");
    panel->addChild(frame);

    DrawBzNode* editor = DrawBzNode::newdrawBzNode();
    if (editor) {
        editor->setDraw_per(0.8888889f);
        editor->setYDraw_per(1600);
        editor->setSampleCount(50);
        editor->setContentSize(CCWinSize(510, 200));
        editor->setTag(kTagCurveEditor);
        // Marks on the battle that the curve editor is shown.
        battleContext().battle()->curveEditorShown = 1;
        // All four points start on the baseline, y=0, at x 0, 128.01, 291.21 and 510.
        // onEndMoveClicked treats a height other than 0 as a handle that was moved.
        editor->setBZpos(AutoPos(0, 0), AutoPos(128.01f, 0), AutoPos(291.21f, 0), AutoPos(510, 0));
        editor->setPosition(AutoPos(94, 12));
        // Only the first handle can be moved at the start. onEndMoveClicked opens the next one
        // after each.
        editor->setSelectMoveNum(true, false, false);
        editor->setEndOnButtonMoveClicked(this, callfuncN_selector(Novicebattle::onEndMoveClicked));
        panel->addChild(editor);
    }

    struct Hint {
        int tag;
        float x;
        bool shown;
        core2d::SEL_CallFuncN loop;
    };
    // The fingers sit over the three handles at x 227, 387 and 557. Only the first is shown and
    // looping at the start.
    const Hint hints[] = {{kTagFinger1, 227, true, callfuncN_selector(Novicebattle::bzimgMove1)},
                          {kTagFinger2, 387, false, callfuncN_selector(Novicebattle::bzimgMove2)},
                          {kTagFinger3, 557, false, callfuncN_selector(Novicebattle::bzimgMove3)}};
    for (const Hint& h : hints) {
        VIZeridu::SCImage* finger = VIZeridu::SCImage::imageWithFile("img/img1394.pn");
        if (!finger)
            continue;
        finger->setTag(h.tag);
        finger->setAnchorPoint(CCPoint(0.5f, 1));
        finger->setPosition(AutoPos(h.x, 105));
        finger->setIsVisible(h.shown);
        panel->addChild(finger);
        if (h.shown)
            (this->*h.loop)(finger);
    }
    // Draws the preview once, with the flat starting curve.
    drawBznode();
}

namespace {

// The finger goes up from its start in 1.5 s and again, while it is shown.
void fingerLoop(CCNode* finger, float x, Novicebattle* target, core2d::SEL_CallFuncN again)
{
    // A hidden finger stops looping at its next round, which is how onEndMoveClicked ends a hint.
    // The finger rises from y 105 to 225 in 1.5 s, then jumps back.
    if (!finger || !finger->getIsVisible())
        return;
    finger->setPosition(AutoPos(x, 105));
    finger->runAction(core2d::CCSequence::actions(core2d::CCMoveTo::actionWithDuration(1.5f, AutoPos(x, 225)),
                                                  core2d::CCCallFuncN::actionWithTarget(target, again), nullptr));
}

}  // namespace

void Novicebattle::bzimgMove1(CCNode* finger)
{
    fingerLoop(finger, 227, this, callfuncN_selector(Novicebattle::bzimgMove1));
}

void Novicebattle::bzimgMove2(CCNode* finger)
{
    fingerLoop(finger, 387, this, callfuncN_selector(Novicebattle::bzimgMove2));
}

void Novicebattle::bzimgMove3(CCNode* finger)
{
    fingerLoop(finger, 557, this, callfuncN_selector(Novicebattle::bzimgMove3));
}

void Novicebattle::onEndMoveClicked(CCNode*)
{
    DrawBzNode* editor = findCurveEditor();
    if (!editor)
        return;
    CCNode* panel = editor->getParent();
    auto finger = [panel](int tag) { return panel ? panel->getChildByTag(tag) : nullptr; };
    auto show = [](CCNode* node, bool on) {
        if (node)
            node->setIsVisible(on);
    };
    // Selectable flag 1 pairs with point 2, flag 2 with point 3, and flag 3 with point 4. Example:
    // handle 1 is dragged off 0, so it is locked and snapped to 120, and handle 2 opens with its
    // finger. Then point 3 snaps to 170 and point 4 to 350. A release that leaves the height at 0
    // changes nothing.
    const bool h1 = editor->getSelectMoveNum(1), h2 = editor->getSelectMoveNum(2), h3 = editor->getSelectMoveNum(3);
    const float y2 = editor->getBZPos(2).y, y3 = editor->getBZPos(3).y, y4 = editor->getBZPos(4).y;
    if (h1 && y2 != 0) {
        editor->setSelectMoveNum(false, true, h3);
        show(finger(kTagFinger1), false);
        editor->setBZpos(2, CCPoint(editor->getBZPos(2).x, AutoPos_Y(120)));
        show(finger(kTagFinger2), true);
        bzimgMove2(finger(kTagFinger2));
    } else if (h2 && y3 != 0) {
        editor->setSelectMoveNum(h1, false, true);
        show(finger(kTagFinger2), false);
        editor->setBZpos(3, CCPoint(editor->getBZPos(3).x, AutoPos_Y(170)));
        show(finger(kTagFinger3), true);
        bzimgMove3(finger(kTagFinger3));
    } else if (h3 && y4 != 0) {
        editor->setSelectMoveNum(h1, h2, false);
        show(finger(kTagFinger3), false);
        editor->setBZpos(4, CCPoint(editor->getBZPos(4).x, AutoPos_Y(350)));
    }
    // Once no handle is selectable, the lesson moves to the curved shot. The heights are set again
    // to 120, 170 and 350, so the shot's curve is fixed whatever the drags. The step check keeps
    // this from running twice.
    if (!editor->getSelectMoveNum(1) && !editor->getSelectMoveNum(2) && !editor->getSelectMoveNum(3) &&
        step == kStepCurveLesson) {
        step = kStepCurvedShot;
        editor->setBZpos(2, CCPoint(editor->getBZPos(2).x, AutoPos_Y(120)));
        editor->setBZpos(3, CCPoint(editor->getBZPos(3).x, AutoPos_Y(170)));
        editor->setBZpos(4, CCPoint(editor->getBZPos(4).x, AutoPos_Y(350)));
        if (hero)
            hero->drawnode();
        later(0.02f, &Novicebattle::showInit_tip8_NodeUI);
    }
}

void Novicebattle::showInit_tip8_NodeUI(CCNode*)
{
    if (!hero)
        return;
    tip("str6174", "", true, 1.0f, 0, &Novicebattle::gotoBattleClicked8);
}

void Novicebattle::gotoBattleClicked8(CCNode* sender)
{
    closeTip(sender);
    showDragHint();
    // The panel is hidden, not removed, so findCurveEditor still finds the editor when
    // createSkillobj reads the heights.
    if (VIZeridu::SCNode* ui = uiNode())
        if (CCNode* panel = ui->getChildByTag(kTagCurvePanel))
            panel->setIsVisible(false);
}

void Novicebattle::drawBznode()
{
    if (!hero)
        return;
    float y2 = 0, y3 = 0, y4 = 0;
    if (DrawBzNode* editor = findCurveEditor()) {
        editor->setIsVisible(true);
        y2 = editor->getBZPos(2).y;
        y3 = editor->getBZPos(3).y;
        y4 = editor->getBZPos(4).y;
    }
    // The preview mirrors x when the hero faces left and scales the heights by 0.8, 0.7 and 0.7.
    // Example: y2=120 puts the first control at (315, 96).
    const float s = hero->getDirection() == CFighter::kFacingLeft ? -1.0f : 1.0f;
    battleContext().hud()->ScDrawCubicBezier(CCPoint(0, 0), CCPoint(315 * s, 0.8f * y2),
                                                   CCPoint(630 * s, 0.7f * y3), CCPoint(900 * s, 0.7f * y4), 41, 0,
                                                   hero.get());
}

// ---- the boss's salvo ----

void Novicebattle::Battle_Boss_plot2()
{
    tip("str61011", "img/people1004.pn", false, 0.8f, 1, &Novicebattle::Battle_Boss_plotEnd2);
}

void Novicebattle::Battle_Boss_plotEnd2(CCNode* sender)
{
    closeTip(sender);
    later(0.6f, &Novicebattle::createBossSkillobj);
}

void Novicebattle::createBossSkillobj(CCNode*)
{
    CFighter* boss = getBoss();
    VIZeridu::SCMainScene* scene = mapScene();
    if (!boss || !hero || !scene)
        return;
    const CCPoint start = shotStart(boss);
    const CCPoint from = boss->getPosition(), to = hero->getPosition();
    // The angle and distance run from the boss's centre to the hero, while each torpedo starts
    // ahead of the boss at shotStart.
    const float angle = getAngle(from, to);
    const float distance = core2d::ccpDistance(from, to);
    // Reset before launching, so the first landing of this salvo is the one skillposEnd counts.
    salvoLanded = 0;
    // Five torpedoes fan out with these offsets added to the angle. Each is given the full
    // boss-to-hero distance.
    for (int offset : {10, -10, 0, -20, -30}) {
        SkillFighter* shot = launchTorpedo(battleContext(), scene, start, boss->getDirection());
        if (!shot)
            continue;
        shot->setNovicebattle(start, distance, angle + static_cast<float>(offset));
        shot->setSortKey(kTorpedoSortKey);
        shot->setEffectValue(kTorpedoEffect);
    }
    // Set after the launch. clickToPoint refuses aims in kStepSalvo.
    step = kStepSalvo;
}

void Novicebattle::showInit_tip5_NodeUI(CCNode*)
{
    if (!hero)
        return;
    tip("str6175", "img/people1001.pn", true, 0.8f, 0, &Novicebattle::gotoBattleClicked5);
    showAllMonsterObj();
}

void Novicebattle::showAllMonsterObj()
{
    // Every monster is made drawn. Left ones move 300 design units right and right ones 300 left,
    // toward each other.
    const float shift = AutoPos_X(300);
    for (const auto& m : leftMonsters) {
        m->setIsDraw(true);
        const CCPoint at = m->getPosition();
        m->setNovicebattleMoveAction(CCPoint(at.x + shift, at.y), 1);
    }
    for (const auto& m : rightMonsters) {
        m->setIsDraw(true);
        const CCPoint at = m->getPosition();
        m->setNovicebattleMoveAction(CCPoint(at.x - shift, at.y), 1);
    }
}
