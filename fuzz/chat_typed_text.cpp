// Text the player types into the chat window, turned into the chat markup and put into a
// channel box as the window does: the input (at most 2 KB) is the typed text. Bag slots 0 to 12
// hold items (some of names with markup and "_"), and the four link queues are refilled before
// each run with texts that hold placeholders themselves. A text with none of the code letters
// and no "[" must come out as the prefix followed by the text. Needs a GL context for the box:
// a hidden offscreen view.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "CCDirector.h"
#include "ChatController.h"
#include "ChatDataCache.h"
#include "FuzzView.h"
#include "ItemProcessor.h"
#include "SCTextBox.h"
#include "TextParser.h"

namespace {

constexpr size_t kMaxInput = 2048;
const std::string kPrefix = "*0";

bool setUp()
{
    if (!vqfuzz::openHiddenView())
        return false;
    core2d::CCDirector::sharedDirector()->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    for (int slot = 0; slot <= 12; ++slot) {
        ItemInfo info;
        info.realid = 1000 + slot;
        info.id = 1000 + slot;
        info.usPlace = static_cast<uint16_t>(slot);
        info.idType = slot * 7 - 20;  // negative and every last digit
        info.strName = slot % 3 ? "Item_" + std::to_string(slot) : "*9#(1,2)[skill]";
        ItemProcessor::getSingleton()->addItem(info);
    }
    return true;
}

void refillQueues()
{
    ChatDataCache* store = ChatDataCache::getSingleton();
    store->linkQueue(ChatDataCache::kSkillLinks) = {"#(1,skill)[skill]", "s2"};
    store->linkQueue(ChatDataCache::kTitleLinks) = {"[title]_t1"};
    store->linkQueue(ChatDataCache::kAchievementLinks) = {"[skill]", "a2", "a3"};
    store->linkQueue(ChatDataCache::kTaskLinks) = {""};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    if (!ready)
        return 0;
    const std::string typed(reinterpret_cast<const char*>(data), std::min(size, kMaxInput));
    refillQueues();
    const std::string out = ChatController::parseEditText(kPrefix, kPrefix + typed);
    if (typed.find_first_of("abeklm[") == std::string::npos && out != kPrefix + typed)
        __builtin_trap();

    // One box for every run, kept full: each line first drops the oldest.
    static VIZeridu::SCTextBox* box = [] {
        VIZeridu::SCTextBox* made = VIZeridu::SCTextBox::boxWithWidthHeight(296, 200);
        if (made) {
            made->retain();
            made->setParserDelegate(TextParser::getSingleton());
            for (int i = 0; i < 30; ++i)
                ChatController::addContent(made, "old");
        }
        return made;
    }();
    if (box) {
        ChatController::addContent(box, out.c_str());
        ChatController::addContent(box, typed.c_str());
    }
    return 0;
}
