#include "ScriptBoxes.h"

#include "CCScriptSupport.h"
#include "tolua_boxes.h"

ScriptBoxes::ScriptBoxes(const char* typeName)
{
    core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    lua_State* L = engine ? engine->getLuaState() : nullptr;
    if (!L || !typeName)
        return;
    luaL_getmetatable(L, typeName);
    if (lua_istable(L, -1))
        m_state = L;
    lua_pop(L, 1);
}

void ScriptBoxes::forget(const void* ptr) const
{
    if (m_state && ptr)
        toluafix::emptyBoxesOf(m_state, const_cast<void*>(ptr));
}
