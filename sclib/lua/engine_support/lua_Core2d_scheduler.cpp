/*
 * Nil targets are handled in two ways. checkTarget raises a Lua error naming the entry, while the
 * pause, resume and query wrappers skip the scheduler entirely.
 */
#include "lua_Core2d_scheduler.h"

#include <string>

#include "tolua_entry.h"

namespace core2d_script {

void checkTarget(const char* entry, const core2d::CCObject* target)
{
    if (!target)
        throw toluafix::ScriptError(std::string("error in function '") + entry + "': Argument must be non-nil");
}

}  // namespace core2d_script

namespace CCSchedulerScript {

void pauseTarget(core2d::CCScheduler* scheduler, core2d::CCObject* target)
{
    if (target)
        scheduler->pauseTarget(target);
}

void resumeTarget(core2d::CCScheduler* scheduler, core2d::CCObject* target)
{
    if (target)
        scheduler->resumeTarget(target);
}

bool isTargetPaused(core2d::CCScheduler* scheduler, core2d::CCObject* target)
{
    // Short-circuiting means a nil target gives false without calling the scheduler.
    return target && scheduler->isTargetPaused(target);
}

}  // namespace CCSchedulerScript
