/*
 * Drives CCHttpClient end to end against local servers. SetUp starts a web server that serves
 * hello.txt and redirects /moved, and scripted fake servers supply exact bytes, bodies cut short,
 * oversized bodies and stalled transfers. send queues requests whose answers all go to one
 * Receiver. Answers arrive only while the test ticks the shared scheduler, so runUntil advances
 * frames and Receiver stamps each answer with its frame. TearDown destroys the client singleton
 * before releasing the receiver, so every test starts with a new client.
 */
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "BlockedThread.h"
#include "CCHttpClient.h"
#include "CCHttpRequest.h"
#include "CCHttpResponse.h"
#include "CCScheduler.h"
#include "FakeHttpServer.h"
#include "LoopbackListener.h"
#include "NginxServer.h"
#include "TestDir.h"
#include "WaitUntil.h"

using namespace core2d;

namespace {

// Records every answer with the frame it arrived in.
class Receiver : public CCObject {
public:
    // Copies of the response fields taken inside the callback, so they stay readable after it
    // returns.
    struct Got {
        int frame;
        std::string tag;
        bool succeeded;
        int code;
        std::string body;
        std::string header;
        std::string error;
    };
    std::vector<Got> got;
    // Raised by runUntil before each tick, so answers delivered in different ticks carry different
    // numbers.
    int frame = 0;

    void onResponse(CCHttpClient*, CCHttpResponse* r)
    {
        // The tag comes from the request, and the body and headers are copied byte for byte.
        got.push_back({frame, r->getHttpRequest()->tag, r->succeeded, r->responseCode,
                       std::string(r->responseData.begin(), r->responseData.end()),
                       std::string(r->responseHeader.begin(), r->responseHeader.end()), r->errorBuffer});
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        receiver = new Receiver();
        files.write("hello.txt", "hello from nginx\n");
        // The extra configuration redirects /moved to /hello.txt with a 302. The two empty strings
        // in the certificate and key slots give plain HTTP, unlike the TLS server built later.
        nginx = std::make_unique<vqtest::NginxServer>(vqtest::NginxServer::Options{
            files.path(), "location = /moved { return 302 /hello.txt; }", "", ""});
        ASSERT_TRUE(nginx->start()) << nginx->error();
    }
    void TearDown() override
    {
        // Destroying the client first means no answer is handed to the receiver after its release.
        CCHttpClient::destroyInstance();
        receiver->release();
    }

    // The test drops its reference right after send, so the request lives on only through what the
    // client keeps.
    void send(int type, const std::string& url, const std::string& tag, const std::string& body = "")
    {
        auto* request = new CCHttpRequest();
        request->requestType = type;
        request->url = url;
        request->tag = tag;
        request->requestData.assign(body.begin(), body.end());
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(request);
        request->release();
    }

    // Runs frames until the receiver holds count answers, for at most ten seconds.
    bool runUntil(size_t count)
    {
        return vqtest::waitUntil(
            [&] {
                // Checking before ticking avoids an extra frame once enough answers have arrived.
                if (receiver->got.size() >= count)
                    return true;
                ++receiver->frame;
                CCScheduler::sharedScheduler()->tick(1.0f / 60);
                return false;
            },
            30000, 2);  // bodies of several MiB through a sanitizer build on a busy machine
    }

    // True when the scheduler has stopped calling the client's per-frame update.
    bool dispatcherPaused() { return CCScheduler::sharedScheduler()->isTargetPaused(CCHttpClient::getInstance()); }

