// One short pass of a benchmark, for the test build's run of each benchmark as a test
// (scripts/test): there a benchmark must build and must not crash, its figures are not judged.
// With VQ_BENCH_ONCE set in the environment, every benchmark runs exactly one iteration: the
// iteration counts and measuring times a benchmark asks for (set for the Release runs) and the
// iterations Google Benchmark would add to reach its shortest measuring time (which repeat a
// benchmark's untimed set-up each time) are dropped. Every benchmark and each of its arguments
// still runs. Without VQ_BENCH_ONCE nothing changes.
//
// The compiler reads this header before each benchmark's source (bench/CMakeLists.txt), so the
// macros below route the benchmarks' own registration calls through it.
#pragma once

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace vqbench {

inline bool runOnce()
{
    static const bool once = std::getenv("VQ_BENCH_ONCE") != nullptr;
    return once;
}

// Every registration passes through here first.
inline void onceAtRegistration(benchmark::internal::Benchmark* b)
{
    if (runOnce())
        b->Iterations(1);
}

// The value of the Iterations or MinTime call being routed (registrations run one at a time,
// during static initialisation).
inline benchmark::IterationCount& askedIterations()
{
    static benchmark::IterationCount n = 0;
    return n;
}
inline double& askedMinTime()
{
    static double t = 0;
    return t;
}

inline void applyIterations(benchmark::internal::Benchmark* b)
{
    b->Iterations(runOnce() ? 1 : askedIterations());
}

// Google Benchmark refuses a measuring time beside an iteration count, so a run once keeps its
// one iteration instead.
inline void applyMinTime(benchmark::internal::Benchmark* b)
{
    if (runOnce())
        b->Iterations(1);
    else
        b->MinTime(askedMinTime());
}

}  // namespace vqbench

#define RegisterBenchmarkInternal(...) RegisterBenchmarkInternal(__VA_ARGS__)->Apply(&::vqbench::onceAtRegistration)
#define RegisterBenchmark(...) RegisterBenchmark(__VA_ARGS__)->Apply(&::vqbench::onceAtRegistration)
#define Iterations(n) Apply((::vqbench::askedIterations() = (n), &::vqbench::applyIterations))
#define MinTime(t) Apply((::vqbench::askedMinTime() = (t), &::vqbench::applyMinTime))
