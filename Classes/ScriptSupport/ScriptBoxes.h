// Native records that scripts read through boxes but that are not engine objects (items kept in
// a manager's list, say) empty their boxes when they go, as engine objects do: a script still
// holding one then gets an error instead of reading freed memory.
#pragma once

#include "tolua_box_filter.h"

struct lua_State;
namespace toluafix {
struct Book;
}  // namespace toluafix

// Made once for a batch of records of one bound type that are about to go. Without a script
// engine, or while the type is not bound (no box of it can exist), it does nothing.
class ScriptBoxes {
public:
    explicit ScriptBoxes(const char* typeName);
    // Empties every box of the record at ptr (casts and field boxes of it included). Most
    // records of a batch were never handed to scripts: those are passed over here, inline.
    void forget(const void* ptr) const
    {
        if (m_filter && ptr && m_filter->mayHold(ptr))
            forgetHeld(ptr);
    }

private:
    void forgetHeld(const void* ptr) const;

    lua_State* m_state = nullptr;
    toluafix::Book* m_book = nullptr;
    const toluafix::BoxFilter* m_filter = nullptr;
};
