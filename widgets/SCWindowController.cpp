/*
 * Wraps a window for a navigation controller's stack, copying its tag and passing events to a
 * script handler as (tag, event). The constructor schedules a one-off check for the next tick, and
 * the scheduler's reference keeps the controller alive until then. If no navigation controller has
 * been set by that tick, the script handler is given back to the engine.
 */
#include "SCWindowController.h"

#include "CCCommon.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "SCWindow.h"

using namespace core2d;

namespace VIZeridu {

namespace {
CCScriptEngineProtocol* scriptEngine()
{
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}
}  // namespace

SCWindowController::SCWindowController()
{
    // The scheduler holds the controller until the check has run.
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCWindowController::cleanupIfNotBound), this,
                                                     0, false);
}

SCWindowController::~SCWindowController() = default;

SCWindowController* SCWindowController::controllerWithWindow(SCWindow* window)
{
    SCWindowController* controller = new SCWindowController();
    controller->autorelease();
    // The controller is autoreleased before init, so a null window still leaves it to the pool
    // instead of leaking.
    return controller->init(window) ? controller : nullptr;
}

bool SCWindowController::init(SCWindow* newWindow)
{
    if (!newWindow)
        return false;
    window = newWindow;
    // The tag is copied once; later changes to the window's tag do not reach the controller.
    tag = window->getTag();
    return true;
}

void SCWindowController::cleanup()
{
    if (eventHandler != 0) {
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->removeLuaHandler(eventHandler);
        CCLog("[LUA] Remove SCWindowController script handler: %d", eventHandler);
    }
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    if (scheduler->isTargetPaused(this))
        scheduler->unscheduleAllSelectorsForTarget(this);
}

void SCWindowController::sendEvent(int event)
{
    if (eventHandler == 0)
        return;
    if (CCScriptEngineProtocol* engine = scriptEngine())
        engine->executeFunctionWith2IntegerData(eventHandler, tag, event);
}

void SCWindowController::cleanupIfNotBound(float)
{
    // Unscheduling may drop the scheduler's reference, which may be the last one.
    const CCRefPtr<SCWindowController> keepAlive(this);
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCWindowController::cleanupIfNotBound), this);
    // A controller placed in a stack before its first tick keeps its script handler.
    if (!navigationController)
        cleanup();
}

}  // namespace VIZeridu
