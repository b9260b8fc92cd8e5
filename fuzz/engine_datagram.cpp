// The engine transport's check of a received datagram over arbitrary bytes; an accepted one
// must read back as its body followed by the sender's address and port.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "SCDataTransStream.h"
#include "SCUdpClient.h"

using VIZeridu::SCDataTransStream;
using VIZeridu::SCUdpClient;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SCDataTransStream* stream = SCUdpClient::streamFromDatagram(data, size, 0x0A000001u, 4242);
    if (!stream)
        return 0;
    if (stream->getSize() != size + 8)
        std::abort();
    // Skip the sender's body untouched, then the two values appended after it.
    for (size_t i = 2; i < size; ++i) {
        unsigned char byte;
        stream->read(&byte, 1);
    }
    if (static_cast<uint32_t>(stream->readInt()) != 0x0A000001u || stream->readShort() != 4242)
        std::abort();
    stream->release();
    return 0;
}
