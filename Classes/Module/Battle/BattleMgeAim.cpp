// The player's shot: the charge gesture on the own submarine (touch, drag sideways, lift), the
// move mode's taps, the automatic attack, the HUD's panels around them and the energy bubbles.
#include <algorithm>
#include <cmath>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleGeometry.h"
#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "BattleRandom.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionMove.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCDirector.h"
#include "CCTime.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "DrawBzNode.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "QZMainScene.h"
#include "SCImage.h"
#include "SCMainScene.h"
#include "SCNode.h"

using core2d::CCPoint;

namespace {

// How far outside the submarine's box a touch still starts a charge.
constexpr float kTouchMargin = 60;
// A release this soon after the touch is a flick: a strong shot.
constexpr int64_t kFlickMs = 49;
// A release whose charge is below this fires nothing: the charge ends, the torpedo panel rises
// again and the turn timer restarts, so the player can charge again.
constexpr int kWeakestShot = 20;
// The target value setMoveTopos gets for the player's shot; the shot's power goes beside it as
// charge / 100, from 0.2 up to 1.
constexpr int kPlayerShotTarget = 100000001;

// The map manager's main scene, which may be null; the charge marks its touches as captured.
QZMainScene* chargeScene()
{
    return CMapMgr::getSingleton()->getQZMainScene();
}

// Set true when a charge starts and false on each way a charge ends (time out, weak release,
// fire); nothing happens without the scene.
void setChargeCaptured(bool captured)
{
    if (QZMainScene* scene = chargeScene())
        scene->setIsTouchCaptured(captured);
}

// Resolved to a path at touch-down; the drag move resolves it again only when that path is still
// empty.
constexpr const char* kChargeSound = "zhuangtian.mp3";

}  // namespace

// Returns 0 when the time call fails. Example: tv_sec 12 and tv_usec 345678 give 12345 ms.
int64_t BattleMge::clockMs()
{
    core2d::cc_timeval now;
    if (core2d::CCTime::timeOfDay(&now, nullptr) != 0)
        return 0;
    return now.tv_sec * 1000 + now.tv_usec / 1000;
}

// The mode gets the local test (the current attacker is curPlayId and no shot is away yet) and
// gives the final answer.
bool BattleMge::playersTurn()
{
    return battleContext().mode().localTurn(curAttackId == curPlayId && !shotFired);
}

// ---- touches ----

void BattleMge::clickToPoint(const CCPoint& point)
{
    // The treasure battle fires and collects on the map's touches; the tutorial plays its
    // lessons on them.
    if (battleContext().mode().takesTouchDown(point))
        return;
    // The flick clock and the charge flag are reset before any check. Every touch-down, even one
    // that starts nothing, restarts the clock and drops the kept aiming unit.
    chargeStartTime = clockMs();
    charging = false;
    aimingUnit.reset();
    CFighter* unit = getcurPlay();
    if (!unit || !playersTurn())
        return;
    CMapMgr* map = CMapMgr::getSingleton();
    // In move mode 1 the HUD marker gets the point after the map manager's two conversions, while
    // the unit is sent to the touched point unconverted.
    if (moveMode == 1) {
        CCPoint at = point;
        map->upPosToMapObjPos(at);
        map->getPosToMapObjPos(at);
        battleContext().hud()->showTouchPos(at);
        unit->moveToPosition(point);
        return;
    }
    // Other move modes, or a result the mode holds the aim for, start no charge.
    if (moveMode != 0 || battleContext().mode().holdsAim(result))
        return;
    const core2d::CCSize box = unit->boundingBox().size;
    const CCPoint at = unit->getPosition();
    CCPoint touched = point;
    map->upPosToMapObjPos(touched);
    // The unit's box grown by the margin on every side, in map coordinates. Example: a unit at
    // (300, 200) with a 100x80 box accepts x from 190 to 410 and y from 100 to 300.
    const core2d::CCRect reach(at.x - box.width / 2 - kTouchMargin, at.y - box.height / 2 - kTouchMargin,
                               box.width + 2 * kTouchMargin, box.height + 2 * kTouchMargin);
    // Touches outside that box, or while input is locked after a shot, start nothing.
    if (!core2d::CCRect::CCRectContainsPoint(reach, touched) || inputLocked)
        return;
    chargeSoundPlayed = false;
    chargeSoundFile = effectMusicPath(kChargeSound).getData();
    // touchStart decides which side the drag is on; touchLast is the previous point, from which
    // each move's step is measured.
    touchStart = touchLast = point;
    charge = 0;
    charging = true;
    setChargeCaptured(true);
    BattleUIMge* hud = battleContext().hud();
    hud->createXuli();
    setVnode(false, false);
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // Both turn timers stop while charging. A weak release reschedules upBattleTime once a second.
    if (turnSeconds > 0)
        scheduler->unscheduleSelector(schedule_selector(BattleMge::upBattleTime), this);
    scheduler->unscheduleSelector(schedule_selector(BattleMge::upNoviceBattleTime), this);
    hud->delplayImg();
    // Action 25 is the lowest of the charge actions the drag moves choose from.
    unit->setPlayArmatureAction(25, true);
    unit->GanEffectActionShow(false);
}

