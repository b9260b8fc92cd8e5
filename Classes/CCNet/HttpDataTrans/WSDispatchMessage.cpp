#include "WSDispatchMessage.h"

#include "CCScheduler.h"
#include "WSNetMsgPool.h"
#include "WSSocket.h"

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
    WSTransData& message = currentMessage();
    for (int i = 0; i < kMessagesPerFrame; ++i) {
        if (!WSSocket::shareWSSocket()->GetServerMsgPacket(message))
            break;
        WSNetMsgPool::GetNetMsgPool()->Process(&message);
    }
}
