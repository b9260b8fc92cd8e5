// The typewriter box fed arbitrary bytes as its text (story texts come from downloaded
// packages): stepped until the reveal stops, then a second text from the bytes' second half
// continues from where the first left off. Every step must show a prefix of the text and stop
// within one step per byte. Needs a GL context: a hidden offscreen view.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "FuzzView.h"
#include "VerbatimDisplay.h"

namespace {

// Long texts make every step re-read a long prefix; this many bytes show every path.
constexpr size_t kMaxText = 512;

bool openView()
{
    if (!vqfuzz::openHiddenView())
        return false;
    core2d::CCDirector::sharedDirector()->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    return true;
}

// Steps to the end; the box must stop within one step per byte and one more.
void revealAll(VerbatimDisplay* box, const std::string& text)
{
    const size_t length = std::strlen(text.c_str());  // the box sees the bytes up to a zero
    box->setVerbatimText(text.c_str(), true);
    for (size_t step = 0; step <= length + 1; ++step) {
        box->onTimmer(VerbatimDisplay::kStepInterval);
        if (box->revealedLength() > length || std::strncmp(box->getText(), text.c_str(), box->revealedLength()) != 0)
            __builtin_trap();
    }
    if (!box->stopVerbatim())
        __builtin_trap();  // still running after every byte had its step
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool viewOpen = openView();
    if (!viewOpen)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), std::min(size, kMaxText));

    core2d::CCPoolManager::getInstance()->push();
    if (VerbatimDisplay* box = VerbatimDisplay::newVerbatimDisplay(80, 40, "MarkerFelt-Wide", 12)) {
        revealAll(box, bytes);
        revealAll(box, bytes.substr(bytes.size() / 2));
    }
    core2d::CCPoolManager::getInstance()->pop();
    // Nothing was added to a scene: the next tick's not-added check lets the box go.
    core2d::CCScheduler::sharedScheduler()->tick(0);
    return 0;
}
