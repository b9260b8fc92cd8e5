// The wallet history records, their merge by time text, the wallet answer and the amount texts,
// read from answers of the right shape and of every wrong one.
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JsonText.h"

#include "OVMoneyText.h"
#include "OVRechargeInfo.h"
#include "Wallet.h"

namespace {

using vqtest::parseJson;

TEST(OVWalletRecordsTest, RecordsKeepWhatTheAnswerHolds)
{
    // The first record has every field as text, the second has numbers and null, and the third has
    // a null, a list and a key read only as a consumption; the last four elements are not objects.
    const Json::Value histories = parseJson(R"([
        {"moneyAct": "10.00", "orderNo": "A1", "payChannelName": "支付宝", "time": "2015-01-02 10:00:00", "walletMoney": "1000"},
        {"moneyAct": 1, "orderNo": null, "time": 20150101, "walletMoney": 100.5},
        {"payChannelName": null, "appName": "潜艇大战", "time": ["x"]},
        "not a record", 7, null, [1]
    ])");
    const auto recharges = OVRechargeInfo::OVRechargeInfoWithArray(histories);
    // Seven elements go in and three records come out, with each key read on its own, so one wrong
    // field leaves the others as they were.
    ASSERT_EQ(recharges.size(), 3u) << "elements that are not objects are skipped";
    EXPECT_EQ(recharges[0]->moneyAct, "10.00");
    EXPECT_EQ(recharges[0]->orderNo, "A1");
    EXPECT_EQ(recharges[0]->payChannelName, "支付宝");
    EXPECT_EQ(recharges[0]->time, "2015-01-02 10:00:00");
    EXPECT_EQ(recharges[0]->walletMoney, "1000");
    EXPECT_EQ(recharges[1]->moneyAct, "1") << "numbers as their text";
    EXPECT_EQ(recharges[1]->orderNo, "") << "null is the empty text";
    EXPECT_EQ(recharges[1]->time, "20150101");
    EXPECT_EQ(recharges[1]->walletMoney, "100.5");
    EXPECT_EQ(recharges[1]->payChannelName, std::nullopt) << "an absent key has no value";
    EXPECT_EQ(recharges[2]->payChannelName, "");
    EXPECT_EQ(recharges[2]->time, std::nullopt) << "a list is no text";

    // The same array read as consumptions gives the same three records, in the same order, and
    // these also carry appName.
    const auto consumptions = OVConsumeInfo::OVConsumeInfoWithArray(histories);
    ASSERT_EQ(consumptions.size(), 3u);
    EXPECT_EQ(consumptions[2]->appName, "潜艇大战");
    EXPECT_EQ(consumptions[0]->appName, std::nullopt);
    EXPECT_EQ(consumptions[0]->orderNo, "A1") << "the input's order";

    // A null, an object, a text, an empty list or a number each give no records from either
    // reader.
    for (const char* none : {"null", "{}", "\"histories\"", "[]", "5"}) {
        EXPECT_TRUE(OVRechargeInfo::OVRechargeInfoWithArray(parseJson(none)).empty()) << none;
        EXPECT_TRUE(OVConsumeInfo::OVConsumeInfoWithArray(parseJson(none)).empty()) << none;
    }
}

TEST(OVWalletRecordsTest, TheMergeSortsByTimeTextNewestFirstAndKeepsTiesInOrder)
{
    // r3's time is the number 2015, which is read as the text "2015", so it ties with c3's text
    // "2015".
    const auto recharges = OVRechargeInfo::OVRechargeInfoWithArray(parseJson(R"([
        {"time": "2015-01-03", "orderNo": "r1"}, {"time": "2015-01-01", "orderNo": "r2"},
        {"time": 2015, "orderNo": "r3"}, {"orderNo": "r4"}, {"time": "2015-01-02", "orderNo": "r5"}])"));
    const auto consumptions = OVConsumeInfo::OVConsumeInfoWithArray(parseJson(R"([
        {"time": "2015-01-02", "orderNo": "c1"}, {"time": "2015-01-04", "orderNo": "c2"},
        {"time": "2015", "orderNo": "c3"}, {"orderNo": "c4"}])"));
    std::vector<std::string> order;
    for (const OVWalletRecordPtr& r : mergeWalletRecords(recharges, consumptions))
        order.push_back(*r->orderNo);
    // Texts compare character by character ("2015" < "2015-..."); equal times keep recharges
    // first; records without a time come last, in their order.
    EXPECT_EQ(order, (std::vector<std::string>{"c2", "r1", "r5", "c1", "r2", "r3", "c3", "r4", "c4"}));
    // Two empty lists merge into no records.
    EXPECT_TRUE(mergeWalletRecords({}, {}).empty());
}

