/*
 * Implements the tolerant field readers that the answer records share. Each reader looks its key
 * up through find, which gives null for a non-object dictionary or an absent key. On either, every
 * reader falls back to its default: none, 0, false or a null value.
 */
#include "OVRecordFields.h"

#include "NSObjectExternal.h"

namespace ovrecord {

namespace {

const Json::Value* find(const Json::Value& dictionary, const char* key)
{
    // The length-taking find looks the key up without building a std::string.
    return dictionary.isObject() ? dictionary.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

}  // namespace

std::optional<std::string> text(const Json::Value& dictionary, const char* key)
{
    const Json::Value* value = find(dictionary, key);
    // Lists and objects are refused before description, so they never become text.
    if (!value || value->isArray() || value->isObject())
        return std::nullopt;
    return NSNullSafe::description(*value);
}

int32_t integer(const Json::Value& dictionary, const char* key)
{
    const Json::Value* value = find(dictionary, key);
    return value ? NSNullSafe::intValue(*value) : 0;
}

bool boolean(const Json::Value& dictionary, const char* key)
{
    const Json::Value* value = find(dictionary, key);
    if (!value)
        return false;
    if (value->isBool())
        return value->asBool();
    if (value->isNumeric())
        return NSNullSafe::floatValue(*value) != 0;
    if (!value->isString())
        return false;
    const std::string t = value->asString();
    // Leading blanks and one sign are skipped, then every leading zero: "-007" stops at '7' and is
    // true, while "000" runs off the end and is false.
    size_t i = t.find_first_not_of(" \t\r\n");
    if (i != std::string::npos && (t[i] == '+' || t[i] == '-'))
        ++i;
    while (i < t.size() && t[i] == '0')
        ++i;
    // The first remaining character alone decides: "yes", "True" and "2x" are true; "no", "0.5"
    // (stopping at '.') and "" are false.
    return i < t.size() && std::string("YyTt123456789").find(t[i]) != std::string::npos;
}

double floating(const Json::Value& dictionary, const char* key)
{
    const Json::Value* value = find(dictionary, key);
    return value ? NSNullSafe::floatValue(*value) : 0;
}

Json::Value object(const Json::Value& dictionary, const char* key)
{
    const Json::Value* value = find(dictionary, key);
    // The value is returned by copy, so the result does not alias the dictionary.
    return value && value->isObject() ? *value : Json::Value();
}

Json::Value list(const Json::Value& dictionary, const char* key)
{
    const Json::Value* value = find(dictionary, key);
    return value && value->isArray() ? *value : Json::Value();
}

}  // namespace ovrecord
