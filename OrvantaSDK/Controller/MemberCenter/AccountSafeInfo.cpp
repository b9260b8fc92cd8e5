/*
 * Reads the player's security flags from the member-centre JSON and masks a bound number. valueOf
 * returns a static null for a non-object or a missing key, so from accepts any shape; current
 * feeds it what OVKeptValues keeps.
 */
#include "AccountSafeInfo.h"

#include <vector>

#include "NSObjectExternal.h"
#include "OVKeptValues.h"
#include "OVUIText.h"

namespace {

const Json::Value& valueOf(const Json::Value& info, const char* key)
{
    static const Json::Value s_null;
    if (!info.isObject() || !info.isMember(key))
        return s_null;
    return info[key];
}

}  // namespace

AccountSafeInfo AccountSafeInfo::from(const Json::Value& info)
{
    AccountSafeInfo state;
    state.bindMobile = NSNullSafe::boolValue(valueOf(info, "bind_mobile"));
    state.payPassword = NSNullSafe::boolValue(valueOf(info, "pay_password"));
    const Json::Value& question = valueOf(info, "pwd_question");
    // A non-text question, like an empty one, leaves hasQuestion false.
    if (question.isString()) {
        state.question = question.asString();
        state.hasQuestion = !state.question.empty();
    }
    const Json::Value& number = valueOf(info, "member_num");
    if (number.isString())
        state.memberNumber = number.asString();
    return state;
}

AccountSafeInfo AccountSafeInfo::current()
{
    return from(OVKeptValues::getMemberCenterInfomation());
}

std::string AccountSafeInfo::maskedNumber(const std::string& number)
{
    // Characters are counted in UTF-8, so "12345678901" gives "123****8901". Characters 3 to 6 are
    // dropped, and a 5-character "12345" gives "123****".
    const std::vector<std::string> chars = ovui::utf8Characters(number);
    std::string out;
    for (size_t i = 0; i < chars.size() && i < 3; ++i)
        out += chars[i];
    out += "****";
    for (size_t i = 7; i < chars.size(); ++i)
        out += chars[i];
    return out;
}
