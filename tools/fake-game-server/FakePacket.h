// The game protocol's packet format written out a second time, on its own, so that the stand-in
// server checks the client against the format rather than against the client's own code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fakeserver {

using Bytes = std::vector<uint8_t>;

// Builds one packet: 16-bit little-endian total length, then tagged values, the id first.
class FakePacket {
public:
    explicit FakePacket(uint16_t id);
    FakePacket& byte(uint8_t value);
    FakePacket& i16(uint16_t value);
    FakePacket& i32(int32_t value);
    FakePacket& str(const std::string& value);
    // The whole packet, length field included.
    Bytes bytes() const;

private:
    Bytes m_body;  // everything after the length field
};

// One packet as the server received it.
struct ReceivedMessage {
    uint16_t id = 0;  // the first value when it is a number, else 0
    Bytes packet;     // the whole packet, length field included
};

// Reads the id of a whole packet.
uint16_t packetId(const Bytes& packet);

}  // namespace fakeserver
