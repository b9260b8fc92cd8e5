/*
 * Reads wallet history answers into recharge and consumption records and merges them for display.
 * Both kinds fill the shared OVWalletRecord fields through readShared, then their own field.
 * readAll turns a list into records with a given per-element maker. mergeWalletRecords combines
 * both result lists into one time-sorted list of base-class pointers.
 */
#include "OVRechargeInfo.h"

#include <algorithm>

#include "OVRecordFields.h"

namespace {

void readShared(OVWalletRecord& record, const Json::Value& d)
{
    record.moneyAct = ovrecord::text(d, "moneyAct");
    record.orderNo = ovrecord::text(d, "orderNo");
    record.time = ovrecord::text(d, "time");
    record.walletMoney = ovrecord::text(d, "walletMoney");
}

template <typename Record, typename Make>
std::vector<std::shared_ptr<Record>> readAll(const Json::Value& array, Make make)
{
    std::vector<std::shared_ptr<Record>> records;
    if (!array.isArray())
        return records;
    // Reserves room for every element even though non-objects are skipped, so capacity can exceed
    // the final count.
    records.reserve(array.size());
    for (const Json::Value& element : array)
        if (element.isObject())
            records.push_back(make(element));
    return records;
}

}  // namespace

const std::string& OVWalletRecord::shown(const std::optional<std::string>& field)
{
    // A function-local static outlives the call, so an absent field can still be returned by
    // reference.
    static const std::string s_none;
    return field ? *field : s_none;
}

std::shared_ptr<OVRechargeInfo> OVRechargeInfo::OVRechargeInfoWithDictionary(const Json::Value& dictionary)
{
    auto record = std::make_shared<OVRechargeInfo>();
    // No object check is needed: on a non-object every ovrecord::text call finds no key and gives
    // none.
    readShared(*record, dictionary);
    record->payChannelName = ovrecord::text(dictionary, "payChannelName");
    return record;
}

std::vector<std::shared_ptr<OVRechargeInfo>> OVRechargeInfo::OVRechargeInfoWithArray(const Json::Value& array)
{
    return readAll<OVRechargeInfo>(array, &OVRechargeInfo::OVRechargeInfoWithDictionary);
}

std::shared_ptr<OVConsumeInfo> OVConsumeInfo::OVConsumeInfoWithDictionary(const Json::Value& dictionary)
{
    auto record = std::make_shared<OVConsumeInfo>();
    readShared(*record, dictionary);
    record->appName = ovrecord::text(dictionary, "appName");
    return record;
}

std::vector<std::shared_ptr<OVConsumeInfo>> OVConsumeInfo::OVConsumeInfoWithArray(const Json::Value& array)
{
    return readAll<OVConsumeInfo>(array, &OVConsumeInfo::OVConsumeInfoWithDictionary);
}

std::vector<OVWalletRecordPtr> mergeWalletRecords(const std::vector<std::shared_ptr<OVRechargeInfo>>& recharges,
                                                  const std::vector<std::shared_ptr<OVConsumeInfo>>& consumptions)
{
    std::vector<OVWalletRecordPtr> rows;
    rows.reserve(recharges.size() + consumptions.size());
    rows.insert(rows.end(), recharges.begin(), recharges.end());
    rows.insert(rows.end(), consumptions.begin(), consumptions.end());
    // stable_sort keeps insertion order for equal keys, which is what puts recharges before
    // consumptions at equal times.
    std::stable_sort(rows.begin(), rows.end(), [](const OVWalletRecordPtr& a, const OVWalletRecordPtr& b) {
        // If either time is missing, a goes first only when it has a time and b has none; two
        // missing times compare equal and keep their order.
        if (!a->time || !b->time)
            return a->time.has_value() && !b->time.has_value();
        // Times compare byte by byte, greatest first, so "9" sorts before "10".
        return *a->time > *b->time;
    });
    return rows;
}
