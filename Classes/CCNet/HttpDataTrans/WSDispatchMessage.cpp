#include "WSDispatchMessage.h"

#include "CCScheduler.h"
#include "WSNetMsgPool.h"
#include "WSSocket.h"

using HttpDataTrans::WSSocket;
using HttpDataTrans::WSTransData;

void WSDispatchMessage::share()
{
    static WSDispatchMessage dispatcher;
    (void)dispatcher;
}

WSDispatchMessage::WSDispatchMessage()
    : m_pSocket(WSSocket::shareWSSocket()), m_pPool(WSNetMsgPool::GetNetMsgPool())
{
    core2d::CCScheduler::sharedScheduler()->scheduleSelector(
        schedule_selector(WSDispatchMessage::DispatchOneMessage), this, 0, false);
}

WSDispatchMessage::~WSDispatchMessage() = default;

void WSDispatchMessage::DispatchOneMessage(float dt)
{
    (void)dt;
    // The frame's messages leave the queue under one lock, each copied straight into one of
    // these objects, whose buffers are reused frame after frame; the handlers run off the lock.
    static WSTransData messages[kMessagesPerFrame];
    const size_t count = m_pSocket->GetServerMsgPackets(messages, kMessagesPerFrame);
    for (size_t i = 0; i < count; ++i)
        m_pPool->Process(&messages[i]);
}