    vqtest::TestDir files;
    std::unique_ptr<vqtest::NginxServer> nginx;
    Receiver* receiver = nullptr;
};

TEST_F(HttpClientTest, GetFollowsRedirectAndHandsOverBodyAndHeaders)
{
    // Expects the redirect to be followed: the final code is 200, and the header text holds both
    // the 302 and the 200 status lines.
    send(CCHttpRequest::kHttpGet, nginx->url("/moved"), "get");
    ASSERT_TRUE(runUntil(1));
    const Receiver::Got& got = receiver->got[0];
    EXPECT_TRUE(got.succeeded);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(got.body, "hello from nginx\n");
    EXPECT_NE(got.header.find("HTTP/1.1 302"), std::string::npos);
    EXPECT_NE(got.header.find("HTTP/1.1 200"), std::string::npos);
    EXPECT_EQ(got.tag, "get");
    EXPECT_NE(nginx->accessLog().find("GET /hello.txt HTTP/1.1|200"), std::string::npos);
}

// Each failure carries its own code and error text, never the previous transfer's.
TEST_F(HttpClientTest, FailuresReportTheirOwnCodeAndErrorText)
{
    fakehttp::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    send(CCHttpRequest::kHttpGet, "http://127.0.0.1:" + std::to_string(refusing.port()) + "/hello.txt", "refused");
    // A 404 counts as a failure, yet its error text must be empty.
    send(CCHttpRequest::kHttpPost, nginx->url("/missing"), "404", "a=1");
    // kHttpUnknown is expected to fail locally with code -1. Nothing else in this test fetches
    // /hello.txt, so the access log must show no request for it.
    send(CCHttpRequest::kHttpUnknown, nginx->url("/hello.txt"), "unset");
    ASSERT_TRUE(runUntil(3));

    const Receiver::Got& r = receiver->got[0];
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.code, -1);
    EXPECT_FALSE(r.error.empty());

    const Receiver::Got& missing = receiver->got[1];
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.error, "") << "the refused connection's text must not carry over";

    const Receiver::Got& unset = receiver->got[2];
    EXPECT_FALSE(unset.succeeded);
    EXPECT_EQ(unset.code, -1);
    EXPECT_EQ(unset.error, "unsupported request type");
    EXPECT_EQ(nginx->accessLog().find("GET /hello.txt"), std::string::npos) << "nothing may be sent";
}

TEST_F(HttpClientTest, OneCallbackPerFrameInSendingOrderThenThePollerPauses)
{
    for (const char* tag : {"a", "b", "c"})
        send(CCHttpRequest::kHttpGet, nginx->url("/hello.txt"), tag);
    // Queuing a request resumes the per-frame update.
    EXPECT_FALSE(dispatcherPaused());
    ASSERT_TRUE(runUntil(3));
    EXPECT_EQ(receiver->got[0].tag, "a");
    EXPECT_EQ(receiver->got[1].tag, "b");
    EXPECT_EQ(receiver->got[2].tag, "c");
    // Strictly rising frame numbers show at most one callback per tick.
    EXPECT_LT(receiver->got[0].frame, receiver->got[1].frame);
    EXPECT_LT(receiver->got[1].frame, receiver->got[2].frame);
    // Once the queue is drained, the update pauses until the next send.
    EXPECT_TRUE(dispatcherPaused());

    send(CCHttpRequest::kHttpGet, nginx->url("/hello.txt"), "d");
    EXPECT_FALSE(dispatcherPaused());
    ASSERT_TRUE(runUntil(4));
    EXPECT_TRUE(receiver->got[3].succeeded);
}

