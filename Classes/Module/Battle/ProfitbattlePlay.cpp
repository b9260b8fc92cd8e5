// The play of the treasure battle: the gold waves, the rows of sinking boxes, the torpedo each
// accepted tap fires, what a passing torpedo, an explosion and the finger during the kill skill
// take or damage, and the list of broken boxes that message 2101 reports.
#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "BattleContext.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "BattleRandom.h"
#include "BattleTrace.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCDirector.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunctionPictures.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "MapobjFighter.h"
#include "Novicebattle.h"
#include "Profitbattle.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCMainScene.h"
#include "SCNode.h"
#include "SCSortArray.h"
#include "SkillFighter.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// glodautoMove runs on this period, and each run makes at most one gold wave and moves the wave
// counter that picks the box rows on by one.
constexpr float kWavePeriod = 5.0f;
// The box row for a new counter value is placed this long after the wave tick, through once().
constexpr float kBoxStep = 0.8f;
constexpr float kGoldDelay = 0.01f;
// The first kEarlyWaves waves drift across in 4 seconds, and every later wave drifts slower, in 5.
constexpr float kEarlyDrift = 4.0f, kLateDrift = 5.0f;
constexpr int kEarlyWaves = 5;
// The slot tables are indexed by a box's place in its row. Offsets are scaled by AutoPos_X, the
// middle box starts sinking first, and the outer ones start later.
constexpr float kSlotOffset[Profitbattle::kSlots] = {-370, -220, 0, 220, 370};
constexpr float kSlotDelay[Profitbattle::kSlots] = {0.3f, 0.2f, 0.01f, 0.2f, 0.3f};
constexpr float kSlotSink[Profitbattle::kSlots] = {7.0f, 6.5f, 7.0f, 6.5f, 7.0f};
// A tap whose map distance from the submarine is below this is dropped without making a shot
// pending.
constexpr int kShortestShot = 100;
// Between the accepted tap and u_skill; shotPending is already set during this wait, so taps in it
// are ignored.
constexpr float kLaunchDelay = 0.1f;
// Six steps of 0.98 seconds give the kill skill about 5.9 seconds of collecting.
constexpr int kKillSkillSteps = 6;
constexpr float kKillSkillStep = 0.98f;
// In screen points: a new trail mark needs the finger to have moved farther than this since the
// last mark.
constexpr float kTrailSpacing = 32;
constexpr float kTrailLife = 0.1f;
constexpr int kExplosion = 204201;
constexpr int kTrailMark = 500401;
constexpr int kTorpedoSortKey = 1000;
constexpr int kTorpedoHit = 206901;
constexpr int kBoxRecordId = 100;

core2d::CCScheduler* scheduler()
{
    return core2d::CCScheduler::sharedScheduler();
}

core2d::CCSize winSize()
{
    return core2d::CCDirector::sharedDirector()->getWinSize();
}

// The single-target tests compare this truncated distance with a truncated reach using <=.
int distanceOf(const CCPoint& a, const CCPoint& b)
{
    return truncToInt(core2d::ccpDistance(a, b));
}

// The map scene's elements that are map objects, in the scene's order (a copy: taking and
// breaking change the scene).
std::vector<MapobjFighter*> objectsOf(VIZeridu::SCMainScene* scene)
{
    // Empty when there is no scene, so each test that walks this list then does nothing.
    std::vector<MapobjFighter*> out;
    if (!scene || !scene->arrayOfElement())
        return out;
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
        if (auto* object = dynamic_cast<MapobjFighter*>(element))
            out.push_back(object);
    return out;
}

// A box type outside 1..3 leaves the record's action at its default.
MapGoldObjInfo boxRecord(int boxType)
{
    MapGoldObjInfo info;
    info.id = kBoxRecordId;
    info.value0 = 0;
    info.value1 = 1;
    info.value2 = 0;
    info.collectRadius = 60;
    info.collectSound = "boxdown";
    info.armature = "object_0078";
    switch (boxType) {
    case 1: info.action = "object_0078_02"; break;
    case 2: info.action = "object_0078_01"; break;
    case 3: info.action = "object_0078_06"; break;
    default: break;
    }
    info.cellX = 10;
    info.cellY = 10;
    return info;
}

