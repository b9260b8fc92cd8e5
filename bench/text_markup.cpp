// Reading chat markup: 100,000 lines (colours, a player name, an item link, an emoticon, a
// script button and CJK text) through the markup reader into a sink that keeps nothing, against
// a plain tokenizer that cuts the same lines at the markup characters and hands every text
// between them to the same sink (target: the reader within 2x), and against one scan of the
// buffer for the markup characters, the floor.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GlobalFunction.h"
#include "TextParser.h"

namespace {

constexpr int kLines = 100000;

std::vector<std::string> makeLines()
{
    const std::string colon = LTParser("colon");
    const char* const cjk = "\xE4\xB8\xAD\xE6\x96\x87\xE8\x81\x8A\xE5\xA4\xA9";
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int n = 0; n < kLines; ++n) {
        const std::string name = "P" + std::to_string(n % 977);
        switch (n % 4) {
        case 0:
            lines.push_back("*3*" + name + "+" + name + colon + cjk + cjk);
            break;
        case 1:
            lines.push_back("*4" + std::string(cjk) + "#(30001," + std::to_string(n % 900 + 1) + ")" + cjk);
            break;
        case 2:
            lines.push_back("*0#(1000" + std::to_string(n % 10) + ")" + cjk + "*2" + cjk);
            break;
        default:
            lines.push_back("*1@(12005,3,4)" + std::string(cjk) + "*a" + cjk);
            break;
        }
    }
    return lines;
}

class NullSink : public MarkupSink {
public:
    size_t items = 0;
    void text(const std::string&, const core2d::ccColor4B&) override { ++items; }
    void textButton(const std::string&, const core2d::ccColor4B&, const stringObj&) override { ++items; }
    void imageButton(const char*, const core2d::CCRect&, const stringObj&) override { ++items; }
    void image(const char*, const core2d::CCRect&) override { ++items; }
};

void BM_MarkupRead100kLines(benchmark::State& state)
{
    const std::vector<std::string> lines = makeLines();
    for (auto _ : state) {
        NullSink sink;
        for (const std::string& line : lines)
            TextParser::read(line.c_str(), sink);
        benchmark::DoNotOptimize(sink.items);
    }
}
BENCHMARK(BM_MarkupRead100kLines)->Unit(benchmark::kMillisecond);

bool isMark(char c)
{
    return c == '*' || c == '#' || c == '|' || c == '@' || c == '+' || c == '(' || c == ')';
}

void BM_Reference_PlainTokenizer(benchmark::State& state)
{
    const std::vector<std::string> lines = makeLines();
    const core2d::ccColor4B white = {255, 255, 255, 255};
    std::string token;
    for (auto _ : state) {
        NullSink sink;
        for (const std::string& line : lines) {
            size_t start = 0;
            for (size_t i = 0; i <= line.size(); ++i) {
                if (i < line.size() && !isMark(line[i]))
                    continue;
                if (i > start) {
                    token.assign(line, start, i - start);
                    sink.text(token, white);
                }
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(sink.items);
    }
}
BENCHMARK(BM_Reference_PlainTokenizer)->Unit(benchmark::kMillisecond);

void BM_Floor_ScanForMarkupCharacters(benchmark::State& state)
{
    const std::vector<std::string> lines = makeLines();
    for (auto _ : state) {
        size_t marks = 0;
        for (const std::string& line : lines)
            for (char c : line)
                marks += isMark(c);
        benchmark::DoNotOptimize(marks);
    }
}
BENCHMARK(BM_Floor_ScanForMarkupCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
