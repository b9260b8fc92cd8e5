// The resource update's download thread fetching 100 MB from a local nginx into a file, against
// the curl program (curl -s -o FILE) fetching the same URL in the same run. The transfer alone
// (the thread's fetch with its progress text under the lock) is the one to compare: target
// within 1.2x of curl. The whole thread, which also works out the file's MD5 afterwards, is
// shown beside it. Every round checks that the whole file arrived.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include "NginxServer.h"
#include "ResourceDownload.h"
#include "TestDir.h"
#include "UpdateProcessor.h"

extern char** environ;

namespace {

constexpr int64_t kFileSize = 100 * 1000 * 1000;

struct Server {
    vqtest::TestDir files;
    std::unique_ptr<vqtest::NginxServer> nginx;
    std::string url;

    Server()
    {
        std::string bytes(static_cast<size_t>(kFileSize), '\0');
        uint32_t x = 2463534242u;
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        files.write("common.zip", bytes);
        nginx = std::make_unique<vqtest::NginxServer>(vqtest::NginxServer::Options{files.path(), "", "", ""});
        if (nginx->start())
            url = nginx->url("/common.zip");
    }
};

Server& server()
{
    static Server s;
    return s;
}

int64_t takeDownloaded(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::filesystem::remove(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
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
        const int64_t got = takeDownloaded(path);
        state.ResumeTiming();
        if (!ok || got != kFileSize) {
            state.SkipWithError("download failed or short");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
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
        const int64_t got = takeDownloaded(path);
        state.ResumeTiming();
        if (failed || got != kFileSize) {
            state.SkipWithError("download failed or short");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_CurlProgram(benchmark::State& state)
{
    if (server().url.empty())
        return state.SkipWithError(server().nginx->error().c_str());
    const std::string url = server().url;
    vqtest::TestDir out;
    const std::string path = out.file("curl.bin");
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>("curl"), const_cast<char*>("-s"), const_cast<char*>("-o"),
                        const_cast<char*>(path.c_str()), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        const bool ran = posix_spawnp(&pid, "curl", nullptr, nullptr, argv, environ) == 0 &&
                         waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        state.PauseTiming();
        const int64_t got = takeDownloaded(path);
        state.ResumeTiming();
        if (!ran || got != kFileSize) {
            state.SkipWithError("curl failed or short");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

}  // namespace

BENCHMARK(BM_DownloadThreadTransfer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_DownloadThreadWithChecksum)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_CurlProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
