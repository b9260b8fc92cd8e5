/*
 * Keeps a real and a displayed opacity and colour for a layer. Setting a value stores it as both.
 * When cascading is on, the setter folds in the parent's displayed value and pushes the result
 * down. The update methods are the recursive step: each recomputes its displayed value from its
 * real one and the value passed in. It passes its own result on to RGBA children only if it
 * cascades itself.
 */
#include "CCLayerRGBA.h"

namespace core2d {

namespace {

// Scales own by parent/255 and truncates. For example, 128 with parent 128 gives 64.25, stored as
// 64. A parent of 255 leaves own unchanged, and the result never exceeds 255.
GLubyte blend(GLubyte own, GLubyte parent)
{
    return static_cast<GLubyte>(own * parent / 255.0);
}

}  // namespace

bool CCLayerRGBA::init()
{
    if (!CCLayer::init())
        return false;
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

void CCLayerRGBA::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (!m_bCascadeOpacityEnabled)
        return;
    // The parent's value counts only when the parent itself cascades it.
    GLubyte parentOpacity = 255;
    // A null or non-RGBA parent also falls back to 255, the value blend leaves neutral.
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    if (parent && parent->isCascadeOpacityEnabled())
        parentOpacity = parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    m_cDisplayedOpacity = blend(m_cRealOpacity, parentOpacity);
    if (!m_bCascadeOpacityEnabled)
        return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        // Children that are not RGBA nodes are skipped, and each RGBA child recurses further only
        // if it cascades too.
        if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object))
            child->updateDisplayedOpacity(m_cDisplayedOpacity);
    }
}

void CCLayerRGBA::setColor(const ccColor3B& color)
{
    m_tDisplayedColor = m_tRealColor = color;
    if (!m_bCascadeColorEnabled)
        return;
    ccColor3B parentColor = ccWHITE;
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    if (parent && parent->isCascadeColorEnabled())
        parentColor = parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    m_tDisplayedColor.r = blend(m_tRealColor.r, parentColor.r);
    m_tDisplayedColor.g = blend(m_tRealColor.g, parentColor.g);
    m_tDisplayedColor.b = blend(m_tRealColor.b, parentColor.b);
    if (!m_bCascadeColorEnabled)
        return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object))
            child->updateDisplayedColor(m_tDisplayedColor);
    }
}

}  // namespace core2d
