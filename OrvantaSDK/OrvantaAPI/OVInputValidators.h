// What the package's forms accept: mobile numbers, account names, e-mail addresses, passwords,
// the end of a national id and amounts of money. Each check takes the whole text.
#pragma once

#include <string>

class OVInputValidators {
public:
    OVInputValidators() = delete;

    static bool validateMobile(const std::string& text);
    static bool validateUserName(const std::string& text);
    static bool validateEmailAddress(const std::string& text);
    static bool validatePassword(const std::string& text);
    static bool validateNationalID(const std::string& text);
    // Digits, or groups of three after a comma, then an optional decimal point and one or two
    // digits: the whole text.
    static bool validateMoney(const std::string& text);
};
