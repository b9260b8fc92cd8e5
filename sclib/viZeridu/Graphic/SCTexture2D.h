// A 16-bit (RGBA4444) texture that renders a string glyph by glyph and packs the glyphs into
// itself, remembering where each character landed so that rich text can draw characters as
// separate quads. Also makes cleared textures of a size and copies rectangles of 16-bit pixels.
#pragma once

#include <vector>

#include "CCGeometry.h"
#include "CCTexture2D.h"

namespace VIZeridu {

// Where one character of the text lies in the texture.
struct stStringTextureNode {
    core2d::CCRect rect;       // pixels, x and y from the texture's top-left; zero for a line break
    bool isLineBreak = false;  // stands for a CR or LF
};

class SCTexture2D : public core2d::CCTexture2D {
public:
    SCTexture2D() = default;
    ~SCTexture2D() override = default;

    // A process-wide placeholder that is never initialised (no GL name, zero sizes).
    static SCTexture2D* emptyTexture();

    // A cleared RGBA4444 texture of at least size pixels; false when its power-of-two size
    // exceeds the largest texture the GL takes.
    bool initWithContentSize(const core2d::CCSize& size);

    // Renders every character of the UTF-8 text on its own and packs the glyphs row by row
    // (CR and LF give line-break nodes but start no row; TABs and characters that cannot be
    // rendered give nothing). True when a texture was made; getStringNodes() holds the nodes.
    bool initWithTextString(const char* text, const char* fontName, float fontSize) override;
    const std::vector<stStringTextureNode>& getStringNodes() const { return m_nodes; }

    // Copies rect (texture pixels) out of the texture's kept 16-bit pixels into out, packed
    // row after row; nothing without a texture or kept pixels.
    static void getRectDataFromTexture(core2d::CCTexture2D* texture, const core2d::CCRect& rect, void* out);
    // The same out of a matrix of 16-bit pixels of matrixSize; a rect reaching outside the
    // matrix copies nothing.
    static void getRectDataFromMatrix(const void* source, const core2d::CCSize& matrixSize,
                                      const core2d::CCRect& rect, void* out);

private:
    std::vector<stStringTextureNode> m_nodes;
};

}  // namespace VIZeridu
