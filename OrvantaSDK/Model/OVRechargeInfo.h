// One line of the player's wallet history as the operator's API returns it: a recharge (money
// paid into the wallet) or a consumption (wallet currency spent in a game). Every field keeps the
// answer's value: absent key none, JSON null "", numbers and booleans as their text; a list or an
// object where a text belongs reads as none. The two kinds share moneyAct, orderNo, time and
// walletMoney, so the lists merge and sort them together by time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

class OVWalletRecord {
public:
    virtual ~OVWalletRecord() = default;

    std::optional<std::string> moneyAct;     // yuan, as text
    std::optional<std::string> orderNo;
    std::optional<std::string> time;         // compared as text
    std::optional<std::string> walletMoney;  // 奥豆, as text

    // The value or "" when there is none.
    static const std::string& shown(const std::optional<std::string>& field);
};

class OVRechargeInfo : public OVWalletRecord {
public:
    std::optional<std::string> payChannelName;

    static std::shared_ptr<OVRechargeInfo> OVRechargeInfoWithDictionary(const Json::Value& dictionary);
    // One record per element, in order; elements that are not objects are skipped, and anything
    // but a list (a missing "histories") gives none.
    static std::vector<std::shared_ptr<OVRechargeInfo>> OVRechargeInfoWithArray(const Json::Value& array);
};

class OVConsumeInfo : public OVWalletRecord {
public:
    std::optional<std::string> appName;

    static std::shared_ptr<OVConsumeInfo> OVConsumeInfoWithDictionary(const Json::Value& dictionary);
    static std::vector<std::shared_ptr<OVConsumeInfo>> OVConsumeInfoWithArray(const Json::Value& array);
};

using OVWalletRecordPtr = std::shared_ptr<OVWalletRecord>;

// All recharges, then all consumptions, sorted by time text, greatest first. Equal times keep
// that order (recharges before consumptions, each kind in its own order); a record without a
// time comes after every record with one.
std::vector<OVWalletRecordPtr> mergeWalletRecords(const std::vector<std::shared_ptr<OVRechargeInfo>>& recharges,
                                                  const std::vector<std::shared_ptr<OVConsumeInfo>>& consumptions);
