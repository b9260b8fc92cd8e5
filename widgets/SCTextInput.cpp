/*
 * Defines the shared input gate, counts UTF-8 characters by skipping continuation bytes, finds
 * where the last character starts by walking back over them, and switches the GL view's IME
 * keyboard on or off through the director.
 */
#include "SCTextInput.h"

#include "CCDirector.h"

using namespace core2d;

namespace VIZeridu {

bool s_can_detach_input = true;

uint32_t _calcCharCount(const char* text)
{
    if (!text)
        return 0;
    uint32_t count = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        count += (*p & 0xC0) != 0x80;
    return count;
}

size_t lastCharacterStart(const std::string& text)
{
    if (text.empty())
        return 0;
    size_t last = text.size() - 1;
    // For "aé" (61 C3 A9), last starts at 2, where A9 is a continuation byte, so it steps back
    // once to 1.
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80)
        --last;
    return last;
}

void showInputKeyboard(SCKeyboardType keyboardType, SCReturnKeyType returnKeyType)
{
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView()) {
        view->setKeyboardType(keyboardType);
        view->setReturnKeyType(returnKeyType);
        view->setIMEKeyboardState(true);
    }
}

void hideInputKeyboard()
{
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(false);
}

}  // namespace VIZeridu
