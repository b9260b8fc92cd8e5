/*
 * Tests SCHttpClient::requestWithStream, which POSTs an SCDataTransStream inside an 11-byte
 * envelope header and splits the reply's envelope back into streams. Each stream goes through
 * SCMessageCenter to the receiver registered for both commands. Fake servers record the request
 * and script replies, and the fixture's frame loop delivers the results. Malformed replies and
 * refused connections must end with a single postError and deliver nothing; a stop must end a post
 * silently.
 */
#include <string>
#include <vector>

#include "BlockedThread.h"
#include "FakeHttpServer.h"
#include "LoopbackListener.h"
#include "SCDataTransStream.h"
#include "SocketHttpFixture.h"

using fakehttp::FakeHttpServer;
using fakehttp::Reply;
using fakehttp::Request;
using sockethttptest::patternBytes;
using sockethttptest::SocketHttpTest;
using VIZeridu::SCDataTransStream;
using VIZeridu::SCMessageCenter;

namespace {

using Bytes = std::vector<unsigned char>;

// Keeps the bytes of every stream the message centre delivers.
class StreamReceiver : public core2d::CCObject {
public:
    std::vector<Bytes> got;
    void onStream(core2d::CCObject* object)
    {
        auto* stream = static_cast<SCDataTransStream*>(object);
        got.emplace_back(stream->getBuffer(), stream->getBuffer() + stream->getSize());
    }
};

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A reply body: the envelope around the given streams.
std::string envelope(const std::vector<Bytes>& streams)
{
    // Byte 5 holds the stream count, and bytes 0 and 1 are filled in below once the size is known.
    Bytes body{0, 0, 0, 0, 0, static_cast<unsigned char>(streams.size()), 0, 0, 0, 1, 1};
    for (const Bytes& s : streams)
        body.insert(body.end(), s.begin(), s.end());
    // The first two bytes give the body size minus those two bytes, high byte first. With streams
    // of 7 and 4 bytes, 11 + 11 = 22 gives 20.
    body[0] = static_cast<unsigned char>((body.size() - 2) >> 8);
    body[1] = static_cast<unsigned char>(body.size() - 2);
    return text(body);
}

class SocketHttpPostTest : public SocketHttpTest {
protected:
    void SetUp() override
    {
        SocketHttpTest::SetUp();
        for (unsigned short command : {1001, 1002})
            SCMessageCenter::getSingleton()->registCommand(command, &receiver,
                                                           callfuncO_selector(StreamReceiver::onStream));
    }
    void post(uint16_t port, SCDataTransStream& stream)
    {
        client->requestWithStream("127.0.0.1", static_cast<short>(port), &stream);
    }

    StreamReceiver receiver;
};

TEST_F(SocketHttpPostTest, StreamGoesOutInItsEnvelopeAndReplyStreamsReachTheMessageCentre)
{
    // Each stream opens with its own length in two big-endian bytes, 7 and 4 here, matching their
    // sizes.
    const Bytes first{0x00, 0x07, 0x03, 0xE9, 0x02, 0x05, 0x06};
    const Bytes second{0x00, 0x04, 0x03, 0xEA};
    const std::string reply = fakehttp::response(200, envelope({first, second}));
    FakeHttpServer server([&](const Request&) {
        // The reply arrives in three pieces; it is read until its length is complete.
        return Reply{{reply.substr(0, 20), reply.substr(20, 30), reply.substr(50)}, 10};
    });
    ASSERT_TRUE(server.start());

    SCDataTransStream stream(1001);
    stream.writeByte(9);
    post(server.port(), stream);
    ASSERT_TRUE(runUntil([&] { return receiver.got.size() == 2; }));
    EXPECT_EQ(receiver.got[0], first);
    EXPECT_EQ(receiver.got[1], second);
    EXPECT_TRUE(delegate.events.empty());

    const std::vector<Request> seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method + " " + seen[0].target + " " + seen[0].version, "POST / HTTP/1.1");
    EXPECT_EQ(seen[0].header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(seen[0].header("User-Agent"), "UNTRUSTED/1.0");
    const Bytes streamBytes(stream.getBuffer(), stream.getBuffer() + stream.getSize());
    // The outgoing header's length byte is the whole body minus two, 11 + n - 2 = 9 + n, and its
    // count byte is 1.
    Bytes expected{0x00, static_cast<unsigned char>(9 + streamBytes.size()), 0, 0, 0, 1, 0, 0, 0, 1, 1};
    expected.insert(expected.end(), streamBytes.begin(), streamBytes.end());
    EXPECT_EQ(seen[0].body, text(expected));
    EXPECT_EQ(seen[0].header("Content-Length"), std::to_string(expected.size()));
    // The worker may still be leaving its job when the last reply is taken, so the
    // poller lets go of the client a frame or more later.
    EXPECT_TRUE(runUntil([&] { return client->retainCount() == 1u; }))
        << "the poller unschedules itself once nothing is left";
}

TEST_F(SocketHttpPostTest, LargeStreamArrivesByteExact)
{
    FakeHttpServer server([&](const Request&) { return Reply{{fakehttp::response(200, envelope({}))}}; });
    ASSERT_TRUE(server.start());
    SCDataTransStream stream(1001);
    const std::string blob = patternBytes(30000);
    // 30000 still fits the unsigned short size that writeData takes.
    ASSERT_TRUE(stream.writeData(blob.data(), static_cast<unsigned short>(blob.size())));
    post(server.port(), stream);
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 1 && client->retainCount() == 1; }));
    const std::string body = server.requests()[0].body;
    // The body must be exactly the 11-byte header followed by the stream's bytes.
    ASSERT_EQ(body.size(), 11u + stream.getSize());
    EXPECT_TRUE(body.substr(11) == std::string(reinterpret_cast<const char*>(stream.getBuffer()), stream.getSize()));
    EXPECT_TRUE(delegate.events.empty());
}

