// Amounts as the wallet screens read and write them, the same under every locale: the value of
// a typed or received amount is its leading decimal number, and yuan are written with a point.
#pragma once

#include <string>

#include <json/json.h>

namespace ovmoney {

// The leading decimal number of the text, as a float reading of it does: blanks, a sign, digits
// with at most one point, an exponent; 0 when the text does not start with one ("nan", "inf",
// hexadecimal and full-width digits are no number). Beyond the double range: 0 for a number
// too small, infinity for one too great.
double leadingNumber(const std::string& text);
// The value rounded to single precision and widened again (infinity beyond the float range).
double singlePrecision(double value);
// A received amount: numbers as they are, texts by their leading number, anything else 0.
double valueOf(const Json::Value& value);
// "%.2f" with a decimal point whatever the locale; "0.00" for a value that is not finite.
std::string twoDecimals(double value);
// The wallet's balance line: "<text>奥豆(<text's single-precision value / 100, two decimals> 元)".
std::string balanceLine(const std::string& balanceText);

}  // namespace ovmoney
