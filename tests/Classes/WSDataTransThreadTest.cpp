/*
 * Runs the network link against a FakeGameServer on the loopback address, then tests the WSSocket
 * receive queue on its own. Each GameLinkTest empties the shared queue, starts the server and
 * takes the default WSDataTransThread. Its start() connects and waits until the server has
 * accepted the client. TearDown stops and resets the thread and empties the queue again, so no
 * test sees another test's messages. The link cuts the byte stream into packets and queues them on
 * WSSocket::shareWSSocket(), and drainQueue takes them out. The WSSocketQueueTest cases use their
 * own WSSocket objects to check the count and byte bounds and the order of messages across batch
 * and single takes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "LogCapture.h"
#include "WSDataTransThread.h"
#include "WaitUntil.h"

using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::FakePacket;
using HttpDataTrans::WSDataTransThread;
using HttpDataTrans::WSSocket;
using HttpDataTrans::WSTransData;

namespace {

// The link's thread gets 30 s, looked at every 5 ms.
template <class Pred>
bool waitFor(Pred pred)
{
    // Polls pred until it holds or the wait runs out. Callers ASSERT on the result, so a timeout
    // fails the test instead of hanging it.
    return vqtest::waitUntil(pred, vqtest::kWaitMs, 5);
}

// Takes every message out of the shared socket queue, in queue order, until GetServerMsgPacket
// reports none left. d is reused and each pushed entry is a copy of it, so an empty queue gives an
// empty vector.
std::vector<WSTransData> drainQueue()
{
    std::vector<WSTransData> out;
    WSTransData d;
    while (WSSocket::shareWSSocket()->GetServerMsgPacket(d))
        out.push_back(d);
    return out;
}

// A started default link to a fresh stand-in server; stopped and reset afterwards.
class GameLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The queue belongs to the process-wide socket, so leftovers from an earlier test are
        // cleared before this one starts.
        drainQueue();
        ASSERT_TRUE(server.start());
        // Taken before start(), so a test that must first change the server, as the refused-port
        // test does by stopping it, can call Start itself.
        link = WSDataTransThread::DefaultThread();
    }
    void TearDown() override
    {
        link->Stop();
        WSDataTransThread::ResetDefaultThread();
        // A default thread left over here would be handed to the next test instead of a new one.
        EXPECT_EQ(WSDataTransThread::getCurDefaultThread(), nullptr);
        // Messages queued while stopping, such as a link-lost message, are thrown away so they
        // cannot reach the next test.
        drainQueue();
    }
    void start()
    {
        link->Start("127.0.0.1", server.port());
        // The status is checked right after Start returns, with no waiting. A good start gives 2,
        // while the refused-port test expects 3 and a stopped link gives 0.
        ASSERT_EQ(link->GetThreadStatus(), 2);
        // Once the server holds the client, later server.send calls have a connection to write to.
        ASSERT_TRUE(server.waitForClient(vqtest::kWaitMs));
    }
    vqtest::LogCapture log;
    FakeGameServer server;
    WSDataTransThread* link = nullptr;
};

}  // namespace

TEST_F(GameLinkTest, TwoPacketsInOneWriteArriveAsTwoMessagesInOrder)
{
    start();
    // Both packets go out in a single send, so the reader must find the boundary inside one read
    // and queue two messages.
    Bytes both = FakePacket(501).i32(7).bytes();
    const Bytes second = FakePacket(502).str("two").bytes();
    both.insert(both.end(), second.begin(), second.end());
    ASSERT_TRUE(server.send(both));
    // At least two are awaited before draining. The size check after draining then shows that no
    // third message appeared.
    ASSERT_TRUE(waitFor([] { return WSSocket::shareWSSocket()->queuedCount() >= 2; }));
    std::vector<WSTransData> got = drainQueue();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].readCode(), 501);
    EXPECT_EQ(got[0].ReadInt(), 7);
    EXPECT_EQ(got[1].readCode(), 502);
    EXPECT_EQ(got[1].ReadString(), "two");
}

TEST_F(GameLinkTest, PacketSplitInsideItsLengthArrivesOnceWhole)
{
    start();
    const Bytes packet = FakePacket(600).i16(3).bytes();
    // The first byte arrives while the loop still waits out its start delay, and is read alone:
    // the split really lands in two reads.
    ASSERT_TRUE(server.send(Bytes(packet.begin(), packet.begin() + 1)));
    // WaitForData(0) turning true and then false shows that the loop saw the lone byte and read
    // it. With only half of the length field in hand, nothing may be queued yet.
    WSSocket* socket = link->getSocket();
    ASSERT_TRUE(waitFor([&] { return socket->WaitForData(0); }));
    ASSERT_TRUE(waitFor([&] { return !socket->WaitForData(0); }));
    EXPECT_EQ(WSSocket::shareWSSocket()->queuedCount(), 0u);
    // The rest completes the packet, which must come out as one message of the full packet length.
    ASSERT_TRUE(server.send(Bytes(packet.begin() + 1, packet.end())));
    ASSERT_TRUE(waitFor([] { return WSSocket::shareWSSocket()->queuedCount() >= 1; }));
    std::vector<WSTransData> got = drainQueue();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].getLength(), packet.size());
    EXPECT_EQ(got[0].readCode(), 600);
    EXPECT_EQ(got[0].ReadShort(), 3);
}

TEST_F(GameLinkTest, ServerCloseQueuesOneLinkLostMessageOnlyAfterLogin)
{
    // Round one is not logged in and round two is. Both rounds end with the server closing the
    // connection.
    for (bool loggedIn : {false, true}) {
        // The first round leaves the link stopped, so round two replaces it with a new default
        // thread before starting again.
        if (link->m_bStopped) {
            WSDataTransThread::ResetDefaultThread();
            link = WSDataTransThread::DefaultThread();
        }
        start();
        // Set directly on the member, with no login exchange, to choose which case the close hits.
        link->m_bLoggedIn = loggedIn;
        server.closeClients();
        ASSERT_TRUE(waitFor([&] { return link->m_bStopped.load(); }));
        EXPECT_EQ(link->GetThreadStatus(), 0);
        EXPECT_FALSE(link->m_bLinkUp);
        std::vector<WSTransData> got = drainQueue();
        if (!loggedIn) {
            // Before login, a dropped link queues nothing for the game.
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        // After login, the close yields exactly one message, carrying the link-lost id.
        EXPECT_EQ(got[0].readCode(), HttpDataTrans::kLinkLostMessageId);
        EXPECT_EQ(got[0].getReadPos(), got[0].getLength()) << "holds nothing after the id";
    }
}

TEST_F(GameLinkTest, BadLengthFromTheServerDropsTheLink)
{
    start();
    // The first two bytes give a little-endian length of 1, below the minimum of 2, so the reader
    // refuses the stream.
    ASSERT_TRUE(server.send(Bytes{1, 0, 2, 3}));
    ASSERT_TRUE(waitFor([&] { return link->m_bStopped.load(); }));
    EXPECT_TRUE(drainQueue().empty());
    // The link closes its socket, and the server sees its client count fall to 0.
    EXPECT_TRUE(waitFor([&] { return server.clientCount() == 0; }));
}

TEST_F(GameLinkTest, RefusedPortGivesStatusThreeAndNoThread)
{
    const uint16_t port = server.port();
    // With the server stopped, a connect to the port it held is refused.
    server.stop();
    link->Start("127.0.0.1", port);
    EXPECT_EQ(link->GetThreadStatus(), 3);
    EXPECT_FALSE(link->m_bLinkUp);
    EXPECT_TRUE(log.contains("@@login6.8: connect server failed"));
    // Only the connect-failed line is logged, not the 6.7 line.
    EXPECT_FALSE(log.contains("@@login6.7"));
}

TEST_F(GameLinkTest, StartWhileRunningChangesNothingAndRestartReconnects)
{
    start();
    // A second Start on a running link only logs a refusal. acceptedCount staying at 1 shows that
    // no second connection was opened.
    link->Start("127.0.0.1", server.port());
    EXPECT_TRUE(log.contains("@@login6.3: the thread is running, can't start again!"));
    EXPECT_EQ(server.acceptedCount(), 1u);

    server.closeClients();
    ASSERT_TRUE(waitFor([&] { return link->m_bStopped.load(); }));
    // callsoketStart(0) starts the stopped link again with no address given. The server counting a
    // second accept proves a new connection was made.
    link->callsoketStart(0);
    EXPECT_EQ(link->GetThreadStatus(), 2);
    EXPECT_TRUE(waitFor([&] { return server.acceptedCount() == 2; }));

    // A message with only id 1234 is sent on the new connection. The test releases its own
    // reference after SendMsg returns, and the server must then receive one message.
    WSTransData* msg = new WSTransData(1234);
    EXPECT_TRUE(link->SendMsg(msg));
    msg->release();
    EXPECT_TRUE(server.waitForMessages(1, vqtest::kWaitMs));
}

TEST_F(GameLinkTest, AStoppedLinkQueuesNothingAfterTheStop)
{
    // Stopped during the start delay, then once the loop reads (a first packet came through):
    // the game ended the link itself, so neither the link-lost message nor a packet arriving
    // afterwards is queued.
    for (bool reading : {false, true}) {
        // As above, a link stopped in the last round is replaced before the next start.
        if (link->m_bStopped) {
            WSDataTransThread::ResetDefaultThread();
            link = WSDataTransThread::DefaultThread();
        }
        server.closeClients();  // the previous round's link, which sends could not reach
        start();
        link->m_bLoggedIn = true;
        if (reading) {
            // One packet queued and drained first moves the loop past its start delay and into
            // reading before Stop is called.
            ASSERT_TRUE(server.send(FakePacket(699).bytes()));
            ASSERT_TRUE(waitFor([] { return WSSocket::shareWSSocket()->queuedCount() == 1; }));
            drainQueue();
        }
        link->Stop();
        // Sent after Stop, so if the loop still read, packet 700 would show up in the queue.
        ASSERT_TRUE(server.send(FakePacket(700).bytes()));
        // Once the loop has ended, nothing can be queued any more.
        ASSERT_TRUE(waitFor([&] { return link->m_bStopped.load(); }));
        EXPECT_EQ(link->GetThreadStatus(), 0);
        EXPECT_TRUE(drainQueue().empty()) << (reading ? "stopped while reading" : "stopped in the start delay");
    }
}

TEST_F(GameLinkTest, AServerFasterThanTheGameEndsTheLinkAsLostKeepingWhatWasQueued)
{
    start();
    link->m_bLoggedIn = true;
    // 5000 more packets than the queue can hold, each carrying its index so the order of what was
    // kept can be checked.
    const size_t sent = WSSocket::kMaxQueuedMessages + 5000;
    Bytes flood;
    for (size_t i = 0; i < sent; ++i) {
        const Bytes packet = FakePacket(800).i32(static_cast<int32_t>(i)).bytes();
        flood.insert(flood.end(), packet.begin(), packet.end());
    }
    // The result is not asserted because the link may drop partway through the write once the
    // queue is full.
    server.send(flood);  // the link may close before all of it is written
    ASSERT_TRUE(waitFor([&] { return link->m_bStopped.load(); }));
    EXPECT_TRUE(log.contains("received queue full ("));
    std::vector<WSTransData> got = drainQueue();
    // At least one data message plus the link-lost one. At most a full queue plus the link-lost
    // message, which may go past the bound.
    ASSERT_GE(got.size(), 2u);
    ASSERT_LE(got.size(), WSSocket::kMaxQueuedMessages + 1);
    EXPECT_EQ(got.back().readCode(), HttpDataTrans::kLinkLostMessageId);
    got.pop_back();
    // Index i at position i means the kept messages are the unbroken start of the flood. Packets
    // past the full queue are dropped, not mixed in.
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].readCode(), 800);
        ASSERT_EQ(got[i].ReadInt(), static_cast<int32_t>(i)) << "queued messages are kept in order";
    }
}

TEST(WSSocketQueueTest, BatchesPastTheBoundsAreRefusedAndLeaveTheQueueAsItWas)
{
    // A WSSocket of its own, so the shared queue of the link tests is not touched.
    WSSocket socket;
    const std::vector<unsigned char> big(60000, 7);
    size_t added = 0;
    for (;;) {
        HttpDataTrans::WSPacketBatch batch;
        // Each batch holds one 60000-byte entry, and batches are added until one is refused.
        batch.add(big.data(), uint16_t(big.size()), 2, uint16_t(big.size()));
        if (!socket.AddServerPackets(batch)) {
            EXPECT_EQ(batch.count(), 1u) << "a refused batch stays with the caller";
            break;
        }
        ++added;
        // Stops the loop from running forever if the bound is never reached.
        ASSERT_LT(added, 10000u);
    }
    // Each entry costs its bytes plus kEntryHeader, and a batch that would go past kMaxQueuedBytes
    // is refused whole. So the number accepted is the bound divided by that cost, rounded down.
    EXPECT_EQ(added, WSSocket::kMaxQueuedBytes / (big.size() + HttpDataTrans::WSPacketBatch::kEntryHeader));
    EXPECT_EQ(socket.queuedCount(), added);
    // Taking messages makes room again.
    HttpDataTrans::WSPacketBatch out;
    // Ten entries leave the queue, which frees room for one more.
    EXPECT_EQ(socket.GetServerMsgPackets(out, 10), 10u);
    HttpDataTrans::WSPacketBatch more;
    more.add(big.data(), uint16_t(big.size()), 2, uint16_t(big.size()));
    EXPECT_TRUE(socket.AddServerPackets(more));

    WSSocket tiny;
    HttpDataTrans::WSPacketBatch many;
    const unsigned char packet[4] = {4, 0, 1, 0};
    // One more 4-byte packet than kMaxQueuedMessages. The batch is refused as a whole, so none of
    // it is queued.
    for (size_t i = 0; i <= WSSocket::kMaxQueuedMessages; ++i)
        many.addPacket(packet, 4);
    EXPECT_FALSE(tiny.AddServerPackets(many));
    EXPECT_EQ(tiny.queuedCount(), 0u);
}

TEST(WSSocketQueueTest, ReadsInterleavedWithTakesKeepOrderAndTheBoundsCountWhatIsHeld)
{
    WSSocket socket;
    // Reads of 7 packets each, with a message of another form (like the link-lost one) after
    // every third read, taken 10, 3 or 1 at a time between reads.
    int32_t next = 0, expected = 0;
    // 60 reads add 420 packets of id 800. Reads 2, 5, 8 and so on add 20 messages of id 801. Each
    // message takes the next number, 440 in all.
    const size_t takes[] = {10, 3, 1};
    std::vector<WSTransData> got;
    for (int read = 0; read < 60; ++read) {
        HttpDataTrans::WSPacketBatch batch;
        for (int i = 0; i < 7; ++i) {
            const Bytes packet = FakePacket(800).i32(next++).bytes();
            batch.addPacket(packet.data(), uint16_t(packet.size()));
        }
        ASSERT_TRUE(socket.AddServerPackets(batch));
        // Added straight as a message between packet batches, so both ways into the queue must
        // share one order.
        if (read % 3 == 2) {
            WSTransData other(801);
            other.WriteInt(next++);
            socket.AddServerMsgPacket(other);
        }
        HttpDataTrans::WSPacketBatch out;
        socket.GetServerMsgPackets(out, takes[read % 3]);
        WSTransData one;
        for (size_t cursor = 0; out.next(cursor, one);)
            got.push_back(one);
        // Taken straight into messages too, 0 to 3 at a time.
        WSTransData frame[3];
        // read % 4 asks for 0 to 3 messages into a three-slot array. The return value says how
        // many slots were filled.
        const size_t taken = socket.GetServerMsgPackets(frame, size_t(read % 4));
        ASSERT_LE(taken, size_t(read % 4));
        got.insert(got.end(), frame, frame + taken);
        // Every fifth read also takes a single message.
        if (read % 5 == 4 && socket.GetServerMsgPacket(one))
            got.push_back(one);
    }
    for (WSTransData one; socket.GetServerMsgPacket(one);)
        got.push_back(one);
    // Every message added was taken exactly once, and the numbers read back run 0, 1, 2 and on
    // across both ids.
    ASSERT_EQ(got.size(), size_t(next));
    for (WSTransData& message : got) {
        const unsigned short id = message.readCode();
        ASSERT_TRUE(id == 800 || id == 801) << id;
        ASSERT_EQ(message.ReadInt(), expected++) << "messages leave in the order they came";
    }
    EXPECT_EQ(socket.queuedCount(), 0u);

    // Messages already swapped out to the taker still count against the bound until taken.
    WSSocket full;
    HttpDataTrans::WSPacketBatch many;
    const unsigned char packet[4] = {4, 0, 1, 0};
    for (size_t i = 0; i < WSSocket::kMaxQueuedMessages; ++i)
        many.addPacket(packet, 4);
    // Fills the count bound exactly.
    ASSERT_TRUE(full.AddServerPackets(many));
    HttpDataTrans::WSPacketBatch out;
    // After one is taken, exactly one place is free. A batch of two is refused whole, and a batch
    // of one fills the queue again.
    ASSERT_EQ(full.GetServerMsgPackets(out, 1), 1u);
    EXPECT_EQ(full.queuedCount(), WSSocket::kMaxQueuedMessages - 1);
    HttpDataTrans::WSPacketBatch two;
    two.addPacket(packet, 4);
    two.addPacket(packet, 4);
    EXPECT_FALSE(full.AddServerPackets(two)) << "one place is free, not two";
    HttpDataTrans::WSPacketBatch one;
    one.addPacket(packet, 4);
    EXPECT_TRUE(full.AddServerPackets(one));
    EXPECT_EQ(full.queuedCount(), WSSocket::kMaxQueuedMessages);
}
