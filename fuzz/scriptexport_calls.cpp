// Scripts calling the entries of the game's script module, and those of the engine modules, with
// whatever they hold (see LuaCallsDriver.h): later classes and global functions of the module
// join by themselves. Strings of 0 and 65536 bytes, NaN and +-2^63 are among the values.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzView.h"
#include "LuaCallsDriver.h"
#include "lua_scriptexport.h"

namespace {

// Beside the engine's skips: singletons that scripts drop and make again (purge*), the game's
// start and end, requests to the game server and the account link, and sound.
constexpr char kSkips[] = "^purge ^initialization$ ^finalization$ ^exitGame$ [sS]end Tcp Link [sS]ound";

void pushSeedValues(lua_State* L)
{
    const int table = lua_gettop(L);
    const std::string large(65536, 'a');
    lua_pushlstring(L, large.data(), large.size());
    lua_rawseti(L, table, static_cast<int>(lua_objlen(L, table)) + 1);
    for (double number : {9223372036854775808.0, -9223372036854775808.0, -(0.0 / 0.0)}) {
        lua_pushnumber(L, number);
        lua_rawseti(L, table, static_cast<int>(lua_objlen(L, table)) + 1);
    }
}

// Entries that save settings or state write under the data folder: a folder of this run's own,
// removed at exit.
void useOwnDataFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "vq_fuzz_scriptexport_XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    static std::string removeAtExit;
    removeAtExit = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removeAtExit, ec);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static core2d::CCLuaEngine* engine = [] {
        useOwnDataFolder();
        vqfuzz::openHiddenView();
        core2d::CCLuaEngine* e = core2d::CCLuaEngine::engine();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(e);
        tolua_scriptexport_open(e->getLuaState());
        return e;
    }();
    vqfuzz::runBindingCalls(engine->getLuaState(), data, size, kSkips, pushSeedValues);
    return 0;
}
