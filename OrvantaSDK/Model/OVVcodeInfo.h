// The captcha answer: the picture as Base64 text, the characters offered on the keypad written
// "[a, b, c, ...]" and the server's flag. Values are kept as the answer gives them; null reads as
// "", an absent key as none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

class OVVcodeInfo {
public:
    // Pictures and key lists beyond these are not used.
    static constexpr size_t kMaxImageBytes = 8u << 20;
    static constexpr size_t kMaxSelectionCharacters = 1000;

    static std::optional<OVVcodeInfo> vcoeInfoWithDictionary(const Json::Value* dictionary);

    // The picture's bytes: the Base64 text decoded, characters outside the alphabet skipped.
    // None when the image is not a text, does not decode, or decodes to more than kMaxImageBytes.
    std::optional<std::string> imageBytes() const;
    // The key titles: the selection code's characters (UTF-8) without "[", "]", "," and blanks.
    // None when it is not a text or is longer than kMaxSelectionCharacters characters.
    std::optional<std::vector<std::string>> keyCharacters() const;

    std::optional<Json::Value> imageString;    // "image"
    std::optional<Json::Value> selectionCode;  // "selectionCode"
    std::optional<Json::Value> isSuccess;      // "success"
};
