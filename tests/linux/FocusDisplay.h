// What the focus tests do on the X server as other programs would: a window manager's
// presence, a window of another program that takes the focus, and a click from the "mouse".
// Kept apart from the tests: the X11 headers clash with GoogleTest's names.
#pragma once

#include <cstdint>

struct _XDisplay;

namespace vqtest {

class FocusDisplay {
public:
    FocusDisplay();  // connects to $DISPLAY
    ~FocusDisplay();
    FocusDisplay(const FocusDisplay&) = delete;
    FocusDisplay& operator=(const FocusDisplay&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Whether a window manager holds the screen (owns its WM_S0 selection).
    bool windowManagerRunning();
    // The window that holds the keyboard focus (0 for none, 1 for the pointer's window).
    uint64_t focusedWindow();
    // Maps a small window of this connection (another program, to the game) and gives it focus.
    void focusOtherWindow();
    // Where the window's top left corner lies on the screen.
    bool rootPosition(uint64_t window, int& x, int& y);
    // Moves the pointer to the screen position and clicks the left button there.
    void clickAt(int x, int y);
    // The top-level window of the process named so (WM_NAME and _NET_WM_PID); 0 when none.
    uint64_t windowOf(int pid, const char* name);
    // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
    void askToClose(uint64_t window);
    // Whether a shown top-level window of that size (pixels) lies above the window (or above
    // the frame a window manager put it in) in the screen's stacking order.
    bool shownAbove(uint64_t window, int width, int height);

private:
    ::_XDisplay* m_display = nullptr;
    unsigned long m_other = 0;
};

}  // namespace vqtest
