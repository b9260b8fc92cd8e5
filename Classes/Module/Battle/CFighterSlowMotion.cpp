// The brief slow motion of a finishing or first hit: the engine's time scale drops to the given
// value at the first tick and normal speed comes back at the tick in which the value, raised by
// 0.1 each tick, reaches 0.2. The ticks run in scaled time, so a low value lasts long.
#include "BattleContext.h"
#include "BattleMge.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "Novicebattle.h"

namespace {

constexpr float kSlowMotionTick = 0.06f;
constexpr float kSlowMotionRise = 0.1f;
constexpr float kSlowMotionEnd = 0.2f;

}  // namespace

void CFighter::openTimeScaleMap(float scale)
{
    timeScale = scale;
    battleContext().tutorial()->jueji2ShowNode();
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(CFighter::TimeScaleMap), this);
    scheduler->scheduleSelector(schedule_selector(CFighter::TimeScaleMap), this, kSlowMotionTick, false);
    slowMotion = true;
}

void CFighter::TimeScaleMap(float)
{
    CMapMgr* map = battleContext().map();
    map->setTimeScale(timeScale);
    timeScale += kSlowMotionRise;
    if (timeScale < kSlowMotionEnd)
        return;
    map->setBackImgColos(0, 0);
    battleContext().battle()->setMapitemDraw(true);
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->setTimeScale(1.0f);
    scheduler->unscheduleSelector(schedule_selector(CFighter::TimeScaleMap), this);
    slowMotion = false;
}
