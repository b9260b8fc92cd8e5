// What tests and tools read from the toolkit and send into it without a person: synthetic
// taps and drags delivered through the toolkit's own event path, a view drawn into memory, the
// screen's pixels, the window the package stays above, and a bare web view to prove that the
// game still draws beside one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OVUIGeometry.h"

namespace ovui {

class View;
class Window;

namespace probe {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    // RGBA packed as 0xRRGGBBAA (0 outside).
    uint32_t at(int x, int y) const;
};

// A press and a release at the point (view coordinates; default: the view's centre), through
// the toolkit's event handling of the window that shows the view. False when the view is not on
// screen.
bool tap(View& view);
bool tapAt(View& view, Point point);
// A press at `from`, moves in `steps` to `to`, a release there (view coordinates).
bool drag(View& view, Point from, Point to, int steps = 8);
// The view and its subviews drawn into memory, in points x the host's scale.
Pixels render(View& view);
// The text the toolkit shows for a label, button or text field ("" for other views).
std::string shownText(View& view);
// The screen's pixels in a rectangle (device pixels).
Pixels screen(int x, int y, int width, int height);
// The X11 window the package window is transient for (0 when none).
uint64_t transientFor(const Window& window);
// The X11 window of the package window (0 without one).
uint64_t nativeWindow(const Window& window);
// Puts a web view showing `html` over the whole view. False without a display.
bool addWebView(View& view, const char* html);

}  // namespace probe
}  // namespace ovui