TEST(OVWalletRecordsTest, TheWalletReadsAnswersOfAnyShape)
{
    // Each case gives the answer, then the money text, its leading number, and the unpaid and
    // pay-password flags expected.
    const struct {
        const char* answer;
        std::string money;
        double value;
        bool unpaid;
        bool password;
    } cases[] = {
        {R"({"walletMoney": 500, "HAVE_UNPAY_ORDER": true, "NEED_PAY_PASSWORD": 1})", "500", 500, true, true},
        {R"({"walletMoney": "600", "HAVE_UNPAY_ORDER": "0", "NEED_PAY_PASSWORD": "true"})", "600", 600, false, true},
        {R"({"walletMoney": "12abc", "NEED_PAY_PASSWORD": "no"})", "12abc", 12, false, false},
        {R"({"walletMoney": "abc", "NEED_PAY_PASSWORD": null})", "abc", 0, false, false},
        {R"({"walletMoney": null, "NEED_PAY_PASSWORD": ""})", "", 0, false, false},
        {R"({"walletMoney": [1], "HAVE_UNPAY_ORDER": {}, "NEED_PAY_PASSWORD": [true]})", "", 0, false, false},
        {R"({"walletMoney": false})", "0", 0, false, false},
        {R"([])", "", 0, false, false},
        {R"("text")", "", 0, false, false},
    };
    // walletMoney false reads as the text "0"; "12abc" keeps its text but is worth 12 by its
    // leading digits; a list, an object or a non-object answer leaves each field empty or false.
    for (const auto& c : cases) {
        const auto wallet = Wallet::walletWithDictionary(parseJson(c.answer));
        EXPECT_EQ(wallet->money, c.money) << c.answer;
        EXPECT_EQ(wallet->moneyValue, c.value) << c.answer;
        EXPECT_EQ(wallet->historyOrder, c.unpaid) << c.answer;
        EXPECT_EQ(wallet->payPassword, c.password) << c.answer;
    }
}

TEST(OVWalletRecordsTest, AmountTextsReadTheLeadingNumberWhateverTheLocale)
{
    // Leading blanks and a sign are taken, and a comma, a letter or a lone 'e' ends the number;
    // hex, nan, inf and full-width digits give 0, and 1e-999 underflows to 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"  -3.25kg", -3.25}, {"+7", 7},     {"1,000", 1},   {".5", 0.5},       {"5.", 5},
        {"1e5", 1e5},   {"1e", 1},            {"2E-2x", 0.02}, {"nan", 0},   {"inf", 0},        {"0x10", 0},
        {"１２", 0},    {"", 0},              {"-", 0},       {".", 0},      {"1e999", HUGE_VAL}, {"1e-999", 0},
    };
    // The checks run in the C locale and again in one whose decimal mark is a comma, so "1,000"
    // must still read 1 and "12.5" must read 12.5.
    const auto check = [&](const char* where) {
        for (const auto& c : cases)
            EXPECT_EQ(ovmoney::leadingNumber(c.text), c.value) << where << ": " << c.text;
        EXPECT_EQ(ovmoney::twoDecimals(1.5), "1.50") << where;
        // balanceLine divides the amount by 100, so 150 gives 1.50 元; a text with no number, or
        // one that overflows to HUGE_VAL, shows 0.00.
        EXPECT_EQ(ovmoney::balanceLine("150"), "150奥豆(1.50 元)") << where;
        EXPECT_EQ(ovmoney::balanceLine("0"), "0奥豆(0.00 元)") << where;
        EXPECT_EQ(ovmoney::balanceLine("abc"), "abc奥豆(0.00 元)") << where;
        EXPECT_EQ(ovmoney::balanceLine("1e999"), "1e999奥豆(0.00 元)") << where;
    };
    check("C");
    // The name is copied into a string because the text setlocale returns may be overwritten by
    // the next call; it is restored at the end so later tests run in the starting locale.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Only the first of these locales the system has is used; with none installed, only the C run
    // happens.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            check(name);
            break;
        }
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
