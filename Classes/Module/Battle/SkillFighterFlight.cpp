// The shot's flights, queued as battle actions: the curve of an ordinary shot, the hidden charge
// and flight of a performance, a monster's scatter shot and the straight and curved flights of
// the tutorial and the treasure battle.
#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CNBActionBezierMove.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "CNBActionSequence.h"
#include "GlobalFunctionSound.h"
#include "PVPBattle.h"
#include "SkillFighter.h"

using core2d::CCPoint;

namespace {

// The tag under which ex_action and setBzNovicebattle add their curve moves.
constexpr int kFlightTag = 120;        // the curve move in the shot's queue
constexpr float kFlight = 1.0f;        // every flight lasts a second
// An ordinary flight's sample count is its end x divided by this. An end x of 400 gives 20 steps,
// and 390 truncates to 19.
constexpr float kCurveSampling = 20;   // range per step of an ordinary flight
// A performance flight is not truncated: an end x of 400 gives about 33.3 samples.
constexpr float kPerformanceSampling = 12;
// Both tutorial flights play this fixed sound instead of the record's sound.
const char* const kTutorialFlightSound = "yuleimove_01.mp3";

}  // namespace

void SkillFighter::ex_action()
{
    // The shooter is looked up once. It may be null, and each use below checks for that.
    CFighter* shooter = getAttackFighter();
    initWithJsonFile(skillInfo.name.getData());
    // A pierce skill takes its look from value1 and forces one burst. Every other shot plays the
    // plain "_01" look with a single burst.
    if (statusEffect.stateId == BattleEffect::kPierceSkill)
        setSkillLook_action(statusEffect.value1, 1);
    else
        setSkillLook_action(0, 0);
    // The mirroring uses the shot's direction as it stands before the shooter's direction is
    // copied.
    TransMirror(direction == kFacingLeft);
    if (shooter)
        setDirection(shooter->getDirection());
    // Shots that pass through objects are drawn at opacity 50.
    if (statusEffect.stateId == BattleEffect::kPassObjects || statusEffect.stateId == BattleEffect::kPassObjectsSkill)
        setArmatureOpacity(50);
    // The sound is queued ahead of the move, so it starts when the queue runs rather than now.
    if (!skillInfo.nSound.isEmpty())
        queueCall(callfunc_selector(SkillFighter::openSound));
    // The map follows the shot when a player fired it, or when the mode follows every shot.
    setIsMapCenter((shooter && shooter->getType() == kTypePlayer) || battleContext().mode().followsEveryShot());

    // This path returns before the flow update and the progress callbacks. The hidden shot waits 1
    // s while KillCall runs, then KillCall2 shows it and flies it.
    if (skillInfo.column22 == 1) {
        // A performance: the shot charges unseen at its shooter, then flies.
        setIsDraw(false);
        if (shooter)
            shooter->showSPxuliBuf();
        queueCall(callfunc_selector(SkillFighter::KillCall));
        addAction(CNBActionDelayTime::create(1.0f));
        queueCall(callfunc_selector(SkillFighter::KillCall2));
        return;
    }

    BattleMge* battle = battleContext().battle();
    int steps = truncToInt(curveOffsets[3].x / kCurveSampling);
    // The flow is told the direction and step count before the move is queued.
    battle->UpdatefolwMove(direction, steps);
    const CCPoint* p = curveOffsetsFacing;
    // curveBend is 1 when the third point is above zero and above the end point, for example p2.y
    // 80 and p3.y 20. It is 2 in the mirrored case below zero, and otherwise keeps its value. Box
    // and barrier pushes receive it.
    if (p[2].y > 0 && p[2].y > p[3].y)
        curveBend = 1;
    else if (p[2].y < 0 && p[2].y < p[3].y)
        curveBend = 2;
    CNBActionBezierMove* move = CNBActionBezierMove::create(kFlight, p[0], p[1], p[2], p[3], static_cast<float>(steps));
    move->setPowerupNum(attackPower);
    // Progress reaches bzCall only for the current player's shot.
    if (shooter && shooter == battle->getcurPlay())
        move->selectframeCall(this, callfuncO_selector(SkillFighter::bzCall), -1);
    addAction(move, kFlightTag);
    // The first trail bubble appears at the start, before any move.
    paopaoMove(getPosition());
    // Queued after the move, so the impact begins only when the curve ends.
    queueCall(callfunc_selector(SkillFighter::removePr));
}

