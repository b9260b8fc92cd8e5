#include "CCEGLView.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "CCCommon.h"
#include "CCDirectorCaller.h"
#include "CCGLWindow.h"
#include "CCIMEDispatcher.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "EGLTouchDelegate.h"

namespace core2d {

namespace {

// The on-screen keyboard a phone would show: its height in points, and how long it slides.
constexpr float kKeyboardHeight = 216;
constexpr float kKeyboardSlideSeconds = 0.25f;
// The caret sits this far above the keyboard (the platform's small system font size).
constexpr float kSmallSystemFontSize = 12;

}  // namespace

CCEGLView& CCEGLView::sharedOpenGLView()
{
    static CCEGLView s_view;
    return s_view;
}

float CCEGLView::getMainScreenScale()
{
    return sharedOpenGLView().m_fScreenScale;
}

CCEGLView::~CCEGLView()
{
    resetTouches();
}

bool CCEGLView::create(const CCEGLViewConfig& config)
{
    if (m_pWindow)
        return true;
    if (config.widthInPixels <= 0 || config.heightInPixels <= 0) {
        CCLog("view: bad window size %dx%d", config.widthInPixels, config.heightInPixels);
        return false;
    }
    // The click that gives the window focus is a touch too: the player means the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    CCGLWindow opened;
    const char* failure = "";
    if (!ccOpenGLWindow(config.title.c_str(), config.widthInPixels, config.heightInPixels, config.headless, opened,
                        failure)) {
        CCLog("view: %s: %s", failure, SDL_GetError());
        return false;
    }
    // Text events flow only while a text widget asked for the keyboard.
    SDL_StopTextInput();
    m_bOwnsWindow = true;
    return adoptWindow(opened.window, opened.context, config.widthInPixels, config.heightInPixels,
                       config.screenScale);
}

bool CCEGLView::adoptWindow(SDL_Window* window, void* glContext, int widthInPixels, int heightInPixels,
                            float screenScale)
{
    if (!window || widthInPixels <= 0 || heightInPixels <= 0)
        return false;
    m_pWindow = window;
    m_pContext = glContext;
    m_nWidthInPixels = widthInPixels;
    m_nHeightInPixels = heightInPixels;
    m_fScreenScale = screenScale >= 2 ? 2.0f : 1.0f;
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(glContext));
    return true;
}

void CCEGLView::rebindContext()
{
    if (!m_pWindow)
        return;
    SDL_GL_MakeCurrent(m_pWindow, nullptr);
    SDL_GL_MakeCurrent(m_pWindow, static_cast<SDL_GLContext>(m_pContext));
}

void CCEGLView::destroy()
{
    resetTouches();
    forgetFocus();
    m_markedText.clear();
    m_bKeyboardShown = false;
    m_caretRect = CCRectZero;
    m_pDelegate = nullptr;
    if (m_pWindow && m_bOwnsWindow) {
        CCGLWindow owned{m_pWindow, m_pContext};
        ccCloseGLWindow(owned);
    }
    m_pWindow = nullptr;
    m_pContext = nullptr;
    m_bOwnsWindow = false;
}

void CCEGLView::release()
{
    CCDirectorCaller::destroy();
    destroy();
}

CCSize CCEGLView::getSize()
{
    // The surface was opened at the screen's scale; points do not change with the content scale.
    return CCSize(static_cast<float>(static_cast<int>(m_nWidthInPixels / m_fScreenScale)),
                  static_cast<float>(static_cast<int>(m_nHeightInPixels / m_fScreenScale)));
}

void CCEGLView::setContentScaleFactor(float contentScaleFactor)
{
    // The backing store follows the scale, as a phone's GL layer does: points x scale pixels.
    // A window made elsewhere (the test fixture's) keeps its size.
    if (contentScaleFactor <= 0 || !m_pWindow || !m_bOwnsWindow)
        return;
    const CCSize points = getSize();
    const int width = static_cast<int>(points.width * contentScaleFactor);
    const int height = static_cast<int>(points.height * contentScaleFactor);
    int currentWidth = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(m_pWindow, &currentWidth, &currentHeight);
    if (width != currentWidth || height != currentHeight)
        SDL_SetWindowSize(m_pWindow, width, height);
}

void CCEGLView::pixelSize(int& width, int& height) const
{
    width = m_nWidthInPixels;
    height = m_nHeightInPixels;
    if (m_pWindow && m_bOwnsWindow)
        SDL_GL_GetDrawableSize(m_pWindow, &width, &height);
}

void CCEGLView::swapBuffers()
{
    if (!m_pWindow)
        return;
    if (m_bCaptureNext) {
        m_bCaptureNext = false;
        readPixels(m_captured, m_nCapturedWidth, m_nCapturedHeight);
    }
    SDL_GL_SwapWindow(m_pWindow);
}

bool CCEGLView::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const
{
    if (!m_pWindow)
        return false;
    pixelSize(width, height);
    if (width <= 0 || height <= 0)
        return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + row * static_cast<size_t>(height - 1 - y), row, rgba.data() + row * y);
    return true;
}

void CCEGLView::setViewPortInPoints(float x, float y, float w, float h)
{
    glViewport(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w), static_cast<GLsizei>(h));
}

void CCEGLView::setScissorInPoints(float x, float y, float w, float h)
{
    glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w), static_cast<GLsizei>(h));
}

// ---- touches ----

void CCEGLView::touchesBegan(CCSet* set)
{
    if (m_pDelegate)
        m_pDelegate->touchesBegan(set, nullptr);
}

