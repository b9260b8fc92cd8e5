// Reading an HTTP/1.1 reply for the socket HTTP client: the status line, the header lines, the
// ranges of a partial reply and the envelope of a stream post's reply. Every reader takes
// untrusted bytes and refuses what it cannot account for.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VIZeridu {

class SCSocketConnection;

enum class SCHttpStatusError {
    None,
    NoSpace,       // no space after the version
    BadVersion,    // the first word is neither "HTTP/1.1" nor "HTTP/1.0"
    NoStatusCode,  // no three-digit status after the version
};

// "HTTP/1.1 200 OK" gives 200.
SCHttpStatusError parseHttpStatusLine(const std::string& line, int& status);

// The header lines of one reply, names and values trimmed of spaces, looked up in any case.
class SCHttpHeaders {
public:
    // Longest head (status line and header lines together) a reply may have.
    static constexpr size_t kMaxHeadBytes = 64 * 1024;

    // Keeps a line that has a ':' after its first byte; ignores any other.
    void addLine(const std::string& line);
    // The value of the first header of that name; null when absent.
    const std::string* find(const char* name) const;
    // The Content-Length: false when it is absent or not a plain decimal number (then length
    // is 0); absent is told apart by present.
    bool contentLength(uint64_t& length, bool& present) const;
    size_t size() const { return m_lines.size(); }

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

// A decimal number of at most 18 digits, nothing else; false otherwise.
bool parseHttpDecimal(const std::string& text, uint64_t& value);

// "bytes FIRST-LAST/TOTAL" or "bytes */TOTAL" ("*" for an unknown total). first is -1 for the
// form without a range and total is -1 when unknown. False when the text has neither form.
bool parseContentRange(const std::string& text, int64_t& first, int64_t& last, int64_t& total);

// The reply to a stream post: a 16-bit big-endian count of the bytes after it, a 32-bit
// big-endian field whose low byte is the number of streams, 5 more bytes, then the streams,
// each led by its 16-bit size (which counts the size itself). Bytes after the counted streams
// are not looked at. Gives each stream's bytes; false, with nothing given, when the counts and
// sizes do not match the body.
bool parsePostReplyEnvelope(const unsigned char* body, size_t length,
                            std::vector<std::vector<unsigned char>>& streams);

// Reads a reply from a connection: lines for the head, then body bytes. Each wait for bytes
// lasts at most timeoutMs and ends at once when the connection's worker is stopped.
class SCHttpReader {
public:
    SCHttpReader(SCSocketConnection& connection, int timeoutMs);

    // One line without its CR LF. False when the link fails, the wait times out, a stop is
    // requested, or the head grows past SCHttpHeaders::kMaxHeadBytes.
    bool readLine(std::string& line);
    // Reads a status line and header lines up to the empty line.
    bool readHead(std::string& statusLine, SCHttpHeaders& headers);
    // Up to max body bytes (at least one); 0 when the link fails, times out or is stopped.
    size_t readSome(unsigned char* out, size_t max);
    // Exactly count bytes, over as many reads as it takes.
    bool readExact(unsigned char* out, size_t count);

private:
    // Waits for bytes and reads what is there, at most max; 0 on failure, time-out or stop.
    size_t receive(unsigned char* out, size_t max);
    bool fill();

    SCSocketConnection& m_connection;
    int m_timeoutMs;
    std::vector<unsigned char> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    size_t m_headBytes = 0;
};

}  // namespace VIZeridu
