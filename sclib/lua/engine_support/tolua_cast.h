// tolua.cast with the object's own type in mind. tolua++'s cast pushes any pointer under any
// type name, so a script that casts a node to a label and calls it runs a member on the wrong
// object. Here every module registers, for each of its types that has run-time type
// information, how a box's pointer becomes the engine object behind it and back; a cast goes
// through the object's dynamic type, and is refused when the object is not of the target type.
#pragma once

#include "tolua_fix.h"

namespace core2d {
class CCObject;
}

namespace toluafix {

// How a pointer boxed under one type name reaches the engine object it belongs to, and how
// that object is seen as the type (null when it is not one).
struct RttiEntry {
    core2d::CCObject* (*toObject)(void* boxed);
    void* (*fromObject)(core2d::CCObject* object);
};

// Records the entry of a type name; modules call it as they register.
void registerRtti(lua_State* L, const char* type, const RttiEntry* entry);

// Puts the checked cast in place of tolua++'s in the `tolua` table (again after each module).
void installCheckedCast(lua_State* L);

}  // namespace toluafix
