/*
 * Table-driven checks of the HTTP helpers a socket client uses: parsing a reply's status line,
 * collecting header lines and reading Content-Length and Content-Range, splitting a URL into host,
 * port and path, and wrapping binary streams in a POST request and unwrapping a reply body back
 * into streams. Each case puts its input in the failure message, so a broken row names itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCHttpClient.h"
#include "SCHttpReply.h"

using namespace VIZeridu;

namespace {

using Bytes = std::vector<unsigned char>;

TEST(SocketHttpReplyTest, StatusLines)
{
    // Only three-digit codes pass: "20", "2000" and a signed value all fail. Extra spaces before
    // the code are tolerated, and the version must be an upper-case HTTP/1.x. Every failing row
    // expects status to end at 0.
    const struct {
        const char* line;
        SCHttpStatusError error;
        int status;
    } cases[] = {
        {"HTTP/1.1 200 OK", SCHttpStatusError::None, 200},
        {"HTTP/1.0 206", SCHttpStatusError::None, 206},
        {"HTTP/1.1  302 Found", SCHttpStatusError::None, 302},
        {"HTTP/1.1", SCHttpStatusError::NoSpace, 0},
        {"HTTP/2 200 OK", SCHttpStatusError::BadVersion, 0},
        {"http/1.1 200 OK", SCHttpStatusError::BadVersion, 0},
        {"HTTP/1.1 ", SCHttpStatusError::NoStatusCode, 0},
        {"HTTP/1.1 20", SCHttpStatusError::NoStatusCode, 0},
        {"HTTP/1.1 2000", SCHttpStatusError::NoStatusCode, 0},
        {"HTTP/1.1 -20 x", SCHttpStatusError::NoStatusCode, 0},
    };
    for (const auto& c : cases) {
        int status = 0;
        EXPECT_EQ(parseHttpStatusLine(c.line, status), c.error) << c.line;
        EXPECT_EQ(status, c.status) << c.line;
    }
}

TEST(SocketHttpReplyTest, HeadersAndRanges)
{
    SCHttpHeaders headers;
    // Two of the four lines are dropped: the one with an empty name and the one without a colon.
    // Names match without regard to case, and the value is trimmed, so "  42 " reads as 42. Only
    // the first colon splits, so the Location value keeps its later colons.
    for (const char* line : {"content-LENGTH:  42 ", ":no name", "Location: http://h:1/a:b", "junk"})
        headers.addLine(line);
    EXPECT_EQ(headers.size(), 2u);
    uint64_t length = 0;
    bool present = false;
    EXPECT_TRUE(headers.contentLength(length, present));
    EXPECT_EQ(length, 42u);
    ASSERT_NE(headers.find("location"), nullptr);
    EXPECT_EQ(*headers.find("location"), "http://h:1/a:b");

    // A second Content-Length that disagrees with the first makes contentLength fail instead of
    // picking one.
    headers.addLine("Content-Length: 43");
    EXPECT_FALSE(headers.contentLength(length, present)) << "two differing lengths";

    int64_t first = 0, last = 0, total = 0;
    EXPECT_TRUE(parseContentRange("bytes 10-19/20", first, last, total));
    EXPECT_EQ(first, 10);
    EXPECT_EQ(last, 19);
    EXPECT_EQ(total, 20);
    // A "*" in place of the range gives first = -1, and a "*" as the total gives total = -1.
    EXPECT_TRUE(parseContentRange("bytes */20", first, last, total));
    EXPECT_EQ(first, -1);
    EXPECT_TRUE(parseContentRange("bytes 0-4/*", first, last, total));
    EXPECT_EQ(total, -1);
    // These are rejected: last before first, last equal to the total (19 is the last index of 20
    // bytes), a unit other than bytes, a missing last, stars on both sides and a negative first.
    for (const char* bad : {"bytes 19-10/20", "bytes 10-20/20", "items 1-2/3", "bytes 1-/3", "bytes */*", "bytes -1-2/3"})
        EXPECT_FALSE(parseContentRange(bad, first, last, total)) << bad;
}

