/*
 * Reads HTTP replies from a socket connection and parses their parts: the status line, header
 * lines, Content-Length, Content-Range and the post reply envelope. SCHttpReader pulls socket data
 * into a 64 KiB buffer; readLine and readHead consume the head from it, and readSome and readExact
 * then hand out the buffered rest before reading the socket again. Every socket wait goes through
 * receive, which gives up after the reader's timeout or when the connection's wait is woken. The
 * parsers never touch the socket, so the download and post jobs combine them in the order they
 * need.
 */
#include "SCHttpReply.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

#include "CCSocket.h"
#include "SCSocketConnection.h"

namespace VIZeridu {

namespace {

// Bytes asked of the socket at once.
constexpr size_t kReadChunk = 64 * 1024;

// Trims only the space character: tabs stay, and a value made only of spaces becomes empty.
std::string trimSpaces(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool sameNoCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Big-endian 16-bit value: the bytes 0x01 0x2C give 300.
uint32_t be16(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}

}  // namespace

// "HTTP/1.1 206 Partial Content" gives 206; "HTTP/1.1 2060" fails because a fourth digit follows;
// status is written only on success.
SCHttpStatusError parseHttpStatusLine(const std::string& line, int& status)
{
    const size_t space = line.find(' ');
    if (space == std::string::npos)
        return SCHttpStatusError::NoSpace;
    const std::string version = line.substr(0, space);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return SCHttpStatusError::BadVersion;
    size_t start = line.find_first_not_of(' ', space);
    if (start == std::string::npos || line.size() - start < 3)
        return SCHttpStatusError::NoStatusCode;
    int code = 0;
    for (size_t i = start; i < start + 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return SCHttpStatusError::NoStatusCode;
        code = code * 10 + (line[i] - '0');
    }
    if (start + 3 < line.size() && line[start + 3] != ' ')
        return SCHttpStatusError::NoStatusCode;
    status = code;
    return SCHttpStatusError::None;
}

void SCHttpHeaders::addLine(const std::string& line)
{
    // Searching from position 1 means a colon at the very start never splits the line; lines
    // without a colon are dropped, and repeated names are all kept in order.
    const size_t colon = line.find(':', 1);
    if (colon == std::string::npos)
        return;
    m_lines.emplace_back(trimSpaces(line.substr(0, colon)), trimSpaces(line.substr(colon + 1)));
}

// The first line with a matching name wins, compared without case.
const std::string* SCHttpHeaders::find(const char* name) const
{
    for (const auto& entry : m_lines)
        if (sameNoCase(entry.first, name))
            return &entry.second;
    return nullptr;
}

// At most 18 digits, so v stays below 10^18 and cannot overflow; leading zeros pass, and signs or
// spaces fail.
bool parseHttpDecimal(const std::string& text, uint64_t& value)
{
    if (text.empty() || text.size() > 18)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    value = v;
    return true;
}

// False also when the header is absent, so callers use present to tell a missing length from a bad
// one.
bool SCHttpHeaders::contentLength(uint64_t& length, bool& present) const
{
    length = 0;
    const std::string* value = find("Content-Length");
    present = value != nullptr;
    // Two differing lengths leave the reply's end in doubt.
    for (const auto& entry : m_lines)
        if (sameNoCase(entry.first, "Content-Length") && entry.second != *value)
            return false;
    return present && parseHttpDecimal(*value, length);
}

bool parseContentRange(const std::string& text, int64_t& first, int64_t& last, int64_t& total)
{
    if (text.compare(0, 6, "bytes ") != 0)
        return false;
    const std::string rest = trimSpaces(text.substr(6));
    const size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return false;
    const std::string range = rest.substr(0, slash);
    const std::string size = rest.substr(slash + 1);
    uint64_t n = 0;
    if (size == "*")
        total = -1;
    else if (parseHttpDecimal(size, n))
        total = static_cast<int64_t>(n);
    else
        return false;
    if (range == "*") {
        first = last = -1;
        return total >= 0;
    }
    const size_t dash = range.find('-');
    uint64_t a = 0;
    uint64_t b = 0;
    if (dash == std::string::npos || !parseHttpDecimal(range.substr(0, dash), a) ||
        !parseHttpDecimal(range.substr(dash + 1), b) || b < a || (total >= 0 && b >= static_cast<uint64_t>(total)))
        return false;
    first = static_cast<int64_t>(a);
    last = static_cast<int64_t>(b);
    return true;
}

// Each stream begins with its own 16-bit size, which counts those 2 bytes and is copied with the
// stream; bytes after the counted streams are ignored, and streams is replaced only on success.
bool parsePostReplyEnvelope(const unsigned char* body, size_t length,
                            std::vector<std::vector<unsigned char>>& streams)
{
    constexpr size_t kEnvelope = 11;
    if (!body || length < kEnvelope || be16(body) != length - 2)
        return false;
    // Servers put the count in the low byte alone; the bytes above it carry nothing for us.
    const uint32_t count = body[5];
    std::vector<std::vector<unsigned char>> found;
    size_t pos = kEnvelope;
    for (uint32_t i = 0; i < count; ++i) {
        if (length - pos < 2)
            return false;
        const size_t size = be16(body + pos);
        // A size below 2 is rejected since it could not cover its own length field; the check also
        // keeps pos within length, so length - pos never wraps.
        if (size < 2 || size > length - pos)
            return false;
        found.emplace_back(body + pos, body + pos + size);
        pos += size;
    }
    streams = std::move(found);
    return true;
}

SCHttpReader::SCHttpReader(SCSocketConnection& connection, int timeoutMs)
    : m_connection(connection), m_timeoutMs(timeoutMs), m_buffer(kReadChunk)
{
}

// Returns 0 for a timeout, a woken wait or a read error; a readable socket that yields 0 bytes is
// waited on again until the deadline, which restarts on each call.
size_t SCHttpReader::receive(unsigned char* out, size_t max)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return 0;
        // A stop of the client's worker ends the wait at once.
        if (m_connection.waitReadable(static_cast<int>(left.count())) != core2d::CCSocket::kReady)
            return 0;
        // The cap keeps the request within int for readData.
        const int n = m_connection.readData(out, static_cast<int>(std::min<size_t>(max, 1 << 30)));
        if (n < 0)
            return 0;
        if (n > 0)
            return static_cast<size_t>(n);
    }
}

