/*
 * Keeps a colour layer's four corner vertices and colours in step with its size, colour and
 * opacity, and draws them as one quad. setContentSize rewrites the corner positions in pixels.
 * setColor and setOpacity rewrite the corner colours through the virtual updateColor, which
 * subclasses can replace. draw sends both arrays with texturing turned off, then restores the
 * texture and blend state.
 */
#include "CCLayerColor.h"

#include "CCDirector.h"

namespace core2d {

bool CCLayerColor::initWithColorWidthHeight(const ccColor4B& color, GLfloat width, GLfloat height)
{
    if (!CCLayerRGBA::init())
        return false;
    m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    m_tColor = ccc3(color.r, color.g, color.b);
    m_cOpacity = color.a;
    // The vertices are zeroed here and then filled by setContentSize below.
    for (ccVertex2F& v : m_pSquareVertices)
        v = {0, 0};
    updateColor();
    setContentSize(CCSize(width, height));
    return true;
}

bool CCLayerColor::initWithColor(const ccColor4B& color)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return initWithColorWidthHeight(color, size.width, size.height);
}

CCLayerColor* CCLayerColor::layerWithColorWidthHeight(const ccColor4B& color, GLfloat width, GLfloat height)
{
    CCLayerColor* layer = new CCLayerColor();
    if (layer->initWithColorWidthHeight(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCLayerColor* CCLayerColor::layerWithColor(const ccColor4B& color)
{
    CCLayerColor* layer = new CCLayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void CCLayerColor::setContentSize(const CCSize& size)
{
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // Corner 0 stays at the origin. Example: 100 x 50 points at a scale factor of 2 gives (0,0),
    // (200,0), (0,100), (200,100), drawn as a triangle strip in that order.
    m_pSquareVertices[1].x = m_pSquareVertices[3].x = size.width * scale;
    m_pSquareVertices[2].y = m_pSquareVertices[3].y = size.height * scale;
    CCLayerRGBA::setContentSize(size);
}

void CCLayerColor::changeWidthAndHeight(GLfloat width, GLfloat height)
{
    setContentSize(CCSize(width, height));
}

void CCLayerColor::changeWidth(GLfloat width)
{
    setContentSize(CCSize(width, m_tContentSize.height));
}

void CCLayerColor::changeHeight(GLfloat height)
{
    setContentSize(CCSize(m_tContentSize.width, height));
}

void CCLayerColor::setOpacity(GLubyte opacity)
{
    m_cOpacity = opacity;
    updateColor();
}

void CCLayerColor::setColor(const ccColor3B& color)
{
    m_tColor = color;
    updateColor();
}

void CCLayerColor::updateColor()
{
    for (ccColor4B& c : m_pSquareColors)
        c = ccc4(m_tColor.r, m_tColor.g, m_tColor.b, m_cOpacity);
}

void CCLayerColor::draw()
{
    CCLayerRGBA::draw();
    // Plain coloured vertices: no texture for this draw.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);

    glVertexPointer(2, GL_FLOAT, 0, m_pSquareVertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_pSquareColors);

    bool newBlend = false;
    // A custom blend function takes precedence over the opacity rule. Either way the default blend
    // is set back after the draw.
    if (m_tBlendFunc.src != CC_BLEND_SRC || m_tBlendFunc.dst != CC_BLEND_DST) {
        newBlend = true;
        glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    } else if (m_cOpacity != 255) {
        // The colours are not premultiplied, so a see-through layer blends by its alpha.
        newBlend = true;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);

    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace core2d
