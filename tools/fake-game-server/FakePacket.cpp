/*
 * Builds and reads the tagged little-endian packet format. FakePacket appends each value to a body
 * that starts with the id, as a tag byte followed by the value: tag 1 is one byte, tag 2 is 16
 * bits, tag 3 is 32 bits, and tag 4 is a text with a 16-bit length. bytes() then puts the total
 * length in front. packetId reads only the first value after the length field. decodeBody checks
 * the length field against the real size, walks every value and returns all of them except the id.
 */
#include "FakePacket.h"

#include <algorithm>

namespace fakeserver {

namespace {

// Writes the low `width` bytes of value, least significant first; 0x1234 with width 2 gives 0x34
// then 0x12.
void putLE(Bytes& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

FakePacket::FakePacket(uint16_t id)
{
    // The id is always the body's first value, written as a tag-2 16-bit number.
    i16(id);
}

FakePacket& FakePacket::byte(uint8_t value)
{
    m_body.push_back(1);
    m_body.push_back(value);
    return *this;
}

FakePacket& FakePacket::i16(uint16_t value)
{
    m_body.push_back(2);
    putLE(m_body, value, 2);
    return *this;
}

FakePacket& FakePacket::i32(int32_t value)
{
    m_body.push_back(3);
    putLE(m_body, uint32_t(value), 4);
    return *this;
}

FakePacket& FakePacket::str(const std::string& value)
{
    m_body.push_back(4);
    // The text's length takes two little-endian bytes, and the raw bytes follow with no
    // terminator.
    putLE(m_body, uint32_t(value.size()), 2);
    m_body.insert(m_body.end(), value.begin(), value.end());
    return *this;
}

FakePacket& FakePacket::value(const FakeValue& value)
{
    switch (value.tag) {
    case 1:
        return byte(uint8_t(value.number));
    case 2:
        return i16(uint16_t(value.number));
    case 4:
        return str(value.text);
    // Any other tag, including 3 and the 0 of a default FakeValue, is written as a 32-bit number.
    default:
        return i32(int32_t(value.number));
    }
}

Bytes FakePacket::bytes() const
{
    // The length counts its own two bytes. An id-only body of 3 bytes (tag plus two id bytes)
    // gives 5, written 0x05, 0x00.
    Bytes out(m_body.size() + 2);
    out[0] = uint8_t(out.size());
    out[1] = uint8_t(out.size() >> 8);
    std::copy(m_body.begin(), m_body.end(), out.begin() + 2);
    return out;
}

uint16_t packetId(const Bytes& packet)
{
    // Three bytes is the least that holds the length field and the id's tag; 0 stands for every id
    // that cannot be read.
    if (packet.size() < 3)
        return 0;
    const uint8_t tag = packet[2];
    // A text or unknown tag in the id's place gives width 0, so the id reads as 0. The length
    // field is not checked here.
    const size_t width = tag == 1 ? 1 : tag == 2 ? 2 : tag == 3 ? 4 : 0;
    if (width == 0 || packet.size() < 3 + width)
        return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= uint32_t(packet[3 + i]) << (8 * i);
    // A tag-3 id keeps only its low 16 bits.
    return uint16_t(value);
}

bool decodeBody(const Bytes& packet, std::vector<FakeValue>& values)
{
    values.clear();
    // The length field must equal the whole size, so a cut-short or padded packet is refused
    // before any value is read.
    if (packet.size() < 2 || size_t(packet[0] | (packet[1] << 8)) != packet.size())
        return false;
    size_t at = 2;
    bool first = true;  // the id
    while (at < packet.size()) {
        FakeValue v;
        v.tag = packet[at++];
        if (v.tag == 4) {
            // Here `at` never passes the size, so these differences cannot wrap.
            if (packet.size() - at < 2)
                return false;
            const size_t count = packet[at] | (packet[at + 1] << 8);
            at += 2;
            if (packet.size() - at < count)
                return false;
            v.text.assign(packet.begin() + at, packet.begin() + at + count);
            at += count;
        } else {
            const size_t width = v.tag == 1 ? 1 : v.tag == 2 ? 2 : v.tag == 3 ? 4 : 0;
            if (width == 0 || packet.size() - at < width)
                return false;
            uint32_t raw = 0;
            for (size_t i = 0; i < width; ++i)
                raw |= uint32_t(packet[at + i]) << (8 * i);
            at += width;
            // Tag 3 is sign-extended, so 0xFFFFFFFF decodes as -1; tags 1 and 2 stay unsigned.
            v.number = v.tag == 3 ? int64_t(int32_t(raw)) : int64_t(raw);
        }
        // The id is parsed only to check its shape and step past it; it is not returned.
        if (!first)
            values.push_back(std::move(v));
        first = false;
    }
    // False when the packet holds no value at all, not even an id.
    return !first;
}

}  // namespace fakeserver
