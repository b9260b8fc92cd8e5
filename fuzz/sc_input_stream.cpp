// Every reader of the big-endian input stream over arbitrary bytes. The stream's own bytes
// choose the next reader, so any file a loader might meet is walked in every order.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "SCInputStream.h"

using VIZeridu::SCInputStream;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    SCInputStream in(data, static_cast<uint32_t>(size));
    char line[64];
    uint8_t scratch[300];
    while (in.getRemainSize() > 0) {
        const uint32_t before = in.getRemainSize();
        const uint8_t op = in.readByte();
        switch (op % 6) {
        case 0: in.readByte(); break;
        case 1: in.readShort(); break;
        case 2: in.readInt(); break;
        case 3: in.readString(); break;
        case 4: {
            // A capacity from 1 to 64 bytes, with the buffer's last bytes watched for overruns.
            const int capacity = 1 + op / 6 % 64;
            std::memset(line, 0x5A, sizeof line);
            const bool ok = in.readLine(line, capacity);
            for (size_t i = capacity; i < sizeof line; ++i)
                if (line[i] != 0x5A)
                    __builtin_trap();
            if (ok && std::memchr(line, 0, capacity) == nullptr)
                __builtin_trap();  // a line handed out is always terminated
            break;
        }
        default: in.readData(scratch, op); break;
        }
        if (in.getRemainSize() >= before || in.getRemainSize() > in.getSize())
            __builtin_trap();  // every round consumes at least its op byte and stays inside
    }
    if (in.readInt() != 0 || in.readShort() != 0 || in.readByte() != 0 || !in.readString().isEmpty())
        __builtin_trap();  // past the end every reader gives nothing
    return 0;
}
