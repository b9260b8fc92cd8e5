// How the answer records read a decoded JSON dictionary. An absent key leaves a field at its
// default; JSON null reads as the empty text (0, false); a value of an unexpected type (a list
// where a text is expected, a text where an object is) never throws and reads as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/json.h>

namespace ovrecord {

// Texts as they are, numbers and booleans as their text, null as ""; none when absent or a
// list or object.
std::optional<std::string> text(const Json::Value& dictionary, const char* key);
// Numbers (truncated, clamped), numeric texts (their leading number), booleans; else 0.
int32_t integer(const Json::Value& dictionary, const char* key);
// Numbers not 0; texts starting (after blanks, a sign and zeros) with Y, y, T, t or 1-9.
bool boolean(const Json::Value& dictionary, const char* key);
double floating(const Json::Value& dictionary, const char* key);
// The value when it is an object (a list), else null.
Json::Value object(const Json::Value& dictionary, const char* key);
Json::Value list(const Json::Value& dictionary, const char* key);

}  // namespace ovrecord
