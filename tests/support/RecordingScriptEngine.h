// A script engine that records what the engine asks of it, for tests of code that calls scripts.
#pragma once

#include <string>
#include <vector>

#include "CCScriptSupport.h"

namespace vqtest {

// Every execute call that takes a handler or a global's name goes through record, so tests read
// the order from `calls`; string execution, script files, search paths and Lua loaders are
// accepted but leave no trace.
class RecordingScriptEngine : public core2d::CCScriptEngineProtocol {
public:
    // One recorded call keeps a single number: the first integer, the float, 1 or 0 for a bool,
    // the touch type or dt; strings, later integers and touch objects are dropped, and global
    // calls keep handler and value at 0.
    struct Call {
        std::string what;
        int handler;
        float value;
    };
    std::vector<Call> calls;
    std::vector<int> removedObjects;
    std::vector<int> removedHandlers;
    // Returned by every execute call, recorded or not, so a test sets it to steer what the calling
    // code sees.
    int result = 0;

    // What each call was, in order: a global's name, or the kind of handler call.
    std::vector<std::string> whats() const
    {
        std::vector<std::string> out;
        for (const Call& call : calls)
            out.push_back(call.what);
        return out;
    }

    // No Lua state exists, so code that asks for one gets null.
    lua_State* getLuaState() override { return nullptr; }
    void removeCCObjectByID(int id) override { removedObjects.push_back(id); }
    void removeLuaHandler(int handler) override { removedHandlers.push_back(handler); }
    void addSearchPath(const char*) override {}
    int executeString(const char*) override { return result; }
    int executeScriptFile(const char*) override { return result; }
    int executeGlobalFunction(const char* name) override { return record(name, 0, 0); }
    // The argument count n is stored as the value.
    int executeFunctionByRefID(int h, int n) override { return record("ref", h, static_cast<float>(n)); }
    int executeFunctionWithIntegerData(int h, int d) override { return record("int", h, static_cast<float>(d)); }
    int executeFunctionWithFloatData(int h, float d) override { return record("float", h, d); }
    int executeFunctionWithBooleanData(int h, bool d) override { return record("bool", h, d ? 1.0f : 0.0f); }
    int executeFunctionWith2IntegerData(int h, int a, int) override { return record("2int", h, static_cast<float>(a)); }
    int executeFunctionWithIntegerString(int h, int d, const char*) override { return record("intstr", h, static_cast<float>(d)); }
    int executeFunctionWithString(int h, const char*) override { return record("str", h, 0); }
    int executeFunctionWith2String(int h, const char*, const char*) override { return record("2str", h, 0); }
    int executeFunctionWith3IntegerData(int h, int a, int, int) override { return record("3int", h, static_cast<float>(a)); }
    int executeFunctionWith2IntegerString(int h, int a, int, const char*) override { return record("2intstr", h, static_cast<float>(a)); }
    int executeTouchEvent(int h, int type, core2d::CCTouch*) override { return record("touch", h, static_cast<float>(type)); }
    int executeTouchesEvent(int h, int type, core2d::CCSet*) override { return record("touches", h, static_cast<float>(type)); }
    int executeSchedule(int h, float dt) override { return record("schedule", h, dt); }
    void addLuaLoader(lua_CFunction) override {}

private:
    // Appends in call order and returns the shared result; for example
    // executeFunctionWithBooleanData(3, true) stores {"bool", 3, 1.0}.
    int record(const std::string& what, int handler, float value)
    {
        calls.push_back({what, handler, value});
        return result;
    }
};

// Installs a recording engine for the lifetime of the object and removes it afterwards.
class ScopedScriptEngine {
public:
    // The release right after setScriptEngine drops the reference from new, so the engine's life
    // is left with the manager; `engine` is usable only while the manager keeps it.
    ScopedScriptEngine() : engine(new RecordingScriptEngine())
    {
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        engine->release();
    }
    ~ScopedScriptEngine() { core2d::CCScriptEngineManager::sharedManager()->removeScriptEngine(); }
    RecordingScriptEngine* operator->() { return engine; }
    // Not owned here: the destructor neither deletes nor releases it.
    RecordingScriptEngine* engine;
};

}  // namespace vqtest
