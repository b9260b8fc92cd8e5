// Handing a payment from an operator's page to a payment client. The server's page holds a link;
// the page intercepts it, fetches the client's order text from the server (a blocking GET on the
// main thread, at most kFetchTimeoutSeconds), and starts the card client with it as transaction
// number or the wallet client with it as order. A fetch that fails, answers other than 2xx, is
// longer than kMaxOrderBytes or is not UTF-8 is never handed to a client. Also the two text
// helpers every payment page shares. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "OVNotificationCenter.h"

namespace ovui {
class ViewController;
}
class UPPayPluginDelegate;

namespace OVPaymentHandOff {

constexpr double kFetchTimeoutSeconds = 10;
constexpr size_t kMaxOrderBytes = 64 * 1024;
constexpr int kMissingWalletAlertTag = 123;
// The wallet client's page in the application store.
extern const char* const kWalletStoreURL;

// The links of the recharge page (the rest after the prefix goes to the server's address).
extern const char* const kQuickPayWalletPrefix;  // "http://quickpay_alipay:"
extern const char* const kQuickPayCardPrefix;    // "http://quickpay_udpay:"

enum class Client { Card, Wallet };

// The order text the server answers at the address; none when the fetch failed (the reason is
// logged).
std::optional<std::string> fetchOrder(const std::string& url);
// Whether a reply may be an order: a 2xx status, at most kMaxOrderBytes, UTF-8.
bool isAcceptableOrder(int64_t status, const std::string& body);

// The recharge page's fetch address for a quick-pay link of that client ("<http base>
// open/pay-async/?act=getquickpay_alipay&<rest>"); none when the link is not one.
std::optional<std::string> quickPayFetchURL(const std::string& link, Client client);

// Fetches the order and starts the client: the card client with mode "00", the page presenting
// it and the delegate receiving its answer; the wallet with the application's scheme (a missing
// wallet shows its alert, a signature error writes a diagnostic line). False when the fetch
// failed and no client was called.
bool handOff(Client client, const std::string& fetchURL, ovui::ViewController* page,
             std::weak_ptr<UPPayPluginDelegate> delegate);

// The operator's pages over https are trusted with the certificate the package checks its own
// requests against (when one is set).
void trustOperatorPages();

// The missing-wallet alert ("安装" opens the wallet's store page).
void showMissingWalletAlert();

// Whether the part occurs in the text; an empty part never does.
bool stringContains(const std::string& text, const std::string& part);
// The query pairs of an address: the whole text percent-unescaped first (none at all when an
// escape is broken or the bytes are not UTF-8), then the part between the first and a second "?"
// split at "&", each piece of exactly one "=" giving a pair, later keys replacing earlier ones.
OVDictionary resolveRequestString(const std::string& url);

}  // namespace OVPaymentHandOff
