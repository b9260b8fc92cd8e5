// The script boxes of native objects, beyond tolua++'s own bookkeeping. One object can reach
// scripts as several boxes (one per userdata cache, plus boxes made by tolua.cast), and a
// field box points into the storage of the object it was read from: when the object dies,
// every one of them is emptied, so that scripts get an error instead of a dangling pointer.
#pragma once

#include "tolua_box_filter.h"
#include "tolua_fix.h"

namespace toluafix {

// Takes note of every userdata cache of the state; called when a module has registered.
void refreshCaches(lua_State* L);

// Notes that the box at lo, pointing at ptr, lives in its type's cache: the caches noted for an
// object are the ones searched when it dies, beside the cache of its recorded type
// (toluafix_pushusertype calls it for every push but those of pushRecordedBox).
void noteBox(lua_State* L, int lo, void* ptr);

// Pushes the box of an object under the type it is recorded under, without a note: the death
// of a recorded object looks in that type's cache anyway.
void pushRecordedBox(lua_State* L, void* value, const char* type);

// Empties every box of the object at ptr in the caches noted for it, and every field box tied
// to it (the box in the cache of its recorded type is the caller's).
void emptyBoxesOf(lua_State* L, void* ptr);

// What a state knows of the boxes of objects, for a batch of deaths in one state (no script
// runs in between): looked up once, it answers for most objects without a hash lookup.
struct Book;
Book& bookFor(lua_State* L);
// Says "no" for an object that emptyBoxesOf would find nothing for.
const BoxFilter& filterOf(const Book& book);
// emptyBoxesOf with the state's book at hand.
void emptyBoxesOf(lua_State* L, Book& book, void* ptr);

// How many cache look-ups emptyBoxesOf has made in this process: the work of a death, for tests.
unsigned long long cacheLookupCount();

// Empties the box at lo and removes it from its cache.
void forgetBox(lua_State* L, int lo);

// Ties the box at lo to the object at owner: emptied when the owner dies.
void tieFieldBox(lua_State* L, int lo, void* owner);
// The owner the box at lo is tied to, or null.
void* tiedOwnerOf(lua_State* L, int lo);
// Keeps the value at owner alive for as long as the box at lo lives.
void anchorOwner(lua_State* L, int lo, int owner);
// Whether the box at lo keeps an owner alive (see anchorOwner).
bool isAnchored(lua_State* L, int lo);

// Whether the object of the box at lo really is of the type: false only when both the box's
// type name and the type have run-time type information (tolua_cast.h) and the object's
// dynamic type is not the type, as for a class registered on a base it does not derive from;
// true for anything else.
bool boxIsOfType(lua_State* L, int lo, const char* type);

// Forgets that a script made the object of this id (tolua_entry.h): it died.
void forgetMadeByScript(unsigned int id);

}  // namespace toluafix
