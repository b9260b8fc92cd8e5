// A layer with a colour and an opacity that can cascade to its children (off by default), by the
// same rule as colour nodes: displayed value = own value × the parent's displayed value / 255.
#pragma once

#include "CCLayer.h"
#include "CCRGBAProtocol.h"

namespace core2d {

class CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
public:
    CCLayerRGBA() = default;

    bool init() override;

    GLubyte getOpacity() override { return m_cRealOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    bool isCascadeOpacityEnabled() override { return m_bCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }

    const ccColor3B& getColor() override { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    bool isCascadeColorEnabled() override { return m_bCascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }

    void setIsOpacityModifyRGB(bool value) override { (void)value; }
    bool getIsOpacityModifyRGB() override { return false; }

protected:
    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeOpacityEnabled = false;
    bool m_bCascadeColorEnabled = false;
};

}  // namespace core2d