// The kept unit's scene is reused only while it carries the map-scene tag and is a direct child of
// the running scene; otherwise the map scene is looked up.
VIZeridu::SCMainScene* BattleMge::aimScene()
{
    // The charged unit's map, while it is still the running scene's: the one map scene there
    // is, found without searching the scene's children.
    if (aimingUnit)
        if (VIZeridu::SCMainScene* kept = aimingUnit->getMainScene())
            if (kept->getTag() == CMapMgr::MAP_SCENE_TAG && kept->getParent() &&
                kept->getParent() == core2d::CCDirector::sharedDirector()->getRunningScene())
                return kept;
    return battlescene::mapScene();
}

CFighter* BattleMge::aimUnit(VIZeridu::SCMainScene* shown)
{
    // The kept unit is reused only when it is on that scene and has the id the mode names as
    // local. Otherwise the fresh lookup, null included, replaces it.
    const int id = battleContext().mode().localUnitId(curPlayId);
    if (aimingUnit && shown && aimingUnit->getMainScene() == shown && aimingUnit->getId() == id)
        return aimingUnit.get();
    CFighter* unit = getcurPlay(shown);
    aimingUnit = core2d::CCRefPtr<CFighter>(unit);
    return unit;
}

void BattleMge::TouchMoveAtMapToPoint(const CCPoint& point)
{
    if (battleContext().mode().takesTouchMove(point))
        return;
    // Only a charge in progress goes on.
    if (!charging)
        return;
    // The map scene is looked up once for the move: the unit's lookup and the view's centring.
    VIZeridu::SCMainScene* shown = aimScene();
    if (CFighter* unit = aimUnit(shown)) {
        // Pin clears movingUnit on every exit from this block, so lookups made during drawnode and
        // updateXuli take the unit only for this move.
        struct Pin {
            CFighter*& slot;
            ~Pin() { slot = nullptr; }
        } pin{movingUnit = unit};
        // Remembered so that a move which brings a positive charge back to 0 still starts the
        // charge sound.
        const bool before = charge > 0;
        // The step is measured from touchLast, so moving back toward the start subtracts. Example:
        // start x 500, last x 480, now x 470 faces right and adds 10; now x 490 adds -10.
        if (point.x < touchStart.x) {
            unit->setDirection(CFighter::kFacingRight);
            charge += static_cast<float>(truncToInt(touchLast.x - point.x));
        } else {
            unit->setDirection(CFighter::kFacingLeft);
            charge += static_cast<float>(truncToInt(point.x - touchLast.x));
        }
        unit->drawnode();
        // The charge stays between 0 and 100, whatever the steps add up to.
        charge = std::clamp(charge, 0.0f, 100.0f);
        if (!chargeSoundPlayed && (charge > 0 || before)) {
            chargeSoundPlayed = true;
            if (chargeSoundFile.empty())  // a charge not started by a touch here
                chargeSoundFile = effectMusicPath(kChargeSound).getData();
            chargeSoundId = static_cast<int>(playEffectFile(chargeSoundFile.c_str(), false));
        }
        movedDuringAim = 1;
        battleContext().hud()->updateXuli(charge, shown);
        // charge / 100 is 0 below a full charge and 1 at 100, so the value passed is 80 until the
        // charge is full.
        CMapMgr::getSingleton()->setBackImgColos(0, 80 + static_cast<int>(charge / 100));
        // With the charge clamped to 100, action 25 plays below 40 and action 26 from 40 up.
        const int action = charge < 40 ? 25 : charge < 120 ? 26 : 27;
        unit->setPlayArmatureAction(action, true);
    }
    // Updated even when no unit was found, so the next step is measured from this point.
    touchLast = point;
}

