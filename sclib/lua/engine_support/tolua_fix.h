// The script host's registries beside the tolua++ run time: three tables in the Lua registry
// that map handler ids to the script functions native code holds, and object ids to the
// engine objects scripts hold, so that an object that dies leaves scripts an empty handle
// rather than a dangling pointer. Every function leaves the Lua stack as it found it, except
// tolua_pushusertype_ccobject, which pushes one value.
#pragma once

#include <tolua++.h>

// Every box push notes which userdata cache the box landed in, so that the boxes of a dying
// object are looked for in those caches only (tolua_boxes.h). Code that includes this header
// pushes through the recorder.
void toluafix_pushusertype(lua_State* L, void* value, const char* type);
#define tolua_pushusertype toluafix_pushusertype

#define TOLUA_REFID_PTR_MAPPING "tolua_refid_ptr_mapping"
#define TOLUA_REFID_TYPE_MAPPING "tolua_refid_type_mapping"
#define TOLUA_REFID_FUNCTION_MAPPING "tolua_refid_func_mapping"

// Creates the three empty tables in the registry.
void tolua_prepare_ccobject_table(lua_State* L);

// Pushes an engine object under its tolua++ type name and, on the object's first push,
// records it under its object id and stores that id in *p_refid. A null object or field
// pushes nil and returns -1; otherwise returns 0.
int tolua_pushusertype_ccobject(lua_State* L, int refid, int* p_refid, void* ptr, const char* type);

// Records the object as its first push does, without pushing it.
void tolua_record_ccobject(lua_State* L, int refid, int* p_refid, void* ptr, const char* type);

// Forgets a dying object and empties its script handles: the box of its first push, and every
// other box of it (other caches, casts, fields pointing into it). The result tells about the
// first: 0 done; -1 id 0 or a broken record; -2 no record (never pushed or already forgotten);
// -3 scripts had already dropped the handle.
int tolua_remove_ccobject_by_refid(lua_State* L, int refid);

// Keeps the function at stack index lo under a new handler id (1, 2, 3 ... for the life of
// the process) and returns the id; 0 when there is no function there. def is ignored.
int tolua_ref_function(lua_State* L, int lo, int def);
void tolua_remove_function_by_refid(lua_State* L, int refid);

// 1 when a function is at stack index lo; else 0 with err describing what was expected.
int tolua_isfunction(lua_State* L, int lo, tolua_Error* err);
