// A layer that fills its rectangle with one colour and opacity. It draws its own colour and
// opacity; the displayed (cascaded) values it inherits take no part in its drawing.
#pragma once

#include "CCBlendProtocol.h"
#include "CCLayerRGBA.h"
#include "ccVertexTypes.h"

namespace core2d {

class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    CCLayerColor() = default;

    // Colour and opacity from the colour's channels; the size in points.
    virtual bool initWithColorWidthHeight(const ccColor4B& color, GLfloat width, GLfloat height);
    // Window-sized.
    virtual bool initWithColor(const ccColor4B& color);
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }

    void setContentSize(const CCSize& size) override;
    void draw() override;

    GLubyte getOpacity() override { return m_cOpacity; }
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override { return m_tColor; }
    void setColor(const ccColor3B& color) override;
    void setIsOpacityModifyRGB(bool value) override { (void)value; }
    bool getIsOpacityModifyRGB() override { return false; }

    void changeWidthAndHeight(GLfloat width, GLfloat height);
    void changeWidth(GLfloat width);
    void changeHeight(GLfloat height);

    // Corners (0,0), (w,0), (0,h), (w,h) in pixels, and their colours.
    const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }
    const ccColor4B* getSquareColors() const { return m_pSquareColors; }

    static CCLayerColor* layerWithColorWidthHeight(const ccColor4B& color, GLfloat width, GLfloat height);
    static CCLayerColor* layerWithColor(const ccColor4B& color);

protected:
    // Every corner takes the colour and the opacity.
    virtual void updateColor();

    ccVertex2F m_pSquareVertices[4] = {};
    ccColor4B m_pSquareColors[4] = {};
    GLubyte m_cOpacity = 255;
    ccColor3B m_tColor = ccWHITE;
    ccBlendFunc m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
};

}  // namespace core2d
