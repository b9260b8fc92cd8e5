/*
 * Drives the engine's TCP client, raw socket connection and UDP client against loopback peers and
 * checks the wire behaviour byte by byte. A TCP frame starts with a two-byte big-endian size that
 * counts itself, then a two-byte command: {0x00, 0x05, 0x00, 0x01, 0x0A} is five bytes with
 * command 1. Tests feed whole, merged, split and malformed frames and check what receiveR hands
 * out, when the link closes and what the fixture's LogCapture saw.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "EngineSocketPeer.h"
#include "LogCapture.h"
#include "SCDataTransStream.h"
#include "SCSocketConnection.h"
#include "SCTcpClient.h"
#include "SCUdpClient.h"

using namespace VIZeridu;
using enginetest::Bytes;
using enginetest::TcpPeer;
using enginetest::UdpPeer;
using enginetest::waitUntil;

namespace {

// Copies the whole stream including its size field, so expectations compare full wire bytes.
Bytes bytesOf(const SCDataTransStream* s)
{
    return Bytes(s->getBuffer(), s->getBuffer() + s->getSize());
}

class EngineSocketTest : public ::testing::Test {
protected:
    // Pops the autorelease pool after each test so objects autoreleased during it do not carry
    // over.
    void TearDown() override { core2d::CCPoolManager::getInstance()->pop(); }

    // A client connected to the peer, with the peer's side accepted.
    SCTcpClient* connectedClient()
    {
        auto* client = new SCTcpClient();
        // Kept in clients so the fixture's destructor releases it even when an assertion ended the
        // test early.
        clients.emplace_back(client);
        EXPECT_TRUE(client->connect("127.0.0.1", peer.port()));
        EXPECT_TRUE(peer.accept());
        return client;
    }
    // Waits for the next frame, reading as bytes arrive.
    static SCDataTransStream* nextFrame(SCTcpClient* client)
    {
        SCDataTransStream* frame = nullptr;
        // Stops on a frame or on the client dropping the link, so a closed connection ends the
        // wait at once with null instead of running to waitUntil's limit.
        waitUntil([&] { return (frame = client->receiveR()) != nullptr || !client->connected(); });
        return frame;
    }

    vqtest::LogCapture log;
    TcpPeer peer;
    std::vector<core2d::CCObject*> clients;

    ~EngineSocketTest() override
    {
        for (core2d::CCObject* c : clients)
            c->release();
    }
};

TEST_F(EngineSocketTest, TwoFramesInOneReadComeOutInOrder)
{
    SCTcpClient* client = connectedClient();
    // Both frames in one send: size 5 with command 1 and one byte 0x0A, then size 4 with command
    // 2.
    ASSERT_TRUE(peer.send({0x00, 0x05, 0x00, 0x01, 0x0A, 0x00, 0x04, 0x00, 0x02}));
    peer.closeClient();  // a further read would see the end of the link
    // Waits up to 3 s for the bytes, since receiveR itself does not wait.
    ASSERT_TRUE(client->getConnection()->isReadReady(3000));

    SCDataTransStream* first = client->receiveR();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bytesOf(first), (Bytes{0x00, 0x05, 0x00, 0x01, 0x0A}));
    EXPECT_EQ(first->readCommand(), 1);  // read position starts at the command
    first->release();

    SCDataTransStream* second = client->receiveR();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(bytesOf(second), (Bytes{0x00, 0x04, 0x00, 0x02}));
    second->release();
    EXPECT_TRUE(client->connected()) << "the second frame came without reading";

    // Only now does a read happen; it meets the closed link, so nextFrame returns null and the
    // client reports itself disconnected.
    EXPECT_EQ(nextFrame(client), nullptr);
    EXPECT_FALSE(client->connected());
    EXPECT_TRUE(log.contains("socket closed !"));
}

TEST_F(EngineSocketTest, SplitFrameComesOutOnceComplete)
{
    SCTcpClient* client = connectedClient();
    // The six-byte frame arrives in pieces of 1, 3 and 2 bytes; receiveR gives null until all six
    // counted by the size 0x0006 are in.
    ASSERT_TRUE(peer.send({0x00}));
    ASSERT_TRUE(client->getConnection()->isReadReady(3000));
    EXPECT_EQ(client->receiveR(), nullptr);
    ASSERT_TRUE(peer.send({0x06, 0x00, 0x09}));
    ASSERT_TRUE(client->getConnection()->isReadReady(3000));
    EXPECT_EQ(client->receiveR(), nullptr);
    ASSERT_TRUE(peer.send({0x02, 0x07}));
    SCDataTransStream* frame = nextFrame(client);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(bytesOf(frame), (Bytes{0x00, 0x06, 0x00, 0x09, 0x02, 0x07}));
    frame->release();

    // A 2-byte frame alone stays buffered; the next byte lets it out as an empty stream.
    ASSERT_TRUE(peer.send({0x00, 0x02}));
    ASSERT_TRUE(client->getConnection()->isReadReady(3000));
    EXPECT_EQ(client->receiveR(), nullptr);
    ASSERT_TRUE(peer.send({0x00}));
    frame = nextFrame(client);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getSize(), 2);
    frame->release();
    EXPECT_TRUE(client->connected());
}

TEST_F(EngineSocketTest, SizeFieldBelowTwoClosesTheConnection)
{
    // Sizes 0 and 1 cannot even cover the size field itself; the bytes after such a size are never
    // handed out, and the link is dropped.
    for (const Bytes& bad : {Bytes{0x00, 0x00, 0x05}, Bytes{0x00, 0x01, 0x05, 0x00, 0x04, 0x00, 0x01}}) {
        // A fresh peer and client per case, since each bad size ends its connection.
        TcpPeer local;
        SCTcpClient client;
        ASSERT_TRUE(client.connect("127.0.0.1", local.port()));
        ASSERT_TRUE(local.accept());
        ASSERT_TRUE(local.send(bad));
        EXPECT_EQ(nextFrame(&client), nullptr);
        EXPECT_FALSE(client.connected());
        EXPECT_EQ(client.receiveR(), nullptr);
    }
}

TEST_F(EngineSocketTest, SendWritesTheStreamBytesAsTheyAre)
{
    SCTcpClient* client = connectedClient();
    SCDataTransStream s(1608);
    s.writeShort(15);
    EXPECT_TRUE(client->send(&s));
    // Size 7, command 0x0648 (1608), short tag 0x03 and 0x000F: send adds no framing of its own.
    EXPECT_EQ(peer.receive(7), (Bytes{0x00, 0x07, 0x06, 0x48, 0x03, 0x00, 0x0F}));

    // A large stream goes out whole.
    SCDataTransStream big(2);
    // 60000 bytes plus size, command, tag and length make 60007 bytes, still under the 16-bit size
    // limit.
    const std::string block(60000, 'b');
    big.writeData(block.data(), static_cast<unsigned short>(block.size()));
    EXPECT_TRUE(client->send(&big));
    EXPECT_EQ(peer.receive(big.getSize()).size(), big.getSize());

    client->getConnection()->close();
    EXPECT_FALSE(client->send(&s));
    // After close both send and the raw write fail, writeData reporting -1.
    EXPECT_EQ(client->getConnection()->writeData("x", 1), -1);
}

TEST_F(EngineSocketTest, ConnectFailuresAreLoggedAndReported)
{
    struct Case {
        const char* host;
        uint16_t port;
    };
    // Closing the listener leaves a known port where nothing accepts, which gives the refused
    // case.
    peer.closeListener();  // nothing listens there any more: refused
    // Three ways to fail, refused, unresolvable name and empty host, and each must log host and
    // port in one message.
    const Case cases[] = {{"127.0.0.1", peer.port()}, {"nosuchhost.invalid", 80}, {"", 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Cleared per case so contains sees only this attempt's lines.
        log.clear();
        SCTcpClient client;
        EXPECT_FALSE(client.connect(c.host, c.port));
        EXPECT_FALSE(client.connected());
        EXPECT_TRUE(log.contains("connect server error! host:" + std::string(c.host) + ", port:" + std::to_string(c.port)));
    }
    SCSocketConnection unresolved;
    unresolved.setHostName("nosuchhost.invalid");
    EXPECT_EQ(unresolved.getIp(), nullptr);
    SCSocketConnection local;
    local.setHostName("127.0.0.1");
    // getIp hands back an SCString that the caller releases, and null when the name does not
    // resolve.
    SCString* ip = local.getIp();
    ASSERT_NE(ip, nullptr);
    EXPECT_EQ(std::string(ip->getData()), "127.0.0.1");
    ip->release();
}

TEST_F(EngineSocketTest, BlockingConnectionReadsLinesAndTimesOut)
{
    SCSocketConnection conn;
    EXPECT_TRUE(conn.getBlocking());
    EXPECT_EQ(conn.getTimeOut(), 30000);
    conn.setHostName("127.0.0.1");
    conn.setPort(peer.port());
    ASSERT_TRUE(conn.connect());
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(peer.send(Bytes{'H', 'T', 'T', 'P', '/', '1', '.', '1', ' ', '2', '0', '0', ' ', 'O', 'K', '\r', '\n',
                                'a', 'b', '\n', 'c', 'd', 'e', 'f', 'g', 'h'}));
    char line[32];
    int count = -1;
    // The line ends at the newline with the carriage return dropped; count is its length, 15 for
    // "HTTP/1.1 200 OK".
    ASSERT_TRUE(conn.readLine(line, count, sizeof(line)));
    EXPECT_STREQ(line, "HTTP/1.1 200 OK");
    EXPECT_EQ(count, 15);
    ASSERT_TRUE(conn.readLine(line, count, sizeof(line)));
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(count, 2);
    // No newline within the buffer: the count is the buffer size.
    char small[4];
    ASSERT_TRUE(conn.readLine(small, count, sizeof(small)));
    EXPECT_STREQ(small, "cde");
    EXPECT_EQ(count, 4);

    conn.setTimeOut(50);
    char rest[8];
    // Only 'f', 'g' and 'h' remain after the short line read, so the first read gives 3; the
    // second finds nothing within 50 ms, returns -1, logs the time-out and closes the connection.
    EXPECT_EQ(conn.readData(rest, sizeof(rest)), 3);
    EXPECT_EQ(conn.readData(rest, sizeof(rest)), -1);
    EXPECT_TRUE(log.contains("socket read time out !"));
    EXPECT_FALSE(conn.isConnected());
    EXPECT_FALSE(conn.readLine(line, count, sizeof(line)));
}

TEST_F(EngineSocketTest, UdpChecksDatagramsAndAppendsTheSender)
{
    SCUdpClient udp;
    EXPECT_FALSE(udp.isOpened());
    EXPECT_EQ(udp.receiveR(), nullptr);
    ASSERT_TRUE(udp.open());
    const uint16_t local = enginetest::boundPort(udp.getSocket());
    UdpPeer remote;

    Bytes tooLong(600, 0);  // its size field matches, but only 512 bytes are taken
    tooLong[0] = 0x02;
    tooLong[1] = 0x58;
    // In order: a size field alone, size 11 on six bytes, the 600-byte one, and a good one of size
    // 6 with command 7 and byte 1; the good one goes last, so its being the first stream out shows
    // the others were dropped.
    const Bytes datagrams[] = {{0x00, 0x02}, {0x00, 0x0B, 0x00, 0x07, 0x02, 0x01}, tooLong,
                               {0x00, 0x06, 0x00, 0x07, 0x02, 0x01}};
    for (const Bytes& d : datagrams)
        ASSERT_TRUE(remote.sendTo(local, d));

    SCDataTransStream* s = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (s = udp.receiveR()) != nullptr; }));
    EXPECT_EQ(s->readCommand(), 7);
    EXPECT_EQ(s->readByte(), 1);
    EXPECT_EQ(static_cast<uint32_t>(s->readInt()), 0x7F000001u);
    EXPECT_EQ(s->readShort(), remote.port());
    s->release();
    EXPECT_FALSE(udp.isReadReady(50)) << "the bad datagrams were dropped, not left waiting";

    SCDataTransStream out(9);
    out.writeInt(5);
    // The stream's bytes go out as they are; no sender is added on the way out.
    EXPECT_TRUE(udp.send(0x7F000001, remote.port(), &out));
    const Bytes got = remote.receive();
    EXPECT_EQ(got, Bytes(out.getBuffer(), out.getBuffer() + out.getSize()));

    // Closing makes send fail, and open works again on the same client.
    udp.close();
    EXPECT_FALSE(udp.isOpened());
    EXPECT_FALSE(udp.send(0x7F000001, remote.port(), &out));
    ASSERT_TRUE(udp.open());
    EXPECT_TRUE(udp.send(0x7F000001, remote.port(), &out));
}

}  // namespace
