// Hands received game messages to their handlers on the main thread, at most ten a frame, so
// that a burst from the server cannot stall a frame.
#pragma once

#include "CCObject.h"

class WSNetMsgPool;
namespace HttpDataTrans {
class WSSocket;
}

class WSDispatchMessage : public core2d::CCObject {
public:
    // Makes the one dispatcher and schedules it every frame; later calls do nothing.
    static void share();

    WSDispatchMessage();
    ~WSDispatchMessage() override;

    void DispatchOneMessage(float dt);

    static constexpr int kMessagesPerFrame = 10;

private:
    // Both live for the whole process; looked up once rather than every frame.
    HttpDataTrans::WSSocket* m_pSocket;
    WSNetMsgPool* m_pPool;
};
