#include "SharedFighterRecord.h"

#include <unordered_map>
#include <utility>

#include "FighterRecordContent.h"

namespace {

// Records kept for reuse. A script that takes thousands of copies between two collections gives
// them back in a burst, and making each anew (dozens of strings, freed again in the next burst)
// costs several times the copy itself; beyond this many they are freed. dropSpares frees them.
constexpr size_t kMaxSpares = 4096;
// How far back among the spares a record already holding the wanted values is looked for. A
// script taking copies of a few entries in turn gives back records of each among the last few.
constexpr size_t kLookBack = 16;
// How many found entries a lookup keeps the values of (a player's submarines, say).
constexpr size_t kSeenEntries = 8;

// A record and who holds it, by handle. The holders' fields live here, side by side, rather
// than beside the record: the records a burst of copies cycles through are out of the cache by
// the time they come back, and taking or giving one back then touches none of them.
struct Entry {
    std::unique_ptr<battleFighterInfo> record;  // null while the handle waits for reuse
    SharedFighterRecord::Slot* rememberedBy = nullptr;
    bool handedOut = false;
    // Records with the same nonzero mark hold equal values; 0 once a script may have changed
    // the record (or before it held any found entry).
    uint64_t content = 0;
};

// A record kept for reuse, with its mark at hand.
struct Spare {
    uint32_t record;
    uint64_t content;
};

struct Book {
    std::vector<Entry> entries;
    std::vector<uint32_t> freeHandles;
    // Every record that exists, by the address scripts hold: the collector and the field
    // guards of any unit record ask here whether it is one of these.
    std::unordered_map<const battleFighterInfo*, uint32_t> byRecord;
    std::vector<Spare> spares;
    uint64_t lastContent = 0;
};

// Never destroyed: a slot of the player model may outlive the statics at exit.
Book& book()
{
    static Book* const instance = new Book();
    return *instance;
}

Entry* find(const battleFighterInfo* record)
{
    Book& b = book();
    auto found = b.byRecord.find(record);
    return found == b.byRecord.end() ? nullptr : &b.entries[found->second];
}

}  // namespace

uint32_t SharedFighterRecord::take(uint64_t content)
{
    Book& b = book();
    if (!b.spares.empty()) {
        const size_t last = b.spares.size() - 1;
        for (size_t back = 0; content && back < kLookBack && back <= last; ++back) {
            if (b.spares[last - back].content == content) {
                std::swap(b.spares[last - back], b.spares[last]);
                break;
            }
        }
        const uint32_t spare = b.spares.back().record;
        b.spares.pop_back();
        return spare;
    }
    uint32_t made;
    if (b.freeHandles.empty()) {
        made = static_cast<uint32_t>(b.entries.size());
        b.entries.emplace_back();
    } else {
        made = b.freeHandles.back();
        b.freeHandles.pop_back();
    }
    Entry& entry = b.entries[made];
    entry.record = std::make_unique<battleFighterInfo>();
    entry.content = 0;
    b.byRecord.emplace(entry.record.get(), made);
    return made;
}

void SharedFighterRecord::giveBackIfFree(uint32_t record)
{
    Book& b = book();
    Entry& entry = b.entries[record];
    if (entry.rememberedBy || entry.handedOut)
        return;
    if (b.spares.size() < kMaxSpares) {
        b.spares.push_back({record, entry.content});
        return;
    }
    b.byRecord.erase(entry.record.get());
    entry.record.reset();
    b.freeHandles.push_back(record);
}

void SharedFighterRecord::fill(uint32_t record, const battleFighterInfo& source, uint64_t content)
{
    Entry& entry = book().entries[record];
    if (!content || entry.content != content)
        *entry.record = source;
    entry.content = content;
}

bool SharedFighterRecord::releaseScriptCopy(battleFighterInfo* record)
{
    Book& b = book();
    auto found = b.byRecord.find(record);
    if (found == b.byRecord.end() || !b.entries[found->second].handedOut)
        return false;
    releaseScriptCopy({record, found->second});
    return true;
}

void SharedFighterRecord::releaseScriptCopy(const Copy& copy)
{
    book().entries[copy.handle].handedOut = false;
    giveBackIfFree(copy.handle);
}

void SharedFighterRecord::beforeScriptChange(const battleFighterInfo* record)
{
    Entry* entry = find(record);
    if (!entry)
        return;
    const uint64_t content = entry->content;
    // Whatever the script does next, through this entry or an address it hands out, goes
    // unseen here: the values are no longer known.
    entry->content = 0;
    if (!entry->handedOut || !entry->rememberedBy)
        return;
    Slot* slot = entry->rememberedBy;
    const uint32_t own = take(content);  // may move the entries: entry is not used again
    fill(own, *record, content);
    slot->hold(own);
}

void SharedFighterRecord::dropSpares()
{
    Book& b = book();
    for (const Spare& spare : b.spares) {
        Entry& entry = b.entries[spare.record];
        b.byRecord.erase(entry.record.get());
        entry.record.reset();
        b.freeHandles.push_back(spare.record);
    }
    b.spares.clear();
}

size_t SharedFighterRecord::sparesForTest()
{
    return book().spares.size();
}

SharedFighterRecord::Slot::Slot()
{
    const uint32_t fresh = take(0);
    fill(fresh, battleFighterInfo(), 0);
    hold(fresh);
}

SharedFighterRecord::Slot::~Slot()
{
    book().entries[held].rememberedBy = nullptr;
    giveBackIfFree(held);
}

void SharedFighterRecord::Slot::hold(uint32_t record)
{
    Book& b = book();
    const uint32_t old = held;
    const bool hadOne = heldRecord != nullptr;
    held = record;
    heldRecord = b.entries[record].record.get();
    b.entries[record].rememberedBy = this;
    if (hadOne && old != record) {
        b.entries[old].rememberedBy = nullptr;
        giveBackIfFree(old);
    }
}

uint64_t SharedFighterRecord::Slot::recognise(const battleFighterInfo& found)
{
    Seen* entry = nullptr;
    for (Seen& s : seen) {
        if (s.entry == &found) {
            if (sameFighterContent(*s.values, found))
                return s.content;
            entry = &s;
            break;
        }
    }
    if (!entry) {
        if (seen.size() < kSeenEntries) {
            seen.push_back({&found, 0, std::make_unique<battleFighterInfo>()});
            entry = &seen.back();
        } else {
            entry = &seen[nextSeen];
            nextSeen = (nextSeen + 1) % kSeenEntries;
            entry->entry = &found;
        }
    }
    *entry->values = found;
    entry->content = ++book().lastContent;
    return entry->content;
}

void SharedFighterRecord::Slot::assign(const battleFighterInfo& found)
{
    const uint64_t content = recognise(found);
    if (book().entries[held].handedOut)
        hold(take(content));
    fill(held, found, content);
}

SharedFighterRecord::Copy SharedFighterRecord::Slot::handOut()
{
    if (book().entries[held].handedOut) {
        const uint64_t content = book().entries[held].content;
        const uint32_t copy = take(content);
        fill(copy, *heldRecord, content);
        hold(copy);
    }
    book().entries[held].handedOut = true;
    return {heldRecord, held};
}
