// Scripts calling the bound entries of the engine modules with whatever they hold (see
// LuaCallsDriver.h).
#include "FuzzView.h"
#include "LuaCallsDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool view = vqfuzz::openHiddenView();
    static core2d::CCLuaEngine* engine = [] {
        core2d::CCLuaEngine* e = core2d::CCLuaEngine::engine();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(e);
        return e;
    }();
    (void)view;
    vqfuzz::runBindingCalls(engine->getLuaState(), data, size);
    return 0;
}
