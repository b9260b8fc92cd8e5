// The per-frame step of frame animations and the reading of tile-animation files.
// Step: 1,000 animations of 8 frames advanced by one frame's time through their virtual
// update, against the same index arithmetic over a plain array of clocks.
// Read: a .dat file at the format's limits (255 frames of 20 tiles, 255 animations of 16
// steps) loaded and parsed, against only reading its bytes into memory.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCFileUtils.h"
#include "DatAnimationWriter.h"
#include "SCAnimation.h"
#include "SCAnimationData.h"
#include "SCAnimationFrame.h"
#include "SCPath.h"
#include "TestDir.h"

using VIZeridu::SCAnimation;

namespace {

constexpr int kAnimations = 1000;
constexpr unsigned kFrames = 8;
constexpr float kFrameDt = 1.0f / 60;

void BM_AnimationStep(benchmark::State& state)
{
    std::vector<SCAnimation*> animations;
    for (int i = 0; i < kAnimations; ++i) {
        SCAnimation* a = new SCAnimation();
        for (unsigned f = 0; f < kFrames; ++f) {
            auto* frame = new VIZeridu::SCAnimationFrame();
            a->addFrame(frame);
            frame->release();
        }
        animations.push_back(a);
    }
    for (auto _ : state)
        for (SCAnimation* a : animations)
            a->update(kFrameDt);
    benchmark::DoNotOptimize(animations.front()->getCurrentFrameIndex());
    for (SCAnimation* a : animations)
        a->release();
}
BENCHMARK(BM_AnimationStep);

// The reference: the same clock and index arithmetic, without objects.
void BM_PlainStep(benchmark::State& state)
{
    struct Clock {
        float elapsed = 0;
        float frameTime = 0.05f;
        unsigned index = 0;
        bool completed = false;
    };
    std::vector<Clock> clocks(kAnimations);
    for (auto _ : state)
        for (Clock& c : clocks) {
            c.elapsed += kFrameDt;
            c.index = static_cast<unsigned>(std::floor(c.elapsed / c.frameTime)) % kFrames;
            c.completed = c.completed || c.elapsed >= c.frameTime * kFrames;
        }
    benchmark::DoNotOptimize(clocks.front().index);
}
BENCHMARK(BM_PlainStep);

// The largest file the format allows in frames and animations, once per process.
const vqtest::TestDir& datFolder()
{
    static const vqtest::TestDir* dir = [] {
        auto* d = new vqtest::TestDir();
        vqfixture::DatFile file;
        file.images = {1, 2, 3, 4};
        for (int t = 0; t < 512; ++t)
            file.tiles.push_back({static_cast<uint8_t>(t % 4), static_cast<uint16_t>(t), 0, 16, 16});
        for (int f = 0; f < 255; ++f) {
            std::vector<vqfixture::DatEntry> entries;
            for (int e = 0; e < 20; ++e)
                entries.push_back({static_cast<uint16_t>((f * 20 + e) % 512), static_cast<uint8_t>(e % 8),
                                   static_cast<int16_t>(e - 10), static_cast<int16_t>(f % 50)});
            file.frames.push_back(entries);
        }
        for (int a = 0; a < 255; ++a) {
            vqfixture::DatAnimation animation{static_cast<uint32_t>(a), {}};
            for (int s = 0; s < 16; ++s)
                animation.steps.push_back({static_cast<uint8_t>((a + s) % 255), 1});
            file.animations.push_back(animation);
        }
        d->write("common/ani/dat/1.dat", vqfixture::datAnimationBytes(file));
        core2d::CCFileUtils::setBundlePath(d->path());
        core2d::CCFileUtils::setDocumentsPath(d->file("data"));
        return d;
    }();
    return *dir;
}

void BM_DatLoad(benchmark::State& state)
{
    datFolder();
    for (auto _ : state) {
        VIZeridu::SCAnimationData data;
        benchmark::DoNotOptimize(data.load(1, "common/ani/dat/1.dat"));
    }
}
BENCHMARK(BM_DatLoad);

// The reference: the resource lookup and the file read alone.
void BM_DatReadBytes(benchmark::State& state)
{
    datFolder();
    for (auto _ : state) {
        VIZeridu::SCString* path = VIZeridu::SCPath::getSingleton()->getResourceFileR(nullptr, "common/ani/dat/1.dat");
        unsigned long size = 0;
        unsigned char* bytes = core2d::CCFileUtils::getFileData(*path, "rb", &size);
        benchmark::DoNotOptimize(bytes);
        delete[] bytes;
        path->release();
    }
}
BENCHMARK(BM_DatReadBytes);

}  // namespace
