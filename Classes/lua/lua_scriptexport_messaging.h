// The game module's entry of the messaging bridge that does more than its one native call: a
// new chat starts from an empty cell list, as entering a room does.
#pragma once

#include <string>

#include "CoreGotyeSDK.h"

namespace CoreGotyeSDKScript {

inline void open(const std::string& userId)
{
    gotye::CoreGotyeSDK::enterRoom(0);
    gotye::CoreGotyeSDK::open(userId);
}

}  // namespace CoreGotyeSDKScript
