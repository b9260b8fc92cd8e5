/*
 * Keeps saved accounts as keychain items: one service maps each member id to its emi, another to
 * its user name, and a "last" service per kind holds the most recently saved account beside the
 * auto-login record. Saving goes through saveAccountItem, which replaces the previous last entry,
 * and removeMid rebuilds the last entry from what remains. The auto-login flag and the default
 * account are cached in one process-wide Accounts value, which defaultUser fills lazily from the
 * defaults file and the keychain lists and setDefaultMid overwrites.
 */
#include "OVAccountStore.h"

#include "OVStoreFile.h"

namespace {

// Process-only state; with defaultChosen set, defaultUser returns defaultUser as it stands instead
// of rebuilding it.
struct Accounts {
    bool autoLogin = false;
    OVDictionary defaultUser;
    bool defaultChosen = false;
};

// A function-local static built on first use, so no order of static initialization matters.
Accounts& accounts()
{
    static Accounts s_accounts;
    return s_accounts;
}

OVStoreFile& keychain()
{
    return OVStoreFile::keychain();
}

// The keychain wrapper's add: nothing is written when a part is missing.
void addItem(const char* service, const std::string& account, const std::string& value)
{
    if (!account.empty() && !value.empty())
        keychain().setItem(service, account, value);
}

// Saves one per-account item and makes its account the last one of lastService.
void saveAccountItem(const char* listService, const char* lastService, const std::string& mid,
                     const std::string& value)
{
    // A value the store would refuse must not cost the account its last-account item either.
    if (mid.empty() || value.empty() || !OVStoreFile::acceptable(mid) || !OVStoreFile::acceptable(value))
        return;
    // The write is skipped when the stored value is already equal, so saving the same value twice
    // leaves the list service as it was.
    if (keychain().item(listService, mid) != value)
        addItem(listService, mid, value);
    // Only the first entry that is not the auto-login record is removed, which is the previous
    // last account; the auto-login record stays beside the new one.
    for (const auto& item : keychain().items(lastService))
        if (item.first != kOrvantaAutoLogin) {
            keychain().removeItem(lastService, item.first);
            break;
        }
    // Example: saving mid "7" after mid "5" leaves lastService holding the auto-login record (if
    // any) and "7" only.
    addItem(lastService, mid, value);
}

// Each keychain item becomes {"mid": account, valueKey: value}, in the order items returns them;
// an empty service gives an empty list.
std::vector<OVDictionary> listOf(const char* service, const char* valueKey)
{
    std::vector<OVDictionary> out;
    for (const auto& item : keychain().items(service))
        out.push_back({{"mid", item.first}, {valueKey, item.second}});
    return out;
}

// The pointer points into list and is valid only while that vector lives; entries without "mid"
// are skipped and the first match wins.
const OVDictionary* findMid(const std::vector<OVDictionary>& list, const std::string& mid)
{
    for (const OVDictionary& entry : list)
        if (entry.count("mid") && entry.at("mid") == mid)
            return &entry;
    return nullptr;
}

}  // namespace

std::optional<std::string> OVAccountStore::keychainValueForKey(const std::string& account)
{
    return keychain().item(kOVGameCenter, account);
}

void OVAccountStore::setKeychainValue(const std::string& value, const std::string& account)
{
    keychain().removeItem(kOVGameCenter, account);
    addItem(kOVGameCenter, account, value);
}

void OVAccountStore::saveMidPassword(const std::string& mid, const std::string& emi)
{
    saveAccountItem(kOrvantaUsers, kOrvantaLastUser, mid, emi);
}

void OVAccountStore::saveMidUserName(const std::string& mid, const std::string& userName)
{
    saveAccountItem(kOrvantaMidUsers, kOrvantaLastMid, mid, userName);
}

std::vector<OVDictionary> OVAccountStore::allUserInformations()
{
    return listOf(kOrvantaUsers, "pass");
}

std::vector<OVDictionary> OVAccountStore::allMidUsers()
{
    return listOf(kOrvantaMidUsers, "user");
}

