// The post job of the socket HTTP client: an engine command stream sent in an envelope, and the
// streams of the reply's envelope handed on to the message centre.
#include <vector>

#include "SCDevice.h"
#include "SCHttpClient.h"
#include "SCHttpReply.h"
#include "SCSocketConnection.h"
#include "scLog.h"

namespace VIZeridu {

namespace {

// The carrier's WAP gateway, named in every post and used when the device reports it.
const char* const kCarrierProxyAddress = "10.0.0.172";
// Port of the gateway; it goes into the X-Online-Host line of every post and is also the port
// dialled when the device reports WAP.
constexpr unsigned short kCarrierProxyPort = 80;
// Envelope before the stream: body length less 2, stream count, a constant 1 and a byte 1.
constexpr uint32_t kEnvelopeSize = 11;
// The reply's first field counts the bytes after it in 16 bits.
constexpr uint64_t kMaxReplyLength = 0xFFFF + 2;

// Appends the low 16 bits of value big-endian, high byte first: 0x1234 gives the bytes 0x12 then
// 0x34, and any bits above 16 are dropped.
void putBE16(std::string& out, uint32_t value)
{
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// Four bytes big-endian, high half first: 1 gives 00 00 00 01.
void putBE32(std::string& out, uint32_t value)
{
    putBE16(out, value >> 16);
    putBE16(out, value & 0xFFFF);
}

// Reads a status line and the header lines; false (logged) when the reply is not HTTP.
bool readReplyHead(SCHttpReader& reader, SCHttpHeaders& headers)
{
    std::string statusLine;
    if (!reader.readHead(statusLine, headers)) {
        scLog("Http request:read line error!");
        return false;
    }
    // The status code is parsed only to prove the line well formed; any code, even 404 or 500,
    // lets the caller go on to the body.
    int status = 0;
    switch (parseHttpStatusLine(statusLine, status)) {
    case SCHttpStatusError::NoSpace:
        scLog("Http request:match space error!");
        return false;
    case SCHttpStatusError::BadVersion:
        scLog("Http request:match http version error!");
        return false;
    case SCHttpStatusError::NoStatusCode:
        scLog("Http request:match space 2 error!");
        return false;
    case SCHttpStatusError::None:
        break;
    }
    return true;
}

}  // namespace

// With a 100-byte stream the body is 111 bytes: Content-Length says 111, the first envelope field
// holds 109, and bodyLength comes back as 111.
bool SCHttpClient::makeResponseMsg(const unsigned char* stream, uint32_t& bodyLength, const char* proxyAddress,
                                   const char* host, unsigned short proxyPort, unsigned short port,
                                   const char* httpVersion, std::string& out)
{
    const uint32_t streamSize = bodyLength;
    const uint32_t body = kEnvelopeSize + streamSize;
    // The 16-bit field holds body - 2, so the largest stream is 65526 bytes; on failure out and
    // bodyLength are left untouched.
    if ((!stream && streamSize > 0) || body - 2 > 0xFFFF || !host || !proxyAddress || !httpVersion)
        return false;
    out = "POST / HTTP/" + std::string(httpVersion) + "\r\n";
    out += "X-Online-Host: " + std::string(proxyAddress) + ":" + std::to_string(proxyPort) + "\r\n";
    out += "Accept: */*\r\n";
    out += "Content-Length: " + std::to_string(body) + "\r\n";
    out += "User-Agent: UNTRUSTED/1.0\r\n";
    out += "Host: " + std::string(host) + ":" + std::to_string(port) + "\r\n\r\n";
    // Envelope: body length less 2, then a count of 1 and a constant 1, each in four bytes, then
    // the single byte 1, which makes the 11 bytes of kEnvelopeSize.
    putBE16(out, body - 2);
    putBE32(out, 1);
    putBE32(out, 1);
    out += '\x01';
    out.append(reinterpret_cast<const char*>(stream), streamSize);
    bodyLength = body;
    return true;
}

void SCHttpClient::doHttpRequest(SCHttpRequestDetail& request)
{
    // The outcome stays failed unless every step below succeeds; it carries the request back so
    // the main thread can tell whose post it was.
    PostOutcome outcome;
    outcome.request = request;
    outcome.failed = true;
    // Casting the short to unsigned short restores ports above 32767 that were stored negative: -1
    // becomes 65535.
    const unsigned short port = static_cast<unsigned short>(request.port);

    std::string message;
    uint32_t bodyLength = request.stream.getSize();
    char proxyAddress[64] = {};
    uint16_t proxyPort = 0;
    const bool wap = SCDevice::getSingleton()->isCMWAP(proxyAddress, &proxyPort);
    SCSocketConnection connection;
    connection.setBlocking(true);
    connection.setTimeOut(kTimeOutMs);
    // A stop must not wait out a connect, a send or a wait: the owner joins this thread on the
    // main thread.
    connection.setWakeup(&m_queue.wakeup());
    // The reader is built before the CONNECT so the proxy's answer and the server's reply share
    // one buffer, and any bytes after the proxy's blank line stay buffered for the reply.
    SCHttpReader reader(connection, kTimeOutMs);
    SCHttpHeaders headers;
    uint64_t length = 0;
    bool present = false;
    std::vector<unsigned char> body;

    if (!makeResponseMsg(request.stream.getBuffer(), bodyLength, kCarrierProxyAddress, request.ip.c_str(),
                         kCarrierProxyPort, port, "1.1", message)) {
        scLog("Http request:makeResponseMsg error!");
    } else if (wap) {
        scLog("cmwap Http-addr:%s   Http-port:%d", kCarrierProxyAddress, kCarrierProxyPort);
        connection.setHostName(kCarrierProxyAddress);
        connection.setPort(kCarrierProxyPort);
    } else {
        scLog("cmnet Http-addr:%s   Http-port:%d", request.ip.c_str(), port);
        connection.setHostName(request.ip.c_str());
        connection.setPort(port);
    }

    // makeResponseMsg leaves message empty when it fails, so that case skips the connect and every
    // later step.
    bool ok = !message.empty();
    if (ok && !connection.connect()) {
        scLog("Http request:connect error!");
        ok = false;
    }
    // Through the gateway, a CONNECT opens a tunnel to the real host before the post is sent.
    if (ok && wap) {
        const std::string authority = request.ip + ":" + std::to_string(port);
        const std::string connect = "CONNECT http://" + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n";
        std::string answer;
        SCHttpHeaders proxyHeaders;
        if (connection.writeData(connect.data(), static_cast<int>(connect.size())) != static_cast<int>(connect.size())) {
            scLog("Http request:send connect to proxyAddr faild");
            ok = false;
        } else if (!reader.readHead(answer, proxyHeaders)) {
            scLog("Http request:read connect to proxyAddr error!");
            ok = false;
        } else {
            const size_t space = answer.find(' ');
            // Only a status starting with 2 is accepted: "HTTP/1.1 200 Connection established"
            // passes, while a 407 answer fails and logs 4xx.
            if (space == std::string::npos || space + 1 >= answer.size() || answer[space + 1] != '2') {
                scLog("Http request:connect to proxyAddr response error:%dxx",
                      space + 1 < answer.size() ? answer[space + 1] - '0' : 0);
                ok = false;
            } else {
                scLog("Http request:proxy server connect to host success!");
            }
        }
    }
    if (ok) {
        const int sent = connection.writeData(message.data(), static_cast<int>(message.size()));
        if (sent != static_cast<int>(message.size())) {
            scLog("Http request:send data error! ret:%d", sent);
            ok = false;
        }
    }
    ok = ok && readReplyHead(reader, headers);
    // contentLength is false when the header is missing, so a reply without one fails; 2 to 65537
    // is the range the envelope's 16-bit first field can describe.
    if (ok && (!headers.contentLength(length, present) || length < 2 || length > kMaxReplyLength)) {
        scLog("Http request:content-length error!");
        ok = false;
    }
    if (ok) {
        body.resize(static_cast<size_t>(length));
        if (!reader.readExact(body.data(), body.size())) {
            scLog("Http request:read data error!");
            ok = false;
        }
    }
    // The envelope parse also checks that its first field equals the body size less 2, so a
    // truncated or padded body is rejected.
    if (ok && !parsePostReplyEnvelope(body.data(), body.size(), outcome.replies)) {
        scLog("Http request:messeg error!");
        ok = false;
    }
    connection.close();
    // A failed outcome is still queued so the main thread can report it; only a stop drops it, so
    // nothing reaches the main thread after stop().
    outcome.failed = !ok;
    if (stopRequested())
        return;
    m_queue.pushResult(std::move(outcome));
}

}  // namespace VIZeridu
