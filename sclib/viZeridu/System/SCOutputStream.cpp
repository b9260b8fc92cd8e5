/*
 * Builds a byte buffer through append, which refuses any write that would take it past kMaxSize.
 * Big-endian writers sit on top: shorts and ints go out high byte first, and strings as a short
 * length followed by the text. The buffer can be reserved ahead and saved to a file with one
 * fwrite.
 */
#include "SCOutputStream.h"

#include <algorithm>
#include <cstdio>

namespace VIZeridu {

SCOutputStream::SCOutputStream(const void* buffer, uint16_t length)
{
    // A null buffer gives an empty stream, whatever the length says.
    if (buffer)
        append(static_cast<const uint8_t*>(buffer), length);
}

SCOutputStream::~SCOutputStream() = default;

SCOutputStream* SCOutputStream::stream()
{
    auto* s = new SCOutputStream();
    s->autorelease();
    return s;
}

SCOutputStream* SCOutputStream::streamWithBuffer(const void* buffer, uint16_t length)
{
    auto* s = new SCOutputStream(buffer, length);
    s->autorelease();
    return s;
}

bool SCOutputStream::append(const uint8_t* bytes, uint32_t n)
{
    // Example: with 65533 bytes written, a 4-byte int is refused and the size stays 65533.
    if (m_buffer.size() + n > kMaxSize)
        return false;
    m_buffer.insert(m_buffer.end(), bytes, bytes + n);
    return true;
}

void SCOutputStream::writeByte(uint8_t value) { append(&value, 1); }

void SCOutputStream::writeShort(uint16_t value)
{
    // Example: 0x1234 goes out as 0x12 and then 0x34.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    append(bytes, 2);
}

void SCOutputStream::writeInt(int32_t value)
{
    // Converting to unsigned keeps the shifts well defined; -1 goes out as four 0xFF bytes.
    const auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    append(bytes, 4);
}

void SCOutputStream::writeString(const SCString& text)
{
    const auto n = static_cast<uint32_t>(text.length());
    // Length and body go in together or not at all.
    if (n > UINT16_MAX || m_buffer.size() + 2 + n > kMaxSize)
        return;
    writeShort(static_cast<uint16_t>(n));
    append(reinterpret_cast<const uint8_t*>(text.getData()), n);
}

void SCOutputStream::writeData(const void* bytes, uint16_t n)
{
    if (bytes)
        append(static_cast<const uint8_t*>(bytes), n);
}

// Only capacity changes; getSize still counts the bytes actually written.
void SCOutputStream::setSize(uint16_t n) { m_buffer.reserve(std::max<size_t>(n, m_buffer.size())); }

bool SCOutputStream::saveToFile(const SCString& path) const
{
    FILE* file = std::fopen(path.getData(), "wb");
    if (!file)
        return false;
    // Nothing to write counts as a failed write, though the file is left empty.
    const bool written = !m_buffer.empty() && std::fwrite(m_buffer.data(), m_buffer.size(), 1, file) == 1;
    // Buffered bytes that cannot be flushed are a failed save too.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace VIZeridu

