// Downloading 100 MB from a local nginx: the socket HTTP client (into a file) and the libcurl
// client (into memory) against the curl program (curl -s -o FILE) fetching the same URL, and
// against libcurl in this process, to a file and into memory, which leaves out the program's
// start-up. Every round checks that the whole file arrived. Target: both clients within 1.5x
// of the curl program.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "CCHttpClient.h"
#include "CCHttpRequest.h"
#include "CCHttpResponse.h"
#include "CCScheduler.h"
#include "SCHttpClient.h"
#include "support/DownloadReference.h"
#include "TestDir.h"

namespace {


// Built once on first use as a function-local static and shared by all five benchmarks; the two
// client benchmarks treat an empty url as a server that did not start and report nginx->error()
// instead of running.
vqbench::DownloadServer& server()
{
    static vqbench::DownloadServer s("big.bin", 88172645u);
    return s;
}

// Drives one frame by ticking the shared scheduler by 1/60 s; the wait loops below call it until a
// callback sets its flag, and the 200 µs sleep keeps them from spinning flat out between ticks.
void tickFrame()
{
    core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Holds the outcome of one download: an error sets done as well as failed, so the wait loop ends
// on success and on error alike and the round can then be rejected.
class DoneDelegate : public VIZeridu::SCHttpClientDelegate {
public:
    bool done = false;
    bool failed = false;
    void onHttpGetComplete(VIZeridu::SCHttpClient*, const char*) override { done = true; }
    void onHttpGetError(VIZeridu::SCHttpClient*, const char*) override { done = failed = true; }
};

void BM_SocketHttpClient(benchmark::State& state)
{
    if (server().url.empty())
        return state.SkipWithError(server().nginx->error().c_str());
    // Made with new and ended with stop() and release() after the loop rather than deleted.
    auto* client = new VIZeridu::SCHttpClient();
    DoneDelegate delegate;
    client->setDelegate(&delegate);
    vqtest::TestDir out;
    const std::string path = out.file("socket.bin");
    for (auto _ : state) {
        // Cleared before each request so the wait loop waits for this round's callback, not the
        // previous one.
        delegate.done = false;
        client->getFile(server().url.c_str(), path.c_str());
        while (!delegate.done)
            tickFrame();
        // Checking the written file is kept out of the timing, so only the transfer itself is
        // measured.
        state.PauseTiming();
        const int64_t got = vqbench::takeDownloaded(path);
        state.ResumeTiming();
        // A failed or short round ends the benchmark with an error rather than timing a partial
        // download.
        if (delegate.failed || got != vqbench::kDownloadSize) {
            state.SkipWithError("download failed or short");
            break;
        }
    }
    client->stop();
    client->release();
    // Throughput is counted from the expected size per round, so the report reads as bytes per
    // second.
    state.SetBytesProcessed(state.iterations() * vqbench::kDownloadSize);
}

// Derives from CCObject so it can be a response target through httpresponse_selector; it only
// notes the body length and that the response came.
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
        request->maxBodySize = size_t(vqbench::kDownloadSize);  // past the client's default cap
        request->setResponseCallback(receiver, httpresponse_selector(CurlReceiver::onResponse));
        core2d::CCHttpClient::getInstance()->send(request);
        request->release();
        while (!receiver->done)
            tickFrame();
        if (receiver->bytes != static_cast<size_t>(vqbench::kDownloadSize)) {
            state.SkipWithError("short body");
            break;
        }
    }
    core2d::CCHttpClient::destroyInstance();
    receiver->release();
    state.SetBytesProcessed(state.iterations() * vqbench::kDownloadSize);
}

// The reference runs share the same server; runLibcurl is told true to write to a file and false
// to keep the body in memory.
void BM_CurlProgram(benchmark::State& state)
{
    vqbench::runCurlProgram(state, server());
}

void BM_LibcurlToFile(benchmark::State& state)
{
    vqbench::runLibcurl(state, server(), true);
}

void BM_LibcurlToMemory(benchmark::State& state)
{
    vqbench::runLibcurl(state, server(), false);
}

}  // namespace

// Real time is used because most of each round is waiting on the socket and the scheduler, not CPU
// in this thread; each benchmark runs for at least 3 s.
BENCHMARK(BM_SocketHttpClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_CCHttpClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_CurlProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LibcurlToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LibcurlToMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
