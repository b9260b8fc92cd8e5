/*
 * Caches the device id, the version and the bundle identifier in one process-wide Kept value.
 * DeviceUUID looks first in that cache, then in the keychain, and only then makes a new random id
 * and stores it.
 */
#include "OVDeviceInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "OVUIDevice.h"

namespace {

struct Kept {
    std::optional<std::string> deviceId;
    std::string currentVersion;
    std::string bundleIdentifier;
};

Kept& kept()
{
    static Kept s_kept;
    return s_kept;
}

std::string newUUID()
{
    std::random_device device;
    // Two random_device draws seed the generator, the first shifted into the upper 32 bits.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    uint8_t bytes[16];
    // Two 64-bit draws fill the 16 bytes, 8 bytes at a time.
    for (size_t i = 0; i < 16; i += 8) {
        const uint64_t v = random();
        std::memcpy(bytes + i, &v, 8);
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
    char text[37];
    // 32 upper-case hex digits in 8-4-4-4-12 groups plus four dashes make 36 characters, and text
    // holds 37 to leave room for the terminating zero.
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace

std::string OVDeviceInfo::DeviceUUID()
{
    Kept& k = kept();
    if (k.deviceId)
        return *k.deviceId;
    // An empty stored value counts as none and is replaced by a new id.
    if (auto stored = OVAccountStore::keychainValueForKey(kDeviceUUID); stored && !stored->empty()) {
        k.deviceId = *stored;
        return *stored;
    }
    k.deviceId = newUUID();
    // A failed write still keeps the id for this process; the next launch makes another.
    OVAccountStore::setKeychainValue(*k.deviceId, kDeviceUUID);
    return *k.deviceId;
}

std::string OVDeviceInfo::sInfo()
{
    const std::string model = ovui::Device::machine();
    // Example: id "ABC", model "x86_64" and version "6.1" give "ABC&&&x86_64&x86_64&6.1&&";
    // calling this also fetches or makes the device id.
    return DeviceUUID() + "&&&" + model + "&" + model + "&" + ovui::Device::systemVersion() + "&&";
}

std::string OVDeviceInfo::getCurrentVersion()
{
    return kept().currentVersion;
}

void OVDeviceInfo::setCurrentVersion(const std::string& version)
{
    kept().currentVersion = version;
}

std::string OVDeviceInfo::bundleIdentifier()
{
    return kept().bundleIdentifier;
}

void OVDeviceInfo::setBundleIdentifier(const std::string& identifier)
{
    kept().bundleIdentifier = identifier;
}

bool OVDeviceInfo::isEnabledNetwork()
{
    return ovui::Device::hasNetwork();
}

void OVDeviceInfo::resetForTesting()
{
    // The keychain keeps the id, so the next DeviceUUID call reads it back instead of making a new
    // one.
    kept() = Kept();
}
