// Null-safe reading of decoded server answers, two Base64 helpers and DES. Answers are JSON
// values; a JSON null where a text, number or list was expected answers like an empty value,
// and no helper throws on a value of an unexpected type.
#pragma once

#include <optional>
#include <string>

#include <json/json.h>

// NSDictionary(SafeObjectForKey)
struct NSDictionarySafe {
    // None when the key is absent (or the value is not an object); "" when the key holds null;
    // otherwise the value.
    static std::optional<Json::Value> safeObjectForKey(const Json::Value& dictionary, const std::string& key);
};

// NSString(notNull)
struct NSStringNotNull {
    // The value itself unless it is absent or null, else "".
    static Json::Value notNullString(const Json::Value* value);
    static Json::Value notNullString(const std::optional<Json::Value>& value)
    {
        return notNullString(value ? &*value : nullptr);
    }
};

// NSNull(SafeValue) and the readings the package makes of any answer value.
struct NSNullSafe {
    // "" for null; texts as they are; numbers and booleans as text; lists and objects as JSON.
    static std::string description(const Json::Value& value);
    // Numbers (truncated, clamped), numeric texts (their leading number) and booleans; else 0.
    static int32_t intValue(const Json::Value& value);
    // Booleans; numbers other than 0; texts that, after spaces, a sign and zeros, begin with
    // "Y", "y", "T", "t" or a digit 1 to 9. False for anything else.
    static bool boolValue(const Json::Value& value);
    static double floatValue(const Json::Value& value);
    // False for null whatever the text; otherwise whether the value's description equals it.
    static bool isEqualToString(const Json::Value& value, const std::string& text);
    // Elements of a list or object; 0 for anything else.
    static size_t count(const Json::Value& value);
    // Bytes of a text; 0 for anything else.
    static size_t length(const Json::Value& value);
};

// NSString(Base64), standard alphabet with "=" fill.
struct NSStringBase64 {
    // None when the text does not decode.
    static std::optional<std::string> stringFromBase64String(const std::string& base64);
    // None for an empty text.
    static std::optional<std::string> base64String(const std::string& text);
};

// NSData(Crypto): DES, ECB, PKCS#7 padding; the key is the first 8 bytes of the key text,
// padded with zero bytes. None for empty data or key or when the cipher fails.
struct NSDataCrypto {
    static std::optional<std::string> DESEncrypt(const std::string& data, const std::string& key);
    static std::optional<std::string> DESDecrypt(const std::string& data, const std::string& key);
};
