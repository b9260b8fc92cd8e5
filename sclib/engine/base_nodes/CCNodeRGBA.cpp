/*
 * Blends a node's own opacity and colour with its parent's and pushes the result down the tree
 * when cascading is on. setOpacity and setColor pick up the parent's displayed value. The update
 * methods compute this node's displayed value and then recurse into children that implement the
 * colour interface. A node with cascading off shows its own values.
 */
#include "CCNodeRGBA.h"

namespace core2d {

namespace {

// own × parent / 255, truncated, in double precision.
GLubyte blend(GLubyte own, GLubyte parent)
{
    // Example: own 128 and parent 128 give 16384 / 255 = 64.25, stored as 64; a parent of 255
    // leaves the own value unchanged.
    return static_cast<GLubyte>(own * parent / 255.0);
}

CCRGBAProtocol* rgbaOf(CCNode* node)
{
    // Yields null for a missing parent or for a node without the colour interface, and the callers
    // skip such nodes.
    return dynamic_cast<CCRGBAProtocol*>(node);
}

}  // namespace

bool CCNodeRGBA::init()
{
    if (!CCNode::init())
        return false;
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = false;
    return true;
}

void CCNodeRGBA::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (!m_bCascadeOpacityEnabled)
        return;
    GLubyte parentOpacity = 255;
    CCRGBAProtocol* parent = rgbaOf(m_pParent);
    // The parent's value counts only when the parent cascades; otherwise 255 is used, so the
    // displayed value equals the own one.
    if (parent && parent->isCascadeOpacityEnabled())
        parentOpacity = parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Always recomputed from the parent, even when this node does not cascade; only the push to
    // the children depends on this node's own flag.
    m_cDisplayedOpacity = blend(m_cRealOpacity, parentOpacity);
    if (!m_bCascadeOpacityEnabled)
        return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        if (CCRGBAProtocol* child = rgbaOf(static_cast<CCNode*>(object)))
            child->updateDisplayedOpacity(m_cDisplayedOpacity);
    }
}

void CCNodeRGBA::setColor(const ccColor3B& color)
{
    m_tDisplayedColor = m_tRealColor = color;
    if (!m_bCascadeColorEnabled)
        return;
    ccColor3B parentColor = ccWHITE;
    CCRGBAProtocol* parent = rgbaOf(m_pParent);
    if (parent && parent->isCascadeColorEnabled())
        parentColor = parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    m_tDisplayedColor.r = blend(m_tRealColor.r, parentColor.r);
    m_tDisplayedColor.g = blend(m_tRealColor.g, parentColor.g);
    m_tDisplayedColor.b = blend(m_tRealColor.b, parentColor.b);
    if (!m_bCascadeColorEnabled)
        return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        if (CCRGBAProtocol* child = rgbaOf(static_cast<CCNode*>(object)))
            child->updateDisplayedColor(m_tDisplayedColor);
    }
}

}  // namespace core2d