// The view factor: how many window widths ahead a wave starts.
float viewFactor(VIZeridu::SCMainScene* scene)
{
    // At scale 1 a wave starts one window width ahead; at scale 0.5 it starts one and a half
    // widths ahead.
    return 2.0f - scene->getScale();
}

}  // namespace

// ---- gold waves ----

void Profitbattle::StartMoveGlod()
{
    // Repeats without end until unscheduled; the direct call below makes the first wave at once,
    // so the ticks fall at 0, 5, 10 seconds and so on.
    scheduler()->scheduleSelector(schedule_selector(Profitbattle::glodautoMove), this, kWavePeriod, false);
    glodautoMove(0);
}

void Profitbattle::glodautoMove(float)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    // Without the player's unit there is nothing to aim the waves at: the waves stop and the map
    // is cleared.
    if (!refreshUnit()) {
        scheduler()->unscheduleSelector(schedule_selector(Profitbattle::glodautoMove), this);
        scene->removeAllElements();
        return;
    }
    // waveLimit caps only the gold waves. The counter below still rises, so box rows scheduled for
    // later waves still come. With unitX 1000, scale 1 and width 960, the wave starts at x 1960.
    if (wavesMade < waveLimit) {
        const float k = viewFactor(scene), w = winSize().width;
        const CCPoint from(static_cast<float>(unitX + static_cast<int>(k * w)), 0);
        const CCPoint to(static_cast<float>(unitX - static_cast<int>(k * w * 0.5f - AutoPos_Y(100))), 0);
        createGoldObj(from, to, wavesMade < kEarlyWaves ? kEarlyDrift : kLateDrift);
        ++wavesMade;
    }
    // Counted after the gold wave, so the row placed 0.8 s later belongs to the new counter value.
    ++waveCounter;
    once(kBoxStep, &Profitbattle::BoxautoMove);
}

void Profitbattle::createGoldObj(const CCPoint& from, const CCPoint& to, float driftTime)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene || goldTemplateBase < 0)
        return;
    // The unsigned cast keeps a negative random value from giving a negative remainder. With base
    // 1000 the wave uses template 1000, 1001 or 1002.
    const int templateId = goldTemplateBase + static_cast<int>(static_cast<uint32_t>(battleDecisionRandom()) % 3);
    MapItemTemplate wave;
    battleContext().battle()->getMapItemTemplate(static_cast<unsigned>(templateId), wave);
    for (const MapGoldObjInfo& record : wave.items) {
        MapobjFighter* piece = MapobjFighter::createItemobj(record, battleContext());
        if (!piece)
            continue;
        piece->setType(CFighter::kTypeGold);
        const CCPoint at = piece->getPosition();
        // Template positions are relative: x is shifted by the wave's start, y is kept, and both
        // are truncated to whole numbers.
        piece->setPosition(CCPoint(static_cast<float>(static_cast<int>(at.x + from.x)), static_cast<float>(static_cast<int>(at.y))));
        piece->setGlodAutoMove(kGoldDelay, driftTime,
                               CCPoint(static_cast<float>(static_cast<int>(at.x + to.x)), static_cast<float>(static_cast<int>(at.y))));
        scene->addElement(piece);
    }
}

// ---- boxes ----

void Profitbattle::BoxautoMove(float)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;  // stays scheduled and tries again
    // Half of the view width. With scale 1 and width 960, the row is centred at unitX + 480 +
    // AutoPos_X(300).
    const int ahead = static_cast<int>(viewFactor(scene) * winSize().width) / 2;
    addBoxObj(CCPoint(static_cast<float>(unitX + ahead) + AutoPos_X(300), 0));
    // Unscheduled after placing, so each once() gives a single row.
    scheduler()->unscheduleSelector(schedule_selector(Profitbattle::BoxautoMove), this);
}

