// Unpacking a package of 2,000 files and 100 MB with SCZip's worker against `unzip -o` of the
// same archive into a folder of its own.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <zip.h>

#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCScheduler.h"
#include "SCZip.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 2000;
constexpr size_t kFileSize = 50000;  // 2,000 x 50,000 bytes = 100 MB

// Half the files are noise (they do not shrink), half are text-like (they deflate well), as in
// a resource package of images and scripts.
std::string fileContent(int index)
{
    std::string s(kFileSize, '\0');
    // ORing in 1 makes the seed odd and so never zero, a state that xorshift would never leave.
    // Each file index gets its own sequence.
    uint32_t x = static_cast<uint32_t>(index) * 2654435761u | 1u;
    for (size_t i = 0; i < s.size(); ++i) {
        // One xorshift32 step (shifts 13, 17, 5).
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Text bytes: a newline at every sixteenth byte, otherwise one of the eight letters a to h
        // taken from the top bits.
        const char text = i % 16 == 15 ? '\n' : static_cast<char>('a' + (x >> 24) % 8);
        // Odd indexes get text and even ones noise; for example, file 0 is noise and file 1 is
        // text.
        s[i] = index % 2 ? text : static_cast<char>(x >> 24);
    }
    return s;
}

struct Package {
    fs::path folder;
    std::string archive;
    Package()
    {
        // mkdtemp fills in the X's; without a folder there is nowhere to build, so the run aborts.
        std::string pattern = (fs::temp_directory_path() / "zip-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        archive = (folder / "package.zip").string();
        zipFile z = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
        for (int i = 0; i < kFiles; ++i) {
            // Spread over 20 folders; for example, file 45 becomes common/res5/file45.dat.
            const std::string name = "common/res" + std::to_string(i % 20) + "/file" + std::to_string(i) + ".dat";
            const std::string data = fileContent(i);
            zip_fileinfo info{};
            // Zip64 entries, deflated at level 6.
            zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
            zipWriteInFileInZip(z, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(z);
        }
        zipClose(z, nullptr);
    }
    // Removes the archive and both extraction folders.
    ~Package() { fs::remove_all(folder); }
};

const Package& package()
{
    // Built on first use by either benchmark and removed at exit.
    static const Package p;
    return p;
}

// Records the end of an extraction from the delegate callbacks; BM_SCZip polls ended.
struct EndWatcher : VIZeridu::SCZipDelegate {
    void onZipUncompressError(VIZeridu::SCZip*, const char*) override { ended = failed = true; }
    void onZipUncompressBegin(VIZeridu::SCZip*, const char*) override {}
    void onZipUncompressing(VIZeridu::SCZip*, const char*, int) override {}
    void onZipUncompressCompleted(VIZeridu::SCZip*, const char*) override { ended = true; }
    bool ended = false;
    bool failed = false;
};

// Log sink that drops every message.
void quiet(const char*) {}

void BM_SCZip(benchmark::State& state)
{
    const Package& p = package();
    const std::string dest = (p.folder / "sczip").string() + "/";
    // Logging is silenced for the run and restored at the end.
    core2d::CCSetLogSink(quiet);
    VIZeridu::SCZip* zip = new VIZeridu::SCZip();
    for (auto _ : state) {
        // A new watcher each round, so ended starts false.
        EndWatcher watcher;
        zip->setDelegate(&watcher);
        zip->uncompressFile(p.archive.c_str(), dest.c_str());
        // Frames as fast as the events come, without taking a core from the worker.
        while (!watcher.ended) {
            // Ticking the scheduler lets the delegate events through.
            core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (watcher.failed)
            state.SkipWithError("extraction failed");
    }
    zip->stopUncompress();
    zip->release();
    core2d::CCPoolManager::getInstance()->pop();
    core2d::CCSetLogSink(nullptr);
    // Counts uncompressed bytes: 2,000 x 50,000 = 100,000,000 per round.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}

void BM_unzip(benchmark::State& state)
{
    const Package& p = package();
    // -o overwrites without asking, so later rounds do not stop at a prompt. The output folder is
    // kept apart from SCZip's.
    const std::string command = "unzip -o -q '" + p.archive + "' -d '" + (p.folder / "unzip").string() + "'";
    for (auto _ : state) {
        // Any nonzero exit status counts as a failure.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("unzip failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}

}  // namespace

BENCHMARK(BM_SCZip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_unzip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
