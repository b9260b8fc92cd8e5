// Texts from servers reach the screen only as plain, valid UTF-8.
#pragma once

#include <string>
#include <vector>

namespace ovui {

// Every byte sequence that is not well-formed UTF-8 (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, cut sequences) becomes U+FFFD; valid text is unchanged.
std::string repairUtf8(const std::string& text);
bool isValidUtf8(const std::string& text);
// The byte length of the character that begins with this byte (1 to 4, by its lead bits).
size_t utf8LeadLength(unsigned char lead);
// The characters of a text, each kept whole (a cut last one as the bytes that remain).
std::vector<std::string> utf8Characters(const std::string& text);
// How many characters a text holds (the bytes that are not continuation bytes).
size_t utf8Length(const std::string& text);

}  // namespace ovui
