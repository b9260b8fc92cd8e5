// Native records that scripts read through boxes but that are not engine objects (items kept in
// a manager's list, say) empty their boxes when they go, as engine objects do: a script still
// holding one then gets an error instead of reading freed memory.
#pragma once

struct lua_State;

// Made once for a batch of records of one bound type that are about to go. Without a script
// engine, or while the type is not bound (no box of it can exist), it does nothing.
class ScriptBoxes {
public:
    explicit ScriptBoxes(const char* typeName);
    // Empties every box of the record at ptr (casts and field boxes of it included).
    void forget(const void* ptr) const;

private:
    lua_State* m_state = nullptr;
};
