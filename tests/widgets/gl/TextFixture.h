// What the text and scroll widget tests share on top of the widget fixture: the process-wide
// keyboard state put back after each test (the gate open, nothing attached, the keyboard
// hidden), the glyph records a text renders to, and counts of the pixels in a region.
#pragma once

#include <algorithm>
#include <vector>

#include "CCIMEDispatcher.h"
#include "SCTextInput.h"
#include "SCTexture2D.h"
#include "WidgetFixture.h"

namespace vqtest {

class TextFixture : public WidgetFixture {
protected:
    void TearDown() override
    {
        VIZeridu::s_can_detach_input = true;
        if (core2d::CCIMEDelegate* attached = core2d::CCIMEDispatcher::sharedDispatcher()->attachedDelegate())
            attached->detachWithIME();
        view().setIMEKeyboardState(false);
        WidgetFixture::TearDown();
    }

    // The records the control's run of text gets (the same rendering the control asks for).
    static std::vector<VIZeridu::stStringTextureNode> glyphs(const char* text, const char* font = "MarkerFelt-Wide",
                                                             float size = 13)
    {
        VIZeridu::SCTexture2D texture;
        texture.initWithTextString(text, font, size);
        return texture.getStringNodes();
    }

    // Pixels of the rectangle [x0, x1) x [y0, y1) (view pixels, clipped to the view) that are
    // not the backdrop, and those of one colour.
    int litIn(int x0, int y0, int x1, int y1) const { return countIn(x0, y0, x1, y1, nullptr); }
    int colouredIn(int x0, int y0, int x1, int y1, Rgba colour) const { return countIn(x0, y0, x1, y1, &colour); }

private:
    int countIn(int x0, int y0, int x1, int y1, const Rgba* colour) const
    {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, viewportHeight()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, viewportWidth()); ++x) {
                const Rgba p = readPixel(x, y);
                n += colour ? p == *colour : p != kBackdrop;
            }
        return n;
    }
};

}  // namespace vqtest
