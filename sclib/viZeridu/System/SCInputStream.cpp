/*
 * Copies all bytes at construction, from the engine's file loader or from a caller's buffer, then
 * reads forward from m_position. Fixed-width values go through readBigEndian, strings read a
 * two-byte length and then their body, and readLine scans for CR and LF runs. Reads that fail,
 * apart from readString's length, leave the position unchanged. The factory functions return
 * autoreleased instances.
 */
#include "SCInputStream.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "CCFileUtils.h"

namespace VIZeridu {

SCInputStream::SCInputStream(const SCString& path)
{
    unsigned long size = 0;
    // The loader's buffer is released when this scope ends, after its bytes have been copied.
    std::unique_ptr<unsigned char[]> bytes(core2d::CCFileUtils::getFileData(path.getData(), "rb", &size));
    // The stream's sizes are 32-bit: a larger file is not a resource this client reads.
    if (bytes && size <= UINT32_MAX)
        m_data.assign(bytes.get(), bytes.get() + size);
}

SCInputStream::SCInputStream(const void* buffer, uint32_t length)
{
    // A null buffer or a zero length leaves the stream empty.
    if (buffer && length)
        m_data.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + length);
}

SCInputStream::~SCInputStream() = default;

SCInputStream* SCInputStream::streamWithFile(const SCString& path)
{
    auto* s = new SCInputStream(path);
    s->autorelease();
    return s;
}

SCInputStream* SCInputStream::streamWithBuffer(const void* buffer, uint32_t length)
{
    auto* s = new SCInputStream(buffer, length);
    s->autorelease();
    return s;
}

bool SCInputStream::readData(void* destination, uint32_t n)
{
    // The position never passes the size, so the remaining count never wraps below zero.
    if (n > getRemainSize())
        return false;
    if (n)
        std::memcpy(destination, m_data.data() + m_position, n);
    m_position += n;
    return true;
}

uint32_t SCInputStream::readBigEndian(uint32_t n)
{
    if (n > getRemainSize())
        return 0;
    uint32_t value = 0;
    // Example: bytes 0x01 0x02 with n 2 give 0x0102, which is 258.
    for (uint32_t i = 0; i < n; ++i)
        value = value << 8 | m_data[m_position + i];
    m_position += n;
    return value;
}

// Past the end this gives 0, the same as a real zero byte.
uint8_t SCInputStream::readByte() { return static_cast<uint8_t>(readBigEndian(1)); }
uint16_t SCInputStream::readShort() { return static_cast<uint16_t>(readBigEndian(2)); }
uint32_t SCInputStream::readInt() { return readBigEndian(4); }

SCString SCInputStream::readString()
{
    const uint32_t high = readByte();
    const uint32_t low = readByte();
    const uint32_t n = high * 256 + low;
    if (n == 0 || n > getRemainSize())
        return SCString();
    const char* body = reinterpret_cast<const char*>(m_data.data() + m_position);
    m_position += n;
    // The value ends at its first NUL byte although all n bytes are consumed.
    const void* nul = std::memchr(body, 0, n);
    // Example: body "ab\0c" with n 4 gives "ab" and moves the position by 4.
    return SCString(body, nul ? static_cast<int>(static_cast<const char*>(nul) - body) : static_cast<int>(n));
}

bool SCInputStream::readLine(char* buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return false;
    // The zero fill terminates whatever gets stored, as long as fewer than capacity bytes are
    // stored.
    std::memset(buffer, 0, capacity);
    if (m_position >= m_data.size())
        return false;
    int stored = 0;
    bool lineEnded = false;
    // Example: with data "ab\r\ncd" and capacity 8, a and b are stored, CR and LF are consumed,
    // and the byte 'c' returns true with the position left on it.
    while (m_position < m_data.size()) {
        const uint8_t b = m_data[m_position];
        const bool lineEnd = b == '\r' || b == '\n';
        if (!lineEnd && lineEnded)
            return true;  // the next line's first byte stays unread
        // Example: "ab\n" with capacity 2 fails here at the LF, because the terminating zero has
        // no room; the two stored bytes stay consumed.
        if (!lineEnded && stored == capacity)
            return false;
        if (lineEnd)
            lineEnded = true;
        else
            buffer[stored++] = static_cast<char>(b);
        ++m_position;
    }
    // A last line that filled the whole buffer has no room for its terminating zero.
    return stored < capacity;
}

}  // namespace VIZeridu
