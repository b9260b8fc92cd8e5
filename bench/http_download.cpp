// Downloading 100 MB from a local nginx: the socket HTTP client (into a file) and the libcurl
// client (into memory) against the curl program (curl -s -o FILE) fetching the same URL. Every
// round checks that the whole file arrived. Target: both clients within 1.5x of the curl program.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include "CCHttpClient.h"
#include "CCHttpRequest.h"
#include "CCHttpResponse.h"
#include "CCScheduler.h"
#include "NginxServer.h"
#include "SCHttpClient.h"
#include "TestDir.h"

extern char** environ;

namespace {

constexpr int64_t kFileSize = 100 * 1000 * 1000;

// nginx serving one 100 MB file, started once for the whole run.
struct Server {
    vqtest::TestDir files;
    std::unique_ptr<vqtest::NginxServer> nginx;
    std::string url;

    Server()
    {
        std::string bytes(static_cast<size_t>(kFileSize), '\0');
        uint32_t x = 88172645u;
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        files.write("big.bin", bytes);
        nginx = std::make_unique<vqtest::NginxServer>(vqtest::NginxServer::Options{files.path(), "", "", ""});
        if (nginx->start())
            url = nginx->url("/big.bin");
    }
};

Server& server()
{
    static Server s;
    return s;
}

void tickFrame()
{
    core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

class DoneDelegate : public VIZeridu::SCHttpClientDelegate {
public:
    bool done = false;
    bool failed = false;
    void onHttpGetComplete(VIZeridu::SCHttpClient*, const char*) override { done = true; }
    void onHttpGetError(VIZeridu::SCHttpClient*, const char*) override { done = failed = true; }
};

// The size of the downloaded file, which is then removed so that the next round starts over.
int64_t takeDownloaded(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::filesystem::remove(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

void BM_SocketHttpClient(benchmark::State& state)
{
    if (server().url.empty())
        return state.SkipWithError(server().nginx->error().c_str());
    auto* client = new VIZeridu::SCHttpClient();
    DoneDelegate delegate;
    client->setDelegate(&delegate);
    vqtest::TestDir out;
    const std::string path = out.file("socket.bin");
    for (auto _ : state) {
        delegate.done = false;
        client->getFile(server().url.c_str(), path.c_str());
        while (!delegate.done)
            tickFrame();
        state.PauseTiming();
        const int64_t got = takeDownloaded(path);
        state.ResumeTiming();
        if (delegate.failed || got != kFileSize) {
            state.SkipWithError("download failed or short");
            break;
        }
    }
    client->stop();
    client->release();
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

class CurlReceiver : public core2d::CCObject {
public:
    bool done = false;
    size_t bytes = 0;
    void onResponse(core2d::CCHttpClient*, core2d::CCHttpResponse* response)
    {
        bytes = response->responseData.size();
        done = true;
    }
};

void BM_CCHttpClient(benchmark::State& state)
{
    if (server().url.empty())
        return state.SkipWithError(server().nginx->error().c_str());
    auto* receiver = new CurlReceiver();
    for (auto _ : state) {
        receiver->done = false;
        auto* request = new core2d::CCHttpRequest();
        request->requestType = core2d::CCHttpRequest::kHttpGet;
        request->url = server().url;
        request->setResponseCallback(receiver, httpresponse_selector(CurlReceiver::onResponse));
        core2d::CCHttpClient::getInstance()->send(request);
        request->release();
        while (!receiver->done)
            tickFrame();
        if (receiver->bytes != static_cast<size_t>(kFileSize)) {
            state.SkipWithError("short body");
            break;
        }
    }
    core2d::CCHttpClient::destroyInstance();
    receiver->release();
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

BENCHMARK(BM_SocketHttpClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_CCHttpClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_CurlProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
