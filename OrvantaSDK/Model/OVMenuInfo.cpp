/*
 * Turns the login answer's menu list into OVMenuInfo entries. menusOf walks the list and hands
 * each element to ovrMenuInfoFromDictionary, which drops non-objects. Integer fields are read
 * through ovrecord::integer and text fields through the local textOnly reader.
 */
#include "OVMenuInfo.h"

#include "OVRecordFields.h"

namespace {

// Only a text is a text here: a number or a list where a caption or address belongs is absent.
std::optional<std::string> textOnly(const Json::Value& dictionary, const char* key)
{
    if (!dictionary.isMember(key))
        return std::nullopt;
    const Json::Value& value = dictionary[key];
    // A present null counts as an empty text, not as absent: {"pic": null} gives pic == "" while
    // {} gives none.
    if (value.isNull())
        return std::string();
    // Numbers, booleans, lists and objects end here, so {"title": 5} gives none.
    if (!value.isString())
        return std::nullopt;
    return value.asString();
}

}  // namespace

std::optional<OVMenuInfo> OVMenuInfo::ovrMenuInfoFromDictionary(const Json::Value& dictionary)
{
    if (!dictionary.isObject())
        return std::nullopt;
    OVMenuInfo entry;
    entry.action = ovrecord::integer(dictionary, "action");
    entry.pic = textOnly(dictionary, "pic");
    entry.picPressed = textOnly(dictionary, "pic_press");
    entry.url = textOnly(dictionary, "url");
    entry.title = textOnly(dictionary, "title");
    entry.triggerPoint = ovrecord::integer(dictionary, "trigger_point");
    entry.support = ovrecord::integer(dictionary, "support");
    return entry;
}

std::vector<OVMenuInfo> OVMenuInfo::menusOf(const Json::Value* menus)
{
    std::vector<OVMenuInfo> entries;
    if (!menus || !menus->isArray())
        return entries;
    // An element that is not an object yields none and is skipped, so the result can be shorter
    // than the list while keeping its order.
    for (const Json::Value& element : *menus)
        if (std::optional<OVMenuInfo> entry = ovrMenuInfoFromDictionary(element))
            entries.push_back(std::move(*entry));
    return entries;
}