void BattleMge::TouchEndMapToPoint(const CCPoint& point)
{
    aimingUnit.reset();
    if (battleContext().mode().takesTouchEnd(point) || !charging)
        return;
    BattleUIMge* hud = battleContext().hud();
    hud->colseXuli();
    CFighter* unit = getcurPlay();
    // The timer ran out. Input is locked and the unit idles (action 1), centred on the map. The
    // panel folds and shotFired stays as it was.
    if (turnSeconds < 1) {
        // The time ran out while charging: nothing fires, the turn is over.
        charging = false;
        setChargeCaptured(false);
        inputLocked = true;
        if (unit) {
            unit->setPlayArmatureAction(1, true);
            centreOn(unit);
        }
        setVnode(false, false);
        return;
    }
    if (charge < kWeakestShot) {
        charging = false;
        setChargeCaptured(false);
        setVnode(true, false);
        if (unit) {
            unit->setPlayArmatureAction(1, true);
            unit->GanEffectActionShow(true);
        }
        core2d::CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(BattleMge::upBattleTime), this,
                                                                 1.0f, false);
        return;
    }
    // Measured on the director's clock: a touch held across midnight is no flick, and a clock
    // that went back gives no flick either.
    const int64_t held = clockMs() - chargeStartTime;
    // A release within 49 ms of the touch replaces the charge with 90 to 99. Example: a random
    // value of 1234 gives 94. A failed clock makes held negative, which counts as no flick.
    if (held >= 0 && held <= kFlickMs)
        charge = static_cast<float>(90 + battleDecisionRandom() % 10);
    fire(unit, true);
}

// Everything except clearing the charge needs the UI node. Without that node nothing fires, but
// the charge is still lost.
void BattleMge::fire(CFighter* unit, bool fromRelease)
{
    if (battlescene::uiNode()) {
        shotFired = true;
        charging = false;
        chargeSoundPlayed = false;
        setChargeCaptured(false);
        BattleUIMge* hud = battleContext().hud();
        hud->ClosePvPPrepare();
        CMapMgr::getSingleton()->setBackImgColos(255, 0);
        hud->initBzXuliN();
        if (!fromRelease)
            setVnode(false, false);
        if (unit) {
            unit->deldrawBznode();
            unit->GanEffectActionShow(false);
            if (fromRelease)
                hud->stopBz();
            // The curve's three heights become the unit's offsets before it moves. shotFired and
            // inputLocked keep playersTurn and clickToPoint shut from here on.
            const CCPoint* aim = aimCurvePoints();
            unit->setBZoffsetPosY(aim[0].y, aim[1].y, aim[2].y);
            stopEffect(static_cast<unsigned>(chargeSoundId));
            inputLocked = true;
            unit->setMoveTopos(kPlayerShotTarget, charge / 100);
        }
    }
    charge = 0;
}

// All three points are zeroed first, so step 42 or a missing player unit returns three origin
// points. Otherwise an editor on view is used before the battle UI's curve node, and its points 2
// to 4 are taken.
const CCPoint* BattleMge::aimCurvePoints()
{
    for (CCPoint& p : aimPoints)
        p = CCPoint();
    if (nextStep == 42 || !getcurPlay())
        return aimPoints;
    // The editor up on the running game scene needs no search for the scene's UI node.
    BattleUIMge* hud = battleContext().hud();
    DrawBzNode* curve = hud->curveEditorOnView();
    if (!curve && battlescene::uiNode())
        curve = hud->getbattleBzNodeUI();
    if (curve)
        for (int i = 0; i < 3; ++i)
            aimPoints[i] = curve->getBZPos(i + 2);
    return aimPoints;
}

