// What the Core2d entries of the scheduler need beside the engine: the target operations
// stop the program on a nil target, which scripts reach by passing nil or an emptied box.
// Pausing and resuming nothing changes nothing, and nothing is not paused.
#pragma once

#include "CCScheduler.h"

namespace core2d_script {
void checkTarget(const char* entry, const core2d::CCObject* target);
}  // namespace core2d_script

namespace CCSchedulerScript {
void pauseTarget(core2d::CCScheduler* scheduler, core2d::CCObject* target);
void resumeTarget(core2d::CCScheduler* scheduler, core2d::CCObject* target);
bool isTargetPaused(core2d::CCScheduler* scheduler, core2d::CCObject* target);
}  // namespace CCSchedulerScript

#define toluafix_guard_CCScheduler_scheduleUpdateForTarget(s, target, ...) \
    core2d_script::checkTarget("scheduleUpdateForTarget", target)
