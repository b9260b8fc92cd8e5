/*
 * Creates engine objects in C++ and hands them to Lua the way the generated bindings do. Points
 * and sizes are heap values whose boxes get a collector, so Lua's garbage collection deletes them.
 * Nodes are autoreleased and pushed through toluafix_push, so the release pool owns them.
 * openTestFactories registers these factories as globals. If no CCAction class table exists yet,
 * it also registers a bare CCAction over CCObject, so testAction's box has a type to carry.
 */
#include "BindingFixture.h"

#include "CCActionTransform.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCLayer.h"
#include "CCSprite.h"
#include "tolua_entry.h"

using namespace core2d;

namespace vqtest {

namespace {

template <class T>
int pushValue(lua_State* L, T* value, const char* type)
{
    tolua_pushusertype(L, value, type);
    // Marking the box at the top of the stack for collection is what frees the `new` value;
    // without it every call would leak.
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

int testPoint(lua_State* L)
{
    // lua_tonumber gives 0 for a missing or non-numeric argument, so testPoint() yields (0, 0).
    return pushValue(L, new CCPoint(lua_tonumber(L, 1), lua_tonumber(L, 2)), "CCPoint");
}

int testSize(lua_State* L)
{
    return pushValue(L, new CCSize(lua_tonumber(L, 1), lua_tonumber(L, 2)), "CCSize");
}

template <class T>
int pushNew(lua_State* L, const char* type)
{
    T* object = new T();
    // The pool now holds the creation reference, so the object lives until the pool drains, as in
    // BindingFixture::endFrame, unless something retains it.
    object->autorelease();
    toluafix_push<T>(L, object, type);
    return 1;
}

int testSprite(lua_State* L) { return pushNew<CCSprite>(L, "CCSprite"); }
int testLabelTTF(lua_State* L) { return pushNew<CCLabelTTF>(L, "CCLabelTTF"); }
int testLabelBMFont(lua_State* L) { return pushNew<CCLabelBMFont>(L, "CCLabelBMFont"); }
int testLayer(lua_State* L) { return pushNew<CCLayer>(L, "CCLayer"); }

int testAction(lua_State* L)
{
    // The concrete scale action is pushed under its base type name, not its own class.
    toluafix_push<CCAction>(L, CCScaleTo::actionWithDuration(1, 2), "CCAction");
    return 1;
}

}  // namespace

void openTestFactories(lua_State* L)
{
    lua_register(L, "testPoint", testPoint);
    lua_register(L, "testSize", testSize);
    lua_register(L, "testSprite", testSprite);
    lua_register(L, "testLabelTTF", testLabelTTF);
    lua_register(L, "testLabelBMFont", testLabelBMFont);
    lua_register(L, "testLayer", testLayer);
    lua_register(L, "testAction", testAction);
    // The action classes come with their own run; until then the base class stands alone.
    lua_getglobal(L, "CCAction");
    const bool registered = !lua_isnil(L, -1);
    // Pops the looked-up value so the stack is left as the caller gave it.
    lua_pop(L, 1);
    if (!registered) {
        // Registers into the global module (null name) a class with base CCObject and no collector
        // function.
        tolua_module(L, nullptr, 0);
        tolua_beginmodule(L, nullptr);
        tolua_cclass(L, "CCAction", "CCAction", "CCObject", nullptr);
        tolua_endmodule(L);
    }
}

}  // namespace vqtest
