// The saved-account store: the keychain file keeps, per member id, the account's emi and user
// name and which account was last; the defaults file keeps the member id chosen as default. The
// auto-login flag and the default account live for the process only. No password is kept. Main
// thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OVDictionary.h"

// Keychain services and accounts of the saved-account store.
inline constexpr const char kOVGameCenter[] = "OVGameCenter";
inline constexpr const char kDeviceUUID[] = "Device_UUID";
inline constexpr const char kOrvantaUsers[] = "OrvantaAllUsers";
inline constexpr const char kOrvantaLastUser[] = "OrvantaLastUser";
inline constexpr const char kOrvantaAutoLogin[] = "_OrvantaAutoLogin";
inline constexpr const char kOrvantaMidUsers[] = "OrvantaMidUsers";
inline constexpr const char kOrvantaLastMid[] = "OrvantaLastMid";

class OVAccountStore {
public:
    OVAccountStore() = delete;

    // Entries: allUserInformations {"mid", "pass"}, allMidUsers {"mid", "user"},
    // lastUserInformation {"mid", "pass"}, defaultUser {"user", "pass"} (either may be missing).
    static std::optional<std::string> keychainValueForKey(const std::string& account);
    static void setKeychainValue(const std::string& value, const std::string& account);
    // Records an account's emi (or user name) and makes it the last account; an empty member id,
    // emi or user name writes nothing.
    static void saveMidPassword(const std::string& mid, const std::string& emi);
    static void saveMidUserName(const std::string& mid, const std::string& userName);
    static std::vector<OVDictionary> allUserInformations();
    static std::vector<OVDictionary> allMidUsers();
    static std::optional<OVDictionary> lastUserInformation();
    // Forgets the account's emi; when it was the last account, the last saved one takes its
    // place and auto-login goes off.
    static void removeMid(const std::string& mid);
    static void removeUserWithMid(const std::string& mid);
    // False at every launch; each change is also written to the keychain as a record.
    static bool isAutoLogin();
    static void setIsAutoLogin(bool on);
    static OVDictionary defaultUser();
    // Makes the account the default; with selected, later defaultUser calls keep it.
    static void setDefaultMid(const std::string& mid, bool selected);

    // The auto-login flag and the default account as at launch (tests).
    static void resetForTesting();
};
