/*
 * Builds the user, linked-account and registration records from decoded answers. UserInfomation
 * and OVEvenUsersInfo read their keys through lookup, which uses
 * NSDictionarySafe::safeObjectForKey. RegisterAccountInfo uses plain, which copies a present value
 * as it is. textOf turns a stored value into display text.
 */
#include "UserInfomation.h"

#include "NSObjectExternal.h"

namespace {

std::optional<Json::Value> lookup(const Json::Value& dictionary, const char* key)
{
    return NSDictionarySafe::safeObjectForKey(dictionary, key);
}

std::optional<Json::Value> plain(const Json::Value& dictionary, const char* key)
{
    if (!dictionary.isObject())
        return std::nullopt;
    const Json::Value* value = dictionary.find(key, key + std::char_traits<char>::length(key));
    // A present value is copied unchanged, null included; only a non-object dictionary or an
    // absent key gives none.
    return value ? std::optional<Json::Value>(*value) : std::nullopt;
}

}  // namespace

// Wraps the token and avatar texts as JSON string values, the type those fields hold.
UserInfomation::UserInfomation(std::string mid_, std::string token_, std::string avatarUrl_)
    : mid(std::move(mid_)), token(Json::Value(std::move(token_))), avatarUrl(Json::Value(std::move(avatarUrl_)))
{
}

std::string UserInfomation::textOf(const std::optional<Json::Value>& value)
{
    // None, null, lists and objects all show as ""; any other value goes through description.
    if (!value || value->isNull() || value->isArray() || value->isObject())
        return "";
    return NSNullSafe::description(*value);
}

std::optional<UserInfomation> UserInfomation::userInfomationWithDictionary(const Json::Value* dictionary)
{
    if (!dictionary)
        return std::nullopt;
    const Json::Value& d = *dictionary;
    UserInfomation u;
    u.userName = lookup(d, "username");
    u.nickName = lookup(d, "nickname");
    std::optional<Json::Value> mid = lookup(d, "mid");
    // "umid" is read only when "mid" gives none; if neither gives a value, mid keeps its default.
    if (!mid)
        mid = lookup(d, "umid");
    // mid is stored as text, so a numeric identifier becomes its description.
    if (mid)
        u.mid = NSNullSafe::description(*mid);
    u.token = lookup(d, "access_token");
    u.msg_desc = lookup(d, "msg_desc");
    u.msg_code = lookup(d, "msg_code");
    u.vip = lookup(d, "vip");
    u.grade = lookup(d, "grade");
    u.avatarUrl = lookup(d, "avatar");
    u.phone = lookup(d, "phone");
    u.securityPhone = lookup(d, "security_num");
    u.gender = lookup(d, "gender");
    u.expiresIn = lookup(d, "expires_in");
    u.emi = lookup(d, "emi");
    u.menus = lookup(d, "menus");
    u.drogue = lookup(d, "drogue");
    return u;
}

std::optional<OVEvenUsersInfo> OVEvenUsersInfo::evenUsersInfoWithDictionary(const Json::Value* dictionary)
{
    if (!dictionary)
        return std::nullopt;
    const Json::Value& d = *dictionary;
    OVEvenUsersInfo r;
    r.appId = lookup(d, "appId");
    r.mid = lookup(d, "mid");
    r.lastAppName = lookup(d, "lastAppName");
    // The null value does not count as the empty text: it reads as "" and is kept.
    const std::optional<Json::Value> remark = lookup(d, "remark");
    // The empty-text test looks at the raw stored value, not at lookup's result.
    const Json::Value* raw = d.isObject() && d.isMember("remark") ? &d["remark"] : nullptr;
    // An absent remark or a raw empty text becomes "无"; any other present value is stored as
    // lookup returned it.
    if (!remark || (raw && NSNullSafe::isEqualToString(*raw, "")))
        r.remark = Json::Value("无");
    else
        r.remark = remark;
    r.lastTime = lookup(d, "lastTime");
    return r;
}

RegisterAccountInfo RegisterAccountInfo::initWithDict(const Json::Value& dictionary)
{
    RegisterAccountInfo r;
    r.userName = plain(dictionary, "username");
    r.nickName = plain(dictionary, "nickname");
    // plain keeps each value's JSON type, so a numeric mid stays a number here, unlike the text
    // mid of UserInfomation.
    r.mid = plain(dictionary, "mid");
    r.token = plain(dictionary, "token");
    r.errorMsg = plain(dictionary, "error_msg");
    r.errorCode = plain(dictionary, "error_code");
    return r;
}
