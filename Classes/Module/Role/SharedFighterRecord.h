// A battle unit record that a lookup of the player model remembers and that the script copy
// handed out from it shares: a copy for a script then costs a flag, not a deep copy of the
// record's dozens of strings. Before a script changes its copy, or reaches into it by address
// (a string, the torpedo, the model), the remembering lookup moves to a record of its own, so
// neither side ever sees the other's changes. Records nobody holds any more are kept for
// reuse: assigning into one reuses its strings' storage.
#pragma once

#include "BattleRecords.h"

class SharedFighterRecord {
public:
    // What a lookup remembers: a default record until the first find.
    class Slot {
    public:
        Slot();
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        const battleFighterInfo& get() const { return held->record; }
        // Remembers a found entry.
        void assign(const battleFighterInfo& found);
        // The remembered record as a new script copy, shared with this slot. Each call hands
        // out a record of its own: one already handed out is copied first.
        battleFighterInfo* handOut();

    private:
        friend class SharedFighterRecord;
        void hold(SharedFighterRecord* record);
        SharedFighterRecord* held = nullptr;
    };

    // The collector of a script copy: true when the record is one of these (it is let go of
    // here); false for any other record, which the caller deletes.
    static bool releaseScriptCopy(battleFighterInfo* record);
    // Before a script changes the record or reaches into it: a slot that still shares it takes
    // a copy of its own. Any other record is left alone.
    static void beforeScriptChange(const battleFighterInfo* record);
    // Frees the records kept for reuse (when the player record goes: a burst of copies need not
    // keep its memory for the rest of the session).
    static void dropSpares();
    // How many records are kept for reuse (for tests).
    static size_t sparesForTest();

    SharedFighterRecord(const SharedFighterRecord&) = delete;
    SharedFighterRecord& operator=(const SharedFighterRecord&) = delete;

private:
    SharedFighterRecord() = default;
    ~SharedFighterRecord() = default;
    // A spare record (holding whatever it held before) or a new one.
    static SharedFighterRecord* take();
    // Back to the spares once neither a slot nor a script copy holds it.
    static void giveBackIfFree(SharedFighterRecord* shared);

    battleFighterInfo record;
    Slot* rememberedBy = nullptr;
    bool handedOut = false;
};
