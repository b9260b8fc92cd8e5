// The package bundle's channel file: any contents give a channel id or none, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CCAutoreleasePool.h"
#include "FuzzScratchBundle.h"
#include "OVUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchBundle bundle("channel", {});
    if (!bundle.ready() || !bundle.write("OrvantaSDK.bundle/ChannelID.plist", data, size))
        return 0;
    OVUtil::resetForTesting();
    const auto channel = OVUtil::ChannelId();
    if (channel && channel->empty())
        std::abort();  // an empty id counts as none
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}
