// SCString's field splitter and its construction and copying, each against a plain standard
// library version doing the same work, and the splitter against its true floor as well: the
// same owned pieces in a vector. Targets: split within 3x of the floor (the map of the same
// pieces is shown beside it, and the same map's nodes with no text in them: the cost of the
// result's shape alone, which scripts fix as an ordered map), construction and copying within 4x
// of std::string.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "SCString.h"

using VIZeridu::SCString;

namespace {

// About 1 MB of table rows, like the files of the folder "table".
std::string makeTable()
{
    std::string table;
    for (int row = 0; table.size() < (1u << 20); ++row)
        table += std::to_string(row) + "\tname_" + std::to_string(row * 7) + "\t" + std::to_string(row % 97) +
                 "\tcommon/ani/dat/" + std::to_string(row % 500) + ".dat\t0\t1\n";
    return table;
}

std::string makeLine()
{
    std::string line;
    for (int i = 0; i < 10000; ++i)
        line += (i ? "," : "") + std::to_string(i * 31);
    return line;
}

// Hands each piece of the text between separators to keep, in order, as a view; the text after
// the last separator is a piece only when it is not empty, as in the split.
template <typename Keep>
void cut(std::string_view text, std::string_view sep, Keep keep)
{
    size_t pos = 0;
    for (size_t hit; (hit = text.find(sep, pos)) != std::string_view::npos; pos = hit + sep.size())
        keep(text.substr(pos, hit - pos));
    if (pos < text.size())
        keep(text.substr(pos));
}

// The reference: the same pieces, owned, in the same kind of ordered map.
std::map<int, std::string> tokenize(std::string_view text, std::string_view sep)
{
    std::map<int, std::string> pieces;
    int index = 0;
    cut(text, sep, [&](std::string_view piece) { pieces.emplace_hint(pieces.end(), index++, piece); });
    return pieces;
}

// The shape alone: one node per piece in the same kind of ordered map, holding only the piece's
// length, so no text is copied.
std::map<int, int> pieceLengths(std::string_view text, std::string_view sep)
{
    std::map<int, int> lengths;
    int index = 0;
    cut(text, sep, [&](std::string_view piece) { lengths.emplace_hint(lengths.end(), index++, int(piece.size())); });
    return lengths;
}

// The floor: the owned pieces in a vector.
std::vector<std::string> splitIntoVector(std::string_view text, std::string_view sep)
{
    std::vector<std::string> pieces;
    cut(text, sep, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

void BM_SplitTable(benchmark::State& state)
{
    const SCString table(makeTable());
    for (auto _ : state)
        benchmark::DoNotOptimize(table.split("\n", false));
    state.SetBytesProcessed(state.iterations() * table.length());
}
BENCHMARK(BM_SplitTable)->Unit(benchmark::kMillisecond);

void BM_Reference_TokenizeTable(benchmark::State& state)
{
    const std::string table = makeTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(tokenize(table, "\n"));
    state.SetBytesProcessed(state.iterations() * table.size());
}
BENCHMARK(BM_Reference_TokenizeTable)->Unit(benchmark::kMillisecond);

void BM_Floor_SplitTableIntoVector(benchmark::State& state)
{
    const std::string table = makeTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(splitIntoVector(table, "\n"));
    state.SetBytesProcessed(state.iterations() * table.size());
}
BENCHMARK(BM_Floor_SplitTableIntoVector)->Unit(benchmark::kMillisecond);

void BM_SplitLongLine(benchmark::State& state)
{
    const SCString line(makeLine());
    for (auto _ : state)
        benchmark::DoNotOptimize(line.split(",", false));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SplitLongLine)->Unit(benchmark::kMicrosecond);

void BM_Reference_TokenizeLongLine(benchmark::State& state)
{
    const std::string line = makeLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(tokenize(line, ","));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Reference_TokenizeLongLine)->Unit(benchmark::kMicrosecond);

void BM_Reference_LongLineMapShapeAlone(benchmark::State& state)
{
    const std::string line = makeLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(pieceLengths(line, ","));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Reference_LongLineMapShapeAlone)->Unit(benchmark::kMicrosecond);

void BM_Floor_SplitLongLineIntoVector(benchmark::State& state)
{
    const std::string line = makeLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(splitIntoVector(line, ","));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Floor_SplitLongLineIntoVector)->Unit(benchmark::kMicrosecond);

constexpr int kValues = 1000000;
// A resource name, long enough that both types keep it on the heap.
const char* const kName = "common/ani/dat/12.dat";

void BM_ConstructAndCopy(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i) {
            SCString s(kName);
            SCString copy(s);
            benchmark::DoNotOptimize(copy.getData());
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ConstructAndCopy)->Unit(benchmark::kMillisecond);

void BM_Reference_StdStringConstructAndCopy(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i) {
            std::string s(kName);
            std::string copy(s);
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Reference_StdStringConstructAndCopy)->Unit(benchmark::kMillisecond);

}  // namespace
