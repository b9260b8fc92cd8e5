#include "OVInputValidators.h"

#include <algorithm>
#include <regex>

namespace {

bool matches(const std::string& text, const std::regex& pattern)
{
    return !text.empty() && std::regex_match(text, pattern);
}

}  // namespace

bool OVInputValidators::validateMobile(const std::string& text)
{
    static const std::regex p("1[0-9]{10}");
    return matches(text, p);
}

bool OVInputValidators::validateUserName(const std::string& text)
{
    static const std::regex p("[A-Za-z][A-Za-z0-9]{1,9}");
    return matches(text, p);
}

bool OVInputValidators::validateEmailAddress(const std::string& text)
{
    static const std::regex p(R"([a-zA-Z0-9_\-\.\+]+@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
    return matches(text, p);
}

bool OVInputValidators::validatePassword(const std::string& text)
{
    static const std::regex p("[a-zA-Z0-9]{6,16}");
    return matches(text, p);
}

bool OVInputValidators::validateNationalID(const std::string& text)
{
    static const std::regex p("[0-9]{5}[a-zA-Z0-9]");
    return matches(text, p);
}

bool OVInputValidators::validateMoney(const std::string& text)
{
    // Digits, or one to three digits and groups of ",ddd"; then a decimal point (a point: "12a5"
    // is no amount) and one or two digits. Read by hand: a pattern matcher recurses once per
    // character and a long pasted text would exhaust the stack.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    if (point != std::string::npos) {
        const size_t decimals = text.size() - point - 1;
        if (decimals < 1 || decimals > 2 || !digit(text[point + 1]) || !digit(text.back()))
            return false;
    }
    if (whole.empty())
        return false;
    const size_t comma = whole.find(',');
    if (comma == std::string::npos)
        return std::all_of(whole.begin(), whole.end(), digit);
    if (comma < 1 || comma > 3 || !std::all_of(whole.begin(), whole.begin() + comma, digit))
        return false;
    for (size_t i = comma; i < whole.size(); i += 4)
        if (i + 4 > whole.size() || whole[i] != ',' || !digit(whole[i + 1]) || !digit(whole[i + 2]) || !digit(whole[i + 3]))
            return false;
    return true;
}
