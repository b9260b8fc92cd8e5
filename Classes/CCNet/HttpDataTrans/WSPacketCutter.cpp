/*
 * Frames a byte stream by the 16-bit length at the start of each packet and keeps an unfinished
 * tail in a fixed carry buffer. Both feeds loop through the same steps: take appends a read-sized
 * chunk to the carry, whole finds the complete packets at its front, and consume moves the
 * leftover to the start. When nothing is carried, the batch feed reads packets straight from the
 * caller's bytes.
 */
#include "WSPacketCutter.h"

#include <algorithm>
#include <cstring>

namespace HttpDataTrans {

// The carry is allocated at full size once, so take and the batch feed's memcpy never grow it.
WSPacketCutter::WSPacketCutter() : m_carry(kCarryCapacity) {}

void WSPacketCutter::take(const unsigned char*& bytes, size_t& count)
{
    // Whole packets leave at most 65534 bytes carried, so a read-sized chunk always fits.
    const size_t chunk = std::min(count, kReadSize);
    std::memcpy(m_carry.data() + m_used, bytes, chunk);
    m_used += chunk;
    bytes += chunk;
    count -= chunk;
}

bool WSPacketCutter::whole(const unsigned char* bytes, size_t size, size_t& end, size_t& packets)
{
    end = 0;
    packets = 0;
    // A lone trailing byte cannot hold a length yet, so it stays carried; for size 9 starting with
    // length 5 then length 6, end is 5, one packet, and 4 bytes are left.
    while (size - end >= 2) {
        const uint16_t length = uint16_t(bytes[end] | (bytes[end + 1] << 8));
        if (length < 2)
            return false;
        if (size - end < length)
            break;
        end += length;
        ++packets;
    }
    return true;
}

void WSPacketCutter::consume(size_t end, bool framed)
{
    if (!framed) {
        m_used = 0;
    } else if (end > 0) {
        // memmove, because the kept tail and the front of the carry may overlap.
        std::memmove(m_carry.data(), m_carry.data() + end, m_used - end);
        m_used -= end;
    }
}

bool WSPacketCutter::feed(const unsigned char* bytes, size_t count, const Sink& sink)
{
    while (count > 0) {
        take(bytes, count);
        size_t end = 0, packets = 0;
        const bool framed = whole(m_carry.data(), m_used, end, packets);
        for (size_t at = 0; at < end;) {
            const uint16_t length = uint16_t(m_carry[at] | (m_carry[at + 1] << 8));
            sink(m_carry.data() + at, length);
            at += length;
        }
        consume(end, framed);
        if (!framed)
            return false;
    }
    return true;
}

bool WSPacketCutter::feed(const unsigned char* bytes, size_t count, WSPacketBatch& into)
{
    while (count > 0) {
        if (m_used == 0) {
            // Nothing carried: the whole packets go to the batch straight from the read, and only
            // the start of an unfinished one is carried (less than the longest packet, so it fits).
            size_t end = 0, packets = 0;
            const bool framed = whole(bytes, count, end, packets);
            // Packets before a broken length field still reach the batch, as they reach the sink
            // in the other feed, before false is returned.
            if (packets > 0)
                into.addPackets(bytes, end, packets);
            if (!framed)
                return false;
            // Unlike the carried path, this pass is not cut into kReadSize chunks, so a large read
            // is finished here in one step.
            std::memcpy(m_carry.data(), bytes + end, count - end);
            m_used = count - end;
            return true;
        }
        take(bytes, count);
        size_t end = 0, packets = 0;
        const bool framed = whole(m_carry.data(), m_used, end, packets);
        if (packets > 0)
            into.addPackets(m_carry.data(), end, packets);
        consume(end, framed);
        if (!framed)
            return false;
    }
    return true;
}

}  // namespace HttpDataTrans
