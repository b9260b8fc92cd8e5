/*
 * Classifies the payment page's links and hands fetched orders to an external card or wallet
 * client. Link kinds are read by prefix or substring. quickPayFetchURL turns a quick-pay link into
 * a server address, handOff fetches the order body from it through fetchOrder, and passes the body
 * to the card plugin or the wallet client. trustOperatorPages lets the web view accept the
 * configured CA for the API server's host, and resolveRequestString decodes a query into key-value
 * pairs.
 */
#include "OVPaymentHandOff.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "AlixPay.h"
#include "CCCommon.h"
#include "NSStringEncode.h"
#include "OVHttpExchange.h"
#include "OVPlatformServices.h"
#include "OVServerConfig.h"
#include "OVUIAlertView.h"
#include "OVUIDevice.h"
#include "OVUIText.h"
#include "OVUIWebView.h"
#include "UPPayPlugin.h"

namespace OVPaymentHandOff {

// Opened when the player picks "安装" in the missing-wallet alert.
const char* const kWalletStoreURL = "https://itunes.apple.com/cn/app/zhi-fu-bao-qian-bao/id333206289";
// rechargeLinkKind and quickPayFetchURL both test these prefixes; the text after the prefix
// becomes the query of the fetch address.
const char* const kQuickPayWalletPrefix = "http://quickpay_alipay:";
const char* const kQuickPayCardPrefix = "http://quickpay_udpay:";

namespace {

// Keeps empty pieces: "a&&b" gives "a", "", "b"; text without the separator gives one piece, and
// empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        // On the last piece end is npos, so end - start wraps, and substr stops at the end of the
        // text.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

void diagnostic(int line, const char* operation, const char* message)
{
    // Prints only the file name after the last slash.
    const char* file = std::strrchr(__FILE__, '/');
    std::fprintf(stderr, "%s:%d\t%s\t%s\n", file ? file + 1 : __FILE__, line, operation, message);
}

}  // namespace

bool isAcceptableOrder(int64_t status, const std::string& body)
{
    // An order is accepted only with a 2xx status, at most kMaxOrderBytes and valid UTF-8.
    return status >= 200 && status < 300 && body.size() <= kMaxOrderBytes && ovui::isValidUtf8(body);
}

std::optional<std::string> fetchOrder(const std::string& url)
{
    OVHttpRequest request;
    request.url = url;
    request.timeoutSeconds = kFetchTimeoutSeconds;
    request.caFile = OVServerConfig::shared().caFile;
    request.maxBytes = kMaxOrderBytes;
    const OVHttpResult result = performHttp(request);
    // A transport error and a refused answer are both logged and give nullopt, which makes handOff
    // return false.
    if (result.error) {
        core2d::CCLog("operator package: payment order from %s failed: %s", url.c_str(), result.error->description.c_str());
        return std::nullopt;
    }
    if (!isAcceptableOrder(result.status, result.bytes)) {
        core2d::CCLog("operator package: payment order from %s refused (status %d, %zu bytes)", url.c_str(),
                      static_cast<int>(result.status), result.bytes.size());
        return std::nullopt;
    }
    return result.bytes;
}

std::optional<std::string> quickPayFetchURL(const std::string& link, Client client)
{
    // A card link whose text after the prefix is "id=7" gives the API base plus
    // "open/pay-async/?act=getquickpay_udpay&id=7". A link with the other client's prefix gives
    // nullopt.
    const std::string prefix = client == Client::Wallet ? kQuickPayWalletPrefix : kQuickPayCardPrefix;
    if (link.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const char* act = client == Client::Wallet ? "open/pay-async/?act=getquickpay_alipay"
                                               : "open/pay-async/?act=getquickpay_udpay";
    return OVServerConfig::shared().apiBase + act + "&" + link.substr(prefix.size());
}

void trustOperatorPages()
{
    const OVServerConfig& servers = OVServerConfig::shared();
    // Without a CA file nothing is trusted, and neither is anything when the base has no "://".
    if (servers.caFile.empty())
        return;
    const std::string& base = servers.apiTlsBase;
    const size_t start = base.find("://");
    if (start == std::string::npos)
        return;
    const size_t hostStart = start + 3;
    // The host is the text between "://" and the first ':' or '/', so a port or path is dropped;
    // with neither, it runs to the end.
    const size_t end = base.find_first_of(":/", hostStart);
    ovui::WebView::trustCertificateForHost(base.substr(hostStart, end - hostStart), servers.caFile);
}

void showMissingWalletAlert()
{
    ovui::AlertView::show("提示", "您还没有安装支付宝快捷支付，请先安装。", "安装", {"取消"}, kMissingWalletAlertTag,
                          [](ovui::AlertView&, int index) {
                              // Index 0 is the "安装" button; "取消" does nothing.
                              if (index == 0)
                                  ovui::Application::openURL(kWalletStoreURL);
                          });
}

bool handOff(Client client, const std::string& fetchURL, ovui::ViewController* page,
             std::weak_ptr<UPPayPluginDelegate> delegate)
{
    // Returns false only when no order arrives; once an order is fetched it returns true, whatever
    // the client does with it.
    const std::optional<std::string> order = fetchOrder(fetchURL);
    if (!order)
        return false;
    if (client == Client::Card) {
        UPPayPlugin::startPay(*order, "00", page, std::move(delegate));
        return true;
    }
    // A missing client brings up the install alert and a signature error is logged; every other
    // result needs nothing here.
    switch (AlixPay::shared()->pay(*order, OVPlatformServices::shared()->appScheme())) {
    case AlixPay::kNotInstalled:
        showMissingWalletAlert();
        break;
    case AlixPay::kSignatureError:
        diagnostic(__LINE__, "-[OVPaymentHandOff handOff]", "签名错误！");
        break;
    default:
        break;
    }
    return true;
}

PurchaseLink purchaseLinkKind(const std::string& url)
{
    // Substring tests in this order: code=0 is checked before code=1.
    if (stringContains(url, "order/getResult.do?code=0"))
        return PurchaseLink::Paid;
    if (stringContains(url, "order/getResult.do?code=1"))
        return PurchaseLink::Unpaid;
    if (stringContains(url, "pay/alipayclient.do"))
        return PurchaseLink::Wallet;
    if (stringContains(url, "pay/upmpclient.do"))
        return PurchaseLink::Card;
    return PurchaseLink::Other;
}

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

RechargeLink rechargeLinkKind(const std::string& url, const std::string& latestResultPage, const std::string& cashierPage)
{
    // Result links are tested first. An empty page string never matches, because startsWith
    // refuses an empty prefix.
    if (startsWith(url, "ovrpaymentresult"))
        return RechargeLink::Result;
    if (startsWith(url, latestResultPage) || startsWith(url, cashierPage))
        return RechargeLink::ResultPage;
    if (startsWith(url, kQuickPayWalletPrefix))
        return RechargeLink::Wallet;
    if (startsWith(url, kQuickPayCardPrefix))
        return RechargeLink::Card;
    return RechargeLink::Other;
}

std::optional<LinkResult> resultOfLink(const std::string& link)
{
    // "unfinish" does not begin with "finish": the order of the rows does not matter.
    static const struct {
        const char* prefix;
        LinkResult result;
    } table[] = {
        {"ovrpaymentresult://success", {true, 0}},  {"ovrpaymentresult://fail", {true, 1}},
        {"ovrpaymentresult://wait", {true, 2}},     {"ovrpaymentresult://finish", {false, 0}},
        {"ovrpaymentresult://unfinish", {false, 1}},
    };
    for (const auto& row : table)
        if (startsWith(link, row.prefix))
            return row.result;
    return std::nullopt;
}

bool stringContains(const std::string& text, const std::string& part)
{
    return !part.empty() && text.find(part) != std::string::npos;
}

OVDictionary resolveRequestString(const std::string& url)
{
    OVDictionary pairs;
    // The whole address is decoded first, so an encoded '?', '&' or '=' also acts as a separator;
    // a failed decode gives no pairs.
    const std::optional<std::string> text = NSStringEncode::percentDecodedString(url);
    if (!text)
        return pairs;
    const std::vector<std::string> pieces = split(*text, '?');
    // Only the text between the first and second '?' is read.
    if (pieces.size() < 2)
        return pairs;
    for (const std::string& piece : split(pieces[1], '&')) {
        const std::vector<std::string> parts = split(piece, '=');
        // A piece without '=' or with more than one, such as "a=b=c", is skipped; a repeated key
        // keeps its last value.
        if (parts.size() == 2)
            pairs[parts[0]] = parts[1];
    }
    return pairs;
}

}  // namespace OVPaymentHandOff
