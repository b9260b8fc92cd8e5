// The one interface through which the engine calls scripts, the manager that holds the
// installed engine, and the entry that keeps a layer's script touch handler (the scheduler
// keeps its script timers' entries itself).
#pragma once

#include "CCObject.h"

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace core2d {

class CCTouch;
class CCSet;

// Touch event types as scripts see them.
enum {
    CCTOUCHBEGAN = 0,
    CCTOUCHMOVED = 1,
    CCTOUCHENDED = 2,
    CCTOUCHCANCELLED = 3,
};

class CCScriptEngineProtocol : public CCObject {
public:
    virtual lua_State* getLuaState() = 0;
    virtual void removeCCObjectByID(int nLuaID) = 0;
    virtual void removeLuaHandler(int nHandler) = 0;
    virtual void addSearchPath(const char* path) = 0;
    virtual int executeString(const char* codes) = 0;
    virtual int executeScriptFile(const char* filename) = 0;
    virtual int executeGlobalFunction(const char* functionName) = 0;
    virtual int executeFunctionByRefID(int nHandler, int numArgs = 0) = 0;
    virtual int executeFunctionWithIntegerData(int nHandler, int data) = 0;
    virtual int executeFunctionWithFloatData(int nHandler, float data) = 0;
    virtual int executeFunctionWithBooleanData(int nHandler, bool data) = 0;
    virtual int executeFunctionWith2IntegerData(int nHandler, int data1, int data2) = 0;
    virtual int executeFunctionWithIntegerString(int nHandler, int data, const char* text) = 0;
    virtual int executeFunctionWithString(int nHandler, const char* text) = 0;
    virtual int executeFunctionWith2String(int nHandler, const char* text1, const char* text2) = 0;
    virtual int executeFunctionWith3IntegerData(int nHandler, int data1, int data2, int data3) = 0;
    virtual int executeFunctionWith2IntegerString(int nHandler, int data1, int data2, const char* text) = 0;
    virtual int executeTouchEvent(int nHandler, int eventType, CCTouch* pTouch) = 0;
    virtual int executeTouchesEvent(int nHandler, int eventType, CCSet* pTouches) = 0;
    virtual int executeSchedule(int nHandler, float dt) = 0;
    virtual void addLuaLoader(lua_CFunction func) = 0;
};

class CCScriptEngineManager {
public:
    static CCScriptEngineManager* sharedManager();
    // Releases the manager and the engine it holds.
    static void purgeSharedManager();

    CCScriptEngineProtocol* getScriptEngine() { return m_pScriptEngine; }
    void setScriptEngine(CCScriptEngineProtocol* pScriptEngine);
    void removeScriptEngine();
    // Tells the engine, when there is one, that nothing holds the script handler any more;
    // 0 is no handler.
    void forgetHandler(int handler);

private:
    CCScriptEngineManager() : m_pScriptEngine(nullptr) {}
    ~CCScriptEngineManager();

    CCScriptEngineProtocol* m_pScriptEngine;  // retained
};

// A layer's script touch handler.
class CCTouchScriptHandlerEntry : public CCObject {
public:
    static CCTouchScriptHandlerEntry* entryWithHandler(int nHandler, bool bIsMultiTouches, int nPriority,
                                                       bool bSwallowsTouches);
    ~CCTouchScriptHandlerEntry() override;

    int getHandler() const { return m_nHandler; }
    bool getIsMultiTouches() const { return m_bIsMultiTouches; }
    int getPriority() const { return m_nPriority; }
    bool getSwallowsTouches() const { return m_bSwallowsTouches; }

private:
    CCTouchScriptHandlerEntry() = default;

    int m_nHandler = 0;
    bool m_bIsMultiTouches = false;
    int m_nPriority = 0;
    bool m_bSwallowsTouches = false;
};

}  // namespace core2d
