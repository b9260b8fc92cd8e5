// Texts from servers reach the screen only as plain, valid UTF-8.
#pragma once

#include <string>

namespace ovui {

// Every byte sequence that is not well-formed UTF-8 (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, cut sequences) becomes U+FFFD; valid text is unchanged.
std::string repairUtf8(const std::string& text);
bool isValidUtf8(const std::string& text);

}  // namespace ovui
