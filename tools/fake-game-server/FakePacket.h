// The game protocol's packet format written out a second time, on its own, so that the stand-in
// server checks the client against the format rather than against the client's own code.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fakeserver {

using Bytes = std::vector<uint8_t>;

// One tagged value of a packet: a number (tags 1-3, little-endian, 3 signed) or a text (tag 4).
struct FakeValue {
    uint8_t tag = 0;
    int64_t number = 0;
    std::string text;

    static FakeValue num(int32_t v) { return {3, v, {}}; }
    static FakeValue str(std::string v) { return {4, 0, std::move(v)}; }
    bool operator==(const FakeValue& o) const { return tag == o.tag && number == o.number && text == o.text; }
};

// Builds one packet: 16-bit little-endian total length, then tagged values, the id first.
class FakePacket {
public:
    explicit FakePacket(uint16_t id);
    FakePacket& byte(uint8_t value);
    FakePacket& i16(uint16_t value);
    FakePacket& i32(int32_t value);
    FakePacket& str(const std::string& value);
    // A value as it was decoded, in the width its tag gives.
    FakePacket& value(const FakeValue& value);
    // The whole packet, length field included.
    Bytes bytes() const;

private:
    Bytes m_body;  // everything after the length field
};

// One packet as the server received it.
struct ReceivedMessage {
    uint16_t id = 0;  // the first value when it is a number, else 0
    Bytes packet;     // the whole packet, length field included
    uint32_t connection = 0;  // the connection it came on, numbered from 1 as accepted
};

// Reads the id of a whole packet.
uint16_t packetId(const Bytes& packet);

// Decodes every value after the id of a whole packet; false when the packet is malformed (an
// unknown tag, a value cut short, a length field that does not match the size).
bool decodeBody(const Bytes& packet, std::vector<FakeValue>& values);

}  // namespace fakeserver
