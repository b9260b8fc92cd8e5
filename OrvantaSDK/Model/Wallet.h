// The wallet answer of the charge screen: the balance in 奥豆 as received, whether an unpaid
// order exists and whether paying from the wallet needs the pay password.
#pragma once

#include <memory>
#include <string>

#include <json/json.h>

class Wallet {
public:
    // Any value: a missing key gives no balance and NO; a value of any type never throws.
    static std::shared_ptr<Wallet> walletWithDictionary(const Json::Value& dictionary);

    // "walletMoney" as text ("" when absent or null; numbers as their text).
    std::string money;
    // Its value: numbers as they are, texts by their leading number, anything else 0.
    double moneyValue = 0;
    bool historyOrder = false;  // "HAVE_UNPAY_ORDER"
    bool payPassword = false;   // "NEED_PAY_PASSWORD"
};
