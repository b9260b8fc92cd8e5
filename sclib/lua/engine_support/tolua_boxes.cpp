#include "tolua_boxes.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The recorder stands in for tolua_pushusertype everywhere else; here is the real one.
#undef tolua_pushusertype

namespace toluafix {

namespace {

const char kCaches[] = "toluafix_caches";          // cache's address -> cache
const char kBookGuard[] = "toluafix_book_guard";    // forgets the state's book when collected
const char kFieldBoxes[] = "toluafix_field_boxes";  // owner -> set of boxes (weak keys)
const char kFieldOwner[] = "toluafix_field_owner";  // box -> owner (weak keys)
char s_anchorKey;                                   // peer-table key of an anchored owner

int absolute(lua_State* L, int lo)
{
    return lo > 0 || lo <= LUA_REGISTRYINDEX ? lo : lua_gettop(L) + lo + 1;
}

// Pushes a new table whose keys do not keep boxes from being collected.
void pushWeakKeyedTable(lua_State* L)
{
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
}

// Pushes the registry table of that name, made on first use; weakKeys for tables whose keys
// are boxes.
void pushTable(lua_State* L, const char* name, bool weakKeys = false)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    if (weakKeys)
        pushWeakKeyedTable(L);
    else
        lua_newtable(L);
    lua_pushstring(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the userdata cache a box lives in: its type's own, else tolua++'s common one.
void pushCacheOf(lua_State* L, int box)
{
    if (lua_getmetatable(L, box)) {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (lua_istable(L, -1))
            return;
        lua_pop(L, 1);
    }
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Empties the box at box (pointing at ptr) and removes it from the cache at cache when the
// cache maps ptr to it.
void emptyBox(lua_State* L, int box, void* ptr, int cache)
{
    void** slot = static_cast<void**>(lua_touserdata(L, box));
    if (slot)
        *slot = nullptr;
    if (!lua_istable(L, cache))
        return;
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, cache);
    const bool same = lua_rawequal(L, -1, box);
    lua_pop(L, 1);
    if (same) {
        lua_pushlightuserdata(L, ptr);
        lua_pushnil(L);
        lua_rawset(L, cache);
    }
}

// Which caches hold (or held) boxes of each object, per Lua state. An object has one or two
// caches, so its death costs the same however many caches the modules registered.
// The caches of one object: nearly always one, kept without an allocation of its own.
struct CacheList {
    const void* first = nullptr;
    std::vector<const void*> more;

    bool contains(const void* id) const { return id == first || std::find(more.begin(), more.end(), id) != more.end(); }
    void add(const void* id)
    {
        if (!first)
            first = id;
        else
            more.push_back(id);
    }
    template <class F>
    void forEach(F f) const
    {
        if (first)
            f(first);
        for (const void* id : more)
            f(id);
    }
};

}  // namespace

// The box an object's first push makes is not noted: it lies in the cache of the type the object
// was recorded under, where its death always looks (tolua_fix.cpp), so a script that makes a
// million nodes adds nothing to the book.
struct Book {
    std::unordered_map<void*, CacheList> cachesOf;
    // Owners that had a field box tied to them since they were last emptied: a record with
    // none (nearly every one) is passed over without a lookup in the script state.
    std::unordered_set<const void*> fieldOwners;
    size_t pruneAt = kFirstPrune;
    static constexpr size_t kFirstPrune = 4096;

    // Every address in the two sets above, and some that have left them: bits are only cleared
    // by a rebuild from the sets, which runs once as many addresses have left them as they hold.
    BoxFilter filter;
    size_t leftSinceRebuild = 0;

