// A textured quad drawn straight with GL client arrays: a rectangle cut out of a texture,
// placed on a canvas with y measured downward, turned or mirrored in quarter steps and
// tinted. Widgets and frame-animation tiles draw through it instead of through sprites.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccTypes.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

class SCTile : public core2d::CCObject {
public:
    SCTile();
    ~SCTile() override;

    virtual core2d::CCTexture2D* getTexture() { return m_pTexture; }
    // Retains the new texture, then releases the old one.
    virtual void setTexture(core2d::CCTexture2D* texture);
    virtual const core2d::ccColor4B& getColor() { return m_color; }
    // Also tints all four corners.
    virtual void setColor(const core2d::ccColor4B& color);
    // In texture pixels from the image's top-left corner.
    virtual const core2d::CCRect& getCutRect() { return m_cutRect; }
    virtual void setCutRect(const core2d::CCRect& rect);
    // The quad's top-left corner on the canvas, y measured downward from the canvas top.
    virtual const core2d::CCPoint& getDrawAt() { return m_drawAt; }
    virtual void setDrawAt(const core2d::CCPoint& point);
    // 0 upright, 1 flipped top to bottom, 2 mirrored, 3 both; 4-7 the quarter-turn variants.
    virtual unsigned int getTransform() { return m_transform; }
    virtual void setTransform(unsigned int code);
    // Its height turns the downward y of the canvas into the upward y of drawing.
    virtual const core2d::CCSize& getCanvasSize() { return m_canvasSize; }
    virtual void setCanvasSize(const core2d::CCSize& size);

    // Recomputes what a setter changed, then renders; nothing without a texture.
    void draw();
    // The three steps of draw, for tiles that keep their own placement.
    void calculateTextureCoordinates(core2d::CCTexture2D* texture, const core2d::CCRect& rect);
    void calculateRenderCoordinates(const core2d::CCSize& canvasSize, const core2d::CCRect& rect, unsigned int code);
    // Leaves the blend function and the enabled client arrays as the frame has them.
    void render(core2d::CCTexture2D* texture);

    // Loads path in the background through the coalescing image loader; when it arrives the
    // tile takes it and then calls selector on target with the tile.
    void loadTextureAsync(const char* path, core2d::CCObject* target, core2d::SEL_CallFuncO selector, int keepMode);
    void loadTextureCompleteCallback(core2d::CCObject* object);

    // The code of the same picture mirrored left to right; 0 for codes above 7.
    static unsigned int transformMirror(unsigned int code);
    // Where a quad at x of the cut size starts once mirrored around the origin.
    static int convertXWithTransform(float x, const core2d::CCSize& size, unsigned int code);

protected:
    core2d::CCRefPtr<core2d::CCTexture2D> m_pTexture;
    core2d::ccColor4B m_color = {255, 255, 255, 255};
    core2d::CCRect m_cutRect;
    core2d::CCPoint m_drawAt;
    unsigned int m_transform = 0;
    core2d::CCSize m_canvasSize;
    float m_vertices[8] = {};        // corners c0..c3 as (x, y)
    float m_texCoords[8] = {};       // corners c0..c3 as (u, v)
    core2d::ccColor4B m_colors[4];   // one per corner
    bool m_bTexCoordsDirty = true;
    bool m_bVerticesDirty = true;
    core2d::CCObject* m_pLoadTarget = nullptr;  // not retained
    core2d::SEL_CallFuncO m_pLoadSelector = nullptr;
};

}  // namespace VIZeridu
