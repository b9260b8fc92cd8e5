// The player's security state as the account-security pages read it from the member-centre
// information (the account answer the member centre keeps). Any shape reads safely: a missing
// dictionary or key, or a value of an unexpected type, counts as unset.
#pragma once

#include <string>

#include <json/json.h>

struct AccountSafeInfo {
    bool bindMobile = false;   // "bind_mobile", read as a boolean
    bool hasQuestion = false;  // "pwd_question" is a non-empty text
    bool payPassword = false;  // "pay_password", read as a boolean
    std::string question;      // "pwd_question" when it is a text
    std::string memberNumber;  // "member_num" when it is a text

    static AccountSafeInfo from(const Json::Value& info);
    // From what the member centre keeps now.
    static AccountSafeInfo current();

    // The bound number with all but its first three characters and those from index 7 on
    // replaced by "****"; a shorter or missing number keeps what it has.
    static std::string maskedNumber(const std::string& number);
};
