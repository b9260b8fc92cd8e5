// Method lookup on boxes: the same answers as tolua++'s index event (the box's own fields in
// its peer table first, then along the class chain each class's entries before its fields),
// found without the work tolua++ repeats at every class of the chain.
#pragma once

struct lua_State;

namespace toluafix {

// Replaces tolua++'s index event in every class metatable of the state that still has it.
void installFastIndex(lua_State* L);

}  // namespace toluafix
