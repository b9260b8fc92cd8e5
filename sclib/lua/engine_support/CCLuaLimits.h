// What keeps a script from holding the client: a memory budget for the script state, and a stop
// that the end of the client asks for. A script past the budget fails with the script error
// "not enough memory"; a stopped script fails at its next instruction. Both are logged with the
// script's place, and the client goes on (or ends) as usual.
#pragma once

#include <atomic>
#include <cstddef>

struct lua_Debug;
struct lua_State;

namespace core2d {

class CCLuaLimits {
public:
    // What the script state may hold: far above what the game's scripts hold (a few MiB with
    // every binding loaded), and well below what would starve the client of memory.
    static constexpr size_t kMemoryBudget = size_t(256) << 20;

    CCLuaLimits() = default;
    ~CCLuaLimits();
    CCLuaLimits(const CCLuaLimits&) = delete;
    CCLuaLimits& operator=(const CCLuaLimits&) = delete;

    // A new state whose allocations count against the budget; null when none can be made.
    // Its panic handler logs the error before the process ends, as the stock one would.
    lua_State* newState();
    // Closes the state; a stop asked for while it closes no longer reaches it.
    void closeState();

    // Only allocations made while native code runs script code are refused: the values native
    // code pushes around its calls never fail outside a protected call.
    class Call {
    public:
        explicit Call(CCLuaLimits& limits) : m_limits(limits) { ++m_limits.m_callDepth; }
        // Inline, as every call into scripts passes here: the rest runs only after a refusal or
        // a look.
        ~Call()
        {
            if (--m_limits.m_callDepth == 0 && (m_limits.m_refused || s_looking.load(std::memory_order_relaxed)))
                m_limits.outermostCallEnded();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        CCLuaLimits& m_limits;
    };
    // Logs why a protected call of the state failed when the failure is one of these limits'
    // (other script errors stay unreported); the error message is at the top of the stack.
    void reportFailure(int status);

    // Safe to call from a signal handler: the script running in the state, and every script
    // started after it, raises an error at its next instruction until allowScripts().
    static void stopRunningScripts();
    // Main thread: scripts run again (the way out of the client may still call them).
    static void allowScripts();
    // As safe as stopRunningScripts, from any thread: the script running in the state asks
    // `endAsked` a few times a second whether the end has come meanwhile (null: nothing to ask),
    // and stops when it has. The asking ends with the outermost call into scripts.
    static void lookWhileHeld();
    static void setEndCheck(bool (*endAsked)());

private:
    static void* allocate(void* self, void* block, size_t oldSize, size_t newSize);
    void noteRefusal(size_t asked);
    void outermostCallEnded();

    lua_State* m_state = nullptr;
    size_t m_inUse = 0;
    int m_callDepth = 0;        // protected calls into scripts under way
    bool m_refused = false;     // an allocation was refused in the outermost call under way
    char m_lastPlace[160] = ""; // where the last logged refusal happened

    static void hook(lua_State* L, lua_Debug* record);

    // The state a stop reaches; written on the main thread, read by signal handlers.
    static std::atomic<lua_State*> s_state;
    static std::atomic<bool> s_stopped;
    static std::atomic<bool> s_looking;
    static std::atomic<bool (*)()> s_endCheck;
};

}  // namespace core2d
