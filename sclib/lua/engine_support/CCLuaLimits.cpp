#include "CCLuaLimits.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "CCCommon.h"

namespace core2d {

std::atomic<lua_State*> CCLuaLimits::s_state{nullptr};
std::atomic<bool> CCLuaLimits::s_stopped{false};
std::atomic<bool> CCLuaLimits::s_looking{false};
std::atomic<bool (*)()> CCLuaLimits::s_endCheck{nullptr};

namespace {

constexpr char kEndingMessage[] = "the client is ending";
// A held script looks for the end every so many instructions, and at most this often.
constexpr int kLookInstructions = 100000;
constexpr auto kLookInterval = std::chrono::milliseconds(100);

// "file:line" of the innermost script function that has a line, "?" when none has: reads the
// call records only, so it allocates nothing and may run inside an allocation or a hook.
void scriptPlace(lua_State* L, char* out, size_t size)
{
    lua_Debug record;
    for (int level = 0; lua_getstack(L, level, &record); ++level) {
        if (lua_getinfo(L, "Sl", &record) && record.currentline > 0) {
            std::snprintf(out, size, "%s:%d", record.short_src, record.currentline);
            return;
        }
    }
    std::snprintf(out, size, "?");
}

int logPanic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    CCLog("PANIC: unprotected error in call to Lua API (%s)", message ? message : "?");
    return 0;
}

}  // namespace

CCLuaLimits::~CCLuaLimits()
{
    closeState();
}

lua_State* CCLuaLimits::newState()
{
    closeState();
    m_state = lua_newstate(&CCLuaLimits::allocate, this);
    if (!m_state)
        return nullptr;
    lua_atpanic(m_state, logPanic);
    s_state.store(m_state);
    if (s_stopped.load())
        stopRunningScripts();
    return m_state;
}

void CCLuaLimits::closeState()
{
    if (!m_state)
        return;
    lua_State* L = m_state;
    lua_State* expected = L;
    s_state.compare_exchange_strong(expected, nullptr);
    m_state = nullptr;  // nothing refused while the state closes: it only frees
    m_callDepth = 0;
    lua_close(L);
}

void* CCLuaLimits::allocate(void* self, void* block, size_t oldSize, size_t newSize)
{
    auto* limits = static_cast<CCLuaLimits*>(self);
    if (newSize == 0) {
        std::free(block);
        limits->m_inUse -= oldSize;
        return nullptr;
    }
    // Shrinking never fails: the state counts on it.
    if (newSize > oldSize && limits->m_callDepth > 0 && limits->m_inUse - oldSize + newSize > kMemoryBudget) {
        limits->noteRefusal(newSize);
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown)
        limits->m_inUse = limits->m_inUse - oldSize + newSize;
    return grown;
}

void CCLuaLimits::noteRefusal(size_t asked)
{
    m_refused = true;
    char place[sizeof m_lastPlace];
    scriptPlace(m_state, place, sizeof place);
    // A script that fails on every frame at the same place is told of once.
    if (std::strcmp(place, m_lastPlace) == 0)
        return;
    std::memcpy(m_lastPlace, place, sizeof m_lastPlace);
    CCLog("script error: %s: not enough memory (%zu bytes asked with %zu of the scripts' %zu MiB in use)", place,
          asked, m_inUse, kMemoryBudget >> 20);
}

void CCLuaLimits::outermostCallEnded()
{
    if (!m_state)
        return;
    // The held turn is over: the next script runs without looking.
    if (s_looking.exchange(false)) {
        lua_sethook(m_state, nullptr, 0, 0);
        if (s_stopped.load())
            stopRunningScripts();
    }
    // What a refused script left behind is garbage now, and the collector may not come before
    // the next script asks again: it comes at once.
    if (m_refused) {
        lua_gc(m_state, LUA_GCCOLLECT, 0);
        m_refused = false;
    }
}

void CCLuaLimits::reportFailure(int status)
{
    if (status != LUA_ERRRUN || !s_stopped.load() || !m_state)
        return;
    const char* message = lua_tostring(m_state, -1);
    if (message && std::strstr(message, kEndingMessage))
        CCLog("script stopped: %s", message);
}

// The stop raises its error in whatever the state runs: at a function's call or return, or
// after one instruction, whichever comes first. A held script looks for the end first.
void CCLuaLimits::hook(lua_State* L, lua_Debug*)
{
    static std::chrono::steady_clock::time_point s_lastLook;
    if (!s_stopped.load() && !s_looking.load()) {
        lua_sethook(L, nullptr, 0, 0);  // a look asked for as the held turn ended
        return;
    }
    bool (*endAsked)() = s_endCheck.load();
    if (!s_stopped.load() && endAsked) {
        const auto now = std::chrono::steady_clock::now();
        if (now - s_lastLook >= kLookInterval) {
            s_lastLook = now;
            endAsked();  // asks for the stop when the end has come
        }
    }
    if (!s_stopped.load())
        return;
    char place[160];
    scriptPlace(L, place, sizeof place);
    lua_pushfstring(L, "%s: %s", place, kEndingMessage);
    lua_error(L);
}

void CCLuaLimits::stopRunningScripts()
{
    s_stopped.store(true);
    if (lua_State* L = s_state.load())
        lua_sethook(L, hook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
}

void CCLuaLimits::allowScripts()
{
    s_stopped.store(false);
    s_looking.store(false);
    if (lua_State* L = s_state.load())
        lua_sethook(L, nullptr, 0, 0);
}

void CCLuaLimits::lookWhileHeld()
{
    if (s_stopped.load())
        return;
    s_looking.store(true);
    if (lua_State* L = s_state.load())
        lua_sethook(L, hook, LUA_MASKCOUNT, kLookInstructions);
    // A stop that came meanwhile keeps its own, quicker hook.
    if (s_stopped.load())
        stopRunningScripts();
}

void CCLuaLimits::setEndCheck(bool (*endAsked)())
{
    s_endCheck.store(endAsked);
}

}  // namespace core2d
