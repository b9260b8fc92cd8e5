#include "SharedFighterRecord.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Records kept for reuse. A script that takes thousands of copies between two collections gives
// them back in a burst, and making each anew (dozens of strings, freed again in the next burst)
// costs several times the copy itself; beyond this many they are freed. dropSpares frees them.
constexpr size_t kMaxSpares = 4096;

struct Book {
    // Every record that exists, by the address scripts hold: the collector and the field
    // guards of any unit record ask here whether it is one of these.
    std::unordered_map<const battleFighterInfo*, SharedFighterRecord*> byRecord;
    std::vector<SharedFighterRecord*> spares;
};

// Never destroyed: a slot of the player model may outlive the statics at exit.
Book& book()
{
    static Book* const instance = new Book();
    return *instance;
}

SharedFighterRecord* find(const battleFighterInfo* record)
{
    Book& b = book();
    auto found = b.byRecord.find(record);
    return found == b.byRecord.end() ? nullptr : found->second;
}

}  // namespace

SharedFighterRecord* SharedFighterRecord::take()
{
    Book& b = book();
    if (!b.spares.empty()) {
        SharedFighterRecord* spare = b.spares.back();
        b.spares.pop_back();
        return spare;
    }
    auto* made = new SharedFighterRecord();
    b.byRecord.emplace(&made->record, made);
    return made;
}

void SharedFighterRecord::giveBackIfFree(SharedFighterRecord* shared)
{
    if (shared->rememberedBy || shared->handedOut)
        return;
    Book& b = book();
    if (b.spares.size() < kMaxSpares) {
        b.spares.push_back(shared);
        return;
    }
    b.byRecord.erase(&shared->record);
    delete shared;
}

bool SharedFighterRecord::releaseScriptCopy(battleFighterInfo* record)
{
    SharedFighterRecord* shared = find(record);
    if (!shared || !shared->handedOut)
        return false;
    shared->handedOut = false;
    giveBackIfFree(shared);
    return true;
}

void SharedFighterRecord::beforeScriptChange(const battleFighterInfo* record)
{
    SharedFighterRecord* shared = find(record);
    if (!shared || !shared->handedOut || !shared->rememberedBy)
        return;
    SharedFighterRecord* own = take();
    own->record = shared->record;
    shared->rememberedBy->hold(own);
}

void SharedFighterRecord::dropSpares()
{
    Book& b = book();
    for (SharedFighterRecord* spare : b.spares) {
        b.byRecord.erase(&spare->record);
        delete spare;
    }
    b.spares.clear();
}

size_t SharedFighterRecord::sparesForTest()
{
    return book().spares.size();
}

SharedFighterRecord::Slot::Slot()
{
    SharedFighterRecord* fresh = take();
    fresh->record = battleFighterInfo();
    hold(fresh);
}

SharedFighterRecord::Slot::~Slot()
{
    SharedFighterRecord* old = held;
    held = nullptr;
    old->rememberedBy = nullptr;
    giveBackIfFree(old);
}

void SharedFighterRecord::Slot::hold(SharedFighterRecord* record)
{
    SharedFighterRecord* old = held;
    held = record;
    record->rememberedBy = this;
    if (old && old != record) {
        old->rememberedBy = nullptr;
        giveBackIfFree(old);
    }
}

void SharedFighterRecord::Slot::assign(const battleFighterInfo& found)
{
    if (held->handedOut)
        hold(take());
    held->record = found;
}

battleFighterInfo* SharedFighterRecord::Slot::handOut()
{
    if (held->handedOut) {
        SharedFighterRecord* copy = take();
        copy->record = held->record;
        hold(copy);
    }
    held->handedOut = true;
    return &held->record;
}
