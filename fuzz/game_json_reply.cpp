// The JSON reply path of game HTTP services over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "WSTransData.h"

using HttpDataTrans::WSTransData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Copying ends the bytes with a NUL, so through c_str() the parser sees only the text before
    // the first NUL byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    WSTransData reply;
    if (!reply.setJsonValue(text.c_str()))
        return 0;
    // Each key goes through every reader below, whether or not the parsed value holds it.
    static const char* const keys[] = {"1", "2", "3", "a", "data", ""};
    for (const char* key : keys) {
        reply.ReadInt(key, nullptr);
        reply.ReadUint(key, "a");
        reply.ReadString(key, nullptr);
        reply.ReadString(key, "1");
    }
    // The static readers also run straight on the parsed value, apart from the object's own
    // readers.
    WSTransData::ReadJsonInt(reply.getJsonValue(), "1");
    WSTransData::ReadJsonString(reply.getJsonValue(), "1");
    return 0;
}
