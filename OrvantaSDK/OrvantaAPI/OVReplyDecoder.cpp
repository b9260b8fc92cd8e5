#include "OVReplyDecoder.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#include "OVUIText.h"

namespace {

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Names the converter may be asked for: registry names and aliases, nothing that could carry
// conversion flags ("//IGNORE").
bool plausibleCharsetName(const std::string& name)
{
    if (name.empty() || name.size() > 40)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-_.:+()", c);
    });
}

bool isAscii(const std::string& bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::optional<std::string> convert(iconv_t cd, const std::string& bytes)
{
    // No character set of the registry takes more than four UTF-8 bytes per input byte.
    const size_t limit = bytes.size() * 4 + 16;
    std::string out(std::min<size_t>(limit, bytes.size() * 2 + 16), '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t used = 0;
    while (inLeft > 0) {
        char* to = &out[used];
        size_t toLeft = out.size() - used;
        const size_t r = iconv(cd, &in, &inLeft, &to, &toLeft);
        used = out.size() - toLeft;
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno != E2BIG || out.size() >= limit)
            return std::nullopt;  // a byte that does not belong to the set, or a cut sequence
        out.resize(std::min(limit, out.size() * 2));
    }
    out.resize(used);
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const Json::CharReaderBuilder& jsonSettings()
{
    static const Json::CharReaderBuilder s_builder = [] {
        Json::CharReaderBuilder b;
        b["collectComments"] = false;
        b["allowComments"] = false;
        b["allowSpecialFloats"] = false;
        b["failIfExtra"] = true;
        b["stackLimit"] = OVReplyDecoder::kMaxDepth;
        return b;
    }();
    return s_builder;
}

// False with the parser's message when the bytes are no JSON.
bool parseJson(const std::string& bytes, Json::Value& out, std::string& message)
{
    try {
        const std::unique_ptr<Json::CharReader> reader(jsonSettings().newCharReader());
        return reader->parse(bytes.data(), bytes.data() + bytes.size(), &out, &message);
    } catch (const std::exception& e) {
        message = e.what();  // nested past the limit
        return false;
    }
}

// The bytes read in the character set: the bytes themselves when they already are that text,
// else the converted text in storage; null when they do not read in that set.
const std::string* readAs(const std::string& charset, const std::string& bytes, std::string& storage)
{
    const std::string name = lowerCase(charset);
    if (name == "utf-8" || name == "utf8")
        return ovui::isValidUtf8(bytes) ? &bytes : nullptr;
    if (name.empty() || name == "us-ascii" || name == "ascii" || !plausibleCharsetName(name))
        return isAscii(bytes) ? &bytes : nullptr;
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))  // not a set the converter knows: ASCII
        return isAscii(bytes) ? &bytes : nullptr;
    std::optional<std::string> out = convert(cd, bytes);
    iconv_close(cd);
    if (!out)
        return nullptr;
    storage = std::move(*out);
    return &storage;
}

// The reply's text (see stringWithResponse), without copying bytes that need no change.
const std::string* textOf(const std::string& charset, const std::string& bytes, std::string& storage)
{
    const std::string* text = readAs(charset, bytes, storage);
    if (!text || *text == " " || text->find('%') == std::string::npos)
        return text;
    std::optional<std::string> unescaped = OVReplyDecoder::removePercentEncoding(*text);
    if (!unescaped)
        return nullptr;
    storage = std::move(*unescaped);
    return &storage;
}

}  // namespace

std::string OVReplyDecoder::charsetOf(const std::string& contentType)
{
    const std::string lower = lowerCase(contentType);
    size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return "";
    at += 8;
    size_t end = lower.find_first_of("; \t", at);
    std::string name = contentType.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    return name;
}

std::optional<std::string> OVReplyDecoder::toUtf8(const std::string& charset, const std::string& bytes)
{
    std::string storage;
    const std::string* text = readAs(charset, bytes, storage);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::string> OVReplyDecoder::removePercentEncoding(const std::string& text)
{
    const size_t first = text.find('%');
    if (first == std::string::npos)
        return text;
    std::string out(text, 0, first);
    out.reserve(text.size());
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int hi = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int lo = hi >= 0 ? hexDigit(text[i + 2]) : -1;
        if (lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    if (!ovui::isValidUtf8(out))
        return std::nullopt;
    return out;
}

std::optional<std::string> OVReplyDecoder::stringWithResponse(const std::string& charset, const std::string& bytes)
{
    std::string storage;
    const std::string* text = textOf(charset, bytes, storage);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

OVReplyDecoder::Outcome OVReplyDecoder::decode(const std::string& charset, const std::string& bytes)
{
    Outcome outcome;
    if (bytes.empty())
        return outcome;
    std::string storage;
    const std::string* text = textOf(charset, bytes, storage);
    const bool useText = text && *text != " " && !text->empty();
    const std::string& first = useText ? *text : bytes;
    Json::Value parsed;
    std::string message;
    bool ok = parseJson(first, parsed, message);
    // An escape inside a JSON text ("%22") can break what was whole before unescaping.
    if (!ok && useText && text != &bytes) {
        parsed = Json::Value();
        ok = parseJson(bytes, parsed, message);
    }
    if (!ok) {
        outcome.error = OVError{OVError::kJSONDomain, OVError::kBadJSON, message};
        return outcome;
    }
    if (parsed.isObject())
        outcome.answer = std::move(parsed);
    return outcome;
}
