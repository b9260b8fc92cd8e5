/*
 * Tests the network layer against FakeGameServer, a local server reached on 127.0.0.1. It covers
 * WSNetworkAddress's parsing of dotted quads and host:port text, WSTcpClient connecting again
 * after a refusal, and WSSocket receiving, sending and queuing messages. Socket tests start a
 * server, connect to its port, then use bounded waits (waitUntil, waitForClient, waitForMessages)
 * to see what the server got. The queue test needs no connection: AddServerMsgPacket and
 * GetServerMsgPacket work on the socket's message queue alone.
 */
#include <atomic>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "WSNetworkAddress.h"
#include "WSSocket.h"
#include "WSTcpClient.h"
#include "WaitUntil.h"

using fakeserver::FakeGameServer;
using HttpDataTrans::WSSocket;
using HttpDataTrans::WSTransData;

namespace {

// A port on which nothing listens: bound, then closed.
uint16_t refusedPort()
{
    // The server's own listener picks the port, and stopping it leaves that port closed, so a
    // connect there is refused. A failed start is reported, but the port is still returned.
    FakeGameServer server;
    EXPECT_TRUE(server.start());
    const uint16_t port = server.port();
    server.stop();
    return port;
}

}  // namespace

TEST(WSNetworkAddress, DottedQuadsAreTakenWithoutLookup)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"10.1.2.3", true}, {"255.0.0.1", true}, {"0.1.2.3", false}, {"1.2.3.0", false},
        {"1.2.3", false}, {"1.2.3.4x", false}, {"1.256.3.4", false}, {" 1.2.3.4", false},
        {"1..3.4", false}, {"1.2.3.4.5", false}, {"", false},
    };
    // Text is invalid if it has a zero first or last octet, a value over 255, a missing, extra or
    // empty octet, or anything before or after the digits.
    for (const auto& c : cases)
        EXPECT_EQ(WSNetworkAddress::is_valid_ip_addr(c.text, nullptr), c.valid) << c.text;
    // Given an output buffer, the four octets are written in order.
    unsigned char out[4] = {};
    ASSERT_TRUE(WSNetworkAddress::is_valid_ip_addr("10.1.2.3", out));
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[3], 3);
    EXPECT_EQ(WSNetworkAddress("127.0.0.1", 1).getIpName(), "127.0.0.1");
    // A name that is not a dotted quad is looked up, so localhost gives its loopback address.
    EXPECT_EQ(WSNetworkAddress("localhost", 1).getIpName(), "127.0.0.1");
}

TEST(WSNetworkAddress, PortInTheTextOverridesOnlyWhenNonZero)
{
    const struct {
        const char* text;
        unsigned short port;
    } cases[] = {{"host:8000", 8000}, {"host:abc", 9480}, {"host:0", 9480}, {"host", 9480}};
    // A port after ':' replaces the default only when it reads as a non-zero number; in every case
    // the host part ends at ':'.
    for (const auto& c : cases) {
        WSNetworkAddress a(c.text, 9480);
        EXPECT_EQ(a.getPort(), c.port) << c.text;
        EXPECT_EQ(a.getHost(), "host") << c.text;
    }
}

TEST(WSTcpClient, RefusedConnectClosesAndTheClientCanConnectAgain)
{
    // One client object is used for both attempts, so the refused connect must leave it able to
    // connect again.
    WSTcpClient client(false);
    client.setServer("127.0.0.1", refusedPort(), false);
    EXPECT_FALSE(client.connect());
    EXPECT_FALSE(client.isOpen());

    FakeGameServer server;
    ASSERT_TRUE(server.start());
    client.setServer("127.0.0.1", server.port(), false);
    EXPECT_TRUE(client.connect());
    EXPECT_TRUE(server.waitForClient(vqtest::kWaitMs));
}

