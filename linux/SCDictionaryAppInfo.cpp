/*
 * Resolves the operator identifiers in layers: the user defaults first, then the bundle's plist
 * list, then the built-in set. Whatever is taken from the list is written back to the defaults.
 * dictionaryAppInfo is the only lookup that writes, and each getter reaches it only when its own
 * key reads empty. initAppInfo removes the three keys, so the next getter goes back to the list.
 */
#include "SCDictionaryAppInfo.h"

#include "CCFileUtils.h"
#include "CCString.h"
#include "CCUserDefault.h"

using namespace core2d;

namespace {

// CCFileUtils resolves this name to a full path before the file is read.
const char kFileName[] = "customedAppProperty.plist";
// The same three names are the keys inside each plist dictionary and the user-default keys, so a
// stored set mirrors one list entry.
const char kAppIdKey[] = "appId";
const char kAppKeyKey[] = "appKey";
const char kGameIdKey[] = "gameId";

// The fallback set, used only when the list yields no dictionary at all.
SCAppInfo builtInAppInfo()
{
    return {"100081", "6E3D97A8A1A07EE4A1FDC333F77A0D624007F63B83FD9891", "1008"};
}

std::string textOf(CCMutableDictionary<std::string, CCObject*>* dict, const char* key)
{
    // A key that is absent or holds a non-string object gives the empty string, which later counts
    // as not stored.
    CCString* value = dynamic_cast<CCString*>(dict->objectForKey(key));
    return value ? value->m_sString : std::string();
}

// A value counts as stored only when it is not empty: an empty value is never saved.
std::string storedValue(const char* key)
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Without a defaults object every key reads as empty, so callers fall through to the list.
    return defaults ? defaults->getStringForKey(key) : std::string();
}

}  // namespace

std::vector<SCAppInfo> SCDictionaryAppInfo::arrayAppInfosFromFile()
{
    std::vector<SCAppInfo> infos;
    CCMutableArray<CCObject*>* array = CCFileUtils::arrayWithContentsOfFile(CCFileUtils::fullPathFromRelativePath(kFileName));
    for (unsigned int i = 0; i < array->count(); ++i) {
        auto* dict = dynamic_cast<CCMutableDictionary<std::string, CCObject*>*>(array->getObjectAtIndex(i));
        // Entries that are not dictionaries are skipped; a dictionary lacking some keys still
        // yields a set, with those fields empty.
        if (dict)
            infos.push_back({textOf(dict, kAppIdKey), textOf(dict, kAppKeyKey), textOf(dict, kGameIdKey)});
    }
    // The result is never empty, which lets dictionaryAppInfo call front() without a check.
    if (infos.empty())
        infos.push_back(builtInAppInfo());
    return infos;
}

SCAppInfo SCDictionaryAppInfo::dictionaryAppInfo()
{
    SCAppInfo stored{storedValue(kAppIdKey), storedValue(kAppKeyKey), storedValue(kGameIdKey)};
    // All three values must be present. For example, a stored appId and appKey with an empty
    // gameId are both ignored, and the list's first set is used instead.
    if (!stored.appId.empty() && !stored.appKey.empty() && !stored.gameId.empty())
        return stored;
    const SCAppInfo first = arrayAppInfosFromFile().front();
    // This is written back only when none of its fields is empty. Otherwise the set is returned
    // unsaved, and the next call reads the file again.
    saveAppInfo(first.appId, first.appKey, first.gameId);
    return first;
}

std::string SCDictionaryAppInfo::GetAppId()
{
    const std::string value = storedValue(kAppIdKey);
    // A stored key short-circuits; only an empty one triggers the full lookup, which may also
    // store the other two keys.
    return value.empty() ? dictionaryAppInfo().appId : value;
}

std::string SCDictionaryAppInfo::GetAppKey()
{
    const std::string value = storedValue(kAppKeyKey);
    return value.empty() ? dictionaryAppInfo().appKey : value;
}

std::string SCDictionaryAppInfo::GetGameId()
{
    const std::string value = storedValue(kGameIdKey);
    return value.empty() ? dictionaryAppInfo().gameId : value;
}

void SCDictionaryAppInfo::saveAppInfo(const std::string& appId, const std::string& appKey, const std::string& gameId)
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // All or nothing: a partial set is never written, so the three keys stay consistent with one
    // another.
    if (!defaults || appId.empty() || appKey.empty() || gameId.empty())
        return;
    defaults->setStringForKey(kAppIdKey, appId);
    defaults->setStringForKey(kAppKeyKey, appKey);
    defaults->setStringForKey(kGameIdKey, gameId);
    defaults->flush();
}

void SCDictionaryAppInfo::initAppInfo()
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (!defaults)
        return;
    defaults->removeValueForKey(kAppIdKey);
    defaults->removeValueForKey(kAppKeyKey);
    defaults->removeValueForKey(kGameIdKey);
    defaults->flush();
}
