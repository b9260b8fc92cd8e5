// 100,000 game messages through the receiver, a mix of server lists (20 servers), bags (50
// items), player values and heart-beats, with the Lua engine installed and no script globals
// defined; against the same tagged values read into plain structs plus as many raw global
// lookups and calls of the Lua state as the receiver makes, and the one reply the protocol
// demands (a heart-beat is answered with a message of its own, whose 256-byte buffer every
// message starts with), kept as long as the receiver's pool keeps its reply.
// Then 10,000 messages of an id a script claimed, its handler reading their 8 values through the
// module's reader entries; against the same handler on an object whose methods are
// hand-registered functions doing the same reads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCLuaEngine.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "SCPath.h"
#include "WSTransData.h"
#include "lua_scriptexport.h"
#include "tolua_fix.h"

using HttpDataTrans::WSTransData;

namespace {

constexpr int kMessages = 100000;
constexpr int kServers = 20;
constexpr int kItems = 50;

std::vector<WSTransData> messages()
{
    std::vector<WSTransData> out;
    WSTransData servers(5001);
    servers.WriteInt(kServers);
    for (int i = 0; i < kServers; ++i) {
        servers.WriteInt(i + 1);
        servers.WriteString("server " + std::to_string(i));
        servers.WriteString("10.0.0." + std::to_string(i));
        servers.WriteString("9480");
        servers.WriteInt(1);
    }
    out.push_back(servers);
    WSTransData bag(1006);
    bag.WriteInt(kItems);
    for (int i = 0; i < kItems; ++i) {
        bag.WriteInt(1000 + i);
        bag.WriteInt(150001 + i);
        bag.WriteInt(3);
        bag.WriteInt(i);
    }
    out.push_back(bag);
    WSTransData money(2014);
    money.WriteInt(1);
    money.WriteInt(500);
    out.push_back(money);
    out.push_back(WSTransData(10000));
    return out;
}

// The script globals each message of the mix calls: "choose_no" and its refresh, if any.
const char* const kGlobals[][2] = {
    {"choose_no", "EnterGameNode_openWnd"},
    {"choose_no", nullptr},
    {"choose_no", "updateGameScreen"},
    {"choose_no", nullptr},
};

// The argument -1 runs the mix in turn; 0-3 one kind only (server list, bag, player value,
// heart-beat), to see what each costs.
size_t kindOf(const benchmark::State& state, int i)
{
    return state.range(0) < 0 ? static_cast<size_t>(i % 4) : static_cast<size_t>(state.range(0));
}

// A folder of its own for the run's files, removed at the end. (The test support library is
// not built with the benchmarks alone.)
struct ScratchDir {
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-receive-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchDir()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct Setup {
    Setup()
    {
        core2d::CCFileUtils::setBundlePath(dir.path());
        core2d::CCFileUtils::setDocumentsPath(dir.path());
        VIZeridu::SCPath::purgeSingleton();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(core2d::CCLuaEngine::engine());
        auto* info = new SRV_USER_INFO();
        Hero::getSingleton()->setHeroInfo(info);
        GameNetReceive::getInstance()->initNetReceive();
        GameNetSend::getInstance()->m_announcementAsked = 1;
    }
    ScratchDir dir;
};

Setup& sharedSetup()
{
    static Setup setup;
    return setup;
}

void BM_GameNetReceive_process(benchmark::State& state)
{
    sharedSetup();
    const std::vector<WSTransData> mix = messages();
    GameNetReceive* receiver = GameNetReceive::getInstance();
    WSTransData current;
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) {
            current = mix[kindOf(state, i)];
            const unsigned short id = current.readCode();
            receiver->process(id, &current);
            if (i % 1000 == 999)
                core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        }
        benchmark::DoNotOptimize(receiver->getserverlistSize());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

struct PlainServer {
    int id, state, port;
    std::string name, address;
};
struct PlainItem {
    int realid, type, amount, pos;
};

void callGlobal(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    if (lua_isfunction(L, -1))
        lua_pcall(L, 0, 1, 0);
    lua_settop(L, 0);
}

void BM_PlainTaggedReads_and_lua_calls(benchmark::State& state)
{
    sharedSetup();
    const std::vector<WSTransData> mix = messages();
    lua_State* L = core2d::CCLuaEngine::engine()->getLuaState();
    std::vector<PlainServer> servers;
    std::vector<PlainItem> items;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> replies;
    int money = 0;
    WSTransData current;
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) {
            if (i % 1000 == 999)
                replies.clear();
            const size_t kind = kindOf(state, i);
            current = mix[kind];
            current.readCode();
            if (kind == 0) {
                servers.clear();
                const int n = current.ReadInt();
                for (int k = 0; k < n; ++k) {
                    PlainServer s;
                    s.id = current.ReadInt();
                    s.name = current.ReadString();
                    s.address = current.ReadString();
                    s.port = std::atoi(current.ReadString().c_str());
                    s.state = current.ReadInt();
                    servers.push_back(std::move(s));
                }
            } else if (kind == 1) {
                items.clear();
                const int n = current.ReadInt();
                for (int k = 0; k < n; ++k)
                    items.push_back({current.ReadInt(), current.ReadInt(), current.ReadInt(), current.ReadInt()});
            } else if (kind == 2) {
                if (current.ReadInt() == 1)
                    money = current.ReadInt();
            } else {
                auto reply = std::make_unique<std::vector<uint8_t>>(256);
                const uint8_t id[] = {2, 10000 & 0xFF, 10000 >> 8};
                std::copy(std::begin(id), std::end(id), reply->begin() + 2);
                replies.push_back(std::move(reply));
            }
            for (const char* name : kGlobals[kind])
                if (name)
                    callGlobal(L, name);
        }
        benchmark::DoNotOptimize(servers.size() + items.size() + money);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

// ---- A script handler's reads ---------------------------------------------------------------

constexpr int kScriptMessages = 10000;
constexpr unsigned short kEntriesId = 2040;  // claimed by the handler reading through the entries
constexpr unsigned short kHandId = 2041;     // claimed by the handler calling the hand-bound reads

WSTransData eightValues(unsigned short id)
{
    WSTransData msg(id);
    msg.WriteInt(7);
    msg.WriteShort(300);
    msg.WriteByte(9);
    msg.WriteString("name");
    msg.WriteInt(-5);
    msg.WriteInt(70000);
    msg.WriteShort(2);
    msg.WriteInt(1);
    return msg;
}

// The hand-bound receiver: a userdata whose metatable's __index is a table of four functions
// named as the entries, each checking its object and reading the message being handled (set
// before each one is handed over).
constexpr char kHandType[] = "HandReceiver";
WSTransData* g_handled = nullptr;

int handReadInt(lua_State* L)
{
    luaL_checkudata(L, 1, kHandType);
    lua_pushnumber(L, g_handled->ReadInt());
    return 1;
}
int handReadShort(lua_State* L)
{
    luaL_checkudata(L, 1, kHandType);
    lua_pushnumber(L, g_handled->ReadShort());
    return 1;
}
int handReadByte(lua_State* L)
{
    luaL_checkudata(L, 1, kHandType);
    lua_pushnumber(L, g_handled->ReadByte());
    return 1;
}
int handReadString(lua_State* L)
{
    luaL_checkudata(L, 1, kHandType);
    const std::string text = g_handled->ReadString();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

void pushHandReceiver(lua_State* L)
{
    lua_newuserdata(L, 1);
    luaL_newmetatable(L, kHandType);
    const luaL_Reg methods[] = {{"LuaWSDataReadInt", handReadInt},
                                {"LuaWSDataReadShort", handReadShort},
                                {"LuaWSDataReadByte", handReadByte},
                                {"LuaWSDataReadString", handReadString},
                                {nullptr, nullptr}};
    lua_newtable(L);
    luaL_register(L, nullptr, methods);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

// One handler, made twice: for the receiver through its entries, and for the hand-bound one.
constexpr char kHandlers[] =
    "local function reader(r)\n"
    "  return function()\n"
    "    local a, b = r:LuaWSDataReadInt(), r:LuaWSDataReadShort()\n"
    "    local c, d = r:LuaWSDataReadByte(), r:LuaWSDataReadString()\n"
    "    local e, f = r:LuaWSDataReadInt(), r:LuaWSDataReadInt()\n"
    "    local g, h = r:LuaWSDataReadShort(), r:LuaWSDataReadInt()\n"
    "    total = a + b + c + #d + e + f + g + h\n"
    "  end\n"
    "end\n"
    "local receiver = GameNetReceive:getInstance()\n"
    "receiver:luaRegistration(2040, reader(receiver))\n"
    "receiver:luaRegistration(2041, reader(handReceiver))";

struct ScriptSetup {
    ScriptSetup()
    {
        sharedSetup();
        lua_State* L = core2d::CCLuaEngine::engine()->getLuaState();
        tolua_scriptexport_open(L);
        pushHandReceiver(L);
        lua_setglobal(L, "handReceiver");
        ready = luaL_dostring(L, kHandlers) == 0;
    }
    bool ready = false;
};

void handleScriptMessages(benchmark::State& state, unsigned short id)
{
    static ScriptSetup setup;
    if (!setup.ready) {
        state.SkipWithError("the handlers did not load");
        return;
    }
    const WSTransData message = eightValues(id);
    GameNetReceive* receiver = GameNetReceive::getInstance();
    WSTransData current;
    g_handled = &current;
    for (auto _ : state) {
        for (int i = 0; i < kScriptMessages; ++i) {
            current = message;
            current.readCode();
            receiver->process(id, &current);
        }
    }
    state.SetItemsProcessed(state.iterations() * kScriptMessages);
}

void BM_ScriptHandler_EightReadsThroughTheEntries(benchmark::State& state)
{
    handleScriptMessages(state, kEntriesId);
}

void BM_ScriptHandler_EightReadsHandBound(benchmark::State& state)
{
    handleScriptMessages(state, kHandId);
}

}  // namespace

BENCHMARK(BM_ScriptHandler_EightReadsThroughTheEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptHandler_EightReadsHandBound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameNetReceive_process)->Arg(-1)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTaggedReads_and_lua_calls)->Arg(-1)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
