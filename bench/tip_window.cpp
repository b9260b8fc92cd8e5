// A boxed tip window filled as the game fills one: setContent of a 2 KB markup text of 20
// lines (colour codes, CJK, item links), then a grid of four buttons; against the same text
// added to a bare markup text box and four plain buttons of the same skin and title. The
// windows are made untimed; offscreen OpenGL ES 1.1, content scale 1.
#include <string>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "GlobalFunctionScreen.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCTextBox.h"
#include "TextParser.h"
#include "TipWindow.h"
#include "support/BenchWidgets.h"

using namespace core2d;

namespace {

constexpr size_t kPieces = 20;
constexpr size_t kTextBytes = 2048;
const char* const kButtons = "Yes_No_Later_Never";

// Twenty lines of about 100 bytes each, "_" between them.
std::string tipText()
{
    const std::string line = "*3*\xE8\x88\xB0\xE9\x95\xBF*0*\xEF\xBC\x9A\xE5\x89\x8D\xE6\x96\xB9\xE5\x8F\x91"
                             "\xE7\x8E\xB0\xE6\x95\x8C\xE8\x88\xB0#(30001,5)\xE5\x87\x86\xE5\xA4\x87 go on, captain ";
    const size_t perLine = kTextBytes / kPieces - 1;
    std::string text;
    for (size_t i = 0; i < kPieces; ++i) {
        std::string piece;
        while (piece.size() + line.size() <= perLine)
            piece += line;
        piece.append(perLine - piece.size(), 'x');
        text += (i ? "_" : "") + piece;
    }
    return text;
}

void settle()
{
    CCPoolManager::getInstance()->pop();
    CCScheduler::sharedScheduler()->tick(0);  // nothing was added to a scene: it goes now
    CCPoolManager::getInstance()->push();
}

// Glyphs and text textures are made on first use: one untimed window first.
void warmUp(const std::string& text)
{
    static const bool done = [&] {
        TipWindow* tip = TipWindow::newWindow();
        tip->setContent(text.c_str());
        tip->setBtnList(kButtons, 4);
        return true;
    }();
    (void)done;
}

void BM_TipWindowContentAndGrid(benchmark::State& state)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::string text = tipText();
    CCPoolManager::getInstance()->push();
    warmUp(text);
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        TipWindow* tip = TipWindow::newWindow();
        state.ResumeTiming();
        tip->setContent(text.c_str());
        tip->setBtnList(kButtons, 4);
        benchmark::DoNotOptimize(tip->getContentBox());
    }
    CCPoolManager::getInstance()->pop();
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TipWindowContentAndGrid)->Unit(benchmark::kMillisecond);

void BM_Reference_TextBoxAndFourButtons(benchmark::State& state)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::string text = tipText();
    const CCPoint s = uiScale();
    const unsigned width = static_cast<unsigned>(130 * s.x - 20);
    const unsigned height = 220 + 10;
    const ccColor4B white = {255, 255, 255, 255};
    const ccColor4B gold = {253, 230, 171, 255};
    const char* labels[] = {"Yes", "No", "Later", "Never"};
    CCPoolManager::getInstance()->push();
    warmUp(text);
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        VIZeridu::SCTextBox* box =
            VIZeridu::SCTextBox::boxWithWidthHeightFont(width, height, getDefaultFontName(), getFontSize(10));
        box->setParserDelegate(TextParser::getSingleton());
        box->setScrollHorizontal(false);
        box->addText(text.c_str(), white);
        for (const char* label : labels) {
            VIZeridu::SCButton* button = VIZeridu::SCButton::button(1);
            button->setTitle(label, getDefaultFontName(), getFontSize(15), gold);
            button->setContentSize(CCSize(56 * s.x, 30 * s.y));
            benchmark::DoNotOptimize(button);
        }
        benchmark::DoNotOptimize(box->getText());
    }
    CCPoolManager::getInstance()->pop();
}
BENCHMARK(BM_Reference_TextBoxAndFourButtons)->Unit(benchmark::kMillisecond);

}  // namespace
