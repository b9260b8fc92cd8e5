/*
 * Drives SCHttpClient::getFile against a local nginx and scripted fake servers to check resumable
 * downloads. A partial local file is resumed with a Range from its size and with an If-Range taken
 * from the validator saved beside it. Redirects are followed up to a limit, and server faults
 * leave either the old file or only the bytes received, never a mix of two copies. Each test
 * queues jobs that the client's worker thread performs, then ticks the scheduler until the
 * recording delegate has seen enough reports that end a job. The stop tests check that a waiting
 * worker ends without reporting.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "BlockedThread.h"
#include "FakeHttpServer.h"
#include "NginxServer.h"
#include "RecordingScriptEngine.h"
#include "LoopbackListener.h"
#include "SCSocketConnection.h"
#include "SocketHttpFixture.h"
#include "TestDir.h"

using fakehttp::FakeHttpServer;
using fakehttp::Reply;
using fakehttp::Request;
using sockethttptest::patternBytes;
using sockethttptest::SocketHttpTest;

namespace {

// 300 KiB of bytes that vary with position, so a resume written at the wrong offset cannot pass
// the byte comparisons.
const std::string kFile = patternBytes(300 * 1024);

class SocketHttpDownloadTest : public SocketHttpTest {
protected:
    void SetUp() override
    {
        SocketHttpTest::SetUp();
        files.write("big.bin", kFile);
        nginx = std::make_unique<vqtest::NginxServer>(
            vqtest::NginxServer::Options{files.path(), "location = /moved { return 302 /big.bin; }", "", ""});
        ASSERT_TRUE(nginx->start()) << nginx->error();
    }

    vqtest::TestDir files;
    vqtest::TestDir local;
    std::unique_ptr<vqtest::NginxServer> nginx;
};

TEST_F(SocketHttpDownloadTest, InterruptedDownloadContinuesWithARangeToTheSameBytes)
{
    const size_t half = kFile.size() / 2;
    // The reply announces the whole length but carries only the first half, so the download ends
    // short and reports an error.
    FakeHttpServer cut([&](const Request&) {
        return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kFile.size()) + "\r\n\r\n" +
                      kFile.substr(0, half)}};
    });
    ASSERT_TRUE(cut.start());
    const std::string path = local.file("big.bin");
    client->getFile(cut.url("/big.bin").c_str(), path.c_str());
    ASSERT_TRUE(runUntilFinished(1));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "error"}));
    // The half that arrived stays on disk and becomes the starting point of the next job.
    EXPECT_EQ(vqtest::readFile(path), kFile.substr(0, half));

    client->getFile(nginx->url("/big.bin").c_str(), path.c_str());
    ASSERT_TRUE(runUntilFinished(2));
    EXPECT_EQ(delegate.events.back(), "complete");
    EXPECT_TRUE(vqtest::readFile(path) == kFile) << "the file must equal the server's, byte for byte";
    // With 300 * 1024 = 307200 bytes, half is 153600, so the log must show a 206 for
    // "bytes=153600-".
    EXPECT_NE(nginx->accessLog().find("GET /big.bin HTTP/1.1|206|bytes=" + std::to_string(half) + "-"),
              std::string::npos)
        << nginx->accessLog();
    // A fast transfer may report no progress. When it does, the total is 307200, not the 153600
    // bytes still missing.
    if (delegate.progressReports > 0) {
        EXPECT_EQ(delegate.lastTotal, static_cast<int>(kFile.size())) << "the total counts the resumed part";
    }
}

TEST_F(SocketHttpDownloadTest, RedirectIsFollowedIntoTheSameFileAndReportsReachScripts)
{
    vqtest::ScopedScriptEngine scripts;
    // Of the three handler numbers, this redirected download calls only the second and third, once
    // each and in that order.
    client->setScriptHandlers(11, 12, 13);
    const std::string path = local.file("moved.bin");
    client->getFile(nginx->url("/moved").c_str(), path.c_str());
    ASSERT_TRUE(runUntilFinished(1));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "complete"}));
    EXPECT_TRUE(vqtest::readFile(path) == kFile);
    ASSERT_EQ(scripts->calls.size(), 2u);
    EXPECT_EQ(scripts->calls[0].handler, 12);
    EXPECT_EQ(scripts->calls[1].handler, 13);
    // The worker may still be leaving its job when the last report is taken, so the poller
    // lets go at a later frame, not necessarily this one.
    EXPECT_TRUE(runUntil([&] { return client->retainCount() == 1u; }))
        << "the poller unschedules itself once nothing is left";
}

TEST_F(SocketHttpDownloadTest, AFileAlreadyWholeCompletes)
{
    // A local file already as long as the server's ends in a single complete report with no begin,
    // and its bytes are left unchanged.
    const std::string path = local.write("whole.bin", kFile);
    client->getFile(nginx->url("/big.bin").c_str(), path.c_str());
    ASSERT_TRUE(runUntilFinished(1));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"complete"}));
    EXPECT_TRUE(vqtest::readFile(path) == kFile);
}

TEST_F(SocketHttpDownloadTest, JobsQueuedTogetherAllReport)
{
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        client->getFile(nginx->url("/big.bin").c_str(), local.file(name).c_str());
    // The 404 of the fourth job reports an error without a begin. The order of events shows the
    // jobs run one at a time, in the order they were queued.
    client->getFile(nginx->url("/missing.bin").c_str(), local.file("d.bin").c_str());
    client->excutable();  // off the worker it returns at once and takes no job
    ASSERT_TRUE(runUntilFinished(4));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "complete", "begin", "complete", "begin",
                                                         "complete", "error"}));
    EXPECT_TRUE(vqtest::readFile(local.file("c.bin")) == kFile);
}

// Answers of a server that misbehaves, and what the file holds afterwards.
struct FaultCase {
    const char* name;
    std::string before;  // the local file's bytes before the download
    // Builds the server's reply from the request it received.
    std::function<Reply(const Request&)> answer;
    const char* outcome;  // the report that ends the job
    // The local file's bytes once the job has ended; empty means it reads back empty.
    std::string after;
};

TEST_F(SocketHttpDownloadTest, ServerFaultsNeverLeaveAMixOfTwoCopies)
{
    const std::string body = patternBytes(5000, 7);
    const std::string old(1000, 'x');
    auto ok = [&](const std::string& bytes) { return fakehttp::response(200, bytes); };
    // The head goes first. The 5000-byte body follows in 700-byte pieces at offsets 0 to 4900,
    // eight pieces in all, the last of 100 bytes.
    std::string pieced = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    std::vector<std::string> pieces{pieced};
    for (size_t i = 0; i < body.size(); i += 700)
        pieces.push_back(body.substr(i, 700));

    // The range-ignored and slow cases succeed. Every other case ends in an error: a 206 starting
    // at byte 10 while 1000 bytes are held, a 206 without Content-Range, a short body (which keeps
    // its 300 bytes), a missing or non-numeric length, a 404, a non-1.x status line, a 302 without
    // Location, a redirect to itself, or a head of over 70000 bytes with no end.
    const std::vector<FaultCase> cases = {
        {"range ignored: the file starts over", old, [&](const Request&) { return Reply{{ok(body)}}; }, "complete",
         body},
        {"range answered from the wrong place", old,
         [&](const Request&) {
             return Reply{{fakehttp::response(206, body.substr(10), "Content-Range: bytes 10-4999/5000\r\n")}};
         },
         "error", old},
        {"range without a Content-Range", old,
         [&](const Request&) { return Reply{{fakehttp::response(206, body.substr(1000))}}; }, "error", old},
        {"slow body in many pieces", "", [&](const Request&) { return Reply{pieces, 5}; }, "complete", body},
        {"body cut short", "",
         [&](const Request&) { return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body.substr(0, 300)}}; },
         "error", body.substr(0, 300)},
        {"no length", "", [&](const Request&) { return Reply{{"HTTP/1.1 200 OK\r\n\r\n" + body}}; }, "error", ""},
        {"length not a number", "",
         [&](const Request&) { return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 12x\r\n\r\n" + body}}; }, "error", ""},
        {"not found", "", [&](const Request&) { return Reply{{fakehttp::response(404, "gone")}}; }, "error", ""},
        {"not HTTP/1.x", "", [&](const Request&) { return Reply{{"HTTP/2 200 OK\r\nContent-Length: 4\r\n\r\nbody"}}; },
         "error", ""},
        {"redirect without a place", "", [&](const Request&) { return Reply{{fakehttp::response(302, "")}}; }, "error",
         ""},
        {"redirect loop", "",
         [&](const Request& r) { return Reply{{fakehttp::response(302, "", "Location: " + r.target + "\r\n")}}; },
         "error", ""},
        {"head without end", "", [&](const Request&) { return Reply{{"HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'a')}}; },
         "error", ""},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server(c.answer);
        ASSERT_TRUE(server.start());
        vqtest::TestDir dir;
        const std::string path = dir.file("f.bin");
        // Cases without old bytes start with no local file at all.
        if (!c.before.empty())
            dir.write("f.bin", c.before);
        // The delegate is shared by all cases, so clearing it makes runUntilFinished(1) wait for
        // this case's own ending.
        delegate.events.clear();
        client->getFile(server.url("/f.bin").c_str(), path.c_str());
        ASSERT_TRUE(runUntilFinished(1));
        EXPECT_EQ(delegate.events.back(), c.outcome);
        EXPECT_TRUE(vqtest::readFile(path) == c.after);
        const std::vector<Request> seen = server.requests();
        ASSERT_FALSE(seen.empty());
        // 1000 old bytes must produce "bytes=1000-", and no local file must produce no Range at
        // all.
        if (!c.before.empty())
            EXPECT_EQ(seen[0].header("RANGE"), "bytes=" + std::to_string(c.before.size()) + "-");
        else
            EXPECT_FALSE(seen[0].hasHeader("Range"));
        // The redirect loop may use at most the first request plus kMaxRedirects follow-ups.
        EXPECT_LE(seen.size(), 1u + VIZeridu::SCHttpClient::kMaxRedirects);
    }
}

// A server holding one file that may be replaced between two requests, answering If-Range as
// HTTP says: the rest of the file when the validator still matches, else the whole file.
struct ChangingServer {
    std::string file;
    std::string validatorHeader;  // "ETag: ..." or "Last-Modified: ..." (or both)
    std::string validator;        // what a matching If-Range holds
    // Starts true in the tests, so only the very first answer is cut short.
    bool cut = false;             // the next answer stops halfway

    Reply answer(const Request& r)
    {
        const std::string whole = std::to_string(file.size());
        const std::string lines = validatorHeader.empty() ? "" : validatorHeader + "\r\n";
        // The cut answer announces the whole size but sends half, and clears the flag so every
        // later answer is whole.
        if (cut) {
            cut = false;
            return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: " + whole + "\r\n" + lines + "\r\n" +
                          file.substr(0, file.size() / 2)}};
        }
        const std::string range = r.header("Range");
        // A range is served when a Range is present and either no If-Range came or it equals the
        // current validator. Otherwise the whole file goes back with a 200.
        if (!range.empty() && (!r.hasHeader("If-Range") || r.header("If-Range") == validator)) {
            // substr(6) skips "bytes=", and stoul stops at the '-', so "bytes=10000-" yields
            // 10000.
            const size_t from = std::stoul(range.substr(6));
            // For a 20000-byte file resumed from 10000, the header reads "bytes
            // 10000-19999/20000".
            return Reply{{fakehttp::response(206, file.substr(from),
                                             "Content-Range: bytes " + std::to_string(from) + "-" +
                                                 std::to_string(file.size() - 1) + "/" + whole + "\r\n" + lines)}};
        }
        return Reply{{fakehttp::response(200, file, lines)}};
    }
};

TEST_F(SocketHttpDownloadTest, AResumeSendsTheFirstReplysValidatorSoAChangedFileComesBackWhole)
{
    const std::string a = patternBytes(20000, 3);
    // Equal sizes mean a mixed file would have the right length, so only the bytes can reveal it.
    const std::string b = patternBytes(20000, 4);  // same size, other bytes
    struct Case {
        const char* name;
        std::string header;    // the validator lines of every answer
        std::string expected;  // the If-Range of the resume; empty: none
        bool replaced;
    };
    // A strong ETag is sent back as it stands. With a weak W/ ETag, or with no ETag, the
    // Last-Modified value is used instead.
    const Case cases[] = {
        {"ETag, file replaced", "ETag: \"a-1\"", "\"a-1\"", true},
        {"ETag, file unchanged", "ETag: \"a-1\"", "\"a-1\"", false},
        {"date only, file replaced", "Last-Modified: Sat, 12 Dec 2026 10:00:00 GMT",
         "Sat, 12 Dec 2026 10:00:00 GMT", true},
        {"weak ETag gives way to the date", "ETag: W/\"a\"\r\nLast-Modified: Sat, 12 Dec 2026 10:00:00 GMT",
         "Sat, 12 Dec 2026 10:00:00 GMT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first download gets the cut answer and stops at 10000 of the 20000 bytes.
        ChangingServer state{a, c.header, c.expected, true};
        FakeHttpServer server([&](const Request& r) { return state.answer(r); });
        ASSERT_TRUE(server.start());
        vqtest::TestDir dir;
        const std::string path = dir.file("f.bin");
        delegate.events.clear();
        client->getFile(server.url("/f.bin").c_str(), path.c_str());
        ASSERT_TRUE(runUntilFinished(1));
        ASSERT_EQ(vqtest::readFile(path), a.substr(0, a.size() / 2));
        // The partial download leaves the first reply's validator in a ".validator" file next to
        // the data.
        EXPECT_EQ(vqtest::readFile(path + ".validator"), c.expected);

        if (c.replaced) {
            // Changing the validator makes the resume's If-Range miss, so the server answers with
            // the whole new file instead of the rest of the old one.
            state.file = b;
            state.validator = "changed";
        }
        delegate.events.clear();
        client->getFile(server.url("/f.bin").c_str(), path.c_str());
        ASSERT_TRUE(runUntilFinished(1));
        EXPECT_EQ(delegate.events.back(), "complete");
        EXPECT_TRUE(vqtest::readFile(path) == (c.replaced ? b : a)) << "never a mix of the two files";
        // Once the file is whole, its validator file is removed.
        EXPECT_FALSE(std::filesystem::exists(path + ".validator")) << "a whole file needs no validator";
        const std::vector<Request> seen = server.requests();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].header("If-Range"), c.expected);
    }

    // A partial file without a validator resumes as before, without If-Range.
    ChangingServer plain{a, "", "", false};
    FakeHttpServer server([&](const Request& r) { return plain.answer(r); });
    ASSERT_TRUE(server.start());
    // 500 bytes already on disk and no validator file; the server, seeing no If-Range, sends bytes
    // 500 to the end.
    const std::string path = local.write("plain.bin", a.substr(0, 500));
    delegate.events.clear();
    client->getFile(server.url("/f.bin").c_str(), path.c_str());
    ASSERT_TRUE(runUntilFinished(1));
    EXPECT_TRUE(vqtest::readFile(path) == a);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(server.requests()[0].hasHeader("If-Range"));
}

TEST_F(SocketHttpDownloadTest, ResumeRequestSendsItsFixedLinesInOrder)
{
    FakeHttpServer server([](const Request&) { return Reply{{fakehttp::response(404, "")}}; });
    ASSERT_TRUE(server.start());
    local.write("f.bin", std::string(1000, 'a'));
    client->getFile(server.url("/f.bin").c_str(), local.file("f.bin").c_str());
    ASSERT_TRUE(runUntilFinished(1));
    const std::vector<Request> seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method + " " + seen[0].target + " " + seen[0].version, "GET /f.bin HTTP/1.1");
    const std::string authority = server.url("").substr(std::string("http://").size());
    // The 1000 bytes already on disk become "bytes=1000-". The header lines must arrive exactly in
    // this order, with no others.
    EXPECT_EQ(seen[0].headers, (std::vector<std::pair<std::string, std::string>>{{"Host", authority},
                                                                               {"Accept", "*/*"},
                                                                               {"RANGE", "bytes=1000-"},
                                                                               {"Pragma", "no-cache"},
                                                                               {"Cache-Control", "no-cache"},
                                                                               {"Connection", "close"}}));
}

