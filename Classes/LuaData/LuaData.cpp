#include "LuaData.h"

#include "CCCommon.h"
#include "CCScriptSupport.h"
#include "SCDataTransStream.h"

LuaData* LuaData::s_singleton = nullptr;

LuaData::LuaData()
{
    m_handlers.fill(0);
}

LuaData* LuaData::getSingleton()
{
    if (!s_singleton)
        s_singleton = new LuaData();
    return s_singleton;
}

void LuaData::purgeSingleton()
{
    // Released rather than deleted: a delivery under way holds the instance until it ends.
    LuaData* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}

void LuaData::luaSetSelectorOnRecvData(int handler, EnumLuaData kind)
{
    if (!isKind(kind)) {
        core2d::CCLog("LuaData: no data kind %d, handler %d not kept", int(kind), handler);
        return;
    }
    m_handlers[kind] = handler;
}

int LuaData::handlerOf(EnumLuaData kind) const
{
    return isKind(kind) ? m_handlers[kind] : 0;
}

void LuaData::setDataTransStream(EnumLuaData kind, VIZeridu::SCDataTransStream* stream)
{
    if (!stream)
        return;
    // A handler may deliver another stream (the outer one is current again afterwards) or
    // purge the instance.
    retain();
    VIZeridu::SCDataTransStream* outer = m_currentStream;
    m_currentStream = stream;
    const int handler = handlerOf(kind);
    if (handler == 0) {
        if (!isKind(kind))
            core2d::CCLog("LuaData: no data kind %d, stream dropped", int(kind));
    } else if (core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->executeFunctionByRefID(handler, 0);
    }
    m_currentStream = outer;
    stream->release();
    release();
}
