// The game link's packet cutter over arbitrary received bytes: the first byte picks the read
// sizes, the rest is the stream. Every cut packet is read as a message to its end.
#include <cstddef>
#include <cstdint>

#include "WSPacketCutter.h"
#include "WSTransData.h"

using HttpDataTrans::WSPacketCutter;
using HttpDataTrans::WSTransData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t step = size_t(data[0]) * 37 + 1;
    data += 1;
    size -= 1;
    WSPacketCutter cutter;
    const WSPacketCutter::Sink readPacket = [](const unsigned char* packet, uint16_t length) {
        if (length < 2)
            __builtin_trap();
        WSTransData message;
        message.Write(packet + 2, static_cast<unsigned short>(length - 2));
        message.readCode();
        while (message.getReadPos() < message.getLength())
            message.ReadInt();
    };
    for (size_t offset = 0; offset < size; offset += step) {
        const size_t n = size - offset < step ? size - offset : step;
        if (!cutter.feed(data + offset, n, readPacket))
            break;
    }
    return 0;
}
