/*
 * Looks up the Lua state of the script engine and the tolua box book for one bound type. Only when
 * the type's metatable is a table are the state, book and filter stored. Otherwise forget does
 * nothing.
 */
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
    if (lua_istable(L, -1)) {
        m_state = L;
        m_book = &toluafix::bookFor(L);
        m_filter = &toluafix::filterOf(*m_book);
    }
    // Pops the metatable or nil that luaL_getmetatable pushed, so the Lua stack is left as it was
    // found.
    lua_pop(L, 1);
}

void ScriptBoxes::forgetHeld(const void* ptr) const
{
    // The const_cast is needed because the box call takes a non-const pointer.
    toluafix::emptyBoxesOf(m_state, *m_book, const_cast<void*>(ptr));
}