void CCEGLView::touchesMoved(CCSet* set)
{
    if (m_pDelegate)
        m_pDelegate->touchesMoved(set, nullptr);
}

void CCEGLView::touchesEnded(CCSet* set)
{
    if (m_pDelegate)
        m_pDelegate->touchesEnded(set, nullptr);
}

void CCEGLView::touchesCancelled(CCSet* set)
{
    if (m_pDelegate)
        m_pDelegate->touchesCancelled(set, nullptr);
}

void CCEGLView::handleTouchesBegin(int num, const int64_t ids[], const float xs[], const float ys[])
{
    CCSet* set = new CCSet();
    bool dropped = false;
    for (int i = 0; i < num; ++i) {
        if (m_touchIds.count(ids[i]))
            continue;  // already down
        int slot = 0;
        while (slot < kMaxTouches && (m_uIndexBitsUsed & (1u << slot)))
            ++slot;
        if (slot == kMaxTouches) {
            // No free id: the event is dropped whole; touches given ids above keep them.
            dropped = true;
            break;
        }
        m_uIndexBitsUsed |= 1u << slot;
        CCTouch* touch = new CCTouch();  // the slot's reference
        touch->setId(slot);
        touch->SetTouchInfo(0, xs[i], ys[i]);
        m_pTouches[slot] = touch;
        m_touchIds[ids[i]] = slot;
        set->addObject(touch);
    }
    if (!dropped && set->count() > 0)
        touchesBegan(set);
    set->release();  // the reference of new: the dispatch is over
}

void CCEGLView::moveOrEnd(int num, const int64_t ids[], const float xs[], const float ys[], TouchPhase phase,
                          bool ending)
{
    // A touch without an id drops the event whole, before any touch of it changes.
    for (int i = 0; i < num; ++i) {
        auto it = m_touchIds.find(ids[i]);
        if (it == m_touchIds.end() || !m_pTouches[it->second])
            return;
    }
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        auto it = m_touchIds.find(ids[i]);
        if (it == m_touchIds.end())
            continue;  // the same platform touch listed twice
        const int slot = it->second;
        CCTouch* touch = m_pTouches[slot];
        touch->SetTouchInfo(0, xs[i], ys[i]);
        set->addObject(touch);
        if (ending) {
            // The set keeps the touch alive until the dispatch below returns.
            m_touchIds.erase(it);
            m_pTouches[slot] = nullptr;
            m_uIndexBitsUsed &= ~(1u << slot);
            touch->release();  // the view's slot reference: the set keeps the touch through the dispatch
        }
    }
    if (set->count() > 0)
        (this->*phase)(set);
    set->release();  // the reference of new: the dispatch is over
}

void CCEGLView::handleTouchesMove(int num, const int64_t ids[], const float xs[], const float ys[])
{
    moveOrEnd(num, ids, xs, ys, &CCEGLView::touchesMoved, false);
}

void CCEGLView::handleTouchesEnd(int num, const int64_t ids[], const float xs[], const float ys[])
{
    moveOrEnd(num, ids, xs, ys, &CCEGLView::touchesEnded, true);
}

void CCEGLView::handleTouchesCancel(int num, const int64_t ids[], const float xs[], const float ys[])
{
    moveOrEnd(num, ids, xs, ys, &CCEGLView::touchesCancelled, true);
}

void CCEGLView::resetTouches()
{
    for (CCTouch*& touch : m_pTouches)
        CC_SAFE_RELEASE_NULL(touch);  // the view's slot references
    m_touchIds.clear();
    m_uIndexBitsUsed = 0;
    m_bMouseDown = false;
}

// ---- text input ----

void CCEGLView::insertText(const char* text)
{
    m_markedText.clear();
    if (!text)
        return;
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, static_cast<int>(std::strlen(text)));
}

void CCEGLView::deleteBackward()
{
    m_markedText.clear();
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void CCEGLView::setMarkedText(const char* text)
{
    m_markedText = text ? text : "";
}

void CCEGLView::unmarkText()
{
    std::string committed;
    committed.swap(m_markedText);
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(committed.c_str(), static_cast<int>(committed.size()));
}

void CCEGLView::setIMEKeyboardState(bool bOpen)
{
    if (bOpen == m_bKeyboardShown)
        return;
    m_bKeyboardShown = bOpen;
    m_markedText.clear();
    if (bOpen)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    sendKeyboardEvents(bOpen);
}

void CCEGLView::sendKeyboardEvents(bool show)
{
    // There is no on-screen keyboard: the events describe one sliding up from the bottom edge.
    const CCSize size = getSize();
    const float height = std::min(kKeyboardHeight, size.height / 2);
    const CCRect shown(0, 0, size.width, height);
    const CCRect hidden(0, -height, size.width, height);
    CCIMEKeyboardNotificationInfo info;
    info.begin = show ? hidden : shown;
    info.end = show ? shown : hidden;
    info.duration = kKeyboardSlideSeconds;
    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    if (show) {
        dispatcher->dispatchKeyboardWillShow(info);
        dispatcher->dispatchKeyboardDidShow(info);
        m_caretRect = CCRect(info.end.origin.x,
                             size.height - (info.end.origin.y + info.end.size.height + kSmallSystemFontSize),
                             info.end.size.width, 0);
    } else {
        dispatcher->dispatchKeyboardWillHide(info);
        dispatcher->dispatchKeyboardDidHide(info);
        m_caretRect = CCRectZero;
    }
}

}  // namespace core2d
