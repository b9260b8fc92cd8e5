// What the generated binding entries call beside the tolua++ run time (tolua_fixup.py puts the
// calls in): tests of objects and arguments, errors that wait for the entry's C++ objects to
// be destroyed, number narrowing, pushes by ownership, collectors and registration extras.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "tolua_fix.h"  // first: it brings in the Lua headers with C linkage

#include "tolua_cast.h"

#include "CCObject.h"

// A script function argument: the entry turns it into a handler id.
typedef int LUA_FUNCTION;

namespace toluafix {

// An error an entry raises: tolua_error's message and record, or a text of our own. Entries
// throw it so that C++ objects they made are destroyed before Lua unwinds with longjmp.
struct EntryError {
    const char* message;  // a literal, as tolua++ passes them
    tolua_Error record;
    bool hasRecord;
};

// Errors of the script-facing checks (engine preconditions and the like).
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises the error described by what the guard caught; never returns.
int raiseCaught(lua_State* L, const EntryError* entry, const char* text);

// The value that a C conversion would give when it is in range: toward zero, keeping the low
// bits of the integer (as the 32-bit client's conversions did); NaN and infinities give 0.
template <class T>
T narrow(double value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value != 0;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(narrow<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value) || std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max()))
            return static_cast<T>(value);
        return value > 0 ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
    } else {
        static_assert(std::is_integral_v<T>, "numbers convert to arithmetic types");
        if (!std::isfinite(value))
            return 0;
        const double whole = std::fmod(std::trunc(value), 18446744073709551616.0);  // |whole| < 2^64
        const uint64_t bits = whole < 0 ? uint64_t(0) - static_cast<uint64_t>(-whole) : static_cast<uint64_t>(whole);
        return static_cast<T>(bits);  // two's complement: keeps the low bits
    }
}

// Pushes an object tracked: its boxes are emptied when it dies (tolua_fix.h).
void pushTracked(lua_State* L, core2d::CCObject* object, void* value, const char* type);
// Pushes a box that points into owner's storage (a field): owner is index 1. The box is
// emptied when a reference-counted owner dies; a box of another kind keeps owner alive.
void pushFieldOfObject(lua_State* L, core2d::CCObject* owner, void* value, const char* type);
void pushFieldOfValue(lua_State* L, void* value, const char* type);
// Empties the box at lo when it holds value and forgets it in its cache.
void forgetBox(lua_State* L, int lo);
// Whether the box at lo is a field box: tied to an object, or keeping its owner value alive.
bool isFieldBox(lua_State* L, int lo);
// Whether the box at lo was pushed as a const value (such as a static of the engine's).
bool isConstBox(lua_State* L, int lo);
// Whether the object is a node that a parent holds.
bool hasParent(core2d::CCObject* object);
// Instances the engine shares (the director, the caches, the shared managers): marked when a
// static entry hands one out, so that scripts cannot release or delete them.
void markShared(const core2d::CCObject* object);
bool isShared(const core2d::CCObject* object);

}  // namespace toluafix

[[noreturn]] inline void toluafix_error(lua_State*, const char* message, tolua_Error* record)
{
    toluafix::EntryError error{message, tolua_Error{}, record != nullptr};
    if (record)
        error.record = *record;
    throw error;
}

// Runs an entry. Errors and exceptions become Lua errors only after the entry has returned
// through its C++ frames.
template <lua_CFunction Body>
int toluafix_guarded(lua_State* L)
{
    toluafix::EntryError entry{};
    bool fromEntry = false;
    char text[256];
    try {
        return Body(L);
    } catch (const toluafix::EntryError& error) {
        entry = error;
        fromEntry = true;
    } catch (const std::exception& error) {
        std::snprintf(text, sizeof text, "%s", error.what());
    } catch (...) {
        std::snprintf(text, sizeof text, "unknown exception in a native call");
    }
    return toluafix::raiseCaught(L, fromEntry ? &entry : nullptr, text);
}

