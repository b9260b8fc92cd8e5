// Immediate drawing helpers for widgets (filled and outlined rectangles, lines, a whole
// texture at a point) and the process-wide stack of nested clipping regions.
#pragma once

#include "CCGeometry.h"
#include "ccTypes.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

// One level of the clipping stack.
struct stScissor {
    bool bSet;            // this level changed the GL scissor region
    core2d::CCRect rect;  // window pixels, as the GL scissor box takes them
};

class SCDraw {
public:
    // The drawing helpers take points and draw in pixels.
    static void drawRecttangle(const core2d::CCRect& rect, const core2d::ccColor4B& color);
    static void drawPolygon(const core2d::CCRect& rect, const core2d::ccColor4B& color, float lineWidth);
    static void drawLine(const core2d::CCPoint& from, const core2d::CCPoint& to, const core2d::ccColor4B& color,
                         float lineWidth);
    // The whole texture with its lower-left corner at point; flipped mirrors it left to right.
    static void drawTextureAtPoint(core2d::CCTexture2D* texture, const core2d::CCPoint& point,
                                   const core2d::ccColor4B& color, bool flipped);

    // Clips to rect (window pixels) within the region already in force; every push is
    // matched by one pop in the same frame. A pop with nothing pushed does nothing.
    static void pushScissor(const core2d::CCRect& rect);
    static void popScissor();
};

}  // namespace VIZeridu
