/*
 * Tests how received messages reach their handlers. WSNetMsgPool maps a message id to one handler,
 * and the WSDispatchMessage made by share() takes queued messages from the shared WSSocket on
 * scheduler ticks and passes them on. Recorder is a handler that notes each id and the first int
 * of its body. A last test checks that NetException's singleton initializes only once.
 */
#include <vector>

#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "NetException.h"
#include "WSDispatchMessage.h"
#include "WSNetMsgPool.h"
#include "WSSocket.h"

using HttpDataTrans::WSSocket;
using HttpDataTrans::WSTransData;

namespace {

// Records the ids it handled and the value after each id.
struct Recorder : WSMsgObject {
    // Reads one tagged int from the body, so every message sent here must carry one.
    void process(unsigned short id, WSTransData* data) override
    {
        ids.push_back(id);
        values.push_back(data->ReadInt());
    }
    std::vector<unsigned short> ids;
    std::vector<int> values;
};

}  // namespace

TEST(WSDispatchMessage, TakesAtMostTenMessagesAFrameInArrivalOrder)
{
    Recorder handler;
    ASSERT_TRUE(WSNetMsgPool::GetNetMsgPool()->RegMsg(4100, &handler));
    // Creating the dispatcher is what lets the scheduler ticks below deliver messages.
    WSDispatchMessage::share();
    for (int i = 0; i < 25; ++i) {
        WSTransData d(4100);
        d.WriteInt(i);
        WSSocket::shareWSSocket()->AddServerMsgPacket(d);
    }
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        const size_t before = handler.ids.size();
        // One tick of a 60th of a second. The 25 queued messages come out as 10, 10, 5 and then 0.
        core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
        perFrame.push_back(handler.ids.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{10, 10, 5, 0}));
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(handler.values[i], i);
    // Returns the number of handlers removed and frees the id for other tests.
    EXPECT_EQ(WSNetMsgPool::GetNetMsgPool()->UnRegMsg(4100), 1);
}

TEST(WSNetMsgPool, FirstRegistrationStaysUntilRemoved)
{
    WSNetMsgPool* pool = WSNetMsgPool::GetNetMsgPool();
    Recorder first, second;
    // A null handler is refused. A second handler for a taken id is also refused, and first stays
    // in place.
    EXPECT_FALSE(pool->RegMsg(4200, nullptr));
    EXPECT_TRUE(pool->RegMsg(4200, &first));
    EXPECT_FALSE(pool->RegMsg(4200, &second));

    WSTransData d(4200);
    d.WriteInt(5);
    EXPECT_TRUE(pool->Process(&d));
    EXPECT_EQ(first.values, std::vector<int>{5});
    EXPECT_TRUE(second.ids.empty());

    EXPECT_EQ(pool->UnRegMsg(4200), 1);
    // Removing twice gives 1, then 0.
    EXPECT_EQ(pool->UnRegMsg(4200), 0);
    WSTransData again(4200);
    EXPECT_FALSE(pool->Process(&again)) << "no handler: dropped";
    EXPECT_FALSE(pool->Process(nullptr));
    EXPECT_TRUE(pool->RegMsg(4200, &second));
    EXPECT_EQ(pool->UnRegMsg(4200), 1);
}

TEST(NetException, InitIsTrueOnlyOnce)
{
    NetException* e = NetException::getSingleton();
    EXPECT_EQ(e, NetException::getSingleton());
    EXPECT_TRUE(e->init());
    EXPECT_FALSE(e->init());
}
