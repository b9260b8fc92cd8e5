// A battle unit record that a lookup of the player model remembers and that the script copy
// handed out from it shares: a copy for a script then costs a flag, not a deep copy of the
// record's dozens of strings. Before a script changes its copy, or reaches into it by address
// (a string, the torpedo, the model), the remembering lookup moves to a record of its own, so
// neither side ever sees the other's changes. Records nobody holds any more are kept for
// reuse: assigning into one reuses its strings' storage, and one that still holds the values
// wanted is not written at all.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BattleRecords.h"

class SharedFighterRecord {
public:
    // A script copy: the record the script reads and the handle its collector gives back.
    struct Copy {
        battleFighterInfo* record;
        uint32_t handle;
    };

    // What a lookup remembers: a default record until the first find.
    class Slot {
    public:
        Slot();
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        const battleFighterInfo& get() const { return *heldRecord; }
        // Remembers a found entry.
        void assign(const battleFighterInfo& found);
        // The remembered record as a new script copy, shared with this slot. Each call hands
        // out a record of its own: one already handed out is copied first.
        Copy handOut();

    private:
        friend class SharedFighterRecord;
        // A found entry seen lately, by its address, with a copy of its values then and their
        // mark (see SharedFighterRecord.cpp).
        struct Seen {
            const battleFighterInfo* entry = nullptr;
            uint64_t content = 0;
            std::unique_ptr<battleFighterInfo> values;
        };

        void hold(uint32_t record);
        // The mark of the found entry's values: that of the same entry's last values when they
        // have not changed since, a new one otherwise.
        uint64_t recognise(const battleFighterInfo& found);

        uint32_t held = 0;
        battleFighterInfo* heldRecord = nullptr;
        std::vector<Seen> seen;
        size_t nextSeen = 0;  // the entry of seen replaced when it is full
    };

    // The collector of a script copy: true when the record is one of these (it is let go of
    // here); false for any other record, which the caller deletes.
    static bool releaseScriptCopy(battleFighterInfo* record);
    // The same for a collector that kept the copy's handle: no search for the record.
    static void releaseScriptCopy(const Copy& copy);
    // Before a script changes the record or reaches into it: a slot that still shares it takes
    // a copy of its own. Any other record is left alone.
    static void beforeScriptChange(const battleFighterInfo* record);
    // Frees the records kept for reuse (when the player record goes: a burst of copies need not
    // keep its memory for the rest of the session).
    static void dropSpares();
    // How many records are kept for reuse (for tests).
    static size_t sparesForTest();

    SharedFighterRecord() = delete;

private:
    // A spare record, one that holds the values marked content when a recently given back one
    // does (holding whatever it held before otherwise), or a new one.
    static uint32_t take(uint64_t content);
    // Back to the spares once neither a slot nor a script copy holds it.
    static void giveBackIfFree(uint32_t record);
    // Gives the record the values of source, marked content, unless it holds them already.
    static void fill(uint32_t record, const battleFighterInfo& source, uint64_t content);
};
