// The three completions of the game host's HTTP services over arbitrary reply bodies: the
// version check, the announcement and the channel login check each read the same bytes.
#include <cstddef>
#include <cstdint>

#include "CCAutoreleasePool.h"
#include "CCHttpRequest.h"
#include "CCHttpResponse.h"
#include "FuzzScratchBundle.h"
#include "GameNetSend.h"
#include "SCPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vqfuzz::ScratchBundle bundle("vqfuzz-http-reply", {});
    if (!bundle.ready())
        return 0;
    static const bool lookup = (VIZeridu::SCPath::purgeSingleton(), true);
    (void)lookup;
    // The response takes over the request's reference.
    auto* response = new core2d::CCHttpResponse(new core2d::CCHttpRequest());
    response->succeeded = true;
    response->responseCode = 200;
    response->responseData.assign(data, data + size);
    GameNetSend* sender = GameNetSend::getInstance();
    sender->onUpdateCheckCompleted(nullptr, response);
    sender->onAnnouncementCompleted(nullptr, response);
    sender->onLoginCheckCompleted(nullptr, response);
    response->release();
    // A failed check schedules the account step; it is not stepped here.
    GameNetSend::purgeInstance();
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}