void Profitbattle::addBoxObj(const CCPoint& point)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    // Only the first entry for the current wave is taken, and it is erased so it is placed once;
    // when no entry matches, no row appears.
    const auto found = std::find_if(boxSchedule.begin(), boxSchedule.end(),
                                    [this](const boxData& entry) { return entry.wave == waveCounter; });
    if (found == boxSchedule.end())
        return;
    const boxData entry = *found;
    boxSchedule.erase(found);
    // A row has five slots: a larger count places five boxes and drops the rest.
    const int count = std::min<int32_t>(entry.count, kSlots);
    const float mapHeight = scene->getMapSize().height;
    for (int i = 0; i < count; ++i) {
        MapobjFighter* box = MapobjFighter::createItemobj(boxRecord(entry.boxType), battleContext());
        if (!box)
            continue;
        box->setType(CFighter::kTypeTreasureBox);
        box->setBoxHp(entry.life);
        box->setBoxType(entry.boxType);
        box->setBoxId(entry.boxId);
        // The wave recorded here is the wave that goes with the box id in the broken list.
        box->setBoxRoundnum(waveCounter);
        const CCPoint at = box->getPosition();
        // Each box sits at the template x plus the row point plus its slot offset. It starts at
        // AutoPos_Y(64) and sinks to mapHeight plus the template y.
        const float bx = static_cast<float>(static_cast<int>(at.x + point.x + AutoPos_X(kSlotOffset[i])));
        box->setPosition(CCPoint(bx, AutoPos_Y(64)));
        box->setGlodAutoMove(kSlotDelay[i], kSlotSink[i], CCPoint(bx, static_cast<float>(static_cast<int>(mapHeight + at.y))));
        scene->addElement(box);
    }
}

// ---- shots ----

void Profitbattle::clickToPoint(const CCPoint& p)
{
    // Kept even for refused taps; the kill skill's trail spacing measures from it.
    lastTouch = p;
    // One shot at a time: shotPending is cleared by skillEnd, or by u_skill when no torpedo can be
    // made.
    if (shotPending || battleOver || killSkillActive)
        return;
    CFighter* unit = refreshUnit();
    if (!unit)
        return;
    CCPoint q = p;
    // Angle and distance are measured in map-object coordinates, like the unit's position.
    CMapMgr::getSingleton()->upPosToMapObjPos(q);
    const CCPoint sub = unit->getPosition();
    shotAngle = truncToInt(getAngle(sub, q));
    shotDistance = distanceOf(q, sub);
    // A tap 80 from the submarine is ignored, but shotAngle and shotDistance still hold its
    // values.
    if (shotDistance < kShortestShot)
        return;
    const float ahead = AutoPos_X(140);
    // The torpedo starts 140 scaled units ahead of the submarine, on the side it faces.
    shotStart = CCPoint(unit->getDirection() == CFighter::kFacingLeft ? sub.x - ahead : sub.x + ahead, sub.y);
    once(kLaunchDelay, &Profitbattle::u_skill);
    shotPending = true;
}

void Profitbattle::u_skill(float)
{
    // Called through once(), so it unschedules itself to run a single time.
    scheduler()->unscheduleSelector(schedule_selector(Profitbattle::u_skill), this);
    VIZeridu::SCMainScene* scene = mapScene();
    if (projectileFlying || !scene)
        return;
    // The first shot creates the torpedo; every later shot reuses the kept one.
    const bool first = projectile == nullptr;
    SkillFighter* shot = first ? SkillFighter::createSkill("torpedo_005", battleContext()) : projectile;
    if (!shot) {
        shotPending = false;
        return;
    }
    CFighter* unit = refreshUnit();
    shot->setMainScene(scene);
    shot->setPosition(shotStart);
    // Gold and boxes within reach of the start are taken before the torpedo moves.
    shot->hitStep();
    shot->setDirection(unit ? unit->getDirection() : CFighter::kFacingRight);
    scene->addElement(shot);
    // The flight runs from the start point along the tap's angle for the tap's distance.
    shot->setNovicebattle(shotStart, static_cast<float>(shotDistance), static_cast<float>(shotAngle));
    // A kept torpedo that flew before has its queue stopped: it goes again.
    shot->StartAction();
    // Set up and retained only once, so the torpedo outlives its removal from the scene between
    // shots; endProfitbattle lets go of it.
    if (first) {
        shot->setSortKey(kTorpedoSortKey);
        shot->setEffectValue(kTorpedoHit);
        shot->retain();
        projectile = shot;
    }
    // skillEnd clears this at the end of the flight, so the next u_skill can launch again.
    projectileFlying = true;
}