TEST_F(SocketHttpPostTest, BadRepliesFailWithoutDeliveringAnything)
{
    const Bytes one{0x00, 0x04, 0x03, 0xE9};
    std::string overlong = envelope({one});
    overlong[5] = 2;  // counts a stream that is not there
    // In order: a count promising a missing stream, a body too short for a header, a
    // Content-Length of 40 over a 15-byte body, a length of 70000 with no body, no Content-Length,
    // and a status line that is not HTTP/1.x.
    const std::string cases[] = {
        fakehttp::response(200, overlong),
        fakehttp::response(200, "x"),
        "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n" + envelope({one}),
        "HTTP/1.1 200 OK\r\nContent-Length: 70000\r\n\r\n",
        "HTTP/1.1 200 OK\r\n\r\n" + envelope({one}),
        "HTTPS 200 OK\r\nContent-Length: 15\r\n\r\n" + envelope({one}),
    };
    for (const std::string& answer : cases) {
        SCOPED_TRACE(answer.substr(0, 40));
        FakeHttpServer server([&](const Request&) { return Reply{{answer}}; });
        ASSERT_TRUE(server.start());
        delegate.events.clear();
        SCDataTransStream stream(1001);
        post(server.port(), stream);
        ASSERT_TRUE(runUntilFinished(1));
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"postError"}));
    }
    EXPECT_TRUE(receiver.got.empty());
}

TEST_F(SocketHttpPostTest, RefusedConnectionAndQueuedPostsEachReport)
{
    fakehttp::RefusingPort refusing;
    const uint16_t deadPort = refusing.port();
    ASSERT_NE(deadPort, 0);
    FakeHttpServer server([&](const Request&) {
        return Reply{{fakehttp::response(200, envelope({{0x00, 0x04, 0x03, 0xEA}}))}};
    });
    ASSERT_TRUE(server.start());

    SCDataTransStream stream(1001);
    post(deadPort, stream);
    // All three posts are queued at once. The two sent to the refusing port each report an error,
    // and only the middle one delivers its stream.
    post(server.port(), stream);
    post(deadPort, stream);
    ASSERT_TRUE(runUntil([&] { return delegate.events.size() == 2 && receiver.got.size() == 1; }));
    EXPECT_EQ(receiver.got[0], (Bytes{0x00, 0x04, 0x03, 0xEA}));
}

TEST_F(SocketHttpPostTest, StopWhileWaitingForTheReplyEndsThePostSilently)
{
    // The listener takes the connection and the post but never answers: without the stop the
    // worker would wait for the reply's whole time-out.
    vqtest::LoopbackListener silent;
    SCDataTransStream stream(1001);
    const std::vector<int> before = vqtest::threadIds();
    post(silent.port(), stream);
    const int worker = vqtest::newThread(before);
    ASSERT_NE(worker, 0);
    // The post has arrived, and the worker sleeps waiting for the reply.
    const int connection = silent.accept();
    ASSERT_TRUE(vqtest::waitUntil([&] {
        char byte = 0;
        // Peeking sees that the post's first byte has arrived, without taking it off the
        // connection.
        return ::recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
    }));
    ASSERT_TRUE(vqtest::waitUntilBlocked(worker)) << "the worker never waited for the reply";
    client->stop();
    for (int i = 0; i < 10; ++i)
        core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    EXPECT_TRUE(delegate.events.empty());
    EXPECT_TRUE(receiver.got.empty());
}

}  // namespace
