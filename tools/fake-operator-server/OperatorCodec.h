// The stand-in's own reading of what the package sends: the salted signature, the scrambled
// fields, MD5 texts and form fields. Written apart from the package's encoder, sharing only the
// secret values, so that a fault in one side is not mirrored by the other.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fakeoperator {

std::string md5Hex(const std::string& text);
// MD5 of the salt's first half, the texts one after another, and the salt's second half.
std::string saltedHash(const std::vector<std::string>& texts);
// The clear text of a scrambled field; none when it is not one.
std::optional<std::string> unscramble(const std::string& scrambled);
// Every "%XX" replaced; a broken escape stays as it is.
std::string percentDecode(const std::string& text);
// Every byte but letters, digits and "-_.~" as "%XX".
std::string percentEncode(const std::string& text);
// Base64 with the standard alphabet and "=" fill.
std::string base64(const std::string& bytes);
// "a=1&b=2" into decoded fields (later keys win); a "?" inside a pair starts a new pair, as
// in the member-area addresses that hold two of them.
void parseFields(const std::string& text, std::map<std::string, std::string>& fields);

}  // namespace fakeoperator
