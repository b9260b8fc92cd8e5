// The game receiver over arbitrary bodies: the first byte picks one of the ids the receiver
// claims at start-up (or one a script claimed), the rest is the body, handed to process with
// the models and the real Lua engine, whose handler for the scripts' id reads sixteen values,
// every kind in turn, each within its reader's range whatever the body holds. Every input
// starts from empty models, so what one input leaves cannot be taken for the next one's doing.
// No list grows past what its body could describe, and the fixed server array never past its
// 20 entries.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BattleMge.h"
#include "CCAutoreleasePool.h"
#include "CCLuaEngine.h"
#include "CMonsterMgr.h"
#include "FuzzScratchBundle.h"
#include "GameLinkRecords.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LuaReCall.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "SCPath.h"
#include "WSNetMsgPool.h"
#include "WSTransData.h"
#include "lua_scriptexport.h"
#include "tolua_fix.h"

using HttpDataTrans::WSTransData;

namespace {

bool prepare()
{
    static vqfuzz::ScratchBundle bundle("vqfuzz-receive", {});
    if (!bundle.ready())
        return false;
    VIZeridu::SCPath::purgeSingleton();
    core2d::CCLuaEngine* engine = core2d::CCLuaEngine::engine();
    core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    lua_State* L = engine->getLuaState();
    tolua_scriptexport_open(L);
    // The handler reads more values than most bodies hold, every kind in turn, and notes a
    // value outside its reader's range.
    const char* chunk =
        "GameNetReceive:getInstance():luaRegistration(2020, function()\n"
        "  local r = GameNetReceive:getInstance()\n"
        "  for i = 1, 4 do\n"
        "    local b, s, n, t = r:LuaWSDataReadByte(), r:LuaWSDataReadShort(), r:LuaWSDataReadInt(),\n"
        "      r:LuaWSDataReadString()\n"
        "    if b < 0 or b > 255 or b % 1 ~= 0 or s < 0 or s > 65535 or s % 1 ~= 0 or n % 1 ~= 0\n"
        "       or n < -2147483648 or n > 2147483647 or type(t) ~= 'string' then\n"
        "      outOfRange = true\n"
        "    end\n"
        "  end\n"
        "end)";
    if (luaL_dostring(L, chunk) != 0)
        return false;
    GameNetReceive::getInstance()->initNetReceive();
    // The announcement would go out over HTTP.
    GameNetSend::getInstance()->m_announcementAsked = 1;
    return true;
}

// The models the messages fill, back to a fresh start.
void resetModels()
{
    GameLinkRecords::shared().reset();
    Hero::purgeSingleton();
    ItemProcessor::purgeSingleton();
    LuaReCall::purgeSingleton();
    PVPBattle::purgeSingleton();
    Profitbattle::purgeSingleton();
    CMonsterMgr::purgeSingleton();
    BattleMge::purgeSingleton();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = prepare();
    if (!ready || size < 1)
        return 0;
    static const std::vector<unsigned short> ids = WSNetMsgPool::GetNetMsgPool()->StartUpIds();
    resetModels();
    const unsigned short id = data[0] < ids.size() ? ids[data[0]] : 2020;
    const size_t bodySize = size - 1 > 65000 ? 65000 : size - 1;
    WSTransData message(id);
    if (bodySize)
        message.Write(data + 1, static_cast<unsigned short>(bodySize));
    message.readCode();

    GameNetReceive* receiver = GameNetReceive::getInstance();
    receiver->process(id, &message);
    lua_State* L = core2d::CCLuaEngine::engine()->getLuaState();
    lua_getglobal(L, "outOfRange");
    const bool outOfRange = lua_toboolean(L, -1);
    lua_pop(L, 1);
    if (outOfRange)
        __builtin_trap();
    // An entry takes at least its five tags.
    if (static_cast<size_t>(receiver->getserverlistSize()) * 5 > bodySize + 5 ||
        receiver->getserverList().num > SERVE_LIST_INFO::kCapacity)
        __builtin_trap();
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}
