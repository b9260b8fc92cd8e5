/*
 * Builds a Wallet from the charge screen's answer through the shared record helpers: the balance
 * as received text and as a number, and the two flags.
 */
#include "Wallet.h"

#include "OVMoneyText.h"
#include "OVRecordFields.h"

std::shared_ptr<Wallet> Wallet::walletWithDictionary(const Json::Value& dictionary)
{
    auto wallet = std::make_shared<Wallet>();
    wallet->money = ovrecord::text(dictionary, "walletMoney").value_or("");
    const Json::Value* money = dictionary.isObject() && dictionary.isMember("walletMoney") ? &dictionary["walletMoney"] : nullptr;
    // A missing key gives 0, matching the empty text above.
    wallet->moneyValue = money ? ovmoney::valueOf(*money) : 0;
    wallet->historyOrder = ovrecord::boolean(dictionary, "HAVE_UNPAY_ORDER");
    wallet->payPassword = ovrecord::boolean(dictionary, "NEED_PAY_PASSWORD");
    return wallet;
}
