// The chat's channel settings file, which the player can alter, read back as the chat window
// reads it each time it is made: the input is the whole file. The flags of channels 0 to 4 must
// follow the big-endian integers within the file's first 20 bytes (1 closes, anything else or
// a missing integer leaves open); an empty file answers false and changes nothing.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "ChatController.h"
#include "ChatDataCache.h"
#include "FuzzScratchBundle.h"
#include "SCPath.h"

namespace {

// The integer at byte offset 4 * i, or 0 when the file cuts it short.
int32_t storedInteger(const uint8_t* data, size_t size, size_t i)
{
    if (size < 4 * (i + 1))
        return 0;
    const uint8_t* p = data + 4 * i;
    return static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchBundle bundle("chatset", {});
    static const bool lookupReady = [] {
        VIZeridu::SCPath::purgeSingleton();  // built afresh over the scratch folders
        ChatController::saveChannelSet();    // makes the document folder
        return true;
    }();
    if (!bundle.ready() || !lookupReady || size > (1u << 16))
        return 0;
    {
        std::ofstream file(ChatController::channelSetPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file)
            return 0;
    }
    ChatDataCache* store = ChatDataCache::getSingleton();
    // A marker that an empty file must leave alone.
    for (int channel = 0; channel < 5; ++channel)
        store->setClosedFlag(channel, channel == 2);
    const bool answer = ChatController::getChannelSet();
    if (answer != (size > 0))
        __builtin_trap();
    for (int channel = 0; channel < 5; ++channel) {
        const bool expected = size == 0 ? channel == 2 : storedInteger(data, size, size_t(channel)) == 1;
        if (store->getClosedFlag(channel) != expected)
            __builtin_trap();
    }
    return 0;
}
