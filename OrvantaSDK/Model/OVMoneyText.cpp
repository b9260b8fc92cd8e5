/*
 * Reads and writes money amounts without depending on the locale. leadingNumber scans the longest
 * leading decimal number by hand and parses only that span with from_chars, so trailing text such
 * as units never makes the parse fail. valueOf applies this to received values, and balanceLine
 * chains leadingNumber, singlePrecision and twoDecimals to write the wallet balance in yuan.
 */
#include "OVMoneyText.h"

#include <charconv>
#include <cfloat>
#include <cmath>

#include "NSObjectExternal.h"

namespace ovmoney {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

double leadingNumber(const std::string& text)
{
    size_t i = 0;
    // Skips the space and the characters '\t' through '\r', the blanks isspace takes in the C
    // locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    // A lone sign or point, as in "-" or ".", has no digits and reads 0.
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            // The span grows past the exponent only here, so "12e" or "12e+" stops before the 'e'
            // and reads 12.
            i = j;
        }
    }
    // from_chars takes no plus sign; the number is read as written, in the C locale.
    const bool negative = text[start] == '-';
    const size_t first = text[start] == '+' || text[start] == '-' ? start + 1 : start;
    double value = 0;
    const auto result = std::from_chars(text.data() + first, text.data() + i, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small a number reads 0, too great a one as infinitely great.
        const size_t e = text.find_first_of("eE", first);
        // For "1e-999" the character after 'e' is '-', so the value is 0; for "1e999" it is
        // HUGE_VAL.
        const bool tiny = e < i && e + 1 < i && text[e + 1] == '-';
        value = tiny ? 0 : HUGE_VAL;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

double singlePrecision(double value)
{
    if (std::isnan(value))
        return 0;
    if (value > FLT_MAX)
        return HUGE_VAL;
    if (value < -FLT_MAX)
        return -HUGE_VAL;
    // Rounding through float gives what a float reading of the amount would give: 0.1 becomes
    // about 0.10000000149.
    return static_cast<double>(static_cast<float>(value));
}

double valueOf(const Json::Value& value)
{
    if (value.isString())
        return leadingNumber(value.asString());
    if (value.isNumeric() && !value.isBool()) {
        const double v = value.asDouble();
        return std::isfinite(v) ? v : 0;
    }
    return 0;
}

std::string twoDecimals(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // 400 bytes hold the largest finite double in fixed notation: 309 integer digits, a sign, a
    // point and two decimals.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(text, result.ptr) : "0.00";
}

std::string balanceLine(const std::string& balanceText)
{
    // For "1234" the value is 1234 / 100 = 12.34, giving "1234奥豆(12.34 元)"; a text that does not
    // start with a number shows 0.00.
    return balanceText + "奥豆(" + twoDecimals(singlePrecision(leadingNumber(balanceText)) / 100) + " 元)";
}

}  // namespace ovmoney