void SkillFighter::KillCall()
{
    // The selector is unscheduled first, so a repeated call cannot schedule it twice.
    // updateParticle's body is empty, so the 0.1 s ticks do nothing.
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(SkillFighter::updateParticle), this);
    scheduler->scheduleSelector(schedule_selector(SkillFighter::updateParticle), this, 0.1f, false);
}

void SkillFighter::KillCall2()
{
    setIsDraw(true);
    const CCPoint* p = curveOffsetsFacing;
    // Unlike ex_action's curve, this move has no tag and no progress callback, and it is wrapped
    // in a spawn.
    CNBActionBezierMove* move =
        CNBActionBezierMove::create(kFlight, p[0], p[1], p[2], p[3], curveOffsets[3].x / kPerformanceSampling);
    move->setPowerupNum(attackPower);
    addAction(CNBActionSpawn::create(move));
    queueCall(callfunc_selector(SkillFighter::removePr));
}

void SkillFighter::updateParticle(float) {}

void SkillFighter::setScatter(float distance, float angle)
{
    // The scatter armature is fixed and does not come from the record.
    playWithName("torpedo_004_01");
    initWithJsonFile("torpedo_004");
    setRotation(180);
    CCPoint origin(0, 0);
    // The target is measured from the shot's current position, so the shot must be placed before
    // this call. The angle is turned by 90 degrees.
    const CCPoint target =
        core2d::ccpAdd(getPosition(), getAnglePoint(truncToInt(angle + 90), truncToInt(distance), origin));
    addAction(CNBActionMoveTo::create(kFlight, target, 0));
    if (!skillInfo.nSound.isEmpty())
        queueCall(callfunc_selector(SkillFighter::openSound));
    queueCall(callfunc_selector(SkillFighter::removePr));
    setType(kTypeProjectile);
    // isScatter suppresses trail bubbles in setPosition. scatterMark is handed to the burst
    // objects.
    scatterMark = 1;
    isScatter = 1;
}

void SkillFighter::setNovicebattle(const CCPoint& start, float distance, float angle)
{
    CCPoint origin(0, 0);
    // The target is measured from start, not from the shot's position.
    const CCPoint target = core2d::ccpAdd(start, getAnglePoint(truncToInt(angle), truncToInt(distance), origin));
    // Shorter throws land faster. For example, a distance of 250 takes 0.2 s, and 450 or more
    // takes 0.5 s.
    const float seconds = distance < 100   ? 0.04f
                          : distance < 200 ? 0.1f
                          : distance < 300 ? 0.2f
                          : distance < 400 ? 0.3f
                                           : 0.5f;
    addAction(CNBActionMoveTo::create(seconds, target, 0));
    queueCall(callfunc_selector(SkillFighter::removePr));
    effectSoundId = playEffectMusic(kTutorialFlightSound, false);
    // Setting the flag lets stopFlightSound stop the sound on landing.
    isPlaySound = true;
}

// The start point is unused; the caller supplies the curve points, the power and the step count
// directly.
void SkillFighter::setBzNovicebattle(const CCPoint&, float power, const CCPoint& p0, const CCPoint& p1,
                                     const CCPoint& p2, const CCPoint& p3, int steps)
{
    CNBActionBezierMove* move = CNBActionBezierMove::create(kFlight, p0, p1, p2, p3, static_cast<float>(steps));
    move->setPowerupNum(power);
    addAction(move, kFlightTag);
    queueCall(callfunc_selector(SkillFighter::removePr));
    effectSoundId = playEffectMusic(kTutorialFlightSound, false);
    isPlaySound = true;
}
