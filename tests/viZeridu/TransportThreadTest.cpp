/*
 * Integration tests of SCDataTransThread against loopback TCP and UDP peers. The link connects on
 * a worker thread. Its outcome (0 up, 1 failed, 2 interrupted) reaches the native selectors and
 * script handler 5 only when scheduler ticks run the link's checker. Received frames are queued in
 * SCMessageCenter and reach the handler registered for their command on a later tick. Each test
 * gets a fresh link wired to one Listener, and bringUp leads it through a connect and its first
 * check.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockedThread.h"
#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "EngineSocketPeer.h"
#include "LogCapture.h"
#include "LoopbackListener.h"
#include "RecordingScriptEngine.h"
#include "SCDataTransStream.h"
#include "SCDataTransThread.h"
#include "SCMessageCenter.h"
#include "SCSocketConnection.h"
#include "SCTcpClient.h"
#include "SCUdpClient.h"

using namespace VIZeridu;
using core2d::CCObject;
using enginetest::Bytes;
using enginetest::TcpPeer;
using enginetest::UdpPeer;
using enginetest::waitUntil;

namespace {

// Native receivers of the connection events and of one command.
class Listener : public CCObject {
public:
    // These codes are the same values the script handler receives, so the native and script lists
    // compare against the same vectors.
    void onSuccess() { events.push_back(0); }
    void onFailed() { events.push_back(1); }
    void onInterrupt() { events.push_back(2); }
    void onStream(CCObject* object) { values.push_back(static_cast<SCDataTransStream*>(object)->readInt()); }
    void onDatagram(CCObject* object)
    {
        auto* s = static_cast<SCDataTransStream*>(object);
        values.push_back(s->readInt());
        values.push_back(s->readInt());
        values.push_back(s->readShort());
    }
    std::vector<int> events;
    std::vector<int> values;
};

class TransportThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        link = new SCDataTransThread();
        link->setSelectorOnConnectSuccess(&listener, callfunc_selector(Listener::onSuccess));
        link->setSelectorOnConnectFailed(&listener, callfunc_selector(Listener::onFailed));
        link->setSelectorOnInterrupt(&listener, callfunc_selector(Listener::onInterrupt));
        // Handler id 5 is the one scriptEvents filters on and the one the destroy test expects to
        // see removed.
        link->luaSetSelectorOnEvent(5);
        // Command 300 is the one the TCP frames in these tests carry.
        SCMessageCenter::getSingleton()->registCommand(300, &listener, callfuncO_selector(Listener::onStream));
    }
    void TearDown() override
    {
        // The scheduler keeps a link with a checker alive: it must be stopped to go away.
        link->stop();
        link->release();
        // Purging keeps command registrations from carrying over into the next test.
        SCMessageCenter::purgeSingleton();
        // Popping the pool frees the autoreleased streams that streamWithCommand created during
        // the test.
        core2d::CCPoolManager::getInstance()->pop();
    }
    static void tick(float dt) { core2d::CCScheduler::sharedScheduler()->tick(dt); }
    // The script events seen so far.
    std::vector<int> scriptEvents()
    {
        std::vector<int> out;
        for (const auto& call : script->calls)
            if (call.what == "int" && call.handler == 5)
                out.push_back(static_cast<int>(call.value));
        return out;
    }
    // Runs the link against the peer until the first check reports it up.
    void bringUp()
    {
        link->setParams("127.0.0.1", peer.port());
        link->run();
        ASSERT_TRUE(link->isRunning());
        ASSERT_TRUE(peer.accept());
        // Being connected reports nothing by itself; success comes only from the checker run on
        // ticks.
        ASSERT_TRUE(waitUntil([&] { return link->getTcpClient()->connected(); }));
        tick(0);  // the checker's clock starts
        // The ticks go 0, then 0.5 s, then another 0.5 s: the check fires once a full second of
        // scheduler time has passed, not before.
        tick(0.5f);
        EXPECT_TRUE(listener.events.empty()) << "no check before a second has passed";
        tick(0.5f);
        ASSERT_EQ(listener.events, (std::vector<int>{0}));
    }

    vqtest::LogCapture log;  // the link's messages stay out of the output
    vqtest::ScopedScriptEngine script;
    Listener listener;
    TcpPeer peer;
    SCDataTransThread* link = nullptr;
};

TEST_F(TransportThreadTest, RunNeedsHostAndPort)
{
    // An empty host or a zero port stops run before any thread or client exists, and the ticks
    // afterwards report nothing.
    for (auto params : {std::make_pair("", 9480), std::make_pair("127.0.0.1", 0)}) {
        link->setParams(params.first, static_cast<unsigned short>(params.second));
        link->run();
        EXPECT_FALSE(link->isRunning());
        EXPECT_EQ(link->getTcpClient(), nullptr);
    }
    tick(0);
    tick(2);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(scriptEvents().empty());
}

TEST_F(TransportThreadTest, LinkComesUpCarriesStreamsAndReportsTheDrop)
{
    bringUp();
    EXPECT_EQ(scriptEvents(), (std::vector<int>{0}));

    // Received: handed to the centre by the thread, delivered by the next frame.
    ASSERT_TRUE(peer.send({0x00, 0x09, 0x01, 0x2C, 0x04, 0x00, 0x00, 0x00, 0x07,  // 300: 7
                           0x00, 0x09, 0x01, 0x2C, 0x04, 0x00, 0x00, 0x00, 0x08}));  // 300: 8
    // Delivery needs ticks on this thread, so each wait attempt ticks one 60th of a second.
    ASSERT_TRUE(waitUntil([&] {
        tick(1.0f / 60);
        return listener.values.size() == 2;
    }));
    EXPECT_EQ(listener.values, (std::vector<int>{7, 8}));

    // Sent on this thread.
    SCDataTransStream* out = SCDataTransStream::streamWithCommand(301);
    out->writeByte(1);
    EXPECT_TRUE(link->transData(out));
    // transData has written the stream before it returns, so the peer reads exactly the stream's
    // buffer.
    EXPECT_EQ(peer.receive(out->getSize()), Bytes(out->getBuffer(), out->getBuffer() + out->getSize()));

    peer.closeClient();
    // Closing the peer's end makes the worker end the link. The interrupt appears on the next tick
    // in both the native and the script lists.
    ASSERT_TRUE(waitUntil([&] { return !link->isRunning(); }));
    tick(1.0f / 60);
    EXPECT_EQ(listener.events, (std::vector<int>{0, 2}));
    EXPECT_EQ(scriptEvents(), (std::vector<int>{0, 2}));
    tick(1.0f / 60);
    // Later ticks, two seconds' worth included, add nothing.
    tick(2);
    EXPECT_EQ(listener.events.size(), 2u) << "each event is reported once";
}

TEST_F(TransportThreadTest, AFloodEndsTheLinkAndIsDeliveredOverSeveralFrames)
{
    bringUp();
    // Frames of the largest size, sent while the game takes none: the queue fills up to its
    // byte cap, the link ends as an interrupted one and what was queued is still delivered.
    Bytes frame(0xFFFF, 0);
    // 0xFFFF is the largest size the two-byte field can state. The head sets that size and command
    // 300, and the rest of the frame is zeros.
    const Bytes head{0xFF, 0xFF, 0x01, 0x2C, 0x04, 0x00, 0x00, 0x00, 0x07};  // 300: 7, then padding
    std::copy(head.begin(), head.end(), frame.begin());
    // Eight frames beyond what the cap holds guarantee an overflow. The send loop stops early once
    // the peer can send no more.
    const size_t frames = SCMessageCenter::kMaxQueuedBytes / frame.size() + 8;
    for (size_t i = 0; i < frames && peer.send(frame); ++i) {
    }
    ASSERT_TRUE(waitUntil([&] { return !link->isRunning(); }));
    EXPECT_TRUE(log.contains("received queue full"));
    tick(1.0f / 60);
    EXPECT_EQ(listener.events, (std::vector<int>{0, 2}));
    // Each tick delivers at most kMaxDeliveredPerFrame streams. The loop keeps ticking while every
    // tick delivers a full batch. In the end exactly the frames that fitted under the byte cap
    // (cap / 65535) arrive.
    EXPECT_EQ(listener.values.size(), SCMessageCenter::kMaxDeliveredPerFrame);
    const size_t queued = SCMessageCenter::kMaxQueuedBytes / frame.size();
    while (listener.values.size() < queued && listener.values.size() % SCMessageCenter::kMaxDeliveredPerFrame == 0)
        tick(1.0f / 60);
    EXPECT_EQ(listener.values.size(), queued);
}

TEST_F(TransportThreadTest, RefusedConnectionFailsAtTheFirstCheck)
{
    // With the listener closed, the connect is refused and the worker ends at once. The failure is
    // still reported only at the first check a second later, and only once.
    peer.closeListener();
    link->setParams("127.0.0.1", peer.port());
    link->run();
    ASSERT_TRUE(waitUntil([&] { return !link->isRunning(); }));
    tick(0);
    tick(1);
    EXPECT_EQ(listener.events, (std::vector<int>{1}));
    EXPECT_EQ(scriptEvents(), (std::vector<int>{1}));
    tick(1);
    EXPECT_EQ(listener.events.size(), 1u);

    // A new run starts over.
    TcpPeer second;
    link->setParams("127.0.0.1", second.port());
    link->run();
    ASSERT_TRUE(second.accept());
    ASSERT_TRUE(waitUntil([&] { return link->getTcpClient()->connected(); }));
    tick(0);
    tick(1);
    EXPECT_EQ(listener.events, (std::vector<int>{1, 0}));
}

TEST_F(TransportThreadTest, StopWhileConnectedReportsNothing)
{
    bringUp();
    // stop drops the TCP client at once. The peer's later close and further ticks report no
    // interrupt, and transData fails with no client.
    link->stop();
    EXPECT_FALSE(link->isRunning());
    EXPECT_EQ(link->getTcpClient(), nullptr);
    peer.closeClient();
    tick(1.0f / 60);
    tick(2);
    EXPECT_EQ(listener.events, (std::vector<int>{0}));
    EXPECT_FALSE(link->transData(SCDataTransStream::streamWithCommand(1)));
}

TEST_F(TransportThreadTest, StopAllJoinsEveryStartedLink)
{
    // One link up, one still connecting to a listener that never takes it, one never started.
    vqtest::LoopbackListener busy(0);
    // Filling the listener's backlog makes hanging's connect wait.
    busy.fillQueue();
    SCDataTransThread* hanging = new SCDataTransThread();
    hanging->setParams("127.0.0.1", busy.port());
    SCDataTransThread* idle = new SCDataTransThread();
    // The two new threads must belong to link and hanging; idle never runs, so it has none.
    const std::vector<int> before = vqtest::threadIds();
    bringUp();
    hanging->run();
    std::vector<int> started;
    ASSERT_TRUE(waitUntil([&] {
        started.clear();
        for (int id : vqtest::threadIds())
            if (!std::binary_search(before.begin(), before.end(), id))
                started.push_back(id);
        return started.size() == 2;
    }));

    // stopAll stops every started link, one blocked in connect included, and joins their threads,
    // so neither id remains afterwards. A second call has nothing to do.
    SCDataTransThread::stopAll();
    EXPECT_FALSE(link->isRunning());
    EXPECT_FALSE(hanging->isRunning());
    const std::vector<int> after = vqtest::threadIds();
    for (int id : started)
        EXPECT_FALSE(std::binary_search(after.begin(), after.end(), id)) << "a link thread outlived the stop";
    SCDataTransThread::stopAll();  // nothing left to stop
    // hanging and idle are released here; link is released in TearDown.
    hanging->release();
    idle->release();
}

TEST_F(TransportThreadTest, StopWhileStillConnectingEndsTheThreadQuietly)
{
    // A listener whose queue is full leaves further connects hanging.
    vqtest::LoopbackListener busy(0);
    busy.fillQueue();
    link->setParams("127.0.0.1", busy.port());
    const std::vector<int> before = vqtest::threadIds();
    link->run();
    const int worker = vqtest::newThread(before);
    ASSERT_NE(worker, 0);
    // stop is called only once the worker is waiting in connect. Ending that wait must report
    // neither a failure nor a script event.
    ASSERT_TRUE(vqtest::waitUntilBlocked(worker)) << "the connect never began to wait";
    link->stop();
    EXPECT_FALSE(link->isRunning());
    tick(0);
    tick(2);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(scriptEvents().empty());
}

TEST_F(TransportThreadTest, PausedLinkReadsNothingUntilResumed)
{
    const std::vector<int> before = vqtest::threadIds();
    bringUp();
    const int worker = vqtest::newThread(before);
    ASSERT_NE(worker, 0);
    link->pause();
    // Asleep once after the pause: any iteration it begins from here on sees the flag.
    ASSERT_TRUE(vqtest::waitUntilBlocked(worker));
    ASSERT_TRUE(peer.send({0x00, 0x09, 0x01, 0x2C, 0x04, 0x00, 0x00, 0x00, 0x03}));
    const core2d::CCSocket& socket = link->getTcpClient()->getConnection()->getSocket();
    // The bytes reach the socket and stay readable there.
    ASSERT_TRUE(waitUntil([&] { return socket.waitReadable(0) == core2d::CCSocket::kReady; }));
    // The loop goes round with the bytes there (woken, then asleep again) and leaves them.
    const long sleeps = vqtest::sleepCount(worker);
    // Two more sleeps mean at least one full loop after the bytes arrived, yet they are still
    // unread. Nothing is delivered until resume.
    ASSERT_TRUE(waitUntil([&] { return vqtest::sleepCount(worker) >= sleeps + 2; }));
    EXPECT_EQ(socket.waitReadable(0), core2d::CCSocket::kReady) << "the paused link read the bytes";
    tick(1.0f / 60);
    EXPECT_TRUE(listener.values.empty());
    link->resume();
    EXPECT_TRUE(waitUntil([&] {
        tick(1.0f / 60);
        return !listener.values.empty();
    }));
}

TEST_F(TransportThreadTest, UdpCarriesDatagramsBothWays)
{
    // UDP sends fail before setUdpStartup(true), and enabling it twice does no harm.
    EXPECT_FALSE(link->transUdpData(0x7F000001, 1, SCDataTransStream::streamWithCommand(1)));
    link->setUdpStartup(true);
    link->setUdpStartup(true);
    EXPECT_TRUE(link->getUdpStartup());
    bringUp();

    UdpPeer remote;
    const uint32_t loopback = link->getIpByHostName("127.0.0.1");
    EXPECT_EQ(loopback, 0x7F000001u);
    EXPECT_EQ(link->getIpByHostName(nullptr), 0u);
    SCDataTransStream* hello = SCDataTransStream::streamWithCommand(302);
    ASSERT_TRUE(link->transUdpData(loopback, remote.port(), hello));
    // A stream carrying only a command is four bytes: size 4, then 0x012E (302).
    ASSERT_EQ(remote.receive(), (Bytes{0x00, 0x04, 0x01, 0x2E}));

    // The remote answers to the port the datagram came from; the stream that arrives ends with
    // the remote's address and port.
    SCMessageCenter::getSingleton()->registCommand(303, &listener, callfuncO_selector(Listener::onDatagram));
    SCDataTransStream reply(303);
    reply.writeInt(11);
    ASSERT_TRUE(remote.replyToLastSender(Bytes(reply.getBuffer(), reply.getBuffer() + reply.getSize())));
    ASSERT_TRUE(waitUntil([&] {
        tick(1.0f / 60);
        return !listener.values.empty();
    }));
    EXPECT_EQ(listener.values, (std::vector<int>{11, 0x7F000001, remote.port()}));

    // Turning UDP off makes sends fail, and turning it back on works again without a new bringUp.
    link->setUdpStartup(false);
    EXPECT_FALSE(link->getUdpStartup());
    EXPECT_FALSE(link->transUdpData(loopback, remote.port(), hello));
    link->setUdpStartup(true);
    EXPECT_TRUE(link->transUdpData(loopback, remote.port(), hello));
    EXPECT_EQ(remote.receive().size(), 4u);
}

TEST_F(TransportThreadTest, DestroyingTheLinkFreesItsScriptHandler)
{
    // Setting a new handler removes the old one at once, and releasing the link removes the
    // current one. The fresh link assigned afterwards gives TearDown a link to stop and release.
    link->luaSetSelectorOnEvent(6);
    EXPECT_EQ(script->removedHandlers, (std::vector<int>{5}));
    link->release();
    link = new SCDataTransThread();
    EXPECT_EQ(script->removedHandlers, (std::vector<int>{5, 6}));
}

}  // namespace