// The release form's object test: nil passes (the entry then reports an invalid self), a
// box passes when the base chain that method lookup follows reaches type.
int toluafix_isobject(lua_State* L, int lo, const char* type, tolua_Error* err);
// The release form's test of a class-typed argument: a live box whose base chain reaches
// type; nil when nilAllowed (pointers); absence when def.
int toluafix_isargument(lua_State* L, int lo, const char* type, int def, int nilAllowed, tolua_Error* err);
// tolua_isusertype for an entry's object, which refuses class tables cleanly and is answered
// from the box's class once that class has passed it for type.
int toluafix_isself(lua_State* L, int lo, const char* type, int def, tolua_Error* err);
// toluafix_isself that also refuses emptied boxes (objects that died).
int toluafix_isusertype_arg(lua_State* L, int lo, const char* type, int def, tolua_Error* err);
// The test of a handler argument, in tolua++'s shape.
int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err);

template <class T>
T toluafix_tonumber(lua_State* L, int narg, lua_Number def)
{
    return toluafix::narrow<T>(tolua_tonumber(L, narg, def));
}

template <class T>
void toluafix_push(lua_State* L, void* value, const char* type)
{
    if constexpr (std::is_base_of_v<core2d::CCObject, T>)
        toluafix::pushTracked(L, static_cast<T*>(value), value, type);
    else
        tolua_pushusertype(L, value, type);
}

template <class T, class Owner>
void toluafix_push_field(lua_State* L, Owner* owner, void* value, const char* type)
{
    if constexpr (std::is_base_of_v<core2d::CCObject, Owner>)
        toluafix::pushFieldOfObject(L, owner, value, type);
    else
        toluafix::pushFieldOfValue(L, value, type);
}

template <class T>
void toluafix_mark_shared(T* object)
{
    if constexpr (std::is_base_of_v<core2d::CCObject, T>) {
        if (object)
            toluafix::markShared(object);
    }
}

template <class T>
void toluafix_collect(T* object)
{
    if constexpr (std::is_base_of_v<core2d::CCObject, T>) {
        if (object)
            object->release();
    } else {
        delete object;
    }
}

// `delete` of an entry: refused for an object that lives inside another one (a field's box, be
// it reference-counted or not), for an instance the engine shares, for a reference-counted
// object that others still hold (a count above 1, or a parent) and for a const value box; the
// box is emptied.
template <class T>
void toluafix_delete(lua_State* L, T* object)
{
    if (toluafix::isFieldBox(L, 1))
        throw toluafix::ScriptError("error in function 'delete': the value belongs to another object");
    if constexpr (std::is_base_of_v<core2d::CCObject, T>) {
        if (toluafix::isShared(object))
            throw toluafix::ScriptError("error in function 'delete': the engine shares this object");
        if (object->retainCount() > 1 || toluafix::hasParent(object))
            throw toluafix::ScriptError("error in function 'delete': the object is still held elsewhere");
    } else {
        if (toluafix::isConstBox(L, 1))
            throw toluafix::ScriptError("error in function 'delete': the value belongs to another object");
    }
    toluafix::forgetBox(L, 1);
    delete object;
}

// Registration extras: a collector for a type name that has none (so that script-owned
// values are deleted, not freed), and a base that type tests accept beyond the class chain.
void toluafix_set_default_collector(lua_State* L, const char* type, lua_CFunction collector);
void toluafix_add_check_base(lua_State* L, const char* type, const char* base);
namespace toluafix {

template <class T, class = void>
struct IsComplete : std::false_type {};
template <class T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// The run-time type entry of a polymorphic class: engine objects are CCObjects, and a
// secondary base (a protocol) reaches its object by a cross-cast.
template <class T>
struct Rtti {
    static core2d::CCObject* toObject(void* boxed)
    {
        if constexpr (std::is_base_of_v<core2d::CCObject, T>)
            return static_cast<T*>(boxed);
        else
            return dynamic_cast<core2d::CCObject*>(static_cast<T*>(boxed));
    }
    static void* fromObject(core2d::CCObject* object) { return dynamic_cast<T*>(object); }
    static constexpr RttiEntry entry{&toObject, &fromObject};
};

}  // namespace toluafix

// Registration of a module's type name for checked casts: only a class the module knows
// whole and that has run-time type information gets an entry; for other names the cast
// keeps to what the box already passes as.
template <class T>
void toluafix_add_rtti(lua_State* L, const char* type)
{
    if constexpr (toluafix::IsComplete<T>::value) {
        if constexpr (std::is_class_v<T> && std::is_polymorphic_v<T>)
            toluafix::registerRtti(L, type, &toluafix::Rtti<T>::entry);
    }
}

// Called at the end of every module's registration.
void toluafix_module_opened(lua_State* L);