TEST(WSSocket, ReceivePollsWithoutWaitingAndSendsReachTheServer)
{
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    WSSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.port(), false));

    // Polls: returns with nothing at once instead of waiting out a read time-out.
    unsigned char buffer[64];
    int count = -1;
    std::atomic<bool> received{false};
    bool ok = false;
    // Receive runs on its own thread, so a blocking read would fail the bounded wait instead of
    // hanging the test.
    std::thread reader([&] {
        ok = socket.Receive(buffer, count, sizeof buffer);
        received = true;
    });
    ASSERT_TRUE(vqtest::waitUntil([&] { return received.load(); })) << "the receive did not return within 30 s";
    reader.join();
    EXPECT_TRUE(ok);
    // A poll with nothing waiting succeeds with a count of 0.
    EXPECT_EQ(count, 0);

    WSTransData msg(1001);
    msg.WriteString("hi");
    EXPECT_TRUE(socket.SendMsg(&msg));
    ASSERT_TRUE(server.waitForMessages(1, vqtest::kWaitMs));
    EXPECT_EQ(server.received()[0].id, 1001);
    // The bytes the server got equal the fake server's own encoding of id 1001 carrying the string
    // "hi".
    EXPECT_EQ(server.received()[0].packet, fakeserver::FakePacket(1001).str("hi").bytes());
}

TEST(WSSocket, SendToAClosedPeerFailsWithoutSignal)
{
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    WSSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.port(), true));
    ASSERT_TRUE(server.waitForClient(vqtest::kWaitMs));
    // The server drops the connection while the client keeps its socket open.
    server.closeClients();
    // The first sends may still land in the kernel's buffer; the reset then makes them fail.
    EXPECT_TRUE(vqtest::waitUntil(
        [&] {
            // Each try sends a fresh message, and polling keeps sending until one fails.
            WSTransData msg(1);
            return !socket.SendMsg(&msg);
        },
        vqtest::kWaitMs, 5))
        << "sends still succeeded 30 s after the peer closed";
    WSTransData msg(1);
    // Later sends keep failing. Reaching this line shows the failed send did not end the process
    // by signal, as a SIGPIPE with default handling would.
    EXPECT_FALSE(socket.SendMsg(&msg));
}

TEST(WSSocket, QueueHandsOutMessagesInOrderWithTheirPositions)
{
    WSSocket socket;
    WSTransData out(77);
    EXPECT_FALSE(socket.GetServerMsgPacket(out));
    EXPECT_EQ(out.readCode(), 77) << "an empty queue leaves the argument alone";

    WSTransData partlyRead(5);
    // Two ints are written, then the code and the first int are read, so the queued copy sits just
    // before the second int.
    partlyRead.WriteInt(8);
    partlyRead.WriteInt(9);
    partlyRead.readCode();
    partlyRead.ReadInt();
    socket.AddServerMsgPacket(partlyRead);
    ASSERT_TRUE(socket.GetServerMsgPacket(out));
    EXPECT_EQ(out.getLength(), partlyRead.getLength());
    EXPECT_EQ(out.ReadInt(), 9) << "the read position travels with the message";

    // enough traffic, taken while more arrives, for the queue to reclaim taken space
    int next = 0, taken = 0;
    // Each message carries its sequence number, so take checks first-in, first-out order across
    // the whole run.
    auto add = [&](int n) {
        for (int i = 0; i < n; ++i) {
            WSTransData d(6);
            d.WriteInt(next++);
            d.WriteString(std::string(40, 'q'));
            socket.AddServerMsgPacket(d);
        }
    };
    auto take = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(socket.GetServerMsgPacket(out));
            ASSERT_EQ(out.readCode(), 6);
            ASSERT_EQ(out.ReadInt(), taken++);
        }
    };
    // 5000 are added, 3000 taken, 10 more added, then the remaining 2010 taken: every message
    // comes out in order and the queue ends empty.
    add(5000);
    take(3000);
    add(10);
    take(2010);
    EXPECT_EQ(socket.queuedCount(), 0u);
}
