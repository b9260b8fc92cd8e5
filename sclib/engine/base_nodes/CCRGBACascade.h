// Colour and opacity that can cascade to the children (off by default), for any node class:
// the displayed value is the own value times the parent's displayed value / 255. Colour nodes
// and colour layers share it, since a layer cannot derive from the colour node.
#pragma once

#include "CCArray.h"
#include "CCNode.h"
#include "CCRGBAProtocol.h"

namespace core2d {

template <class Base>
class CCRGBACascade : public Base, public CCRGBAProtocol {
public:
    bool init() override
    {
        if (!Base::init())
            return false;
        m_cDisplayedOpacity = m_cRealOpacity = 255;
        m_tDisplayedColor = m_tRealColor = ccWHITE;
        m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = false;
        return true;
    }

    GLubyte getOpacity() override { return m_cRealOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    bool isCascadeOpacityEnabled() override { return m_bCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }

    void setOpacity(GLubyte opacity) override
    {
        m_cDisplayedOpacity = m_cRealOpacity = opacity;
        if (!m_bCascadeOpacityEnabled)
            return;
        // The parent's value counts only when the parent itself cascades it.
        GLubyte parentOpacity = 255;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(this->m_pParent);
        if (parent && parent->isCascadeOpacityEnabled())
            parentOpacity = parent->getDisplayedOpacity();
        updateDisplayedOpacity(parentOpacity);
    }

    void updateDisplayedOpacity(GLubyte parentOpacity) override
    {
        m_cDisplayedOpacity = blend(m_cRealOpacity, parentOpacity);
        if (!m_bCascadeOpacityEnabled)
            return;
        CCObject* object = nullptr;
        CCARRAY_FOREACH(this->m_pChildren, object)
        {
            if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object))
                child->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
    }

    const ccColor3B& getColor() override { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    bool isCascadeColorEnabled() override { return m_bCascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }

    void setColor(const ccColor3B& color) override
    {
        m_tDisplayedColor = m_tRealColor = color;
        if (!m_bCascadeColorEnabled)
            return;
        ccColor3B parentColor = ccWHITE;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(this->m_pParent);
        if (parent && parent->isCascadeColorEnabled())
            parentColor = parent->getDisplayedColor();
        updateDisplayedColor(parentColor);
    }

    void updateDisplayedColor(const ccColor3B& parentColor) override
    {
        m_tDisplayedColor.r = blend(m_tRealColor.r, parentColor.r);
        m_tDisplayedColor.g = blend(m_tRealColor.g, parentColor.g);
        m_tDisplayedColor.b = blend(m_tRealColor.b, parentColor.b);
        if (!m_bCascadeColorEnabled)
            return;
        CCObject* object = nullptr;
        CCARRAY_FOREACH(this->m_pChildren, object)
        {
            if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object))
                child->updateDisplayedColor(m_tDisplayedColor);
        }
    }

    // Sprites and atlas nodes premultiply; a plain colour node or layer does not.
    void setIsOpacityModifyRGB(bool value) override { (void)value; }
    bool getIsOpacityModifyRGB() override { return false; }

protected:
    // own × parent / 255, truncated, in double precision.
    static GLubyte blend(GLubyte own, GLubyte parent) { return static_cast<GLubyte>(own * parent / 255.0); }

    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = false;
    bool m_bCascadeOpacityEnabled = false;
};

}  // namespace core2d