TEST_F(HttpClientTest, BodiesAndMethodsReachTheServerByteExact)
{
    fakehttp::FakeHttpServer server([](const fakehttp::Request&) {
        return fakehttp::Reply{{fakehttp::response(200, "ok")}};
    });
    ASSERT_TRUE(server.start());
    // Six bytes including a NUL, CRLF and 0xff, to check the body is sent without any text
    // handling.
    const std::string body("a\0b\r\n\xff", 6);
    send(CCHttpRequest::kHttpPost, server.url("/post"), "post", body);
    send(CCHttpRequest::kHttpPut, server.url("/put"), "put", body);
    send(CCHttpRequest::kHttpDelete, server.url("/delete"), "delete");
    send(CCHttpRequest::kHttpPost, server.url("/empty"), "empty post");
    auto* request = new CCHttpRequest();
    request->requestType = CCHttpRequest::kHttpGet;
    request->url = server.url("/headers");
    request->headers = {"X-Game: 7", "Accept: text/plain"};
    CCHttpClient::getInstance()->send(request);  // no target: counted, no callback
    request->release();
    send(CCHttpRequest::kHttpGet, server.url("/last"), "last");
    // Six requests were sent but only five have a callback target, so five answers are awaited
    // while the server must see all six.
    ASSERT_TRUE(runUntil(5));
    for (const Receiver::Got& got : receiver->got)
        EXPECT_TRUE(got.succeeded) << got.tag;

    const std::vector<fakehttp::Request> seen = server.requests();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[1].method, "PUT");
    EXPECT_EQ(seen[1].body, body);
    EXPECT_EQ(seen[2].method, "DELETE");
    EXPECT_EQ(seen[3].method, "POST");
    // An empty POST still declares Content-Length: 0.
    EXPECT_EQ(seen[3].header("Content-Length"), "0");
    EXPECT_EQ(seen[4].header("X-Game"), "7");
    EXPECT_EQ(seen[4].header("Accept"), "text/plain");
    EXPECT_TRUE(dispatcherPaused());
}

TEST_F(HttpClientTest, BodyCutShortFails)
{
    fakehttp::FakeHttpServer server([](const fakehttp::Request&) {
        // The server promises 100 bytes but sends only ten.
        return fakehttp::Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten.."}};
    });
    ASSERT_TRUE(server.start());
    send(CCHttpRequest::kHttpGet, server.url("/cut"), "cut");
    ASSERT_TRUE(runUntil(1));
    EXPECT_FALSE(receiver->got[0].succeeded);
    EXPECT_FALSE(receiver->got[0].error.empty());
}

