// Loading a generated armature file of about 1 MB through the data manager (file read, parse,
// decode, registration; its sprite sheet's texture already cached) against rapidjson parsing
// the same bytes alone.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ArmatureJsonWriter.h"
#include "ArmatureSamples.h"
#include "support/BenchGL.h"
#include "CCArmatureDataManager.h"
#include "CCAutoreleasePool.h"
#include "FixtureFile.h"
#include "rapidjson/document.h"

namespace fs = std::filesystem;

namespace {

// A fixture built once: a temporary folder holding a JSON armature file of about 1 MB and its
// sprite sheet "big0", with the text kept so rapidjson parses exactly the same bytes.
struct ArmatureFiles {
    fs::path folder;
    std::string config;
    std::string text;
    ArmatureFiles()
    {
        std::string pattern = (fs::temp_directory_path() / "armature-bench-XXXXXX").string();
        // mkdtemp replaces XXXXXX in the buffer in place; if it fails, the whole run aborts,
        // because no benchmark can run without the files.
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        vqfixture::ArmatureFile file = vqfixture::largeArmature(1 << 20);
        // Points the armature at the sprite sheet written just below.
        file.configFilePaths = {"big0.plist"};
        text = vqfixture::armatureJson(file);
        config = (folder / "big.ExportJson").string();
        if (!vqfixture::writeFile(folder.string(), "big.ExportJson", text) ||
            !vqfixture::writeSpriteSheet(folder.string(), "big0", vqfixture::unitASheetFrames(), 64, 64))
            std::abort();
    }
    // The folder is removed when the static fixture is destroyed, at program exit.
    ~ArmatureFiles() { fs::remove_all(folder); }
};

const ArmatureFiles& files()
{
    // A static local, so both benchmarks share one fixture, built on the first call.
    static const ArmatureFiles f;
    return f;
}

void BM_AddArmatureFileInfo(benchmark::State& state)
{
    if (!vqbench::openPixelContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    const ArmatureFiles& f = files();
    core2d::CCArmatureDataManager* manager = core2d::CCArmatureDataManager::sharedArmatureDataManager();
    for (auto _ : state) {
        manager->addArmatureFileInfo(f.config.c_str());
        // If "big" is missing, the run is marked as an error rather than timing a load that did
        // nothing.
        if (!manager->getAnimationData("big"))
            state.SkipWithError("file not read");
        // Removal and the pool clear run outside the timing, so every timed iteration loads from
        // scratch.
        state.PauseTiming();
        manager->removeArmatureFileInfo(f.config.c_str());
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        state.ResumeTiming();
    }
    // Bytes are counted as the JSON text's length per iteration, the same measure as the parse
    // benchmark, so their rates compare.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}

void BM_RapidJsonParse(benchmark::State& state)
{
    const ArmatureFiles& f = files();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(f.text.c_str());
        if (document.HasParseError())
            state.SkipWithError("not JSON");
        benchmark::DoNotOptimize(document.MemberCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}

}  // namespace

// Wall-clock time, with each benchmark run for at least 2 seconds.
BENCHMARK(BM_AddArmatureFileInfo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
