// The receiver's object, its registrations, the dispatch of one message, the script readers
// and the readers of the version-check and announcement replies.
#include "GameNetReceive.h"

#include "CCCommon.h"
#include "CCScriptSupport.h"
#include "GameMessageTables.h"
#include "SCActivityIndicator.h"
#include "ScriptGlobal.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

GameNetReceive* GameNetReceive::s_instance = nullptr;

GameNetReceive* GameNetReceive::getInstance()
{
    if (!s_instance)
        s_instance = new GameNetReceive();
    return s_instance;
}

void GameNetReceive::purgeInstance()
{
    GameNetReceive* old = s_instance;
    s_instance = nullptr;
    if (old)
        old->release();
}

GameNetReceive::~GameNetReceive()
{
    // The registry keeps plain pointers: a message after this would reach a deleted handler.
    for (unsigned short id : m_claimed)
        WSNetMsgPool::GetNetMsgPool()->UnRegMsg(id);
}

void GameNetReceive::initNetReceive()
{
    WSNetMsgPool* pool = WSNetMsgPool::GetNetMsgPool();
    pool->RegTable(messageTable());
    registerModuleMessageTables();
    for (unsigned short id : pool->StartUpIds()) {
        if (pool->RegMsg(id, this))
            m_claimed.push_back(id);
    }
}

void GameNetReceive::luaRegistration(int id, int handler)
{
    m_luaHandlers[id] = handler;
    const auto msgId = static_cast<unsigned short>(id);
    if (WSNetMsgPool::GetNetMsgPool()->RegMsg(msgId, this))
        m_claimed.push_back(msgId);
}

void GameNetReceive::process(unsigned short id, WSTransData* msg)
{
    if (!msg)
        return;
    // Kept alive through the scripts and the native step, which may purge this receiver.
    retain();
    callScriptGlobal("choose_no");
    m_current = msg;
    auto handler = m_luaHandlers.find(id);
    if (handler != m_luaHandlers.end()) {
        core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (engine)
            engine->executeFunctionWithIntegerData(handler->second, 0);
    }
    if (const WSMsgRow* row = WSNetMsgPool::GetNetMsgPool()->FindRow(id); row && row->action)
        row->action(this, id, *msg);
    VIZeridu::SCActivityIndicator::getSingleton()->close();
    // The message belongs to the dispatcher, which reuses it: readers outside a handler see
    // no message rather than whatever the object holds by then.
    m_current = nullptr;
    release();
}

// ---- Script readers -----------------------------------------------------------------------

unsigned char GameNetReceive::LuaWSDataReadByte()
{
    return m_current ? m_current->ReadByte() : 0;
}

unsigned short GameNetReceive::LuaWSDataReadShort()
{
    return m_current ? m_current->ReadShort() : 0;
}

int GameNetReceive::LuaWSDataReadInt()
{
    return m_current ? m_current->ReadInt() : 0;
}

std::string GameNetReceive::LuaWSDataReadString()
{
    return m_current ? m_current->ReadString() : std::string();
}

// ---- Version check and announcement ---------------------------------------------------------

void GameNetReceive::onAnalysis_Version_Info(VIZeridu::SCString text)
{
    WSTransData reply;
    const std::string json = "{" + text.str() + "}";
    if (!reply.setJsonValue(json.c_str()))
        return;
    _UPDATE_INFO_& info = m_updateInfo;
    info.needUpdate = reply.ReadInt("2", nullptr);
    if (info.needUpdate == -1)
        return;
    info.newVersion = reply.ReadInt("3", nullptr);
    info.versionText = reply.ReadString("4", nullptr);
    info.packageSize = reply.ReadInt("5", nullptr);
    info.reserved6 = reply.ReadInt("6", nullptr);
    info.reserved7 = reply.ReadInt("7", nullptr);
    info.updateText = reply.ReadString("8", nullptr);
    info.downloadUrl = reply.ReadString("9", nullptr);
    info.packageMd5 = reply.ReadString("10", nullptr);
    info.updateKind = reply.ReadInt("11", nullptr);
}

void GameNetReceive::onAnnouncement_Info(VIZeridu::SCString text)
{
    m_announcementTitle = "";
    m_announcementText = "";
    WSTransData reply;
    const std::string json = "{" + text.str() + "}";
    if (!reply.setJsonValue(json.c_str()) || reply.ReadInt("1", nullptr) != 1)
        return;
    m_announcementTitle = reply.ReadString("2", nullptr);
    m_announcementText = reply.ReadString("3", nullptr);
    core2d::CCLog("%s   ----   %s", m_announcementTitle.getData(), m_announcementText.getData());
    callScriptGlobal("Announcement_AnnouncementWindow");
}
