// MD5 throughput of CMD5Checksum against OpenSSL's MD5 over the same 100 MB buffer.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "CMD5Checksum.h"

namespace {

// The 100 MB input is built once, on first call, as a function-local static, so filling it is
// never timed and both benchmarks hash exactly the same bytes.
const std::vector<unsigned char>& buffer()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> b(100u * 1000 * 1000);
        // A xorshift generator with a fixed seed: each step mixes x with shifted copies of itself,
        // and the low byte of x becomes the next byte, so every run hashes identical contents.
        uint32_t x = 88172645u;
        for (unsigned char& c : b) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<unsigned char>(x);
        }
        return b;
    }();
    return bytes;
}

void BM_CMD5Checksum(benchmark::State& state)
{
    const auto& b = buffer();
    for (auto _ : state) {
        // A fresh checksum each iteration, so every pass starts from the initial state and hashes
        // the whole buffer once.
        CMD5Checksum md5;
        md5.Update(b.data(), b.size());
        benchmark::DoNotOptimize(md5.Final());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size()));
}

void BM_OpenSSL_MD5(benchmark::State& state)
{
    const auto& b = buffer();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    for (auto _ : state) {
        // EVP_Digest does init, update and final in one call; size receives the digest's length.
        EVP_Digest(b.data(), b.size(), digest, &size, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size()));
}

}  // namespace

BENCHMARK(BM_CMD5Checksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSSL_MD5)->Unit(benchmark::kMillisecond);