std::vector<CCPoint> BattleMge::getBznum()
{
    const CCPoint* aim = aimCurvePoints();
    return {aim[0], aim[1], aim[2]};
}

void BattleMge::playAutoattackStat()
{
    CFighter* unit = getcurPlay();
    // Only the player's own turn with automatic attack on, no shot away yet and the unit on the
    // map.
    if (!autoAttack || curAttackId != curPlayId || shotFired || !unit)
        return;
    int distance = 0;
    // Only the first target whose type id is found on the map sets the facing, the distance and
    // the HUD's curve heights; the loop breaks after it.
    for (const AutoAimTarget& target : autoAimTargets) {
        CFighter* other = target.typeId >= 1 ? getcurTypeBattlePlay(target.typeId) : nullptr;
        if (!other)
            continue;
        const CCPoint from = unit->getPosition(), to = other->getPosition();
        unit->setDirection(from.x < to.x ? CFighter::kFacingRight : CFighter::kFacingLeft);
        distance = truncToInt(std::hypot(double(to.x) - from.x, double(to.y) - from.y));
        battleContext().hud()->updateBzData(target.y2, target.y3, target.y4);
        unit->drawnode();
        break;
    }
    if (!battlescene::uiNode()) {
        charge = 0;
        return;
    }
    const int range = unit->getskillDist();
    // The power is computed in 64 bits so distance * 100 cannot overflow. Example: distance 300
    // and range 600 give 50; no target gives 0; a range of 0 or less gives 100.
    const int64_t power = range > 0 ? int64_t(distance) * 100 / range : 100;
    charge = static_cast<float>(std::min<int64_t>(100, power));
    fire(unit, false);
}

// ---- the HUD's panels ----

void BattleMge::setVnode(bool open, bool)
{
    VIZeridu::SCNode* ui = battlescene::uiNode();
    if (!ui)
        return;
    BattleUIMge* hud = battleContext().hud();
    if (open)
        hud->UpBZNodeAction();
    else
        hud->DownBZNodeAction();
    // Map touches are switched on and a hidden exit button is shown again, whether the panel opens
    // or folds.
    CMapMgr::getSingleton()->setMainTouchAction(true);
    if (core2d::CCNode* exit = ui->getChildByTag(exitButtonTag))
        if (!exit->getIsVisible())
            exit->setIsVisible(true);
    const bool pvpHud = battleContext().mode().skillPanelFollowsHud();
    if (pvpHud)
        hud->showSkillNode(open);
    // The PvP turn panel follows the HUD (nothing outside PvP).
    hud->set_pvp_BattleNode_action(open);
    CFighter* unit = getcurPlay();
    if (!unit)
        return;
    // An opening with full energy shows the skill button; any other call clears the pending flag
    // instead.
    if (open && unit->getSp() > 99)
        hud->setShowSpSkill();
    else
        spSkillPending = false;
    // Folding with full energy packs up the skill panel only in modes where that panel follows the
    // HUD.
    if (!open && unit->getSp() >= 100 && pvpHud)
        hud->PackUp_skillNode();
}

void BattleMge::setBzVnode(bool, bool fold)
{
    if (!battlescene::uiNode())
        return;
    BattleUIMge* hud = battleContext().hud();
    hud->DownBZNodeAction();
    // Unless fold is set, the skill panel packs up along with the aiming panel.
    if (!fold)
        hud->PackUp_skillNode();
}

// ---- energy bubbles ----

