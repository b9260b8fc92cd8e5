// What the in-package browser does with a link its page tries to open: a payment result, a
// hand-off to a payment client, a copy to the clipboard, the Weibo login's answer, or a plain
// load; and the readers those links need. Pure text work, no screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace OVBrowserLinks {

// The most a copy link puts on the clipboard.
constexpr size_t kMaxCopyBytes = 64 * 1024;

// By substring, the first that matches in this order.
enum class Kind { Paid, Unpaid, Wallet, Card, CopyOrder, CopyCode, Weibo, Load };
Kind kindOf(const std::string& url, const std::string& weiboInterceptAddress);

// The value of a query key: the first place where the key (literal, letters in any case) starts
// the text or follows "&" or "?", then one or more "=", up to the next "&" or the end. "" when
// the key is nowhere so. One pass, constant memory, whatever the address's length.
std::string jiexi(const std::string& key, const std::string& address);

// The text a copy link puts on the clipboard: the link percent-unescaped as UTF-8 minus its first
// 7 characters, at most kMaxCopyBytes (cut on a character boundary). None when an escape is broken
// or the bytes are not UTF-8.
std::optional<std::string> copyText(const std::string& url);

// The member-centre marker and the Weibo interception address, from the API server's address
// (host with its port when it has one): "<host>/account/index" and
// "http://<host>/login/intercept?login=weibo".
std::string hostOf(const std::string& baseAddress);
std::string memberCentreMarker(const std::string& httpsBase);
std::string weiboInterceptAddress(const std::string& httpBase);

// The Weibo login's answer in an intercepted address. Each value is read from the address as it
// came and then unescaped, so an escaped "&" or "=" stays inside its value.
struct WeiboAnswer {
    bool success = false;  // msg_code 2000
    std::string openid;
    std::string nick;
    std::string gender;
    std::string desc;  // msg_desc
};
WeiboAnswer weiboAnswer(const std::string& url);

}  // namespace OVBrowserLinks
