// The engine transport's TCP frame cutter over arbitrary bytes arriving in arbitrary pieces:
// the first byte sets the piece size, the rest is the received byte stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "SCBufferData.h"
#include "SCDataTransStream.h"
#include "SCTcpClient.h"

using VIZeridu::SCBufferData;
using VIZeridu::SCDataTransStream;
using VIZeridu::SCTcpClient;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 300000)
        return 0;
    const size_t piece = data[0] % 64 + 1;
    SCBufferData buffer;
    size_t fed = 0;
    size_t cut = 0;
    for (size_t at = 1; at < size; at += piece) {
        const size_t n = size - at < piece ? size - at : piece;
        buffer.push_back(data + at, static_cast<unsigned int>(n));
        fed += n;
        bool malformed = false;
        while (SCDataTransStream* frame = SCTcpClient::cutFrame(buffer, malformed)) {
            const unsigned int declared = (frame->getBuffer()[0] << 8) | frame->getBuffer()[1];
            if (frame->getSize() < 2 || declared != frame->getSize())
                std::abort();
            frame->readCommand();
            frame->readInt();
            cut += frame->getSize();
            frame->release();
        }
        if (malformed)
            return 0;  // the client closes the link here
        if (cut + buffer.getUsed() != fed)
            std::abort();
    }
    return 0;
}
