// A node whose children follow its position at their own ratios, so that layers at different
// depths scroll at different speeds: a child of ratio (0.5, 0.5) moves half as far as the
// parallax node. CCPointObject is one entry: the ratio, the offset and the child it places.
#pragma once

#include "CCGeometry.h"
#include "CCNode.h"
#include "ccCArray.h"

namespace core2d {

class CCPointObject : public CCObject {
public:
    // Autoreleased, with no child yet.
    static CCPointObject* pointWithCCPoint(const CCPoint& ratio, const CCPoint& offset);
    bool initWithCCPoint(const CCPoint& ratio, const CCPoint& offset);

    virtual const CCPoint& getRatio() { return m_tRatio; }
    virtual void setRatio(const CCPoint& ratio) { m_tRatio = ratio; }
    virtual const CCPoint& getOffset() { return m_tOffset; }
    virtual void setOffset(const CCPoint& offset) { m_tOffset = offset; }
    // The child is not retained: the parallax node holds it as a node child.
    virtual CCNode* getChild() { return m_pChild; }
    virtual void setChild(CCNode* child) { m_pChild = child; }

private:
    CCPoint m_tRatio;
    CCPoint m_tOffset;
    CCNode* m_pChild = nullptr;
};

class CCParallaxNode : public CCNode {
public:
    CCParallaxNode();
    ~CCParallaxNode() override;

    static CCParallaxNode* node();

    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Places the children whenever the absolute position changed since the last visit.
    void visit() override;

    virtual ccArray* getParallaxArray() { return m_pParallaxArray; }
    // Replaces the pointer only; the array held before is the caller's to free.
    virtual void setParallaxArray(ccArray* array) { m_pParallaxArray = array; }
    virtual void addChild(CCNode* child, unsigned int z, const CCPoint& ratio, const CCPoint& offset);
    // Every child needs a ratio and an offset: this form stops the program.
    virtual void addChild(CCNode* child, unsigned int z, int tag);

    using CCNode::addChild;
    using CCNode::removeChild;

private:
    // The node's position plus the positions of all its ancestors.
    CCPoint absolutePosition();

    ccArray* m_pParallaxArray;  // CCPointObject entries, each retained
    CCPoint m_tLastPosition;
};

}  // namespace core2d