    void left()
    {
        if (++leftSinceRebuild > cachesOf.size() + fieldOwners.size() + kRebuildSlack)
            rebuildFilter();
    }
    void rebuildFilter()
    {
        filter.clear();
        for (const auto& entry : cachesOf)
            filter.add(entry.first);
        for (const void* owner : fieldOwners)
            filter.add(owner);
        leftSinceRebuild = 0;
    }
    static constexpr size_t kRebuildSlack = 64;
};

namespace {

std::unordered_map<const void*, Book> s_books;  // by the state's registry table
// The book asked for last: nearly every call is for the one state of the process.
const void* s_lastRegistry = nullptr;
Book* s_lastBook = nullptr;
unsigned long long s_cacheLookups = 0;

int forgetBook(lua_State* L)
{
    const void* registry = lua_touserdata(L, lua_upvalueindex(1));
    if (registry == s_lastRegistry) {
        s_lastRegistry = nullptr;
        s_lastBook = nullptr;
    }
    s_books.erase(registry);
    return 0;
}

Book& bookOf(lua_State* L)
{
    const void* registry = lua_topointer(L, LUA_REGISTRYINDEX);
    if (registry == s_lastRegistry)
        return *s_lastBook;
    auto found = s_books.find(registry);
    if (found != s_books.end()) {
        s_lastRegistry = registry;
        s_lastBook = &found->second;
        return found->second;
    }
    // Closing the state collects the guard, which forgets the book: a later state at the same
    // address starts with an empty one.
    lua_pushstring(L, kBookGuard);
    lua_newuserdata(L, 1);
    lua_newtable(L);
    lua_pushstring(L, "__gc");
    lua_pushlightuserdata(L, const_cast<void*>(registry));
    lua_pushcclosure(L, forgetBook, 1);
    lua_rawset(L, -3);
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    s_lastRegistry = registry;
    s_lastBook = &s_books[registry];  // references into the map stay valid as it grows
    return *s_lastBook;
}

// Empties the box of ptr that the cache at cache holds, if any.
void emptyBoxIn(lua_State* L, int cache, void* ptr)
{
    if (!lua_istable(L, cache))
        return;
    ++s_cacheLookups;
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, cache);                     /* stack: ... box */
    if (lua_isuserdata(L, -1))
        emptyBox(L, lua_gettop(L), ptr, cache);
    lua_pop(L, 1);
}

// Pushes the cache noted under that address, or nil.
void pushNotedCache(lua_State* L, int caches, const void* id)
{
    lua_pushlightuserdata(L, const_cast<void*>(id));
    lua_rawget(L, caches);
}

// Whether any cache noted for ptr still holds a box of it (boxes are collected from caches).
bool holdsBoxes(lua_State* L, int caches, void* ptr, const CacheList& ids)
{
    bool held = false;
    ids.forEach([&](const void* id) {
        pushNotedCache(L, caches, id);
        if (!held && lua_istable(L, -1)) {
            lua_pushlightuserdata(L, ptr);
            lua_rawget(L, -2);
            held = lua_isuserdata(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    });
    return held;
}

// Drops the notes of objects none of whose boxes are left (values collected with their boxes,
// objects that scripts let go of), so that the book follows what scripts hold. Run when the
// book has doubled, it costs a constant per note.
void prune(lua_State* L, Book& book, int caches)
{
    for (auto it = book.cachesOf.begin(); it != book.cachesOf.end();) {
        if (holdsBoxes(L, caches, it->first, it->second))
            ++it;
        else
            it = book.cachesOf.erase(it);
    }
    book.pruneAt = std::max(Book::kFirstPrune, book.cachesOf.size() * 2);
    book.rebuildFilter();
}

void emptyFieldBoxesOf(lua_State* L, Book& book, void* owner)
{
    if (book.fieldOwners.erase(owner) == 0)
        return;
    book.left();
    pushTable(L, kFieldBoxes, true);          /* stack: fieldBoxes */
    const int fieldBoxes = lua_gettop(L);
    lua_pushlightuserdata(L, owner);
    lua_rawget(L, fieldBoxes);                /* stack: fieldBoxes set */
    if (lua_istable(L, -1)) {
        const int set = lua_gettop(L);
        for (lua_pushnil(L); lua_next(L, set); lua_pop(L, 1)) {
            const int box = lua_gettop(L) - 1;
            void** slot = static_cast<void**>(lua_touserdata(L, box));
            if (!slot || !*slot)
                continue;
            void* field = *slot;
            pushCacheOf(L, box);
            emptyBox(L, box, field, lua_gettop(L));
            lua_pop(L, 1);
        }
        lua_pushlightuserdata(L, owner);
        lua_pushnil(L);
        lua_rawset(L, fieldBoxes);
    }
    lua_pop(L, 2);
}

}  // namespace

void refreshCaches(lua_State* L)
{
    pushTable(L, kCaches);                    /* stack: caches */
    const int caches = lua_gettop(L);
    auto note = [&] {                         /* stack: caches cache */
        lua_pushlightuserdata(L, const_cast<void*>(lua_topointer(L, -1)));
        lua_insert(L, -2);
        lua_rawset(L, caches);
    };
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        note();
    else
        lua_pop(L, 1);
    // Every type name's metatable is in the registry under the name.
    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1)) {
        if (lua_type(L, -2) != LUA_TSTRING || !lua_istable(L, -1))
            continue;
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        if (lua_istable(L, -1))
            note();
        else
            lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void noteBox(lua_State* L, int lo, void* ptr)
{
    lo = absolute(L, lo);
    if (!ptr || lua_type(L, lo) != LUA_TUSERDATA)
        return;
    const int top = lua_gettop(L);
    pushCacheOf(L, lo);                       /* stack: cache */
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return;
    }
    const void* id = lua_topointer(L, -1);
    Book& book = bookOf(L);
    auto found = book.cachesOf.find(ptr);
    if (found != book.cachesOf.end() && found->second.contains(id)) {
        lua_settop(L, top);
        return;
    }
    pushTable(L, kCaches);                    /* stack: cache caches */
    const int caches = lua_gettop(L);
    lua_pushlightuserdata(L, const_cast<void*>(id));
    lua_pushvalue(L, top + 1);
    lua_rawset(L, caches);
    if (found == book.cachesOf.end()) {
        if (book.cachesOf.size() >= book.pruneAt)
            prune(L, book, caches);
        book.cachesOf[ptr].add(id);
        book.filter.add(ptr);
    } else {
        found->second.add(id);
    }
    lua_settop(L, top);
}

Book& bookFor(lua_State* L)
{
    return bookOf(L);
}

const BoxFilter& filterOf(const Book& book)
{
    return book.filter;
}

void emptyBoxesOf(lua_State* L, void* ptr)
{
    Book& book = bookOf(L);
    if (book.filter.mayHold(ptr))
        emptyBoxesOf(L, book, ptr);
}

void emptyBoxesOf(lua_State* L, Book& book, void* ptr)
{
    const int top = lua_gettop(L);
    auto found = book.cachesOf.find(ptr);
    if (found != book.cachesOf.end()) {
        pushTable(L, kCaches);                /* stack: caches */
        const int caches = lua_gettop(L);
        found->second.forEach([&](const void* id) {
            pushNotedCache(L, caches, id);    /* stack: caches cache */
            emptyBoxIn(L, lua_gettop(L), ptr);
            lua_settop(L, caches);
        });
        book.cachesOf.erase(found);
        book.left();
    }
    lua_settop(L, top);
    emptyFieldBoxesOf(L, book, ptr);
}

unsigned long long cacheLookupCount()
{
    return s_cacheLookups;
}

void forgetBox(lua_State* L, int lo)
{
    lo = absolute(L, lo);
    void** slot = static_cast<void**>(lua_touserdata(L, lo));
    if (!slot || !*slot || lua_islightuserdata(L, lo))
        return;
    pushCacheOf(L, lo);
    emptyBox(L, lo, *slot, lua_gettop(L));
    lua_pop(L, 1);
}

void tieFieldBox(lua_State* L, int lo, void* owner)
{
    lo = absolute(L, lo);
    Book& book = bookOf(L);
    book.fieldOwners.insert(owner);
    book.filter.add(owner);
    pushTable(L, kFieldBoxes, true);          /* stack: fieldBoxes */
    lua_pushlightuserdata(L, owner);
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        pushWeakKeyedTable(L);                /* the owner's set of boxes */
        lua_pushlightuserdata(L, owner);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_pushvalue(L, lo);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 2);

