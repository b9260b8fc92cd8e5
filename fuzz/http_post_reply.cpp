// The envelope of a stream post's reply: counts and sizes against the body.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "SCHttpReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::vector<unsigned char>> streams;
    if (!VIZeridu::parsePostReplyEnvelope(data, size, streams))
        return 0;
    size_t total = 11;
    for (const auto& s : streams) {
        // Every stream starts with its own size.
        if (s.size() < 2 || ((static_cast<size_t>(s[0]) << 8) | s[1]) != s.size())
            __builtin_trap();
        total += s.size();
    }
    if (total > size)
        __builtin_trap();
    return 0;
}
