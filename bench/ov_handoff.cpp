// The payment hand-off's fetch of a 40-byte order from the stand-in operator server on loopback,
// against a bare libcurl GET of the same address in the same run.
#include <string>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "FakeOperatorServer.h"
#include "OVPaymentHandOff.h"

namespace {

fakeoperator::FakeOperatorServer& server()
{
    // The server is created on the heap and started once. Both benchmarks share it for the life of
    // the process, and it is never destroyed.
    static fakeoperator::FakeOperatorServer* s = [] {
        auto* created = new fakeoperator::FakeOperatorServer();
        created->start();
        return created;
    }();
    return *s;
}

std::string orderAddress()
{
    return server().httpBase() + "pay/upmpclient.do?a=1&b=2";
}

// This is the libcurl write callback. It appends size × count bytes to the std::string given as
// WRITEDATA, and returns that same count to tell libcurl every byte was taken.
size_t collect(char* bytes, size_t size, size_t count, void* sink)
{
    static_cast<std::string*>(sink)->append(bytes, size * count);
    return size * count;
}

void BM_HandOffFetch(benchmark::State& state)
{
    const std::string url = orderAddress();
    for (auto _ : state) {
        auto order = OVPaymentHandOff::fetchOrder(url);
        // Any result other than a 40-byte order marks the run as errored.
        if (!order || order->size() != 40)
            state.SkipWithError("no order");
        benchmark::DoNotOptimize(order);
    }
}
// Real time is used because most of a fetch is spent waiting on the loopback socket rather than on
// the CPU.
BENCHMARK(BM_HandOffFetch)->UseRealTime();

void BM_RawCurlGet(benchmark::State& state)
{
    const std::string url = orderAddress();
    for (auto _ : state) {
        std::string body;
        CURL* c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        // NOSIGNAL stops libcurl from using signals for timeouts.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(c) != CURLE_OK || body.size() != 40)
            state.SkipWithError("no order");
        curl_easy_cleanup(c);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_RawCurlGet)->UseRealTime();

}  // namespace