TEST_F(SocketHttpDownloadTest, StopEndsADownloadUnderWayQuietly)
{
    FakeHttpServer server([](const Request&) {
        // The reply promises 100000 bytes but delivers only a few, which keeps the job under way.
        return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nfirst bytes"}, 0, true};
    });
    ASSERT_TRUE(server.start());
    client->getFile(server.url("/held.bin").c_str(), local.file("held.bin").c_str());
    // Waits for the begin report, so the stop lands mid-transfer.
    ASSERT_TRUE(runUntil([&] { return !delegate.events.empty(); }));
    client->stop();
    // Ten frames give any pending report a chance to arrive; none beyond the begin may.
    for (int i = 0; i < 10; ++i)
        core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin"}));
    // After the stop, the test's reference is the only one left, so the poller no longer holds the
    // client.
    EXPECT_EQ(client->retainCount(), 1u);

    // The client starts again after a stop.
    client->getFile(nginx->url("/big.bin").c_str(), local.file("again.bin").c_str());
    ASSERT_TRUE(runUntilFinished(1));
    EXPECT_EQ(delegate.events.back(), "complete");
}

TEST_F(SocketHttpDownloadTest, StopWhileStillConnectingEndsTheJobSilently)
{
    // A listener whose queue is full leaves further connects hanging.
    vqtest::LoopbackListener busy(0);
    busy.fillQueue();
    const uint16_t port = busy.port();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/hanging.bin";
    // The thread list taken before the job lets newThread pick out the worker that the job starts.
    const std::vector<int> before = vqtest::threadIds();
    client->getFile(url.c_str(), local.file("hanging.bin").c_str());
    const int worker = vqtest::newThread(before);
    ASSERT_NE(worker, 0);
    ASSERT_TRUE(vqtest::waitUntilBlocked(worker)) << "the worker never waited in its connect";
    // The main thread joins the worker here; the stop request reaches the connect in progress,
    // so this returns at once instead of after the connect's whole limit.
    client->stop();
    // Not even a begin is reported, because the job never got past its connect.
    EXPECT_TRUE(delegate.events.empty());
}

}  // namespace
