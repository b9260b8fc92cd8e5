// A node that draws cells of one grid-cut texture (every cell the same size) through a texture
// atlas, all quads in one colour. Subclasses fill the quads in updateAtlasValues: the
// character-atlas label and the tile-map atlas are two.
//
// Units: item sizes are kept in pixels (tile size × content scale factor), and so are the
// rows and columns counted against the texture and the quad vertices, which the node draws in
// its pixel space; at factor 1 pixels and points agree.
#pragma once

#include "CCNodeRGBA.h"
#include "CCTextureProtocol.h"

namespace core2d {

class CCTexture2D;
class CCTextureAtlas;

class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCAtlasNode() = default;
    ~CCAtlasNode() override;

    // Autoreleased; null when the tile file gives no texture or the sizes are unusable.
    static CCAtlasNode* atlasWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                          unsigned int itemsToRender);
    bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    // False (nothing allocated) for a null texture.
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    // The own colour and opacity, premultiplied into the drawn colour when opacity modifies RGB.
    GLubyte getOpacity() override { return m_cOpacity; }
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void setIsOpacityModifyRGB(bool value) override { m_bIsOpacityModifyRGB = value; }
    bool getIsOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }

    virtual CCTextureAtlas* getTextureAtlas() { return m_pTextureAtlas; }
    virtual void setTextureAtlas(CCTextureAtlas* atlas);
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    virtual unsigned int getQuadsToDraw() { return m_uQuadsToDraw; }
    virtual void setQuadsToDraw(unsigned int quads) { m_uQuadsToDraw = quads; }
    // Fills the atlas's quads; every concrete atlas node provides it.
    virtual void updateAtlasValues();
    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;

    // One colour for every quad: the quads' own vertex colours are not used.
    void draw() override;

protected:
    // Cells per row and per column of the texture; 0 when a cell is larger than the texture.
    void calculateMaxItems();

    unsigned int m_uItemsPerRow = 0;
    unsigned int m_uItemsPerColumn = 0;
    unsigned int m_uItemWidth = 0;   // pixels
    unsigned int m_uItemHeight = 0;  // pixels
    ccColor3B m_tColorUnmodified = ccWHITE;
    CCTextureAtlas* m_pTextureAtlas = nullptr;  // retained
    bool m_bIsOpacityModifyRGB = false;
    ccBlendFunc m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    GLubyte m_cOpacity = 0;
    ccColor3B m_tColor = ccWHITE;  // as drawn
    unsigned int m_uQuadsToDraw = 0;
};

}  // namespace core2d
