/*
 * Tests the preconditions of CCArray entries that scripts can break; every failure goes through
 * refuse, which throws a ScriptError whose message names the entry, so the engine call is never
 * reached.
 */
#include "lua_Core2d_array.h"

#include <string>

#include "CCArray.h"
#include "tolua_entry.h"

using namespace core2d;

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

}  // namespace

void checkIndex(const char* entry, CCArray* array, unsigned int index)
{
    if (index >= array->count())
        refuse(entry, "index out of range");
}

void checkInsert(CCArray* array, CCObject* object, unsigned int index)
{
    checkObjectGiven("insertObject", object);
    // Inserting at count appends, so an array of 3 accepts index 3 and refuses 4; the nil test
    // runs first.
    if (index > array->count())
        refuse("insertObject", "index out of range");
}

void checkNotEmpty(const char* entry, CCArray* array)
{
    if (array->count() == 0)
        refuse(entry, "no objects added");
}

void checkObjectGiven(const char* entry, const void* object)
{
    if (!object)
        refuse(entry, "Argument must be non-nil");
}

void checkHeld(const char* entry, CCArray* array, CCObject* object)
{
    // A nil object is reported as not held rather than as missing.
    if (!object || !array->containsObject(object))
        refuse(entry, "the object is not in the array");
}

void checkCapacity(const char* entry, unsigned int capacity)
{
    if (capacity > kMaxArrayCapacity)
        refuse(entry, "capacity too large");
}

}  // namespace core2d_script
