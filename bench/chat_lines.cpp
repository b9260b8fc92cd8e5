// Chat lines arriving on a full channel: ChatProcessor::addMessage on channel 0, which already
// holds its 30 lines, with the chat window open on the game scene and both of the main screen's
// chat boxes present; one line per iteration, 10,000 lines. Against a std::deque<std::string>
// capped at 30 lines and the same text box calls the window makes for such a line (clear the
// box, then add either every kept line or only the new one, as its line count says). Both boxes
// are the window's kind (296 x 200, markup parser). Offscreen OpenGL ES 1.1, 480 x 320 pixels,
// content scale 1; the director's frames run between lines, untimed. Target: within 1.5x.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "CMapMgr.h"
#include "ChatController.h"
#include "ChatDataCache.h"
#include "ChatLayoutWriter.h"
#include "ChatProcessor.h"
#include "FixtureFile.h"
#include "GameScene.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "PngWriter.h"
#include "SCDragNode.h"
#include "SCNavigationController.h"
#include "SCPath.h"
#include "SCTextBox.h"
#include "TextParser.h"
#include "support/BenchGL.h"

using namespace core2d;
namespace fs = std::filesystem;

namespace {

constexpr int kChannel = 0;
constexpr int kLines = 10000;
constexpr size_t kCap = 30;

// Lines as the scripts add them: a header with a clickable sender and a CJK message.
std::vector<std::string> chatLines()
{
    std::vector<std::string> lines;
    for (int n = 0; n < 64; ++n)
        lines.push_back("*3*|P" + std::to_string(n) + "+P" + std::to_string(n) +
                        ": *0\xE5\x89\x8D\xE6\x96\xB9\xE5\x8F\x91 " + std::to_string(n));
    return lines;
}

void writeImage(const std::string& bundle, const std::string& name, uint32_t w, uint32_t h)
{
    const std::vector<uint8_t> pixels(size_t(w) * h * 4, 200);
    vqfixture::writeFile(bundle, "common/" + ccShippedImageName(name), vqfixture::pngRGBA(w, h, pixels));
}

// The bundle (language texts, the window's layouts and images), the view, the game scene with
// the main screen's two chat boxes, and the chat window pushed on it.
struct Ground {
    fs::path root;
    ChatController* chat = nullptr;
    const char* why = "no temporary folder";

