// The rich-text control fed arbitrary bytes, as chat lines of other players reach it. The input
// is a series of operations, each a kind byte, a length byte and that many bytes (fewer at the
// end of the input): text added as it stands, text typed with exactly its length (no
// terminator after it), a deletion, the top line dropped, a line added, or everything cleared.
// The control sits in a narrow text box, so that deletion has a copy to work on and rows wrap
// often, and the box is drawn once at the end, as a frame would. Needs a GL context: a hidden
// offscreen view.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCTouchDispatcher.h"
#include "FuzzView.h"
#include "SCText.h"
#include "SCTextBox.h"

namespace {

bool openView()
{
    if (!vqfuzz::openHiddenView())
        return false;
    core2d::CCDirector::sharedDirector()->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool viewOpen = openView();
    if (!viewOpen)
        return 0;

    using namespace core2d;
    using VIZeridu::SCTextBox;
    const ccColor4B white = {255, 255, 255, 255};
    CCPoolManager::getInstance()->push();
    SCTextBox* box = SCTextBox::boxWithWidthHeightFont(40, 30, "MarkerFelt-Wide", 13);
    CC_SAFE_RETAIN(box);  // to see at the end that nothing else keeps it
    if (box) {
        box->setMaxCharCount(300);
        VIZeridu::SCText* control = box->getTextControl();
        for (size_t at = 0; at + 2 <= size;) {
            const uint8_t kind = data[at] % 6;
            const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
            const uint8_t* bytes = data + at + 2;
            at += 2 + length;
            const std::string text(reinterpret_cast<const char*>(bytes), length);
            switch (kind) {
            case 0:
                control->addNormalText(text.c_str(), white);
                break;
            case 1: {
                // Exactly the bytes typed, with nothing after them.
                std::unique_ptr<char[]> typed(new char[length ? length : 1]);
                std::copy(bytes, bytes + length, typed.get());
                control->insertText(typed.get(), static_cast<int>(length));
                break;
            }
            case 2:
                control->deleteBackward();
                break;
            case 3:
                box->removeTopLine();
                break;
            case 4:
                box->addLine(text.c_str(), white);
                break;
            default:
                box->clear();
                break;
            }
        }
        box->visit();
        control->getTextHeight();
    }
    CCPoolManager::getInstance()->pop();
    // The box was never added: the next tick's not-added check lets it go. Its visit put it
    // in the touch dispatcher's list of this frame's receivers, which the director's next frame
    // would take over and the one after let go; no frame runs here, so the list is turned over
    // twice by hand, or every box would stay held by it.
    CCScheduler::sharedScheduler()->tick(0);
    CCTouchDispatcher::sharedDispatcher()->beginDelegateEventDispatch();
    CCTouchDispatcher::sharedDispatcher()->beginDelegateEventDispatch();
    if (box && box->retainCount() != 1)
        __builtin_trap();  // the box outlives its input
    CC_SAFE_RELEASE(box);
    return 0;
}
