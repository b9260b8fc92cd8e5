#include "WSPacketBatch.h"

#include <cstring>

namespace HttpDataTrans {

void WSPacketBatch::add(const unsigned char* bytes, uint16_t length, uint16_t readPos, uint16_t writePos)
{
    // Appended without zero-filling first: packets arrive a few bytes at a time, hundreds
    // per read, and the vector's doubling keeps the growth rare.
    unsigned char header[kEntryHeader];
    const uint16_t fields[] = {length, readPos, writePos};
    for (size_t i = 0; i < 3; ++i) {
        header[2 * i] = uint8_t(fields[i]);
        header[2 * i + 1] = uint8_t(fields[i] >> 8);
    }
    m_bytes.insert(m_bytes.end(), header, header + kEntryHeader);
    if (bytes)
        m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    else
        m_bytes.resize(m_bytes.size() + length);
    ++m_count;
}

void WSPacketBatch::append(WSPacketBatch& other)
{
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

bool WSPacketBatch::next(size_t& cursor, WSTransData& into) const
{
    if (cursor >= m_bytes.size())
        return false;
    into.assign(m_bytes.data() + cursor + kEntryHeader, field(cursor), field(cursor + 2), field(cursor + 4));
    cursor = entryEnd(cursor);
    return true;
}

void WSPacketBatch::dropBefore(size_t cursor)
{
    size_t dropped = 0;
    for (size_t at = 0; at < cursor; at = entryEnd(at))
        ++dropped;
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + std::ptrdiff_t(cursor));
    m_count -= dropped;
}

void WSPacketBatch::clear()
{
    m_bytes.clear();
    m_count = 0;
}

}  // namespace HttpDataTrans
