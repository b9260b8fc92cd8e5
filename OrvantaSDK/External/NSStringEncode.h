// String helpers the package offers the whole application: address, HTML and XML escaping, MD5,
// URL-safe Base64, a time stamp, the e-mail test and display widths. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>

class NSStringEncode {
public:
    // Percent-encoding of the UTF-8 bytes: everything but letters, digits and "-_.~" is escaped.
    static std::string URLEncodedString(const std::string& text);
    // "+" becomes a space, then every escape its byte; none for a broken escape or bytes that are
    // not UTF-8.
    static std::optional<std::string> URLDecodedString(const std::string& text);
    // Every escape its byte, "+" kept; none for a broken escape or bytes that are not UTF-8.
    static std::optional<std::string> percentDecodedString(const std::string& text);
    static std::string HTMLEscapeString(const std::string& text);
    static std::string HTMLEntityString(const std::string& text);
    // MD5 of the UTF-8 bytes in upper-case hex.
    static std::string md5(const std::string& text);
    // URL-safe Base64 ("-" and "_") with "=" fill; "" for "".
    static std::string base64Encoding(const std::string& text);
    // The local time now (package wall clock), "yyyyMMddHHmmss".
    static std::string timeString();
    static std::string DeviceUUID();
    static std::optional<std::string> basestationTitle(const std::string&) { return std::nullopt; }

    // Without leading and trailing spaces, tabs and other space separators; line breaks stay.
    static std::string trim(const std::string& text);
    static bool isEmailAddress(const std::string& text);
    static std::string xmlEncodeString(const std::string& text);
    // 1 for every ASCII UTF-16 unit, 2 for every other unit.
    static size_t asciiCharLength(const std::string& text);
};
