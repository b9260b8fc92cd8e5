// The grid path finder against a minimal A* written plainly (flat arrays, a binary heap, the same
// costs, heuristic and neighbour order) on a 200x200 grid with 20 % walls, corner to corner. The
// finder keeps the exact choice among equal costs that routes depend on; the plain one does not.
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "SCAStart.h"

using VIZeridu::_asNode;
using VIZeridu::SCAStart;
using VIZeridu::SCAStartDelegate;

namespace {

constexpr int kSide = 200;

struct Walls : SCAStartDelegate {
    std::vector<uint8_t> wall;
    Walls() : wall(kSide * kSide)
    {
        std::mt19937 rng(20);
        for (auto& w : wall)
            w = rng() % 100 < 20;
        wall[0] = wall[kSide * kSide - 1] = 0;
    }
    bool open(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < kSide && y < kSide && !wall[x * kSide + y];
    }
    bool isValidOfCell(SCAStart*, int x, int y) override { return open(x, y); }
};

const Walls& walls()
{
    static Walls w;
    return w;
}

int plainSearch(const Walls& grid)
{
    const int n = kSide * kSide, goal = n - 1;
    std::vector<int> g(n, INT32_MAX), parent(n, -1);
    std::vector<uint8_t> closed(n, 0);
    using Entry = std::pair<int, int>;  // f, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    auto h = [](int c) { return ((kSide - 1 - c / kSide) + (kSide - 1 - c % kSide)) * 10; };
    g[0] = 0;
    open.emplace(h(0), 0);
    while (!open.empty()) {
        int c = open.top().second;
        open.pop();
        if (closed[c])
            continue;
        closed[c] = 1;
        if (c == goal)
            return g[c];
        int x = c / kSide, y = c % kSide;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if ((!dx && !dy) || !grid.open(x + dx, y + dy))
                    continue;
                int d = c + dx * kSide + dy, cost = g[c] + ((dx && dy) ? 14 : 10);
                if (cost < g[d]) {
                    g[d] = cost;
                    parent[d] = c;
                    open.emplace(cost + h(d), d);
                }
            }
    }
    return -1;
}

void BM_PathFinder(benchmark::State& state)
{
    Walls grid = walls();
    SCAStart finder;
    finder.setDelegate(&grid);
    finder.setRows(kSide);
    for (auto _ : state) {
        _asNode* end = finder.findPath(0, 0, kSide - 1, kSide - 1);
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_PathFinder)->Unit(benchmark::kMillisecond);

void BM_PlainAStar(benchmark::State& state)
{
    const Walls& grid = walls();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainSearch(grid));
}
BENCHMARK(BM_PlainAStar)->Unit(benchmark::kMillisecond);

}  // namespace
