// The files that stand in for the keychain and the user defaults: one JSON object each, in the
// data folder, readable by the owner alone (mode 0600) and written whole to a temporary file
// that is then renamed over the old one, so a crash never leaves half a file.
//
// A damaged file is moved aside (".damaged" appended), logged, and the store starts empty; a file
// of another mode is reset to 0600 and logged; a file that cannot be read is left alone and the
// store stays empty and read-only for the process, so nothing overwrites what it could not read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

class OVStoreFile {
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    // Longest name or text value a store takes; longer ones, and any with a zero byte, are
    // refused (a keychain holds ids and short credentials, never documents).
    static constexpr size_t kMaxValueBytes = 64u << 10;
    static constexpr const char* kKeychainFile = "ovr_keychain.json";
    static constexpr const char* kDefaultsFile = "ovr_defaults.json";

    // The two stores of the process, in the Documents folder of the moment they are first used.
    static OVStoreFile& keychain();
    static OVStoreFile& defaults();
    // Forgets both and reads them again from their files (a restart, for tests).
    static void reloadAll();

    explicit OVStoreFile(std::string path);
    const std::string& path() const { return m_path; }
    bool isWritable() const { return m_writable; }

    // Keychain items: a text per service and account. A service lists its items in the order
    // of their account names.
    std::optional<std::string> item(const std::string& service, const std::string& account) const;
    std::vector<std::pair<std::string, std::string>> items(const std::string& service) const;
    bool setItem(const std::string& service, const std::string& account, const std::string& value);
    bool removeItem(const std::string& service, const std::string& account);

    // Defaults: any JSON value per key (null when absent).
    Json::Value value(const std::string& key) const;
    bool setValue(const std::string& key, const Json::Value& value);
    bool removeValue(const std::string& key);

    // Whether a name or text value is one the stores take.
    static bool acceptable(const std::string& text);
    // Parses file bytes as a store; false (with the reason) when they are not one.
    static bool parse(const std::string& bytes, Json::Value& root, std::string& error);

private:
    void load();
    bool save();

    std::string m_path;
    Json::Value m_root{Json::objectValue};
    bool m_writable = true;
};