void Profitbattle::takeGold(CFighter* piece)
{
    // Each piece raises both counts by one; the end report sends money minus kStartMoney as the
    // gain.
    static_cast<MapobjFighter*>(piece)->PEatupObj();
    ++goldTaken;
    ++money;
    BattleTrace::gold(kPlayerId, piece->getId());
}

void Profitbattle::hitBox(CFighter* object, int damage)
{
    auto* box = static_cast<MapobjFighter*>(object);
    BattleTrace::hit(kPlayerId, box->getBoxId(), damage);
    // Only a hit that CollisionBox reports as breaking the box is counted and listed.
    if (!box->CollisionBox(damage))
        return;
    ++boxesBroken;
    BattleTrace::death(box->getBoxId());
    sendboxData entry;
    entry.boxId = box->getBoxId();
    entry.wave = box->getBoxRoundnum();
    entry.count = 1;
    // The count set above is replaced by setBoxSendData, which merges by wave and box id.
    setBoxSendData(entry);
}

void Profitbattle::setCollisionPosition(const CCPoint& q)
{
    // Every torpedo step asks this: one walk over the map finds the first gold piece and the
    // first box in reach, which the two tests below would find one after the other.
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene || !scene->arrayOfElement())
        return;
    // The +1 makes the squared test agree with the <= test of the single tests. With reach 50, a
    // distance of 50.7 truncates to 50 and passes there, and 50.7 is also below 51 here.
    const float goldReach = static_cast<float>(truncToInt(AutoPos_X(50)) + 1);
    const float boxReach = static_cast<float>(truncToInt(AutoPos_X(100)) + 1);
    MapobjFighter* gold = nullptr;
    MapobjFighter* box = nullptr;
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector()) {
        // Gold and boxes are map objects of their own class, never of a derived one.
        if (!element || typeid(*element) != typeid(MapobjFighter))
            continue;
        auto* object = static_cast<MapobjFighter*>(element);
        const int type = object->getType();
        // This skips removed objects and any type already found. Objects that are neither gold nor
        // box are skipped too, because the expression then yields the object itself, which is not
        // null.
        if (object->getIsRemoved() || (type == CFighter::kTypeGold ? gold : type == CFighter::kTypeTreasureBox ? box : object))
            continue;
        const float reach = type == CFighter::kTypeGold ? goldReach : boxReach;
        // A truncated distance of at most r is a distance below r + 1.
        const CCPoint& at = object->getPosition();
        const float dx = at.x - q.x, dy = at.y - q.y;
        if (dx * dx + dy * dy < reach * reach)
            (type == CFighter::kTypeGold ? gold : box) = object;
        if (gold && box)
            break;
    }
    if (gold)
        takeGold(gold);
    // A passing torpedo does a third of the shot power, so a power of 90 does 30; only the burst
    // does the full power.
    if (box)
        hitBox(box, shotPower / 3);
}

void Profitbattle::getGoldattackobj(const CCPoint& q)
{
    const int reach = truncToInt(AutoPos_X(50));
    // A passing torpedo takes at most one gold piece, the first within reach in scene order.
    for (MapobjFighter* object : objectsOf(mapScene()))
        if (object->getType() == CFighter::kTypeGold && !object->getIsRemoved() &&
            distanceOf(object->getPosition(), q) <= reach) {
            takeGold(object);
            return;
        }
}