TEST(SocketHttpReplyTest, UrlParts)
{
    const struct {
        const char* url;
        bool ok;
        const char* host;
        unsigned short port;
        const char* path;
    } cases[] = {
        {"http://example.org:8080/a/b.zip", true, "example.org", 8080, "/a/b.zip"},
        {"HTTP://example.org/a", true, "example.org", 80, "/a"},
        {"example.org:81/", true, "example.org", 81, "/"},
        {"http://example.org/a:b/c", true, "example.org", 80, "/a:b/c"},
        {"http://example.org", false, "", 0, ""},
        {"http://example.org:99999/a", false, "", 0, ""},
        {"http://example.org:x/a", false, "", 0, ""},
        {"http:///a", false, "", 0, ""},
    };
    // Port is preset to 80, which is the value expected for rows that name no port. The scheme is
    // optional and its case is ignored, and a colon inside the path is not taken for a port. A
    // missing path, a port above 65535, a non-numeric port or an empty host all fail.
    for (const auto& c : cases) {
        SCString host, path;
        unsigned short port = 80;
        ASSERT_EQ(SCHttpClient::getParamsFromUrl(c.url, host, port, path), c.ok) << c.url;
        if (!c.ok)
            continue;
        EXPECT_EQ(host.str(), c.host);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(path.str(), c.path);
    }
}

TEST(SocketHttpReplyTest, PostEnvelopeOutAndIn)
{
    // One stream: its own two-byte size (4, counting itself), followed by two more bytes.
    const unsigned char stream[] = {0x00, 0x04, 0x03, 0xE9};
    uint32_t length = sizeof(stream);
    std::string message;
    // length is in-out: 4 stream bytes go in and 15 come out, the 11-byte envelope head plus the
    // stream. The head opens with 0x000D = 13, the envelope length less its own two bytes, then a
    // four-byte stream count of 1. The first address with port 80 goes to X-Online-Host, and the
    // second host with 7080 goes to Host.
    ASSERT_TRUE(SCHttpClient::makeResponseMsg(stream, length, "10.0.0.172", "game.host", 80, 7080, "1.1", message));
    EXPECT_EQ(length, 15u);
    const size_t headEnd = message.find("\r\n\r\n") + 4;
    EXPECT_EQ(message.substr(0, headEnd),
              "POST / HTTP/1.1\r\nX-Online-Host: 10.0.0.172:80\r\nAccept: */*\r\nContent-Length: 15\r\n"
              "User-Agent: UNTRUSTED/1.0\r\nHost: game.host:7080\r\n\r\n");
    EXPECT_EQ(Bytes(message.begin() + headEnd, message.end()),
              (Bytes{0x00, 0x0D, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0x00, 0x04, 0x03, 0xE9}));

    // 65527 bytes make a 65538-byte envelope, whose length field would have to hold 65536, one
    // past what 16 bits can count.
    std::vector<unsigned char> big(65535 - 11 + 2 + 1, 0);
    length = static_cast<uint32_t>(big.size());
    EXPECT_FALSE(SCHttpClient::makeResponseMsg(big.data(), length, "p", "h", 80, 1, "1.1", message))
        << "the envelope's 16-bit length cannot count this";

    // The first two bytes must equal the body size minus 2. Each stream size counts its own
    // two-byte field and must fit in what remains. Bytes after the counted streams are accepted,
    // and the last row shows that only the low byte of the count field is read.
    const struct {
        const char* name;
        Bytes body;
        bool ok;
        size_t streams;
    } cases[] = {
        {"two streams", {0, 17, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 4, 3, 0xE9, 0, 4, 3, 0xEA}, true, 2},
        {"no streams", {0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 1}, true, 0},
        {"length field wrong", {0, 18, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 4, 3, 0xE9}, false, 0},
        {"more streams counted than sent", {0, 13, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 4, 3, 0xE9}, false, 0},
        {"stream size past the end", {0, 13, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 9, 3, 0xE9}, false, 0},
        {"stream size below its own field", {0, 13, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 3, 0xE9}, false, 0},
        {"bytes after the streams", {0, 14, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 4, 3, 0xE9, 7}, true, 1},
        {"shorter than the envelope", {0, 3, 0, 0, 0}, false, 0},
        {"count in the low byte alone", {0, 13, 1, 2, 3, 1, 0, 0, 0, 1, 1, 0, 4, 3, 0xE9}, true, 1},
    };
    for (const auto& c : cases) {
        std::vector<Bytes> streams;
        EXPECT_EQ(parsePostReplyEnvelope(c.body.data(), c.body.size(), streams), c.ok) << c.name;
        EXPECT_EQ(streams.size(), c.streams) << c.name;
    }
}

}  // namespace
