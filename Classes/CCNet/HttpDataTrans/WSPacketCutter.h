// Cuts a received byte stream into whole game packets: each starts with its own 16-bit
// little-endian length, the 2 length bytes included. Bytes of an unfinished packet are carried
// over to the next read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "WSPacketBatch.h"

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
    // The same, appending the packets completed by each chunk to the batch in one copy.
    bool feed(const unsigned char* bytes, size_t count, WSPacketBatch& into);
    size_t carried() const { return m_used; }
    void reset() { m_used = 0; }

private:
    // Copies the next chunk of at most kReadSize bytes into the carry.
    void take(const unsigned char*& bytes, size_t& count);
    // The end of the whole packets at the start of the bytes and how many they are; false when
    // a length field below 2 follows them.
    static bool whole(const unsigned char* bytes, size_t size, size_t& end, size_t& packets);
    // Drops the carried bytes before end, or all of them when the stream broke.
    void consume(size_t end, bool framed);

    std::vector<unsigned char> m_carry;
    size_t m_used = 0;
};

}  // namespace HttpDataTrans
