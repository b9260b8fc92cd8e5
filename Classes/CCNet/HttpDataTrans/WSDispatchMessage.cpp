#include "WSDispatchMessage.h"

#include "CCScheduler.h"
#include "WSNetMsgPool.h"
#include "WSSocket.h"

using HttpDataTrans::WSPacketBatch;
using HttpDataTrans::WSSocket;
using HttpDataTrans::WSTransData;

namespace {

// Every taken message is copied into this one object, so its buffer is reused frame after frame.
WSTransData& currentMessage()
{
    static WSTransData message;
    return message;
}

}  // namespace

void WSDispatchMessage::share()
{
    static WSDispatchMessage dispatcher;
    (void)dispatcher;
}

WSDispatchMessage::WSDispatchMessage()
{
    core2d::CCScheduler::sharedScheduler()->scheduleSelector(
        schedule_selector(WSDispatchMessage::DispatchOneMessage), this, 0, false);
}

WSDispatchMessage::~WSDispatchMessage() = default;

void WSDispatchMessage::DispatchOneMessage(float dt)
{
    (void)dt;
    // The frame's messages leave the queue under one lock; each is then copied into the one
    // message object that the handlers see.
    static WSPacketBatch taken;
    taken.clear();
    WSSocket::shareWSSocket()->GetServerMsgPackets(taken, kMessagesPerFrame);
    WSTransData& message = currentMessage();
    for (size_t cursor = 0; taken.next(cursor, message);)
        WSNetMsgPool::GetNetMsgPool()->Process(&message);
}
