// The account detail list's merge: 250 recharges and 250 consumptions sorted together by their
// time texts, newest first, against a stable sort of the 500 time texts alone in the same run.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "OVRechargeInfo.h"

namespace {

// Times as the server writes them, in an order that is neither sorted nor reversed.
std::string timeText(int i)
{
    const int n = (i * 7919) % 500;
    char text[32];
    std::snprintf(text, sizeof text, "2015-%02d-%02d %02d:%02d:00", 1 + n % 12, 1 + n % 28, n % 24, n % 60);
    return text;
}

struct Records {
    std::vector<std::shared_ptr<OVRechargeInfo>> recharges;
    std::vector<std::shared_ptr<OVConsumeInfo>> consumptions;
    std::vector<std::string> times;
};

const Records& records()
{
    static const Records r = [] {
        Records made;
        for (int i = 0; i < 500; ++i) {
            Json::Value d;
            d["time"] = timeText(i);
            d["orderNo"] = "A" + std::to_string(i);
            d["walletMoney"] = "100";
            d["moneyAct"] = "1";
            if (i % 2 == 0)
                made.recharges.push_back(OVRechargeInfo::OVRechargeInfoWithDictionary(d));
            else
                made.consumptions.push_back(OVConsumeInfo::OVConsumeInfoWithDictionary(d));
            made.times.push_back(timeText(i));
        }
        return made;
    }();
    return r;
}

void BM_MergeWalletRecords(benchmark::State& state)
{
    const Records& r = records();
    for (auto _ : state) {
        auto rows = mergeWalletRecords(r.recharges, r.consumptions);
        if (rows.size() != 500)
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_MergeWalletRecords);

void BM_StableSortTimeTexts(benchmark::State& state)
{
    const Records& r = records();
    for (auto _ : state) {
        std::vector<std::string> times = r.times;
        std::stable_sort(times.begin(), times.end(), std::greater<>());
        benchmark::DoNotOptimize(times);
    }
}
BENCHMARK(BM_StableSortTimeTexts);

}  // namespace
