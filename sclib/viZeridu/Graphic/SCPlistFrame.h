// Sprite-sheet frames of frame animations: one trimmed sprite of a sheet image, drawn through
// one textured tile around an anchor point. Geometry is in pixels on a canvas whose y runs
// downward; positions handed in are points.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccTypes.h"

namespace VIZeridu {

class SCTile;

// What a frame animation's position means for its sprite-sheet frames. Scripts may pass any
// number: with int as the fixed type an unknown anchor is a plain value, which the frames refuse.
enum EnumFrameAnchor : int {
    EnumFrameAnchorCenter = 0,  // the centre of the frame's untrimmed canvas
    EnumFrameAnchorFoot = 1,    // a role's foot point
};

// One sprite of a sheet as its plist describes it.
struct SCPlistFrameData {
    int imageId = 0;          // the sheet image is "common/ani/img/<imageId>.png"
    core2d::CCRect rect;      // the sprite's region in the sheet, pixels (as stored when rotated)
    bool rotated = false;     // stored turned by a quarter turn
    core2d::CCPoint offset;   // trimmed centre from the untrimmed centre, pixels, y upward
    core2d::CCSize sourceSize;  // the untrimmed canvas, pixels
};

class SCPlistFrame : public core2d::CCObject {
public:
    SCPlistFrame();
    ~SCPlistFrame() override;

    // Binds the frame to a record (not owned: it lives in its group's table) and starts
    // loading the sheet image into the tile when the image exists; nothing for null.
    void setData(SCPlistFrameData* data);
    SCPlistFrameData* getData() { return m_pData; }
    SCTile* getTile() { return m_pTile; }

    // How far a role's foot lies below its frame's centre, pixels: 230 on the smallest screen
    // class, 460 on the others.
    static int getRoleFootDistance();

    // The untrimmed canvas and the sprite itself around the anchor at position (points);
    // zero rects without data or with an unknown anchor.
    core2d::CCRect getSourceRectInPixels(const core2d::CCPoint& position, EnumFrameAnchor anchor);
    core2d::CCRect getRealRectInPixels(const core2d::CCPoint& position, EnumFrameAnchor anchor, bool mirror);
    // Draws the sprite tinted with color; nothing until the sheet image has arrived.
    void draw(const core2d::CCSize& canvas, const core2d::CCPoint& position, EnumFrameAnchor anchor, bool mirror,
              const core2d::ccColor4B& color);

private:
    core2d::CCRefPtr<SCTile> m_pTile;
    SCPlistFrameData* m_pData = nullptr;  // not owned
};

}  // namespace VIZeridu
