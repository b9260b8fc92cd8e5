// The one GL view on Linux: an SDL2 window with an OpenGL ES 1.1 context (RGBA8, 16-bit depth).
// It turns mouse and finger events into touches with ids 0 to 10, text and editing events into
// the text-input dispatcher, and window events into the application's life cycle.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CCEGLViewProtocol.h"

struct SDL_Window;
union SDL_Event;

namespace core2d {

class CCTouch;

struct CCEGLViewConfig {
    int widthInPixels = 960;
    int heightInPixels = 640;
    float screenScale = 2;  // the main screen's scale (1, or 2 for retina), not the content scale
    bool headless = false;  // a hidden window, for runs without a display
    std::string title = "velquorvusk";
};

class CCEGLView : public CCEGLViewProtocol {
public:
    static constexpr int kMaxTouches = 11;

    static CCEGLView& sharedOpenGLView();
    static float getMainScreenScale();

    // Opens the window and its GL context and makes the context current.
    bool create(const CCEGLViewConfig& config);
    // Takes a window and context made elsewhere (the GL test fixture); the view does not own them.
    bool adoptWindow(SDL_Window* window, void* glContext, int widthInPixels, int heightInPixels,
                     float screenScale);
    bool isOpen() const { return m_pWindow != nullptr; }
    SDL_Window* window() const { return m_pWindow; }

    CCSize getSize() override;
    float getScreenScale() override { return m_fScreenScale; }
    bool canSetContentScaleFactor() override { return true; }
    void setContentScaleFactor(float contentScaleFactor) override;
    void setTouchDelegate(EGLTouchDelegate* pDelegate) override { m_pDelegate = pDelegate; }
    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }
    void swapBuffers() override;
    void setViewPortInPoints(float x, float y, float w, float h) override;
    void setScissorInPoints(float x, float y, float w, float h) override;
    void setIMEKeyboardState(bool bOpen) override;
    void setKeyboardType(SCKeyboardType type) override { m_eKeyboardType = type; }
    void setReturnKeyType(SCReturnKeyType type) override { m_eReturnKeyType = type; }
    SCKeyboardType getKeyboardType() const { return m_eKeyboardType; }
    SCReturnKeyType getReturnKeyType() const { return m_eReturnKeyType; }
    bool isKeyboardShown() const { return m_bKeyboardShown; }
    // Where the text caret goes while the keyboard is shown (view points); zero otherwise.
    CCRect getCaretRect() const { return m_caretRect; }
    void release() override;

    void touchesBegan(CCSet* set);
    void touchesMoved(CCSet* set);
    void touchesEnded(CCSet* set);
    void touchesCancelled(CCSet* set);

    // Platform touches (any 64-bit id the platform gives a finger) at view points.
    void handleTouchesBegin(int num, const int64_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const int64_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const int64_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const int64_t ids[], const float xs[], const float ys[]);

    // Text from the input method: committed text, deletion, and text still being composed,
    // which reaches the engine only if it is committed (unmarkText) and is dropped otherwise.
    void insertText(const char* text);
    void deleteBackward();
    void setMarkedText(const char* text);
    void unmarkText();
    const std::string& markedText() const { return m_markedText; }

    // Handles every pending window event; false once the window was asked to close.
    bool pollEvents();
    // Whether the window has been asked to close, its events read but left queued for
    // pollEvents: for a turn held by long work.
    bool closeRequested();
    // The game may have windows of its own beside the view's (the operator package's): focus
    // moving to one of them keeps the game running. The query says whether one of them holds
    // the keyboard focus now; the view pauses the director only when neither its window nor
    // one of those holds it. Null: the view's window is the game's only one.
    void setCompanionFocusQuery(std::function<bool()> query);
    // Pauses or resumes the director for focus as the window and its companions hold it now.
    void settleFocus();
    // One platform event (mouse, finger, keyboard, text, window).
    bool handleEvent(const SDL_Event& event);

    // Keeps a copy of the next frame just before it is presented (RGBA rows from the top).
    void captureNextFrame() { m_bCaptureNext = true; }
    const std::vector<uint8_t>& capturedPixels() const { return m_captured; }
    int capturedWidth() const { return m_nCapturedWidth; }
    int capturedHeight() const { return m_nCapturedHeight; }
    // Reads the back buffer now, RGBA rows from the top.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // Makes the view's context current again after other code made its own current. SDL skips
    // a plain re-bind of the context it believes current, so it is unbound first.
    void rebindContext();

    // Closes the window and context (when the view owns them) and forgets the touches.
    void destroy();

private:
    CCEGLView() = default;
    ~CCEGLView() override;

    using TouchPhase = void (CCEGLView::*)(CCSet*);
    void moveOrEnd(int num, const int64_t ids[], const float xs[], const float ys[], TouchPhase phase,
                   bool ending);
    void sendKeyboardEvents(bool show);
    void resetTouches();
    void windowFocusChanged(bool focused);
    void clickedWhileUnfocused();
    void forgetFocus();
    void pixelSize(int& width, int& height) const;

    SDL_Window* m_pWindow = nullptr;
    void* m_pContext = nullptr;
    bool m_bOwnsWindow = false;
    float m_fScreenScale = 1;
    int m_nWidthInPixels = 0;
    int m_nHeightInPixels = 0;
    EGLTouchDelegate* m_pDelegate = nullptr;

    CCTouch* m_pTouches[kMaxTouches] = {};
    std::map<int64_t, int> m_touchIds;  // platform touch -> slot
    uint32_t m_uIndexBitsUsed = 0;
    bool m_bMouseDown = false;

    // Focus: what the window last heard, and whether the director was paused for its loss.
    std::function<bool()> m_companionFocused;
    bool m_bWindowFocused = false;
    bool m_bFocusSeen = false;  // the view's window held focus once (no window manager: maybe never)
    bool m_bPausedForFocus = false;
    std::optional<std::chrono::steady_clock::time_point> m_focusAwaySince;

    std::string m_markedText;
    bool m_bKeyboardShown = false;
    CCRect m_caretRect;
    SCKeyboardType m_eKeyboardType = SCKeyboardTypeDefault;
    SCReturnKeyType m_eReturnKeyType = SCReturnKeyDefault;

    bool m_bCaptureNext = false;
    std::vector<uint8_t> m_captured;
    int m_nCapturedWidth = 0;
    int m_nCapturedHeight = 0;
};

}  // namespace core2d
