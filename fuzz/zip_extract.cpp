// Unpacks arbitrary bytes as a zip archive, through the zip worker, into a temporary folder
// and checks that nothing was written outside the destination. The destination sits three
// folders deep, so an entry climbing out by up to three levels still lands where the check
// sees it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCScheduler.h"
#include "SCZip.h"

namespace fs = std::filesystem;

namespace {

void quiet(const char*) {}

// Counts the events that end a request.
struct EndWatcher : VIZeridu::SCZipDelegate {
    void onZipUncompressError(VIZeridu::SCZip*, const char*) override { ended = true; }
    void onZipUncompressBegin(VIZeridu::SCZip*, const char*) override {}
    void onZipUncompressing(VIZeridu::SCZip*, const char*, int) override {}
    void onZipUncompressCompleted(VIZeridu::SCZip*, const char*) override { ended = true; }
    bool ended = false;
};

void checkNothingOutside(const fs::path& base, const fs::path& archive, const fs::path& dest)
{
    const std::string inside = dest.string() + "/";
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        const std::string p = entry.path().string();
        const bool allowed = entry.path() == archive || p.rfind(inside, 0) == 0 || inside.rfind(p + "/", 0) == 0;
        if (!allowed || entry.is_symlink()) {
            std::fprintf(stderr, "extraction wrote %s\n", p.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    core2d::CCSetLogSink(quiet);
    std::string pattern = (fs::temp_directory_path() / "zip-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    const fs::path base = pattern;
    const fs::path archive = base / "input.zip";
    const fs::path dest = base / "l1" / "l2" / "l3" / "out";
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    EndWatcher watcher;
    VIZeridu::SCZip* zip = new VIZeridu::SCZip();
    zip->setDelegate(&watcher);
    zip->uncompressFile(archive.c_str(), (dest.string() + "/").c_str());
    // Bounded by time, not by frames: on a loaded machine the worker may get no processor for
    // the whole of a fixed number of quick frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!watcher.ended && std::chrono::steady_clock::now() < deadline) {
        core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
        std::this_thread::yield();
    }
    if (!watcher.ended) {
        std::fprintf(stderr, "extraction never ended\n");
        std::abort();
    }
    zip->stopUncompress();
    zip->release();
    core2d::CCPoolManager::getInstance()->pop();

    checkNothingOutside(base, archive, dest);
    std::error_code ec;
    fs::remove_all(base, ec);
    core2d::CCSetLogSink(nullptr);
    return 0;
}
