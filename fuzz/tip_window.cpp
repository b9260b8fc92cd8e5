// The tip window fed arbitrary texts (tips come from tables, item records and scripts): the
// first byte is a button count (signed, doubled, so that negative and too-large counts come
// up), the rest is cut at NUL bytes into the content, the title, the button text and a line
// tip's text; a missing piece is passed as null. The window must lay them out without reading
// outside a piece, whatever the markup, and keep its button count within its limit. Needs a GL
// context: a hidden offscreen view.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "FuzzView.h"
#include "SCButton.h"
#include "TipWindow.h"

namespace {

// Longer texts only make more lines of the same kind.
constexpr size_t kMaxInput = 2048;

bool openView()
{
    if (!vqfuzz::openHiddenView())
        return false;
    core2d::CCDirector::sharedDirector()->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    return true;
}

// The pieces between NUL bytes; at most four.
std::vector<std::string> pieces(const uint8_t* data, size_t size)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= size && out.size() < 4; ++i) {
        if (i == size || data[i] == 0) {
            out.emplace_back(reinterpret_cast<const char*>(data) + start, i - start);
            start = i + 1;
        }
    }
    return out;
}

const char* pieceOrNull(const std::vector<std::string>& p, size_t i) { return i < p.size() ? p[i].c_str() : nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool viewOpen = openView();
    if (!viewOpen || size == 0)
        return 0;
    size = std::min(size, kMaxInput);
    const int count = static_cast<int8_t>(data[0]) * 2;
    const std::vector<std::string> p = pieces(data + 1, size - 1);

    core2d::CCPoolManager::getInstance()->push();
    if (TipWindow* tip = TipWindow::newWindow()) {
        tip->setContent(pieceOrNull(p, 0));
        tip->setTitle(pieceOrNull(p, 1), count % 4 == 0);
        tip->setBtnList(pieceOrNull(p, 2), count);
        if (tip->getChildByTag(TipWindow::kMaxListButtons) != nullptr)
            __builtin_trap();  // more buttons than a list may hold
        // The buttons are those the text names, up to the count asked for: tags 0, 1, ... with
        // no gap and none past the count.
        const int asked = std::max(0, std::min(count, int(TipWindow::kMaxListButtons)));
        int made = 0;
        while (made < asked && dynamic_cast<VIZeridu::SCButton*>(tip->getChildByTag(made)))
            ++made;
        for (int tag = made; tag < TipWindow::kMaxListButtons; ++tag)
            if (tip->getChildByTag(tag) != nullptr)
                __builtin_trap();  // a gap in the button row, or a button past the count
        tip->setContent(pieceOrNull(p, 0));
    }
    if (TipWindow* line = TipWindow::newLineTipWindow(pieceOrNull(p, 3), count))
        line->luaSetLineBtnYES_NO(count, 0);
    core2d::CCPoolManager::getInstance()->pop();
    // Nothing was added to a scene: the next tick's not-added check lets the windows go.
    core2d::CCScheduler::sharedScheduler()->tick(0);
    return 0;
}