    Ground()
    {
        std::string pattern = (fs::temp_directory_path() / "chat-lines-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root = pattern;
        const std::string bundle = (root / "bundle").string();
        CCFileUtils::setBundlePath(bundle);
        CCFileUtils::setDocumentsPath((root / "data").string());
        VIZeridu::SCPath::purgeSingleton();
        vqfixture::writeFile(bundle, "common/zh-cn.ini", "\"colon\"=\": \"\n");
        vqfixture::writeFile(bundle, "common/ui/9000/9000.ui", vqfixture::chatWindowLayout());
        vqfixture::writeFile(bundle, "common/ui/9000/9001.ui", vqfixture::emoticonPickerLayout());
        for (const char* name : {"img/2555.png", "img/2581.png", "img/2506.png", "img/2505.png", "img/2571.png",
                                 "img/2572.png", "img/2509.png", "img/2579.png", "img/img8012.png",
                                 "img/img8013.png", "img/2587.pn", "img/2588.pn", "img/2518.pn", "img/2519.pn"})
            writeImage(bundle, name, 8, 8);
        for (int i = 2561; i <= 2568; ++i)
            writeImage(bundle, "img/" + std::to_string(i) + ".pn", 30, 16);
        const char* nine = "{{0,0},{2,2}}\n{{0,2},{2,2}}\n{{0,4},{2,2}}\n{{2,0},{2,2}}\n{{2,2},{2,2}}\n"
                           "{{2,4},{2,2}}\n{{4,0},{2,2}}\n{{4,2},{2,2}}\n{{4,4},{2,2}}\n";
        writeImage(bundle, "kernal/Window.png", 6, 6);
        writeImage(bundle, "kernal/close-selected.png", 10, 10);
        vqfixture::writeFile(bundle, "common/kernal/Window.ini", nine);
        for (const char* frame : {"kernal/2203", "kernal/2589", "kernal/Inputbox"}) {
            writeImage(bundle, std::string(frame) + ".png", 6, 6);
            vqfixture::writeFile(bundle, std::string("common/") + frame + ".txt", nine);
        }
        CCEGLViewConfig config;
        config.widthInPixels = 480;
        config.heightInPixels = 320;
        config.screenScale = 1;
        why = "no offscreen GL view";
        if (!vqbench::openHeadlessView(config))
            return;
        CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
        why = "no game scene";
        if (!CMapMgr::getSingleton()->init())
            return;
        CCDirector::sharedDirector()->mainLoop();
        GameScene* game = CMapMgr::getSingleton()->getGameScene();
        if (!game)
            return;
        addMainScreenBoxes(game->getUINode());
        why = "no chat window";
        ChatController* made = ChatController::newChatController();
        if (!made)
            return;
        game->getNavigationController()->addWindowController(made);
        for (int i = 0; i < 3; ++i)
            CCDirector::sharedDirector()->mainLoop();
        why = "the chat window is not open";
        if (ChatProcessor::getSingleton()->isChating())
            chat = made;
    }
    ~Ground() { fs::remove_all(root); }

    // "7005-7" (channel 2's) and "100001-789-1" (the others').
    static void addMainScreenBoxes(CCNode* ui)
    {
        VIZeridu::SCDragNode* group = VIZeridu::SCDragNode::node();
        group->addChild(VIZeridu::SCTextBox::boxWithWidthHeight(200, 100), 0, 7);
        ui->addChild(group, 0, 7005);
        VIZeridu::SCDragNode* bar = VIZeridu::SCDragNode::node();
        VIZeridu::SCDragNode* button = VIZeridu::SCDragNode::node();
        button->addChild(VIZeridu::SCTextBox::boxWithWidthHeight(200, 60), 0, 1);
        bar->addChild(button, 0, 789);
        ui->addChild(bar, 0, 100001);
    }
};

Ground& ground()
{
    static Ground g;
    return g;
}

void BM_ChatAddMessageOnAFullChannel(benchmark::State& state)
{
    Ground& g = ground();
    if (!g.chat) {
        state.SkipWithError(g.why);
        return;
    }
    const std::vector<std::string> lines = chatLines();
    ChatProcessor* processor = ChatProcessor::getSingleton();
    for (size_t i = 0; i < kCap; ++i)
        processor->addMessage(kChannel, lines[i].c_str());
    CCDirector* director = CCDirector::sharedDirector();
    size_t n = kCap;
    for (auto _ : state) {
        processor->addMessage(kChannel, lines[n++ % lines.size()].c_str());
        state.PauseTiming();
        director->mainLoop();
        state.ResumeTiming();
    }
    state.counters["kept"] = double(ChatDataCache::getSingleton()->lines(kChannel).size());
    state.counters["box"] = double(g.chat->getChannelBox(kChannel)->getLineCount());
}
BENCHMARK(BM_ChatAddMessageOnAFullChannel)->Iterations(kLines)->Unit(benchmark::kMicrosecond);

void BM_Reference_DequeAndTextBoxLines(benchmark::State& state)
{
    Ground& g = ground();
    if (!g.chat) {
        state.SkipWithError(g.why);
        return;
    }
    const std::vector<std::string> lines = chatLines();
    VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(296, 200, getDefaultFontName(), getFontSize(15));
    box->setParserDelegate(TextParser::getSingleton());
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    scene->addChild(box);
    const ccColor4B white = {255, 255, 255, 255};
    std::deque<std::string> kept;
    size_t n = 0;
    for (; n < kCap; ++n) {
        kept.push_back(lines[n]);
        box->addLine(kept.back().c_str(), white);
    }
    CCDirector* director = CCDirector::sharedDirector();
    for (auto _ : state) {
        if (kept.size() >= kCap)
            kept.pop_front();
        kept.push_back(lines[n++ % lines.size()]);
        const unsigned before = box->getLineCount();
        box->clear();
        if (before == 1) {
            for (const std::string& line : kept)
                box->addLine(line.c_str(), white);
        } else {
            box->addLine(kept.back().c_str(), white);
        }
        state.PauseTiming();
        director->mainLoop();
        state.ResumeTiming();
    }
    state.counters["kept"] = double(kept.size());
    state.counters["box"] = double(box->getLineCount());
    box->removeFromParentAndCleanup(true);
}
BENCHMARK(BM_Reference_DequeAndTextBoxLines)->Iterations(kLines)->Unit(benchmark::kMicrosecond);

}  // namespace
