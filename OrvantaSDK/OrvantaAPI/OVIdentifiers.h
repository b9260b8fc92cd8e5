// The identifiers every request carries: the game's numbers and key as the platform object holds
// them, the logged-in user with its member id and token, and the channel id of the package's
// bundle. Main thread only, except setUserInformation.
#pragma once

#include <optional>
#include <string>

#include "UserInfomation.h"

class OVIdentifiers {
public:
    OVIdentifiers() = delete;

    static std::string AppId();
    static std::string MerchantId();
    static std::string AppKey();
    static std::string ServerId();
    static std::optional<UserInfomation> UserInformation();
    // From any thread: runs on the main thread and waits.
    static void setUserInformation(std::optional<UserInfomation> user);
    static std::optional<std::string> Token();
    static std::optional<std::string> Mid();
    static void setToken(const std::string& token);
    // "ChannelID" of the bundle's "ChannelID.plist", kept once found.
    static std::optional<std::string> ChannelId();

    // The channel id is read again (tests).
    static void resetForTesting();
};
