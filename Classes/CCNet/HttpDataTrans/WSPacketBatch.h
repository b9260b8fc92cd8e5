// Game messages stored back to back as plain bytes. The received queue and the batches moved
// in and out of it use this form, so queueing a read's packets is one copy of their bytes and
// the queue's lock is taken once per read rather than once per packet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "WSTransData.h"

namespace HttpDataTrans {

class WSPacketBatch {
public:
    // Two entry forms. A received packet is stored as it came: its own 16-bit little-endian
    // length (2 or more) then the rest, to be read from its id. Any other message starts with
    // a zero length, then its length, read position and write position (16-bit little-endian),
    // then its bytes.
    static constexpr size_t kEntryHeader = 8;

    void add(const unsigned char* bytes, uint16_t length, uint16_t readPos, uint16_t writePos);
    // A whole received packet, length field included, to be read from its id.
    void addPacket(const unsigned char* packet, uint16_t length) { add(packet, length, 2, length); }
    // Whole packets lying back to back (each starting with its own length, 2 or more), count of
    // them in size bytes, appended in one copy.
    void addPackets(const unsigned char* packets, size_t size, size_t count);
    // Moves every entry of the other batch to the end of this one.
    void append(WSPacketBatch& other);
    // Exchanges the entries of the two batches.
    void swap(WSPacketBatch& other) noexcept;
    // Copies at most max entries from the cursor on into out; returns the cursor after them.
    size_t copyTo(size_t cursor, size_t max, WSPacketBatch& out) const;
    // Copies the entry at the cursor into the message and moves the cursor past it. Inline: the
    // dispatcher calls it for every message.
    bool next(size_t& cursor, WSTransData& into) const
    {
        if (cursor >= m_bytes.size())
            return false;
        const uint16_t length = field(cursor);
        if (length >= 2) {
            into.assign(m_bytes.data() + cursor, length, 2, length);
            cursor += length;
        } else {
            nextWithHeader(cursor, into);
        }
        return true;
    }

    size_t count() const { return m_count; }
    bool empty() const { return m_count == 0; }
    size_t byteSize() const { return m_bytes.size(); }
    void clear();

private:
    // next for an entry of the second form.
    void nextWithHeader(size_t& cursor, WSTransData& into) const;
    uint16_t field(size_t at) const { return uint16_t(m_bytes[at] | m_bytes[at + 1] << 8); }
    size_t entryEnd(size_t cursor) const
    {
        const uint16_t length = field(cursor);
        return length >= 2 ? cursor + length : cursor + kEntryHeader + field(cursor + 2);
    }

    std::vector<unsigned char> m_bytes;
    size_t m_count = 0;  // entries in the bytes
};

}  // namespace HttpDataTrans
