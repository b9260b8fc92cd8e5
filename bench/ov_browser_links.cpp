// The browser's link filter on intercepted Weibo addresses: the row of the link table and the
// four values its answer reads (query scanner per key), against the reference: one plain split
// of each query at "&" and "=" into a map.
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "OVBrowserLinks.h"

namespace {

// This is the intercept base handed to kindOf, and the prefix every generated address starts with.
const char kIntercept[] = "http://127.0.0.1:8080/login/intercept?login=weibo";

const std::vector<std::string>& addresses()
{
    // There are 1000 addresses, built once. Every seventh (i = 0, 7, 14 and so on) has msg_code
    // 3001 and the rest 2000. Each openid is 1000000 + i·7919, so every openid is distinct.
    static const std::vector<std::string> s_addresses = [] {
        std::vector<std::string> list;
        for (int i = 0; i < 1000; ++i)
            list.push_back(std::string(kIntercept) + "&msg_code=" + (i % 7 == 0 ? "3001" : "2000") +
                           "&openid=" + std::to_string(1000000 + i * 7919) + "&nick=player" + std::to_string(i) +
                           "&gender=" + (i % 2 ? "m" : "f") + "&msg_desc=%E6%88%90%E5%8A%9F");
        return list;
    }();
    return s_addresses;
}

void LinkFilterWeiboAddresses(benchmark::State& state)
{
    for (auto _ : state) {
        size_t seen = 0;
        for (const std::string& url : addresses()) {
            // Addresses not classed as Kind::Weibo skip the lookups. The lengths of the four
            // values are summed into seen so the results are used.
            if (OVBrowserLinks::kindOf(url, kIntercept) != OVBrowserLinks::Kind::Weibo)
                continue;
            for (const char* key : {"msg_code", "openid", "nick", "gender"})
                seen += OVBrowserLinks::jiexi(key, url).size();
        }
        benchmark::DoNotOptimize(seen);
    }
    // One item is one address, on both sides alike.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(addresses().size()));
}
BENCHMARK(LinkFilterWeiboAddresses);

void ReferenceQuerySplit(benchmark::State& state)
{
    for (auto _ : state) {
        size_t seen = 0;
        for (const std::string& url : addresses()) {
            std::map<std::string, std::string> fields;
            // Scanning starts just after '?'. With no '?', scanning starts at the end, so the map
            // stays empty.
            size_t at = url.find('?');
            at = at == std::string::npos ? url.size() : at + 1;
            while (at < url.size()) {
                size_t end = url.find('&', at);
                if (end == std::string::npos)
                    end = url.size();
                const size_t eq = url.find('=', at);
                // A field with no '=' before its '&' is skipped, and a key that repeats keeps its
                // last value.
                if (eq != std::string::npos && eq < end)
                    fields[url.substr(at, eq - at)] = url.substr(eq + 1, end - eq - 1);
                at = end + 1;
            }
            for (const char* key : {"msg_code", "openid", "nick", "gender"})
                seen += fields[key].size();
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(addresses().size()));
}
BENCHMARK(ReferenceQuerySplit);

}  // namespace