    pushTable(L, kFieldOwner, true);
    lua_pushvalue(L, lo);
    lua_pushlightuserdata(L, owner);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void* tiedOwnerOf(lua_State* L, int lo)
{
    lo = absolute(L, lo);
    if (lua_type(L, lo) != LUA_TUSERDATA)
        return nullptr;
    pushTable(L, kFieldOwner, true);
    lua_pushvalue(L, lo);
    lua_rawget(L, -2);
    void* owner = lua_touserdata(L, -1);
    lua_pop(L, 2);
    return owner;
}

void anchorOwner(lua_State* L, int lo, int owner)
{
    lo = absolute(L, lo);
    owner = absolute(L, owner);
    if (lua_type(L, lo) != LUA_TUSERDATA || lua_rawequal(L, lo, owner))
        return;
    // tolua++ keeps a box's own fields in its environment table (its "peer"); the registry
    // stands for none.
    lua_getfenv(L, lo);
    if (lua_rawequal(L, -1, LUA_REGISTRYINDEX)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfenv(L, lo);
    }
    lua_pushlightuserdata(L, &s_anchorKey);
    lua_pushvalue(L, owner);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool isAnchored(lua_State* L, int lo)
{
    lo = absolute(L, lo);
    if (lua_type(L, lo) != LUA_TUSERDATA)
        return false;
    lua_getfenv(L, lo);
    bool anchored = false;
    if (lua_istable(L, -1) && !lua_rawequal(L, -1, LUA_REGISTRYINDEX)) {
        lua_pushlightuserdata(L, &s_anchorKey);
        lua_rawget(L, -2);
        anchored = !lua_isnil(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return anchored;
}

}  // namespace toluafix

void toluafix::pushRecordedBox(lua_State* L, void* value, const char* type)
{
    tolua_pushusertype(L, value, type);
}

void toluafix_pushusertype(lua_State* L, void* value, const char* type)
{
    tolua_pushusertype(L, value, type);
    toluafix::noteBox(L, -1, value);
}
