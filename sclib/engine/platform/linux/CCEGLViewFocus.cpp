// The game pauses while the player is at another program, not while one of the game's own
// windows (the view's, or a companion such as the operator package's) holds the focus.
#include <SDL2/SDL.h>

#include "CCDirector.h"
#include "CCEGLView.h"

namespace core2d {

namespace {

// Focus passing from the view's window to a companion reaches the two through separate
// connections to the display server, so one may hear of its loss a few frames before the
// other hears of its gain: the game is held running that long before it counts as left.
constexpr std::chrono::milliseconds kFocusHandOver{300};

}  // namespace

void CCEGLView::setCompanionFocusQuery(std::function<bool()> query)
{
    m_companionFocused = std::move(query);
    m_focusAwaySince.reset();
}

void CCEGLView::settleFocus()
{
    CCDirector* director = CCDirector::sharedDirector();
    if (m_bWindowFocused || (m_companionFocused && m_companionFocused())) {
        m_focusAwaySince.reset();
        if (m_bPausedForFocus) {
            m_bPausedForFocus = false;
            director->resume();
        }
        return;
    }
    // Only the view's window losing the focus is the player leaving. A window never given it
    // (no window manager; a headless run, whose window is on no screen) lost nothing. A
    // companion's focus alone does not count: without a window manager a package popup holds
    // it while the pointer lies in it and loses it as it hides, no other program taking it.
    if (!m_bFocusSeen || m_bPausedForFocus)
        return;
    if (m_companionFocused) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_focusAwaySince)
            m_focusAwaySince = now;
        if (now - *m_focusAwaySince < kFocusHandOver)
            return;
    }
    m_focusAwaySince.reset();
    if (director->isPaused())
        return;  // paused by the game itself: its own resume ends that
    m_bPausedForFocus = true;
    director->pause();
}

void CCEGLView::windowFocusChanged(bool focused)
{
    m_bWindowFocused = focused;
    m_bFocusSeen = true;  // a loss too: the window had focus before it
    settleFocus();
}

void CCEGLView::clickedWhileUnfocused()
{
    // A click on the game's window is the player coming back to it. A window manager gives the
    // window focus then; without one nothing would, so the window takes it.
    if (m_pWindow && m_bOwnsWindow && !(SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_HIDDEN))
        SDL_SetWindowInputFocus(m_pWindow);
    m_focusAwaySince.reset();
    if (m_bPausedForFocus) {
        m_bPausedForFocus = false;
        CCDirector::sharedDirector()->resume();
    }
}

void CCEGLView::forgetFocus()
{
    m_companionFocused = nullptr;
    m_bWindowFocused = false;
    m_bFocusSeen = false;
    m_bPausedForFocus = false;
    m_focusAwaySince.reset();
}

}  // namespace core2d
