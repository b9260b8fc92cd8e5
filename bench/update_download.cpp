// The resource update's download thread fetching 100 MB from a local nginx into a file, against
// libcurl in this process writing the same URL to a file, and against the curl program
// (curl -s -o FILE), whose start-up is counted too. The transfer alone (the thread's fetch with
// its progress text under the lock) is the one to compare: target within 1.2x of libcurl. The
// whole thread, which also works out the file's MD5 afterwards, is shown beside it. Every round
// checks that the whole file arrived.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "ResourceDownload.h"
#include "support/DownloadReference.h"
#include "TestDir.h"
#include "UpdateProcessor.h"

namespace {


vqbench::DownloadServer& server()
{
    static vqbench::DownloadServer s("common.zip", 2463534242u);
    return s;
}

void BM_DownloadThreadTransfer(benchmark::State& state)
{
    if (server().url.empty())
        return state.SkipWithError(server().nginx->error().c_str());
    UpdateProcessor* processor = UpdateProcessor::getSingleton();
    vqtest::TestDir out;
    const std::string path = out.file("common.zip");
    for (auto _ : state) {
        bool ok = false;
        std::thread thread([&] {
            std::string error;
            ok = ResourceDownload::fetchToFile(
                server().url, path,
                [&](double total, double now) {
                    if (now >= 0 && total != 0)
                        processor->setProgress(UpdateProcessor::transferText(now, total).c_str());
                    return true;
                },
                error);
        });
        thread.join();
        state.PauseTiming();
        const int64_t got = vqbench::takeDownloaded(path);
        state.ResumeTiming();
        if (!ok || got != vqbench::kDownloadSize) {
            state.SkipWithError("download failed or short");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * vqbench::kDownloadSize);
}

void BM_DownloadThreadWithChecksum(benchmark::State& state)
{
    if (server().url.empty())
        return state.SkipWithError(server().nginx->error().c_str());
    UpdateProcessor* processor = UpdateProcessor::getSingleton();
    vqtest::TestDir out;
    const std::string path = out.file("common.zip");
    for (auto _ : state) {
        processor->startDownload(server().url, path);
        while (processor->isDownloading())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        processor->stopDownload();
        state.PauseTiming();
        const bool failed = processor->takeDownloadFailure() || processor->getDownloadedMD5().isEmpty();
        const int64_t got = vqbench::takeDownloaded(path);
        state.ResumeTiming();
        if (failed || got != vqbench::kDownloadSize) {
            state.SkipWithError("download failed or short");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * vqbench::kDownloadSize);
}

void BM_LibcurlToFile(benchmark::State& state)
{
    vqbench::runLibcurl(state, server(), true);
}

void BM_CurlProgram(benchmark::State& state)
{
    vqbench::runCurlProgram(state, server());
}

}  // namespace

BENCHMARK(BM_DownloadThreadTransfer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_DownloadThreadWithChecksum)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LibcurlToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_CurlProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
