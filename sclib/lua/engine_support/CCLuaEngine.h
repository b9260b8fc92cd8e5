// The one script engine of the system: a Lua 5.1 state with the tolua++ run time, the engine's
// binding modules and the script host's registries. Native code runs script text and files
// through it, calls global script functions by name, and calls the script functions that
// scripts handed over earlier by their handler ids. The state lives within CCLuaLimits (a memory
// budget, and a stop when the client ends). Main thread only.
#pragma once

#include "CCLuaLimits.h"
#include "CCScriptSupport.h"

namespace core2d {

class CCLuaEngine : public CCScriptEngineProtocol {
public:
    // The process-wide engine, made (autoreleased) on the first call; the application hands it
    // to CCScriptEngineManager, whose reference keeps it alive.
    static CCLuaEngine* engine();
    ~CCLuaEngine() override;

    lua_State* getLuaState() override { return m_state; }

    // Empties the script handle of a destroyed engine object.
    void removeCCObjectByID(int nLuaID) override;
    // Frees a handler id; later calls of the id do nothing and return 0.
    void removeLuaHandler(int nHandler) override;
    // Appends "<path>/?.lua" to the module search path.
    void addSearchPath(const char* path) override;

    // Both return 0 on success and 1 when the code does not load or raises an error.
    int executeString(const char* codes) override;
    int executeScriptFile(const char* filename) override;
    // The global's numeric result, else 0.
    int executeGlobalFunction(const char* functionName) override;

    // The calls below return the handler's number (fraction dropped) or boolean (1 or 0)
    // result, and 0 for any other result, an error, or a handler without a function. The
    // arguments are always consumed and the stack is left as it was before they were pushed.
    int executeFunctionByRefID(int nHandler, int numArgs = 0) override;
    int executeFunctionWithIntegerData(int nHandler, int data) override;
    int executeFunctionWithFloatData(int nHandler, float data) override;
    int executeFunctionWithBooleanData(int nHandler, bool data) override;
    int executeFunctionWith2IntegerData(int nHandler, int data1, int data2) override;
    int executeFunctionWithIntegerString(int nHandler, int data, const char* text) override;
    int executeFunctionWithString(int nHandler, const char* text) override;
    int executeFunctionWith2String(int nHandler, const char* text1, const char* text2) override;
    int executeFunctionWith3IntegerData(int nHandler, int data1, int data2, int data3) override;
    int executeFunctionWith2IntegerString(int nHandler, int data1, int data2, const char* text) override;
    // Passes the event type and the touch's GL location (x, y).
    int executeTouchEvent(int nHandler, int eventType, CCTouch* pTouch) override;
    // Passes the event type and a table {x1, y1, x2, y2, ...} of GL locations in set order.
    int executeTouchesEvent(int nHandler, int eventType, CCSet* pTouches) override;
    int executeSchedule(int nHandler, float dt) override;

    // Inserts a module loader after the preload loader and before the file loaders.
    void addLuaLoader(lua_CFunction func) override;

    // Opens the state, the standard libraries, the binding modules and the registries.
    bool init();

private:
    CCLuaEngine() = default;

    CCLuaLimits m_limits;  // owns the state: its memory budget and its stop
    lua_State* m_state = nullptr;
    lua_State* m_handlerThread = nullptr;  // holds the handler table at stack index 1
    int m_handlerThreadRef = 0;            // keeps that thread from being collected
};

}  // namespace core2d