bool SCHttpReader::fill()
{
    m_pos = 0;
    // On failure m_end is 0, so the buffer reads as empty.
    m_end = receive(m_buffer.data(), m_buffer.size());
    return m_end > 0;
}

// Only a trailing \r is stripped, so bare \n line ends pass; each line's bytes, newline included,
// add to m_headBytes, and exceeding kMaxHeadBytes ends the read.
bool SCHttpReader::readLine(std::string& line)
{
    line.clear();
    for (;;) {
        if (m_pos == m_end && !fill())
            return false;
        const auto* begin = m_buffer.data() + m_pos;
        const auto* end = m_buffer.data() + m_end;
        const auto* newline = std::find(begin, end, '\n');
        const size_t taken = static_cast<size_t>(newline - begin) + (newline != end ? 1 : 0);
        m_headBytes += taken;
        if (m_headBytes > SCHttpHeaders::kMaxHeadBytes)
            return false;
        line.append(reinterpret_cast<const char*>(begin), static_cast<size_t>(newline - begin));
        m_pos += taken;
        if (newline != end) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
    }
}

// Header lines are appended to headers without clearing it; false if the data ends before the
// blank line.
bool SCHttpReader::readHead(std::string& statusLine, SCHttpHeaders& headers)
{
    if (!readLine(statusLine))
        return false;
    std::string line;
    for (;;) {
        if (!readLine(line))
            return false;
        if (line.empty())
            return true;
        headers.addLine(line);
    }
}

// Buffered bytes come first and may be fewer than max; a 64 KiB download piece on an empty buffer
// is read straight into out.
size_t SCHttpReader::readSome(unsigned char* out, size_t max)
{
    if (max == 0)
        return 0;
    // Large reads skip the buffer once it is empty.
    if (m_pos == m_end && max >= m_buffer.size())
        return receive(out, max);
    if (m_pos == m_end && !fill())
        return 0;
    const size_t n = std::min(max, m_end - m_pos);
    std::memcpy(out, m_buffer.data() + m_pos, n);
    m_pos += n;
    return n;
}

// False when the stream ends early, in which case out holds only part of count.
bool SCHttpReader::readExact(unsigned char* out, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const size_t n = readSome(out + done, count - done);
        if (n == 0)
            return false;
        done += n;
    }
    return true;
}

}  // namespace VIZeridu