std::optional<OVDictionary> OVAccountStore::lastUserInformation()
{
    for (const auto& item : keychain().items(kOrvantaLastUser))
        if (item.first != kOrvantaAutoLogin)
            return OVDictionary{{"mid", item.first}, {"pass", item.second}};
    return std::nullopt;
}

void OVAccountStore::removeMid(const std::string& mid)
{
    keychain().removeItem(kOrvantaUsers, mid);
    // The last entry is replaced only when the removed id was the last account.
    const auto last = lastUserInformation();
    if (!last || last->at("mid") != mid)
        return;
    keychain().removeItem(kOrvantaLastUser, mid);
    const auto remaining = allUserInformations();
    if (!remaining.empty())
        addItem(kOrvantaLastUser, remaining.back().at("mid"), remaining.back().at("pass"));
    setIsAutoLogin(false);
}

void OVAccountStore::removeUserWithMid(const std::string& mid)
{
    keychain().removeItem(kOrvantaMidUsers, mid);
}

bool OVAccountStore::isAutoLogin()
{
    return accounts().autoLogin;
}

void OVAccountStore::setIsAutoLogin(bool on)
{
    Accounts& a = accounts();
    if (a.autoLogin == on)
        return;
    a.autoLogin = on;
    // A record only: the flag is never read back, so every launch starts with it off.
    keychain().removeItem(kOrvantaLastUser, kOrvantaAutoLogin);
    addItem(kOrvantaLastUser, kOrvantaAutoLogin, on ? "YES" : "NO");
}

OVDictionary OVAccountStore::defaultUser()
{
    Accounts& a = accounts();
    // A chosen default is returned as cached; an unchosen one is rebuilt on every call.
    if (a.defaultChosen)
        return a.defaultUser;
    a.defaultUser.clear();
    const Json::Value chosen = OVStoreFile::defaults().value("mid");
    const std::vector<OVDictionary> all = allUserInformations();
    const std::vector<OVDictionary> names = allMidUsers();
    // The chosen mid counts only when it is a text and both lists hold something; every matching
    // emi entry is copied, and the final one wins.
    if (chosen.isString() && !all.empty() && !names.empty()) {
        const std::string mid = chosen.asString();
        for (const OVDictionary& entry : all)
            if (entry.at("mid") == mid)
                a.defaultUser["pass"] = entry.at("pass");
        if (const OVDictionary* named = findMid(names, mid)) {
            a.defaultUser["user"] = named->at("user");
            // The lookup returns here only when a user name was found as well; otherwise it falls
            // through to the last account, whose emi replaces any emi already copied.
            return a.defaultUser;
        }
    }
    // With no last account and no chosen match, the result is empty.
    if (const auto last = lastUserInformation()) {
        if (const OVDictionary* named = findMid(names, last->at("mid")))
            a.defaultUser["user"] = named->at("user");
        a.defaultUser["pass"] = last->at("pass");
    }
    return a.defaultUser;
}

void OVAccountStore::setDefaultMid(const std::string& mid, bool selected)
{
    Accounts& a = accounts();
    // The previous default is dropped first, so a mid with no saved entries gives an empty
    // default.
    a.defaultUser.clear();
    a.defaultChosen = selected;
    const std::vector<OVDictionary> all = allUserInformations();
    if (const OVDictionary* saved = findMid(all, mid)) {
        a.defaultUser["pass"] = saved->at("pass");
        // The defaults file is written only for a mid that has a saved emi, so a mid that has only
        // a user name is not remembered across launches.
        OVStoreFile::defaults().setValue("mid", mid);
    }
    const std::vector<OVDictionary> names = allMidUsers();
    if (const OVDictionary* named = findMid(names, mid))
        a.defaultUser["user"] = named->at("user");
}

void OVAccountStore::resetForTesting()
{
    // Keychain items and the defaults file are untouched; only the cached flag and the cached
    // default are cleared.
    accounts() = Accounts();
}