void BattleMge::setSpimgode(int mode)
{
    CFighter* unit = getcurPlay();
    VIZeridu::SCMainScene* scene = battlescene::mapScene();
    // mode is the bubble count; 0 or less sends none.
    if (!unit || !scene || !battleContext().mode().sendsEnergyBubbles() || mode <= 0)
        return;
    const core2d::CCSize window = core2d::CCDirector::sharedDirector()->getWinSize();
    const core2d::CCSize map = scene->getMapSize();
    // Where a camera following the unit shows it.
    auto follow = [](float c, float half, float size) {
        if (c < half)
            return c;
        if (c <= size - half)
            return half;
        return half + (c - (size - half));
    };
    const CCPoint at = unit->getPosition();
    const CCPoint screen(follow(at.x, window.width / 2, map.width), follow(at.y, window.height / 2, map.height));
    // Each bubble leaves 0.05 s after the previous one, tagged by its index, at most 100 of them.
    for (int i = 0; i < std::min(mode, kMaxBubbles); ++i)
        addSpData(screen, i, 0.05f * static_cast<float>(i + 1));
}

void BattleMge::addSpData(CCPoint p, int tag, float seconds)
{
    VIZeridu::SCNode* ui = battlescene::uiNode();
    VIZeridu::SCImage* bubble = ui ? VIZeridu::SCImage::imageWithFile("img/img1220.png", false) : nullptr;
    if (!bubble)
        return;
    bubble->setPosition(p);
    bubble->setTag(tag);
    ui->addChild(bubble);
    // Three visual random values shape the first control point: c chooses x / 5 or x / 3 to the
    // left, a chooses m / 3 or m / 2 for its height, and b chooses its sign.
    const int a = battleVisualRandom(), b = battleVisualRandom(), c = battleVisualRandom();
    const int x = truncToInt(p.x), m = truncToInt(p.y);
    const int l = c % 100 > 49 ? x / 5 : x / 3;
    const int o = m / 2;
    const int r = a % 100 > 49 ? m / 3 : o;
    const float height = core2d::CCDirector::sharedDirector()->getWinSize().height;
    core2d::ccBezierConfig curve;
    // CCBezierBy takes offsets, so the end offset brings the bubble to about (64, height - 120).
    // Example: from (300, 200) in a window 640 high, the offset is (-236, 320) and the bubble ends
    // at (64, 520).
    curve.endPosition = CCPoint(static_cast<float>(64 - x), height - 120 - static_cast<float>(m));
    curve.controlPoint_1 = CCPoint(static_cast<float>(-l), static_cast<float>(b % 200 < 100 ? -r : r));
    curve.controlPoint_2 = CCPoint(static_cast<float>(-x / 2), static_cast<float>(o - 50));
    bubble->runAction(core2d::CCSequence::actions(
        core2d::CCBezierBy::actionWithDuration(seconds + 0.2f, curve),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleMge::UpSpData)), nullptr));
}

void BattleMge::UpSpData(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
    CFighter* unit = getcurPlay();
    if (!unit)
        return;
    // Energy is floored at 0 and capped at 100 after adding 5. Example: 97 becomes 100.
    unit->setSp(std::min(100, std::max(0, unit->getSp()) + 5));
    const int sp = unit->getSp();
    // The skill button shows here only when an earlier call left it pending.
    if (sp >= 100 && spSkillPending) {
        battleContext().hud()->setShowSpSkill();
        spSkillPending = false;
    }
    VIZeridu::SCNode* ui = battlescene::uiNode();
    core2d::CCNode* gauge = ui ? ui->getChildByTag(kTagEnergyGauge) : nullptr;
    if (!gauge)
        return;
    if (sp >= 100)
        if (core2d::CCNode* full = gauge->getChildByTag(7))
            full->setIsVisible(true);
    // The gauge fill is 132 px tall. Example: energy 50 gives h 66, so the crop starts 66 px down,
    // 66 px high, and the marker sits at y 66.
    const int h = static_cast<int>(static_cast<float>(sp) * 132.0f / 100.0f);
    if (auto* fill = dynamic_cast<VIZeridu::SCImage*>(gauge->getChildByTag(5)))
        fill->setImage(core2d::CCRect(0, static_cast<float>(132 - h), 146, static_cast<float>(h)), false);
    if (core2d::CCNode* frame = gauge->getChildByTag(4))
        if (core2d::CCNode* mark = frame->getChildByTag(1))
            mark->setPosition(CCPoint(73, static_cast<float>(h)));
}