TEST_F(HttpClientTest, BodiesPastTheLimitFailWithAnErrorText)
{
    // No length and a connection closed after 20 MiB, or chunks that never end.
    const std::string mebibyte(1 << 20, 'x');
    // The chunk size is 0x100000, which equals the 1 MiB payload. Forty chunks with no final zero
    // chunk make a body that never ends.
    std::string chunk = "100000\r\n" + mebibyte + "\r\n";
    fakehttp::FakeHttpServer server([&](const fakehttp::Request& r) {
        const bool chunked = r.target == "/chunked";
        fakehttp::Reply reply{{chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                       : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"},
                              0, chunked};
        for (int i = 0; i < (chunked ? 40 : 20); ++i)
            reply.pieces.push_back(chunked ? chunk : mebibyte);
        return reply;
    });
    ASSERT_TRUE(server.start());
    // The default limit is 16 << 20 = 16777216 bytes.
    EXPECT_EQ(CCHttpClient::getInstance()->getMaxBodySize(), 16u << 20);
    struct Case {
        const char* target;
        size_t limit;  // the request's own; 0 keeps the client's
        const char* error;
    } const cases[] = {
        {"/long", 0, "reply body larger than 16777216 bytes"},
        {"/chunked", 4u << 20, "reply body larger than 4194304 bytes"},
        {"/long", 32u << 20, ""},  // a request that needs more says so
    };
    for (const Case& c : cases) {
        CCHttpRequest* request = new CCHttpRequest();
        request->requestType = CCHttpRequest::kHttpGet;
        request->url = server.url(c.target);
        request->tag = c.target;
        request->maxBodySize = c.limit;
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(request);
        request->release();
    }
    ASSERT_TRUE(runUntil(3));
    for (size_t i = 0; i < 3; ++i) {
        const Receiver::Got& got = receiver->got[i];
        SCOPED_TRACE(got.tag);
        EXPECT_EQ(got.error, cases[i].error);
        // Success is expected exactly when the error text is empty.
        EXPECT_EQ(got.succeeded, !*cases[i].error);
        // A refused body is not kept at all.
        EXPECT_EQ(got.body.size(), *cases[i].error ? 0u : 20u << 20);
    }
}

TEST_F(HttpClientTest, CertificatesAreCheckedUnlessTurnedOff)
{
    vqtest::TestDir keys;
    // A fresh self-signed certificate, which the default verification must reject.
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                                "-subj /CN=localhost -days 2 -keyout " +
                                keys.file("key.pem") + " -out " + keys.file("cert.pem") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    vqtest::NginxServer tls({files.path(), "", keys.file("cert.pem"), keys.file("key.pem")});
    ASSERT_TRUE(tls.start()) << tls.error();

    // Verification is on by default, so the first request must fail with error text.
    EXPECT_TRUE(CCHttpClient::getInstance()->getSSLVerification());
    send(CCHttpRequest::kHttpGet, tls.url("/hello.txt"), "checked");
    ASSERT_TRUE(runUntil(1));
    EXPECT_FALSE(receiver->got[0].succeeded);
    EXPECT_FALSE(receiver->got[0].error.empty());

    // With verification off, the same server and path succeed.
    CCHttpClient::getInstance()->setSSLVerification(false);
    send(CCHttpRequest::kHttpGet, tls.url("/hello.txt"), "unchecked");
    ASSERT_TRUE(runUntil(2));
    EXPECT_TRUE(receiver->got[1].succeeded);
    EXPECT_EQ(receiver->got[1].body, "hello from nginx\n");
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsATransferUnderWay)
{
    fakehttp::FakeHttpServer server([](const fakehttp::Request&) {
        // The server promises 100 bytes, sends five and then sends nothing more, so the read
        // blocks.
        return fakehttp::Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nstart"}, 0, true};
    });
    ASSERT_TRUE(server.start());
    // Without the abort the destruction below would wait for this time-out.
    CCHttpClient::getInstance()->setTimeoutForRead(3600);
    send(CCHttpRequest::kHttpGet, server.url("/slow"), "slow");
    // Waiting until the request reaches the server makes sure the transfer is under way when the
    // client is destroyed.
    ASSERT_TRUE(vqtest::waitUntil([&] { return !server.requests().empty(); }, vqtest::kWaitMs, 10))
        << "the request did not reach the server within 30 s";
    ASSERT_EQ(server.requests().size(), 1u);
    CCHttpClient::destroyInstance();
    // An abandoned transfer must never deliver a callback.
    EXPECT_TRUE(receiver->got.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientEndsAConnectOrASendUnderWay)
{
    // Listeners that never serve: the first with a full queue, so the connect hangs; the second
    // takes the connection, and a large body fills the socket buffers and waits for room. The
    // long time-outs are what the destruction would wait for without the stop.
    for (const bool connecting : {true, false}) {
        SCOPED_TRACE(connecting ? "connecting" : "sending");
        vqtest::LoopbackListener listener(connecting ? 0 : 4);
        if (connecting)
            listener.fillQueue();
        CCHttpClient::getInstance()->setTimeoutForConnect(3600);
        CCHttpClient::getInstance()->setTimeoutForRead(3600);
        // The thread ids taken before send let waitUntilNewThreadsBlocked find the client's new
        // worker and confirm that it is blocked.
        const std::vector<int> before = vqtest::threadIds();
        send(CCHttpRequest::kHttpPost, "http://127.0.0.1:" + std::to_string(listener.port()) + "/", "stuck",
             connecting ? "" : std::string(64 << 20, 'b'));
        ASSERT_TRUE(vqtest::waitUntilNewThreadsBlocked(before)) << "the transfer never began to wait";
        // Expected to return without waiting out the hour-long time-outs and without any callback.
        CCHttpClient::destroyInstance();
        EXPECT_TRUE(receiver->got.empty());
    }
}

}  // namespace
