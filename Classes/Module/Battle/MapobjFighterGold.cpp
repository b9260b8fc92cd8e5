// Gold, items and treasure boxes: collected once (by a shot, an explosion, a pull or the treasure
// battle), counted for the battle, shown with their pick-up sparkle and a rising number; pulled
// toward a point; flown across the screen by the treasure battle; and boxes that take hits until
// their hit points are spent.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleRandom.h"
#include "BattleTrace.h"
#include "CCScheduler.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "GlobalFunctionSound.h"
#include "MapobjFighter.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "SCAnimationNode.h"
#include "SCDragNode.h"

using core2d::CCPoint;

namespace {

constexpr int kPickUpAnimation = 203401;
constexpr int kBoxHitAnimation = 203301;
constexpr float kEffectFps = 18;
const char* const kObjectPickUpSound = "stella_star_2.mp3";
const char* const kBoxHitSound = "boxdown.mp3";
// removeInhalationItemObj reschedules this short wait rather than stacking a second timer.
constexpr float kPullCollectDelay = 0.01f;
constexpr float kAfterFlight = 0.5f;

}  // namespace

// ---- collecting ----

void MapobjFighter::EatupItemObj()
{
    // isRemoved makes collection happen once: gold that is both covered by an explosion and pulled
    // is counted and traced a single time.
    if (isRemoved)
        return;
    // Pending actions are dropped, including a pull's move and its queued call, before the pick-up
    // is shown.
    removeAllActions();
    if (getType() == kTypeGold) {
        if (!goldInfo.collectSound.isEmpty())
            playEffectMusic((std::string(goldInfo.collectSound.getData()) + ".mp3").c_str(), false);
    } else if (getType() == kTypeMapObject) {
        playEffectMusic(kObjectPickUpSound, false);
    }
    // Without a scene nothing is shown and mode().pickedUp is not called, but the trace and
    // isRemoved are still recorded.
    if (m_pMainScene) {
        battleContext().mode().pickedUp();
        setIsDraw(false);
        setIsDrawNode(true);
        if (VIZeridu::SCAnimationNode* sparkle =
                playOnce(kPickUpAnimation, kEffectFps, callfuncO_selector(MapobjFighter::removeGoldObj))) {
            sparkle->setTag(kTagPickUp);
            sparkle->setPosition(CCPoint(20, -20));
        }
        piaoTextNum(battleVisualRandom() % 30);
    }
    // The trace takes the collector id set earlier through setCollector.
    BattleTrace::gold(collectorId, getId());
    isRemoved = true;
}

// The sparkle is hidden, not removed from frontNode.
void MapobjFighter::removeGoldObj(core2d::CCObject*)
{
    if (core2d::CCNode* sparkle = frontNode ? frontNode->getChildByTag(kTagPickUp) : nullptr)
        sparkle->setIsVisible(false);
}

// The sparkle waits for the current action to end. isRemoved is set now, so a later EatupItemObj
// does nothing.
void MapobjFighter::PEatupObj()
{
    if (isRemoved)
        return;
    setActionCallEnd(this, callfunc_selector(MapobjFighter::EatupObjCall));
    setIsDraw(false);
    isRemoved = true;
}

void MapobjFighter::EatupObjCall()
{
    if (VIZeridu::SCAnimationNode* sparkle =
            playOnce(kPickUpAnimation, kEffectFps, callfuncO_selector(MapobjFighter::removeGoldObj))) {
        sparkle->setTag(kTagPickUp);
        sparkle->setPosition(CCPoint(20, -20));
    }
}

void MapobjFighter::InhalationItemObj(const CCPoint& target, float time)
{
    // The queued call runs only after the move to the target has finished.
    addAction(CNBActionMoveTo::create(time, target, 0));
    queueCall(callfunc_selector(MapobjFighter::removeInhalationItemObj));
}

void MapobjFighter::removeInhalationItemObj()
{
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // Unscheduling first means repeated pulls keep a single pending collection timer.
    scheduler->unscheduleSelector(schedule_selector(MapobjFighter::removeElementObj), this);
    scheduler->scheduleSelector(schedule_selector(MapobjFighter::removeElementObj), this, kPullCollectDelay, false);
}

void MapobjFighter::removeElementObj(float)
{
    // The selector unschedules itself so collection is tried once per pull.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(MapobjFighter::removeElementObj),
                                                              this);
    EatupItemObj();
}

// ---- the treasure battle's flights ----

void MapobjFighter::setGlodAutoMove(float delay, float time, const CCPoint& target)
{
    // The steps run in order: hidden while waiting, shown, flown, hidden and parked at the origin,
    // then removed from the scene by movebox_Update5. With delay 0.2 and time 0.8, it shows at
    // 0.2, arrives at 1.0 and is removed at 1.5.
    setIsDraw(false);
    addAction(CNBActionDelayTime::create(delay));
    queueCall(callfunc_selector(MapobjFighter::setGlodShow));
    addAction(CNBActionMoveTo::create(time, target, 0));
    queueCall(callfunc_selector(MapobjFighter::endGlodAutoMove));
    addAction(CNBActionDelayTime::create(kAfterFlight));
    queueCall(callfunc_selector(MapobjFighter::movebox_Update5));
}

void MapobjFighter::setGlodShow()
{
    setIsDraw(true);
}

void MapobjFighter::endGlodAutoMove()
{
    setIsDraw(false);
    setPosition(CCPoint(0, 0));
}

// ---- treasure boxes ----

bool MapobjFighter::CollisionBox(int damage)
{
    // A box that is already broken takes no more hits and reports no break.
    if (isRemoved)
        return false;
    // The difference is taken in 64 bits so a large or negative damage cannot overflow int. Hp 10
    // with damage 10 leaves 0 and the box survives; damage 11 gives -1 and breaks it, returning
    // true.
    const int64_t left = static_cast<int64_t>(boxHp) - damage;
    if (left < 0) {
        boxHp = 0;
        isRemoved = true;
        setIsDraw(false);
        setIsDrawNode(true);
        stopAction();
        return true;
    }
    // The cap keeps a negative damage from raising boxHp past INT_MAX.
    boxHp = static_cast<int>(std::min<int64_t>(left, INT_MAX));
    // While a tagged hit node is still a child of frontNode no new hit animation starts, but the
    // hit sound still plays.
    if (frontNode && !frontNode->getChildByTag(kTagBoxHit)) {
        if (VIZeridu::SCAnimationNode* hit =
                playOnce(kBoxHitAnimation, kEffectFps, callfuncO_selector(MapobjFighter::removeBoxPlistObj))) {
            hit->getAnimation()->setTag(kTagBoxHit);
            hit->setTag(kTagBoxHit);
            hit->setPosition(CCPoint(20, -20));
        }
    }
    playEffectMusic(kBoxHitSound, false);
    return false;
}

// The hit node is hidden, not removed, so it stays findable by its tag.
void MapobjFighter::removeBoxPlistObj(core2d::CCObject*)
{
    if (core2d::CCNode* hit = frontNode ? frontNode->getChildByTag(kTagBoxHit) : nullptr)
        hit->setIsVisible(false);
}
