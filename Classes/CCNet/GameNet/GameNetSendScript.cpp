// The message a script builds value by value and sends within one call. The pending message is
// retained, so a script that sends in a later frame still sends a live object.
#include "CCCommon.h"
#include "GameNetSend.h"
#include "SCActivityIndicator.h"
#include "WSDataTransThread.h"
#include "WSTransData.h"

using HttpDataTrans::WSDataTransThread;
using HttpDataTrans::WSTransData;

void GameNetSend::LuaWSData_Create(unsigned short id)
{
    if (m_luaMsg)
        m_luaMsg->release();
    m_luaMsg = WSTransData::create(id);
    if (m_luaMsg)
        m_luaMsg->retain();
    m_luaMsgBroken = false;
}

void GameNetSend::noteWriteResult(bool written)
{
    // A refused value would leave a body that the server reads out of step.
    if (!written)
        m_luaMsgBroken = true;
}

void GameNetSend::LuaWSDataWriteByte(unsigned char value)
{
    if (m_luaMsg)
        noteWriteResult(m_luaMsg->WriteByte(value));
}

void GameNetSend::LuaWSDataWriteShort(unsigned short value)
{
    if (m_luaMsg)
        noteWriteResult(m_luaMsg->WriteShort(value));
}

void GameNetSend::LuaWSDataWriteInt(int value)
{
    if (m_luaMsg)
        noteWriteResult(m_luaMsg->WriteInt(value));
}

void GameNetSend::LuaWSDataWriteString(const std::string& value)
{
    if (!m_luaMsg)
        return;
    // An empty text is written as its bare length, which the append reports as failed.
    const unsigned short before = m_luaMsg->getWritePos();
    m_luaMsg->WriteString(value);
    noteWriteResult(m_luaMsg->getWritePos() == before + 3 + value.size());
}

void GameNetSend::LuaWSDataSendMsg()
{
    WSTransData* msg = m_luaMsg;
    if (!msg)
        return;
    m_luaMsg = nullptr;
    if (m_luaMsgBroken) {
        unsigned short id = 0;
        if (msg->getLength() >= 5)
            id = static_cast<unsigned short>(msg->getBuffer()[3] | (msg->getBuffer()[4] << 8));
        core2d::CCLog("script message %u grew past one message, not sent", unsigned(id));
    } else {
        WSDataTransThread::DefaultThread()->SendMsg(msg);
        VIZeridu::SCActivityIndicator::getSingleton()->show(5);
    }
    m_luaMsgBroken = false;
    msg->release();
}
