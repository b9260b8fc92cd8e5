// What the requests tell the operator about the device and the game: the device's own id (kept
// in the keychain file), its description, the game's version and identifier, and whether there
// is a network. Main thread only.
#pragma once

#include <string>

#include "OVAccountStore.h"

class OVDeviceInfo {
public:
    OVDeviceInfo() = delete;

    static constexpr const char* kDeviceUUIDService = kOVGameCenter;
    static constexpr const char* kDeviceUUIDAccount = kDeviceUUID;

    static std::string DeviceUUID();
    // "id&&&model&model&version&&" from the device id and uname.
    static std::string sInfo();
    // The game's build version and bundle identifier, which the application sets at launch.
    static std::string getCurrentVersion();
    static void setCurrentVersion(const std::string& version);
    static std::string bundleIdentifier();
    static void setBundleIdentifier(const std::string& identifier);
    static bool isEnabledNetwork();

    // The device id, version and identifier forgotten (tests).
    static void resetForTesting();
};
