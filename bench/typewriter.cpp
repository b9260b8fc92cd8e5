// A typewriter reveal of a 2 KB markup text (colour codes, CJK, "_" breaks and "#(...)" item
// links) from the first step to the one that stops it, each step re-reading the revealed prefix
// into the box; against a loop that hands the same prefixes to a plain markup text box with
// setText. Offscreen OpenGL ES 1.1, content scale 1; each run gets a fresh box, after one
// untimed pass that makes the glyphs.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "SCTextBox.h"
#include "TextParser.h"
#include "VerbatimDisplay.h"
#include "support/BenchWidgets.h"

using namespace core2d;

namespace {

constexpr size_t kTextBytes = 2048;
const char* const kFont = "MarkerFelt-Wide";
constexpr float kFontSize = 14;

// Story lines as the scripts write them, repeated up to the size.
std::string storyText()
{
    const std::string line = "*3*\xE8\x88\xB0\xE9\x95\xBF*0*\xEF\xBC\x9A\xE5\x89\x8D\xE6\x96\xB9\xE5\x8F\x91"
                             "\xE7\x8E\xB0\xE6\x95\x8C\xE8\x88\xB0#(30001,5)\xE5\x87\x86\xE5\xA4\x87"
                             "\xE9\xB1\xBC\xE9\x9B\xB7 go!_";
    std::string text;
    while (text.size() + line.size() <= kTextBytes)
        text += line;
    return text;
}

// The revealed lengths of every step, the stopping one included.
std::vector<size_t> stepEnds(const std::string& text)
{
    std::vector<size_t> ends;
    size_t p = 0;
    while (p < text.size()) {
        p = std::min(text.size(), p + VerbatimDisplay::stepLength(text, p));
        ends.push_back(p);
    }
    ends.push_back(p);
    return ends;
}

// The font's glyphs and the text textures are made on first use: both benchmarks start after
// one untimed pass over every prefix, so that neither pays for them in the other's place.
void warmUp(const std::string& text)
{
    static const bool done = [&] {
        VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(400, 300, kFont, kFontSize);
        box->setParserDelegate(TextParser::getSingleton());
        for (size_t end : stepEnds(text))
            box->setText(text.substr(0, end).c_str(), ccColor4B{255, 255, 255, 255});
        return true;
    }();
    (void)done;
}

void settle()
{
    CCPoolManager::getInstance()->pop();
    CCScheduler::sharedScheduler()->tick(0);  // the boxes were never added: they go now
    CCPoolManager::getInstance()->push();
}

void BM_TypewriterReveal2KB(benchmark::State& state)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::string text = storyText();
    const size_t steps = stepEnds(text).size();
    CCPoolManager::getInstance()->push();
    warmUp(text);
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        VerbatimDisplay* box = VerbatimDisplay::newVerbatimDisplay(400, 300, kFont, kFontSize);
        box->setVerbatimText(text.c_str(), false);
        state.ResumeTiming();
        for (size_t i = 0; i < steps; ++i)
            box->onTimmer(VerbatimDisplay::kStepInterval);
        benchmark::DoNotOptimize(box->getText());
    }
    CCPoolManager::getInstance()->pop();
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_TypewriterReveal2KB)->Unit(benchmark::kMillisecond);

void BM_Reference_SetTextWithTheSamePrefixes(benchmark::State& state)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::string text = storyText();
    std::vector<std::string> prefixes;
    for (size_t end : stepEnds(text))
        prefixes.push_back(text.substr(0, end));
    const ccColor4B white = {255, 255, 255, 255};
    CCPoolManager::getInstance()->push();
    warmUp(text);
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(400, 300, kFont, kFontSize);
        box->setParserDelegate(TextParser::getSingleton());
        box->setScrollVertical(false);
        state.ResumeTiming();
        for (const std::string& prefix : prefixes)
            box->setText(prefix.c_str(), white);
        benchmark::DoNotOptimize(box->getText());
    }
    CCPoolManager::getInstance()->pop();
}
BENCHMARK(BM_Reference_SetTextWithTheSamePrefixes)->Unit(benchmark::kMillisecond);

}  // namespace
