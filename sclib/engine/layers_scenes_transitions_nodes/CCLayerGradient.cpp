/*
 * Computes a gradient layer's corner colours from a start colour and opacity, an end colour and
 * opacity, and a direction vector. Each setter stores its value and recomputes through
 * updateColor. That method first lets the colour layer fill every corner with the start colour,
 * then overwrites each corner with a blend chosen by the corner's position along the normalised
 * direction.
 */
#include "CCLayerGradient.h"

#include <cmath>

#include "CCDirector.h"
#include "CCPointExtension.h"

namespace core2d {

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end)
{
    return initWithColor(start, end, ccp(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v)
{
    // These are set before the colour layer's init, because that init calls updateColor, which
    // reads them. The start colour is passed fully opaque, so the overall opacity is 255 and the
    // start alpha lives in m_cStartOpacity.
    m_endColor = ccc3(end.r, end.g, end.b);
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = v;
    m_bCompressedInterpolation = true;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return CCLayerColor::initWithColorWidthHeight(ccc4(start.r, start.g, start.b, 255), size.width, size.height);
}

CCLayerGradient* CCLayerGradient::layerWithColor(const ccColor4B& start, const ccColor4B& end)
{
    return layerWithColor(start, end, ccp(0, -1));
}

CCLayerGradient* CCLayerGradient::layerWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v)
{
    CCLayerGradient* layer = new CCLayerGradient();
    if (layer->initWithColor(start, end, v)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void CCLayerGradient::setEndColor(const ccColor3B& color)
{
    m_endColor = color;
    updateColor();
}

void CCLayerGradient::setStartOpacity(GLubyte opacity)
{
    m_cStartOpacity = opacity;
    updateColor();
}

void CCLayerGradient::setEndOpacity(GLubyte opacity)
{
    m_cEndOpacity = opacity;
    updateColor();
}

void CCLayerGradient::setVector(const CCPoint& vector)
{
    m_AlongVector = vector;
    updateColor();
}

void CCLayerGradient::setIsCompressedInterpolation(bool compress)
{
    m_bCompressedInterpolation = compress;
    updateColor();
}

void CCLayerGradient::updateColor()
{
    CCLayerColor::updateColor();

    const float h = ccpLength(m_AlongVector);
    // A zero vector leaves every corner in the solid start colour.
    if (h == 0)
        return;

    const float c = std::sqrt(2.0f);
    CCPoint u = ccp(m_AlongVector.x / h, m_AlongVector.y / h);
    // Stretched so that a diagonal direction reaches the full colours at the corners.
    if (m_bCompressedInterpolation)
        u = ccpMult(u, c / (std::fabs(u.x) + std::fabs(u.y)));

    // Corner alphas are scaled by the overall opacity: a start opacity of 200 at opacity 128 gives
    // 100.
    const float opacityf = m_cOpacity / 255.0f;
    const float S[4] = {static_cast<float>(m_tColor.r), static_cast<float>(m_tColor.g),
                        static_cast<float>(m_tColor.b), static_cast<float>(static_cast<GLubyte>(m_cStartOpacity * opacityf))};
    const float E[4] = {static_cast<float>(m_endColor.r), static_cast<float>(m_endColor.g),
                        static_cast<float>(m_endColor.b), static_cast<float>(static_cast<GLubyte>(m_cEndOpacity * opacityf))};

    // Lower left, lower right, upper left, upper right: the signs of u.x and u.y per corner.
    const float sx[4] = {1, -1, 1, -1};
    const float sy[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        // Kept inside [0, 1] so that rounding never carries a channel past its byte.
        const float t = std::fmin(1.0f, std::fmax(0.0f, (c + sx[i] * u.x + sy[i] * u.y) / (2.0f * c)));
        GLubyte channel[4];
        for (int k = 0; k < 4; ++k)
            channel[k] = static_cast<GLubyte>(E[k] + (S[k] - E[k]) * t);
        m_pSquareColors[i] = ccc4(channel[0], channel[1], channel[2], channel[3]);
    }
}

}  // namespace core2d
