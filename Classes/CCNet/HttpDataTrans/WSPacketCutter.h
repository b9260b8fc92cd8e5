// Cuts a received byte stream into whole game packets: each starts with its own 16-bit
// little-endian length, the 2 length bytes included. Bytes of an unfinished packet are carried
// over to the next read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace HttpDataTrans {

class WSPacketCutter {
public:
    // Largest single read the receive loop makes.
    static constexpr size_t kReadSize = 4096;
    // Room for the longest packet the length field allows plus one more read, so any packet
    // is carried whole.
    static constexpr size_t kCarryCapacity = 65535 + kReadSize;

    using Sink = std::function<void(const unsigned char* packet, uint16_t length)>;

    WSPacketCutter();

    // Takes received bytes and hands each completed packet to the sink, in order. Returns false
    // when a length field is below 2: such a stream cannot be framed any further, so the
    // carried bytes are dropped and the caller must drop the link.
    bool feed(const unsigned char* bytes, size_t count, const Sink& sink);
    size_t carried() const { return m_used; }
    void reset() { m_used = 0; }

private:
    bool cut(const Sink& sink);

    std::vector<unsigned char> m_carry;
    size_t m_used = 0;
};

}  // namespace HttpDataTrans
