// Translation of SDL's events into the view's touches, text input, keys and the application's
// life cycle.
#include <SDL2/SDL.h>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCKeypadDispatcher.h"

namespace core2d {

namespace {

// The mouse is one finger with an id no touch device hands out.
constexpr int64_t kMouseTouchId = INT64_MIN;

// Finger ids are unique only within one touch device, so the device id is shifted into the high 32
// bits and XORed with the finger id: touchId 1 and fingerId 3 give (1 << 32) ^ 3 = 4294967299.
int64_t fingerKey(const SDL_TouchFingerEvent& finger)
{
    // Finger ids are unique per touch device only.
    return static_cast<int64_t>((static_cast<uint64_t>(finger.touchId) << 32) ^
                                static_cast<uint64_t>(finger.fingerId));
}

}  // namespace

// Focus is settled first, using what the companions reported while they were pumped since the last
// turn; then the whole queue is drained.
bool CCEGLView::pollEvents()
{
    // Companions were pumped since the last turn: they know by now whether one took the focus.
    settleFocus();
    bool open = true;
    SDL_Event event;
    // handleEvent runs before the && so that no event is skipped after a close; once open is false
    // it stays false for the rest of the drain.
    while (SDL_PollEvent(&event))
        open = handleEvent(event) && open;
    return open;
}

bool CCEGLView::closeRequested()
{
    if (!m_pWindow)
        return false;
    // Pumping moves pending OS events into SDL's queue, and SDL_PEEKEVENT leaves them there for
    // pollEvents to handle later.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0)
        return true;
    // Only the first 64 queued window events are examined for a close.
    SDL_Event events[64];
    const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE)
            return true;
    return false;
}

bool CCEGLView::handleEvent(const SDL_Event& event)
{
    // Mouse coordinates are in window units, so they are scaled to points: a window reported 960
    // wide with 480 points wide gives toPointsX 0.5, and a click at x 100 lands at 50. A zero
    // window size falls back to a factor of 1.
    const CCSize points = getSize();
    int windowW = m_nWidthInPixels;
    int windowH = m_nHeightInPixels;
    if (m_pWindow && m_bOwnsWindow)
        SDL_GetWindowSize(m_pWindow, &windowW, &windowH);  // a content scale change resizes it
    const float toPointsX = windowW > 0 ? points.width / windowW : 1;
    const float toPointsY = windowH > 0 ? points.height / windowH : 1;

    switch (event.type) {
    // A false return tells the caller the loop must end, but pollEvents still handles the events
    // that follow.
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return false;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Minimising and restoring the window map to the application's background and
            // foreground calls, and only when an application exists.
            if (CCApplication* app = CCApplication::sharedApplicationIfAny())
                app->applicationDidEnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (CCApplication* app = CCApplication::sharedApplicationIfAny())
                app->applicationWillEnterForeground();
            break;
        // The view redraws at once only for a window it owns that is also the director's view. An
        // adopted window is left alone.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // As a phone's view does after a layout: the new size shows at once.
            if (m_bOwnsWindow && CCDirector::sharedDirector()->getOpenGLView() == this) {
                CCDirector::sharedDirector()->reshapeProjection(points);
                CCDirector::sharedDirector()->drawScene();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            windowFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            windowFocusChanged(true);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens also report mouse clicks; the finger events already carry those.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        {
            const float x = event.button.x * toPointsX;
            const float y = event.button.y * toPointsY;
            // m_bMouseDown pairs the press and the release. A second press before a release is
            // ignored, and so is a release with no press, so the mouse touch is begun and ended
            // only once.
            if (event.type == SDL_MOUSEBUTTONDOWN && !m_bMouseDown) {
                // When the window is unfocused, the click is reported for focus handling before it
                // becomes a touch.
                if (!m_bWindowFocused)
                    clickedWhileUnfocused();
                m_bMouseDown = true;
                handleTouchesBegin(1, &kMouseTouchId, &x, &y);
            } else if (event.type == SDL_MOUSEBUTTONUP && m_bMouseDown) {
                m_bMouseDown = false;
                handleTouchesEnd(1, &kMouseTouchId, &x, &y);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion becomes a touch move only while the left button is held, that is, as a drag.
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_bMouseDown) {
            const float x = event.motion.x * toPointsX;
            const float y = event.motion.y * toPointsY;
            handleTouchesMove(1, &kMouseTouchId, &x, &y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;  // the mouse, reported again as a finger
        const int64_t id = fingerKey(event.tfinger);
        // Finger positions arrive normalised to 0..1 of the window, so they scale straight to
        // points: x 0.25 on a 480-point view gives 120.
        const float x = event.tfinger.x * points.width;
        const float y = event.tfinger.y * points.height;
        if (event.type == SDL_FINGERDOWN)
            handleTouchesBegin(1, &id, &x, &y);
        else if (event.type == SDL_FINGERMOTION)
            handleTouchesMove(1, &id, &x, &y);
        else
            handleTouchesEnd(1, &id, &x, &y);
        break;
    }
    // Text, composition and editing keys reach the dispatcher only while a text widget has the
    // keyboard open. Otherwise they are dropped.
    case SDL_TEXTINPUT:
        if (m_bKeyboardShown)
            insertText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        if (m_bKeyboardShown)
            setMarkedText(event.edit.text);
        break;
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            if (m_bKeyboardShown)
                deleteBackward();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (m_bKeyboardShown)
                insertText("\n");
            break;
        // Escape and the back key send a back click whether or not the keyboard is shown.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            CCKeypadDispatcher::sharedDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
            break;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            CCKeypadDispatcher::sharedDispatcher()->dispatchKeypadMSG(kTypeMenuClicked);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // Every event that does not close the window keeps the loop running.
    return true;
}

}  // namespace core2d