void Profitbattle::getBoxToustAttackobj(const CCPoint& q)
{
    const int reach = truncToInt(AutoPos_X(100));
    for (MapobjFighter* object : objectsOf(mapScene()))
        if (object->getType() == CFighter::kTypeTreasureBox && !object->getIsRemoved() &&
            distanceOf(object->getPosition(), q) <= reach) {
            hitBox(object, shotPower / 3);
            return;
        }
}

void Profitbattle::getBomGoldattackobj(const CCPoint& q)
{
    const int reach = truncToInt(AutoPos_X(50));
    // The burst takes every gold piece within reach, not only the first.
    for (MapobjFighter* object : objectsOf(mapScene()))
        if (object->getType() == CFighter::kTypeGold && !object->getIsRemoved() &&
            distanceOf(object->getPosition(), q) <= reach)
            takeGold(object);
}

void Profitbattle::BomBoxToustAttackobj(const CCPoint& q)
{
    // The burst reaches boxes farther, 160 against 100, but still damages only the first box it
    // finds.
    const int reach = truncToInt(AutoPos_X(160));
    for (MapobjFighter* object : objectsOf(mapScene()))
        if (object->getType() == CFighter::kTypeTreasureBox && !object->getIsRemoved() &&
            distanceOf(object->getPosition(), q) <= reach) {
            hitBox(object, shotPower);
            return;
        }
}

void Profitbattle::skillEnd(CCPoint q)
{
    // The burst's effects come before the flags are cleared, so a tap that arrives now cannot
    // start a shot before this one has settled.
    createBomobj(q, kExplosion);
    getBomGoldattackobj(q);
    BomBoxToustAttackobj(q);
    // From here taps are accepted again.
    shotPending = false;
    UpGlodDataNode();
    UpBoxDataNode();
    projectileFlying = false;
    playEffectMusic("boom_01.mp3", false);
}

void Profitbattle::createBomobj(const CCPoint& q, int animation)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    MapobjFighter* effect =
        MapobjFighter::createplistFighter(animation, animation, CCPoint(0, 0), 0, 24, battleContext());
    if (!effect)
        return;
    effect->setPosition(q);
    effect->setPlistScale(3.5f);
    scene->addElement(effect);
}

void Profitbattle::UpGlodDataNode()
{
    if (!uiNode())
        return;
    showNumber(kTagGoldTaken, goldTaken, CCPoint(100, 23), CCPoint(0, 0.5f));
    // The gold sound plays after every burst, even one that took no gold.
    playEffectMusic("star_jiesuan_01.mp3", false);
}

void Profitbattle::UpBoxDataNode()
{
    showNumber(kTagBoxesBroken, boxesBroken, CCPoint(290, 23), CCPoint(0, 0.5f));
}

void Profitbattle::setBoxSendData(const sendboxData& entry)
{
    sendboxData next = entry;
    // Entries merge by wave and box id. The match is removed and appended again with its count
    // plus one: two boxes with id 7 broken in wave 3 give one entry of count 2.
    const auto same = std::find_if(brokenList.begin(), brokenList.end(), [&entry](const sendboxData& e) {
        return e.wave == entry.wave && e.boxId == entry.boxId;
    });
    if (same != brokenList.end()) {
        next.count = same->count + 1;
        brokenList.erase(same);
    } else {
        next.count = 1;
    }
    brokenList.push_back(next);
}

// ---- kill skill ----

void Profitbattle::KillSkillClicked(CCNode*)
{
    // killSkillUses starts at 1, so the skill runs once per battle; stopped keeps late taps after
    // endProfitbattle from starting it.
    if (battleOver || killSkillUses <= 0 || stopped)
        return;
    --killSkillUses;
    killSkillActive = true;
    killSkillSeconds = kKillSkillSteps;
    // Shows the first number at once; each further step is chained by the action that runs on the
    // digits.
    KillSkillUptime(nullptr);
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    showNumber(kTagUsesLeft, killSkillUses, CCPoint(65, -30), CCPoint(0, 0));
    // The control slides 200 scaled units down while the skill runs and slides back to (0, 0) when
    // it ends.
    if (CCNode* control = ui->getChildByTag(kTagKillControl))
        control->runAction(core2d::CCMoveTo::actionWithDuration(0.1f, AutoPos(0, -200)));
}

