#include "FakePacket.h"

#include <algorithm>

namespace fakeserver {

namespace {

void putLE(Bytes& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

FakePacket::FakePacket(uint16_t id)
{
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
    putLE(m_body, uint32_t(value.size()), 2);
    m_body.insert(m_body.end(), value.begin(), value.end());
    return *this;
}

Bytes FakePacket::bytes() const
{
    Bytes out(m_body.size() + 2);
    out[0] = uint8_t(out.size());
    out[1] = uint8_t(out.size() >> 8);
    std::copy(m_body.begin(), m_body.end(), out.begin() + 2);
    return out;
}

uint16_t packetId(const Bytes& packet)
{
    if (packet.size() < 3)
        return 0;
    const uint8_t tag = packet[2];
    const size_t width = tag == 1 ? 1 : tag == 2 ? 2 : tag == 3 ? 4 : 0;
    if (width == 0 || packet.size() < 3 + width)
        return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= uint32_t(packet[3 + i]) << (8 * i);
    return uint16_t(value);
}

}  // namespace fakeserver
