// A window skin: one image cut into nine pieces by a rectangle file beside it (corners,
// edges, centre), laid over a target rectangle so that the corners keep their size while the
// edges and the centre stretch. Drawn with one atlas call.
#pragma once

#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccVertexTypes.h"

namespace core2d {
class CCTextureAtlas;
}

namespace VIZeridu {

class SCInputStream;

class SCPoint9Atlas : public core2d::CCObject {
public:
    // Quads of a skin, taken column by column.
    enum Piece {
        kTopLeft = 0, kLeft, kBottomLeft, kTop, kCentre, kBottom, kTopRight, kRight, kBottomRight,
        kPieceCount
    };

    SCPoint9Atlas();
    ~SCPoint9Atlas() override;

    // One quad per line of the rectangle file, over the image. Both paths are used as given.
    // False for a missing path or image; a rectangle file that cannot be read gives no quads.
    bool initWithFile(const char* imagePath, const char* rectFilePath);
    // Lays the nine pieces over target, given by its TOP-left corner (y upward), width and
    // height. Does nothing unless the atlas holds exactly nine quads.
    void setRect(const core2d::CCRect& target);
    // Places one quad at rect, read as top-left corner extending down; ignored past the end.
    void setQuadVerticesWithRect(unsigned int index, const core2d::CCRect& rect);
    void draw();

    core2d::CCTextureAtlas* getTextureAtlas() const { return m_pTextureAtlas; }

    // The rectangles of a skin file, one per line ("{{x,y},{w,h}}", texture pixels from the
    // top-left). A line that is not such a rectangle gives the zero rectangle; reading stops
    // at a line longer than the line buffer.
    static std::vector<core2d::CCRect> readRectangles(SCInputStream& stream);
    // The quad that shows rect of a texture of wide x high pixels at rect itself.
    static core2d::ccV3F_C4B_T2F_Quad quadForRect(const core2d::CCRect& rect, float wide, float high);
    // Where the nine pieces go for target, measured from the quads' current corners.
    static void layoutPieces(const core2d::ccV3F_C4B_T2F_Quad* quads, const core2d::CCRect& target,
                             core2d::CCRect placed[kPieceCount]);

private:
    core2d::CCRefPtr<core2d::CCTextureAtlas> m_pTextureAtlas;
};

}  // namespace VIZeridu
