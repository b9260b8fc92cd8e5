// The application's identifiers towards the operator (application id, key and game id): kept in
// the engine's user defaults under "appId", "appKey" and "gameId", first taken from the bundle's
// "customedAppProperty.plist" or, without one, from built-in values.
#pragma once

#include <string>
#include <vector>

struct SCAppInfo {
    std::string appId;
    std::string appKey;
    std::string gameId;
};

class SCDictionaryAppInfo {
public:
    // The dictionaries of the bundle's list (an array of dictionaries); the built-in set alone
    // when the file is missing, is no array or holds no dictionary.
    static std::vector<SCAppInfo> arrayAppInfosFromFile();
    // The stored set when all three keys are stored; otherwise the list's first set, which is
    // then stored.
    static SCAppInfo dictionaryAppInfo();

    // The stored value of the key, else that value of dictionaryAppInfo.
    static std::string GetAppId();
    static std::string GetAppKey();
    static std::string GetGameId();

    // Stores the three values, and only when none is empty.
    static void saveAppInfo(const std::string& appId, const std::string& appKey, const std::string& gameId);
    // Forgets the stored values.
    static void initAppInfo();
};
