/*
 * Decides what the in-package browser does with a link and reads the values such links carry, all
 * as plain string work. kindOf sorts a link by fixed substrings, checked in a set order; jiexi
 * pulls a query value out of an address; copyText turns a copy link into clipboard text; hostOf
 * feeds the two address builders; weiboAnswer reads the Weibo login's answer with jiexi and then
 * unescapes each value.
 */
#include "OVBrowserLinks.h"

#include <cstdlib>

#include "NSStringEncode.h"
#include "OVPaymentHandOff.h"
#include "OVUIText.h"

namespace OVBrowserLinks {

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Callers pass at below text.size(), so the subtraction never wraps. The key is compared letter by
// letter with ASCII case folded, so "OpenID" matches "openid".
bool keyAt(const std::string& text, size_t at, const std::string& key)
{
    if (text.size() - at < key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (lower(text[at + i]) != lower(key[i]))
            return false;
    return true;
}

// An escaped value unescaped; as it came when it does not unescape.
std::string unescaped(const std::string& value)
{
    return NSStringEncode::percentDecodedString(value).value_or(value);
}

}  // namespace

Kind kindOf(const std::string& url, const std::string& weiboInterceptAddress)
{
    using OVPaymentHandOff::stringContains;
    if (stringContains(url, "order/getResult.do?code=0"))
        return Kind::Paid;
    if (stringContains(url, "order/getResult.do?code=1"))
        return Kind::Unpaid;
    if (stringContains(url, "pay/alipayclient.do"))
        return Kind::Wallet;
    if (stringContains(url, "pay/upmpclient.do"))
        return Kind::Card;
    if (stringContains(url, "objc://"))
        return Kind::CopyOrder;
    if (stringContains(url, "objd://"))
        return Kind::CopyCode;
    if (stringContains(url, weiboInterceptAddress))
        return Kind::Weibo;
    return Kind::Load;
}

std::string jiexi(const std::string& key, const std::string& address)
{
    if (key.empty())
        return "";
    for (size_t at = 0; at < address.size(); ++at) {
        // A key only counts at the start of the address or right after "&" or "?". So "id" is not
        // found inside "openid=5", because the "n" before it ends the search at that place.
        if (at > 0 && address[at - 1] != '&' && address[at - 1] != '?')
            continue;
        if (!keyAt(address, at, key))
            continue;
        size_t value = at + key.size();
        if (value >= address.size() || address[value] != '=')
            continue;
        // Every "=" after the key is skipped: "a?nick==bo&x=1" gives "bo".
        while (value < address.size() && address[value] == '=')
            ++value;
        const size_t end = address.find('&', value);
        return address.substr(value, end == std::string::npos ? std::string::npos : end - value);
    }
    return "";
}

std::optional<std::string> copyText(const std::string& url)
{
    std::optional<std::string> text = NSStringEncode::percentDecodedString(url);
    if (!text)
        return std::nullopt;
    const std::string valid = ovui::repairUtf8(*text);
    size_t at = 0;
    for (int skipped = 0; skipped < 7 && at < valid.size(); ++skipped)
        at += ovui::utf8LeadLength(static_cast<unsigned char>(valid[at]));
    std::string copy = valid.substr(std::min(at, valid.size()));
    if (copy.size() > kMaxCopyBytes) {
        size_t cut = kMaxCopyBytes;
        // Steps back past UTF-8 continuation bytes (10xxxxxx) so the cut lands on the start of a
        // character.
        while (cut > 0 && (static_cast<unsigned char>(copy[cut]) & 0xC0) == 0x80)
            --cut;
        copy.resize(cut);
    }
    return copy;
}

std::string hostOf(const std::string& baseAddress)
{
    const size_t scheme = baseAddress.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = baseAddress.find_first_of("/?#", start);
    return baseAddress.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string memberCentreMarker(const std::string& httpsBase)
{
    return hostOf(httpsBase) + "/account/index";
}

std::string weiboInterceptAddress(const std::string& httpBase)
{
    return "http://" + hostOf(httpBase) + "/login/intercept?login=weibo";
}

WeiboAnswer weiboAnswer(const std::string& url)
{
    WeiboAnswer answer;
    const std::string code = unescaped(jiexi("msg_code", url));
    // atoi reads "2000" as 2000. Text that is not a number reads as 0, which counts as a failure.
    answer.success = std::atoi(code.c_str()) == 2000;
    answer.openid = unescaped(jiexi("openid", url));
    answer.nick = unescaped(jiexi("nick", url));
    answer.gender = unescaped(jiexi("gender", url));
    answer.desc = unescaped(jiexi("msg_desc", url));
    return answer;
}

}  // namespace OVBrowserLinks
