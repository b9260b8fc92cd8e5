/*
 * Holds the captcha answer's raw values and turns them into usable data on demand.
 * vcoeInfoWithDictionary stores the image, selection code and success values unchanged. imageBytes
 * bounds and Base64-decodes the image text. keyCharacters splits the selection code into UTF-8
 * characters and drops the bracket, comma and blank separators.
 */
#include "OVVcodeInfo.h"

#include <cctype>
#include <limits>
#include <memory>

#include "NSObjectExternal.h"
#include "base64.h"

namespace {

// One UTF-8 character starting at i (a malformed byte counts as one character).
size_t characterLength(const std::string& text, size_t i)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte sets the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4; a continuation byte or invalid lead byte counts as 1.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off at the end, or broken by a byte that is not a continuation byte, falls
    // back to one byte, so the caller's loop always advances.
    if (i + n > text.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

}  // namespace

std::optional<OVVcodeInfo> OVVcodeInfo::vcoeInfoWithDictionary(const Json::Value* dictionary)
{
    if (!dictionary)
        return std::nullopt;
    OVVcodeInfo info;
    info.imageString = NSDictionarySafe::safeObjectForKey(*dictionary, "image");
    info.selectionCode = NSDictionarySafe::safeObjectForKey(*dictionary, "selectionCode");
    info.isSuccess = NSDictionarySafe::safeObjectForKey(*dictionary, "success");
    return info;
}

std::optional<std::string> OVVcodeInfo::imageBytes() const
{
    if (!imageString || !imageString->isString())
        return std::nullopt;
    const std::string text = imageString->asString();
    // What the text would decode to is counted before anything is allocated.
    size_t symbols = 0;
    for (const unsigned char c : text) {
        // Counting stops at the first padding sign.
        if (c == '=')
            break;
        symbols += std::isalnum(c) || c == '+' || c == '/';
    }
    // Every 4 alphabet symbols decode to 3 bytes, so 12 symbols estimate 9 bytes; the size check
    // also keeps the length within the decoder's unsigned int parameter.
    if (symbols / 4 * 3 > kMaxImageBytes || text.size() > std::numeric_limits<unsigned int>::max())
        return std::nullopt;
    unsigned char* decoded = nullptr;
    const int length = core2d::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                            static_cast<unsigned int>(text.size()), &decoded);
    // Ownership of the decoder's buffer is taken at once, so the buffer is released on every
    // return below.
    std::unique_ptr<unsigned char[]> owned(decoded);
    if (length <= 0)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(decoded), static_cast<size_t>(length));
}

std::optional<std::vector<std::string>> OVVcodeInfo::keyCharacters() const
{
    if (!selectionCode || !selectionCode->isString())
        return std::nullopt;
    const std::string text = selectionCode->asString();
    std::vector<std::string> kept;
    size_t characters = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = characterLength(text, i);
        // The limit counts characters, not bytes, and separators count too: "[a, b]" is 6
        // characters.
        if (++characters > kMaxSelectionCharacters)
            return std::nullopt;
        // Each character is kept as its own text, so a multi-byte character such as "中" becomes
        // one key title.
        const std::string c = text.substr(i, n);
        if (c != "[" && c != "]" && c != "," && c != " ")
            kept.push_back(c);
        i += n;
    }
    return kept;
}