void Profitbattle::KillSkillUptime(CCNode*)
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui || stopped)
        return;
    ui->removeChildByTag(kTagKillDigits, true);
    // The skill ends on the call after the one that showed 1: it shows 6 down to 1, one step every
    // 0.98 seconds, and the seventh call ends it.
    if (killSkillSeconds < 1) {
        killSkillActive = false;
        killSkillSeconds = 0;
        if (CCNode* control = ui->getChildByTag(kTagKillControl))
            control->runAction(core2d::CCMoveTo::actionWithDuration(0.1f, CCPoint(0, 0)));
        return;
    }
    Novicebattle::getSingleton()->juejiShowNode();
    // The next step runs only after the digits' scale action, so the steps follow one another and
    // never overlap.
    core2d::CCFiniteTimeAction* next =
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(Profitbattle::KillSkillUptime));
    std::string strip("img/img0062.pn");
    if (VIZeridu::SCNode* digits = getNumImage(strip.data(), static_cast<unsigned>(killSkillSeconds), 34, 41, -1)) {
        const core2d::CCSize win = winSize();
        digits->setTag(kTagKillDigits);
        digits->setAnchorPoint(CCPoint(0.5f, 0.5f));
        digits->setScale(1.5f);
        digits->setPosition(CCPoint(win.width / 2, win.height / 2));
        ui->addChild(digits);
        digits->runAction(
            core2d::CCSequence::actions(core2d::CCScaleTo::actionWithDuration(kKillSkillStep, 1.0f), next, nullptr));
    } else {
        // Without its digits the skill still runs its steps, so that it ends.
        VIZeridu::SCNode* holder = VIZeridu::SCNode::node();
        holder->setTag(kTagKillDigits);
        ui->addChild(holder);
        holder->runAction(
            core2d::CCSequence::actions(core2d::CCDelayTime::actionWithDuration(kKillSkillStep), next, nullptr));
    }
    // Lowered after the number is shown, so the digits show the count before the step.
    --killSkillSeconds;
}

void Profitbattle::TouchMoveAtMapToPoint(const CCPoint& p)
{
    // Finger collecting happens only during the kill skill.
    if (!killSkillActive || battleOver)
        return;
    CCPoint q = p;
    CMapMgr* map = CMapMgr::getSingleton();
    map->upPosToMapObjPos(q);
    // Spacing is measured in screen points from lastTouch, which is moved on only when a mark is
    // tried, so a slow drag still leaves marks.
    if (core2d::ccpDistance(lastTouch, p) > kTrailSpacing)
        if (VIZeridu::SCMainScene* scene = mapScene()) {
            CCPoint at = q;
            map->getPosToMapObjPos(at);
            // Trail tags cycle through their range: after kTagTrailLast the next is kTagTrailFirst
            // again.
            trailTag = trailTag >= kTagTrailLast ? kTagTrailFirst : trailTag + 1;
            VIZeridu::SCAnimation* animation = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
                kTrailMark, kTrailMark, VIZeridu::EnumFrameAnchorCenter);
            if (VIZeridu::SCAnimationNode* mark =
                    animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr) {
                mark->setAnchorPoint(CCPoint(0.5f, 0.5f));
                mark->setPosition(at);
                mark->setTag(trailTag);
                scene->addChild(mark);
                mark->runAction(core2d::CCSequence::actions(
                    core2d::CCDelayTime::actionWithDuration(kTrailLife),
                    core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(Profitbattle::closeTouchPlist)),
                    nullptr));
            }
            lastTouch = p;
        }
    // Collection runs on every move, whether or not a trail mark was placed.
    setCollisionPosition(q);
}

void Profitbattle::closeTouchPlist(CCNode* mark)
{
    // Each trail mark removes itself kTrailLife seconds after it is placed.
    if (mark)
        mark->removeFromParentAndCleanup(true);
}
