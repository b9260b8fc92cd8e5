// Tile frames of frame animations: a frame is a list of tiles, each a rectangle cut from one of
// its file's images, placed at an offset from the frame origin in one of eight orientations.
// Positions are pixels on a canvas whose y runs downward.
#pragma once

#include <cstdint>

#include "CCGeometry.h"
#include "CCMutableArray.h"
#include "CCRefPtr.h"
#include "SCTile.h"

namespace VIZeridu {

class SCAnimationTile : public SCTile {
public:
    SCAnimationTile() = default;

    // The index of the tile's image in its file's image list; also the slot of a replacement
    // texture. 255 until set.
    virtual uint8_t getPlace() { return m_place; }
    virtual void setPlace(uint8_t place) { m_place = place; }

    // The draw-at point; mirrored, its x becomes -x - w (w the cut width for upright
    // transforms, the cut height for quarter turns).
    core2d::CCPoint getRealPos(bool mirror);
    // Draws the tile at origin + its place with texture (nothing without one, or with a
    // transform above 7); mirrored, the position and the transform are mirrored.
    void drawEx(core2d::CCTexture2D* texture, const core2d::CCSize& canvas, const core2d::CCPoint& origin,
                bool mirror);

private:
    uint8_t m_place = 255;
    core2d::CCTexture2D* m_pCoordsTexture = nullptr;  // what the texture coordinates fit; not retained
};

class SCAnimationFrame : public core2d::CCObject {
public:
    // The number of replacement-texture slots a texture table has.
    static constexpr int kTextureSlots = 30;

    SCAnimationFrame() = default;
    ~SCAnimationFrame() override;

    // The tiles in drawing order (SCAnimationTile; other objects are passed over); retained.
    virtual core2d::CCMutableArray<core2d::CCObject*>* getAnimationTiles() { return m_pAnimationTiles; }
    virtual void setAnimationTiles(core2d::CCMutableArray<core2d::CCObject*>* tiles);

    // Draws every tile at origin (pixels). With a table of kTextureSlots textures indexed by
    // place, an entry replaces the tile's texture, null keeps it and the empty-texture marker
    // hides the tile; places beyond the table keep their own.
    void drawEx(const core2d::CCTexture2D** textures, const core2d::CCSize& canvas, const core2d::CCPoint& origin,
                bool mirror);
    // The bounding box of the tiles relative to the frame origin, pixels; zero without tiles.
    core2d::CCRect getRect(bool mirror);

private:
    core2d::CCRefPtr<core2d::CCMutableArray<core2d::CCObject*>> m_pAnimationTiles;
};

}  // namespace VIZeridu
