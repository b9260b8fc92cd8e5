// Both transports on sockets numbered above 1024: 1,100 descriptors are opened first, then the
// game link and the engine link connect, send and receive as usual.
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "FakeGameServer.h"
#include "LogCapture.h"
#include "ManyDescriptors.h"
#include "SCDataTransStream.h"
#include "SCDataTransThread.h"
#include "SCMessageCenter.h"
#include "SCTcpClient.h"
#include "WSDataTransThread.h"
#include "WaitUntil.h"

using fakeserver::FakeGameServer;
using fakeserver::FakePacket;
using HttpDataTrans::WSDataTransThread;
using HttpDataTrans::WSTransData;

namespace {

// Collects the first int of every stream the message centre hands over, so the payloads that
// arrived can be compared as one list.
class StreamListener : public core2d::CCObject {
public:
    // The object is the dispatched stream; readInt consumes the first int of its body.
    void onStream(core2d::CCObject* object) { values.push_back(static_cast<VIZeridu::SCDataTransStream*>(object)->readInt()); }
    std::vector<int> values;
};

}  // namespace

TEST(HighDescriptorTest, BothTransportsWorkOnSocketsNumberedAbove1024)
{
    vqtest::LogCapture log;
    // The descriptors stay open for the whole test, so every socket opened after this gets a
    // number above 1024; a system that refuses them skips the test instead of failing it.
    vqtest::ManyDescriptors many;
    if (!many.open())
        GTEST_SKIP() << "the system does not allow 1,200 open descriptors";

    FakeGameServer gameServer;
    ASSERT_TRUE(gameServer.start());
    auto* game = new WSDataTransThread();
    game->Start("127.0.0.1", gameServer.port());
    ASSERT_EQ(game->GetThreadStatus(), 2);
    ASSERT_TRUE(gameServer.waitForClient(vqtest::kWaitMs));
    WSTransData out(1001);
    out.WriteString("up");
    EXPECT_TRUE(game->SendMsg(&out));
    ASSERT_TRUE(gameServer.waitForMessages(1, vqtest::kWaitMs));
    EXPECT_EQ(gameServer.received()[0].id, 1001);
    ASSERT_TRUE(gameServer.send(FakePacket(1002).i32(5).bytes()));
    WSTransData in;
    // The reply is polled from the shared socket's queue until a packet is there or waitUntil
    // gives up.
    ASSERT_TRUE(vqtest::waitUntil([&] { return HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(in); }))
        << "no message was queued within 30 s";
    EXPECT_EQ(in.readCode(), 1002);
    EXPECT_EQ(in.ReadInt(), 5);
    // The transport thread is stopped before the test gives up its reference to it.
    game->Stop();
    game->release();

    // The stand-in game server serves the engine link as a plain TCP peer.
    FakeGameServer enginePeer;
    ASSERT_TRUE(enginePeer.start());
    StreamListener listener;
    // Registering command 300 before the engine link runs lets the frame sent below reach
    // onStream.
    VIZeridu::SCMessageCenter::getSingleton()->registCommand(300, &listener, callfuncO_selector(StreamListener::onStream));
    auto* engine = new VIZeridu::SCDataTransThread();
    engine->setParams("127.0.0.1", enginePeer.port());
    engine->run();
    ASSERT_TRUE(enginePeer.waitForClient(vqtest::kWaitMs));
    // The peer seeing a client is not enough: the client side must also report itself connected
    // before the frame is sent.
    ASSERT_TRUE(vqtest::waitUntil([&] { return engine->getTcpClient()->connected(); }));
    ASSERT_TRUE(enginePeer.send({0x00, 0x09, 0x01, 0x2C, 0x04, 0x00, 0x00, 0x00, 0x07}));  // command 300: 7
    // Each poll ticks the scheduler by a 60th of a second so the queued stream is dispatched on
    // this thread.
    EXPECT_TRUE(vqtest::waitUntil([&] {
        core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
        return !listener.values.empty();
    }));
    EXPECT_EQ(listener.values, (std::vector<int>{7}));
    engine->stop();
    engine->release();
    // Purging the centre drops the registration of the stack listener before it goes out of scope;
    // the pool pop releases what the test autoreleased.
    VIZeridu::SCMessageCenter::purgeSingleton();
    core2d::CCPoolManager::getInstance()->pop();
}
