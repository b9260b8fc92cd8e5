// Every reader of an engine command stream over arbitrary bytes: the first byte chooses the
// order of readers, the rest is the stream after its size field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CCAutoreleasePool.h"
#include "SCDataTransStream.h"
#include "SCOutputStream.h"
#include "SCString.h"

using VIZeridu::SCDataTransStream;
using VIZeridu::SCString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65534)
        return 0;
    uint8_t plan = data[0];
    SCDataTransStream stream;
    if (size > 1)
        stream.write(data + 1, static_cast<unsigned short>(size - 1));
    // The size is taken before any read, so the check after the loop can show that reading never
    // grows or shrinks the stream.
    const unsigned short total = stream.getSize();
    stream.getCommand();
    stream.readCommand();
    // 4096 steps run far past the end of any body, so reads on an exhausted stream are exercised
    // too.
    for (int step = 0; step < 4096; ++step) {
        unsigned char c = 0;
        unsigned short us = 0;
        short ss = 0;
        int i = 0;
        SCString text;
        // The case changes with both step and plan. For example, plan 0 gives case 0, then plan
        // becomes 7, and step 1 gives (7 + 1) % 11 = 8.
        switch ((plan + step) % 11) {
        case 0: stream.readByte(); break;
        case 1: stream.readShort(); break;
        case 2: stream.readInt(); break;
        case 3: stream.readString(); break;
        case 4: stream.readData(); break;
        case 5: stream >> c; break;
        case 6: stream >> us; break;
        case 7: stream >> ss; break;
        case 8: stream >> i; break;
        case 9: stream >> text; if (text.length() > total) std::abort(); break;
        // Reads 1 to 3 bytes, which always fits the three-byte buffer.
        default: { unsigned char raw[3]; stream.read(raw, 1 + plan % 3); } break;
        }
        plan = static_cast<uint8_t>(plan * 31 + 7);
    }
    if (stream.getSize() != total)
        std::abort();
    core2d::CCPoolManager::getInstance()->pop();
    return 0;
}
