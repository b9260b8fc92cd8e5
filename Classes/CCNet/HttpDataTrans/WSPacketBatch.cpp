/*
 * Stores messages as raw bytes in the two entry forms the header describes. Each entry is walked
 * by its first two bytes, which give its form and where it ends. Every method that adds or moves
 * bytes keeps m_count equal to the number of entries those bytes hold.
 */
#include "WSPacketBatch.h"

#include <utility>

namespace HttpDataTrans {

void WSPacketBatch::add(const unsigned char* bytes, uint16_t length, uint16_t readPos, uint16_t writePos)
{
    // A packet read from its id whose length field agrees is kept as it came.
    if (bytes && length >= 2 && readPos == 2 && writePos == length && uint16_t(bytes[0] | bytes[1] << 8) == length) {
        addPackets(bytes, length, 1);
        return;
    }
    // Zero-initialised, so bytes 0-1 hold the zero length that marks the header form; length 5,
    // read 3, write 5 gives 00 00 05 00 03 00 05 00.
    unsigned char header[kEntryHeader] = {};
    const uint16_t fields[] = {length, readPos, writePos};
    for (size_t i = 0; i < 3; ++i) {
        header[2 + 2 * i] = uint8_t(fields[i]);
        header[3 + 2 * i] = uint8_t(fields[i] >> 8);
    }
    // With a null source, length zeroed bytes are still reserved, so entryEnd sizes the entry the
    // same way.
    m_bytes.insert(m_bytes.end(), header, header + kEntryHeader);
    if (bytes)
        m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    else
        m_bytes.resize(m_bytes.size() + length);
    ++m_count;
}

void WSPacketBatch::addPackets(const unsigned char* packets, size_t size, size_t count)
{
    // Appended without zero-filling first: a read brings hundreds of packets, and the vector's
    // doubling keeps the growth rare.
    m_bytes.insert(m_bytes.end(), packets, packets + size);
    m_count += count;
}

void WSPacketBatch::swap(WSPacketBatch& other) noexcept
{
    m_bytes.swap(other.m_bytes);
    std::swap(m_count, other.m_count);
}

void WSPacketBatch::append(WSPacketBatch& other)
{
    // An empty batch takes the other's storage outright instead of copying it; the other is
    // cleared afterwards either way.
    if (m_bytes.empty()) {
        m_bytes.swap(other.m_bytes);
        m_count = other.m_count;
    } else {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        m_count += other.m_count;
    }
    other.clear();
}

size_t WSPacketBatch::copyTo(size_t cursor, size_t max, WSPacketBatch& out) const
{
    // Walks whole entries by entryEnd; with entries of 10 and 12 bytes, cursor 0 and max 2 end at
    // 22, and both are copied in one insert.
    size_t end = cursor, taken = 0;
    while (taken < max && end < m_bytes.size()) {
        end = entryEnd(end);
        ++taken;
    }
    out.m_bytes.insert(out.m_bytes.end(), m_bytes.begin() + std::ptrdiff_t(cursor),
                       m_bytes.begin() + std::ptrdiff_t(end));
    out.m_count += taken;
    return end;
}

void WSPacketBatch::nextWithHeader(size_t& cursor, WSTransData& into) const
{
    into.assign(m_bytes.data() + cursor + kEntryHeader, field(cursor + 2), field(cursor + 4), field(cursor + 6));
    cursor = entryEnd(cursor);
}

void WSPacketBatch::clear()
{
    m_bytes.clear();
    m_count = 0;
}

}  // namespace HttpDataTrans
