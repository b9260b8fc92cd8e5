// Addresses the operator's pages navigate to, as both payment pages read them: the purchase page's
// substring tests, the recharge page's prefix tests and the rest of a quick-pay link, the result
// links' pairs, the wallet's return address, and the same bytes as a hand-off order body. Any bytes
// give an answer, never a crash; the answers agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "AlixPay.h"
#include "NSStringEncode.h"
#include "OVPaymentHandOff.h"
#include "OVServerConfig.h"
#include "OVUIWebView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OVPaymentHandOff;
    const std::string url(reinterpret_cast<const char*>(data), size);
    const std::string base = OVServerConfig::shared().apiBase;

    const PurchaseLink purchase = purchaseLinkKind(url);
    if (purchase == PurchaseLink::Wallet && !stringContains(url, "pay/alipayclient.do"))
        std::abort();

    const RechargeLink recharge =
        rechargeLinkKind(url, base + "open/payment/show_leatest_charge_result.html", "https://m.example/cashier");
    for (Client client : {Client::Wallet, Client::Card}) {
        const auto fetch = quickPayFetchURL(url, client);
        const RechargeLink expected = client == Client::Wallet ? RechargeLink::Wallet : RechargeLink::Card;
        // Only a link of that prefix gives a fetch, and the fetch stays on the API server.
        if (fetch.has_value() != (recharge == expected))
            std::abort();
        if (fetch && fetch->compare(0, base.size(), base) != 0)
            std::abort();
    }
    // The pairs are read from the decoded link: an escaped "?" counts there.
    const OVDictionary pairs = resolveRequestString(url);
    const std::optional<std::string> decoded = NSStringEncode::percentDecodedString(url);
    if (!pairs.empty() && (!decoded || decoded->find('?') == std::string::npos))
        std::abort();
    const auto result = resultOfLink(url);
    if (result && recharge != RechargeLink::Result)
        std::abort();

    (void)AlixPay::shared()->handleOpenURL(url);
    (void)ovui::WebView::isLoadableURL(url);
    if (isAcceptableOrder(200, url) && url.size() > kMaxOrderBytes)
        std::abort();
    return 0;
}
