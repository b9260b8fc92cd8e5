#include "WSPacketCutter.h"

#include <algorithm>
#include <cstring>

namespace HttpDataTrans {

WSPacketCutter::WSPacketCutter() : m_carry(kCarryCapacity) {}

bool WSPacketCutter::feed(const unsigned char* bytes, size_t count, const Sink& sink)
{
    // Whole packets leave at most 65534 bytes carried, so a read-sized chunk always fits.
    while (count > 0) {
        const size_t chunk = std::min(count, kReadSize);
        std::memcpy(m_carry.data() + m_used, bytes, chunk);
        m_used += chunk;
        bytes += chunk;
        count -= chunk;
        if (!cut(sink)) {
            m_used = 0;
            return false;
        }
    }
    return true;
}

bool WSPacketCutter::cut(const Sink& sink)
{
    size_t offset = 0;
    while (m_used - offset >= 2) {
        const uint16_t length = uint16_t(m_carry[offset] | (m_carry[offset + 1] << 8));
        if (length < 2)
            return false;
        if (m_used - offset < length)
            break;
        sink(m_carry.data() + offset, length);
        offset += length;
    }
    if (offset > 0) {
        std::memmove(m_carry.data(), m_carry.data() + offset, m_used - offset);
        m_used -= offset;
    }
    return true;
}

}  // namespace HttpDataTrans
