// A colour layer whose colour and opacity run from a start value to an end value along a
// direction. With compressed interpolation a diagonal direction still reaches the full start and
// end colours at the corners.
#pragma once

#include "CCLayerColor.h"

namespace core2d {

class CCLayerGradient : public CCLayerColor {
public:
    CCLayerGradient() = default;

    // From the top (start) down to the bottom (end): the direction (0, -1).
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);
    using CCLayerColor::initWithColor;

    virtual const ccColor3B& getStartColor() { return m_tColor; }
    virtual void setStartColor(const ccColor3B& color) { setColor(color); }
    virtual const ccColor3B& getEndColor() { return m_endColor; }
    virtual void setEndColor(const ccColor3B& color);
    virtual GLubyte getStartOpacity() { return m_cStartOpacity; }
    virtual void setStartOpacity(GLubyte opacity);
    virtual GLubyte getEndOpacity() { return m_cEndOpacity; }
    virtual void setEndOpacity(GLubyte opacity);
    virtual const CCPoint& getVector() { return m_AlongVector; }
    virtual void setVector(const CCPoint& vector);
    virtual bool getIsCompressedInterpolation() { return m_bCompressedInterpolation; }
    virtual void setIsCompressedInterpolation(bool compress);

    static CCLayerGradient* layerWithColor(const ccColor4B& start, const ccColor4B& end);
    static CCLayerGradient* layerWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);

protected:
    void updateColor() override;

    ccColor3B m_endColor = ccBLACK;
    GLubyte m_cStartOpacity = 255;
    GLubyte m_cEndOpacity = 255;
    CCPoint m_AlongVector;
    bool m_bCompressedInterpolation = false;
};

}  // namespace core2d
