/*
 * Keeps, for each child, a ratio and an offset in a retained array beside the node's child list,
 * and moves the children whenever the node's absolute position changes. addChild records the entry
 * and gives the child a first position. visit compares the summed position with the one seen last
 * and re-places every child only when it differs. removeChild and removeAllChildrenWithCleanup
 * clear the entries before the base node drops the children.
 */
#include "CCParallaxNode.h"

#include "CCAssert.h"

namespace core2d {

// -- CCPointObject --

CCPointObject* CCPointObject::pointWithCCPoint(const CCPoint& ratio, const CCPoint& offset)
{
    CCPointObject* entry = new CCPointObject();
    entry->initWithCCPoint(ratio, offset);
    entry->autorelease();
    return entry;
}

bool CCPointObject::initWithCCPoint(const CCPoint& ratio, const CCPoint& offset)
{
    m_tRatio = ratio;
    m_tOffset = offset;
    m_pChild = nullptr;
    return true;
}

// -- CCParallaxNode --

// The last position starts where no node is placed, so that the first visit places every child.
CCParallaxNode::CCParallaxNode() : m_pParallaxArray(ccArrayNew(5)), m_tLastPosition(-100, -100) {}

CCParallaxNode::~CCParallaxNode()
{
    ccArrayFree(m_pParallaxArray);
    m_pParallaxArray = nullptr;
}

CCParallaxNode* CCParallaxNode::node()
{
    CCParallaxNode* parallax = new CCParallaxNode();
    parallax->autorelease();
    return parallax;
}

void CCParallaxNode::addChild(CCNode* child, unsigned int z, int tag)
{
    (void)child;
    (void)z;
    (void)tag;
    CCAssert(0, "use addChild(child, z, ratio, offset)");
}

void CCParallaxNode::addChild(CCNode* child, unsigned int z, const CCPoint& ratio, const CCPoint& offset)
{
    // The entry is autoreleased; the array append is what keeps it alive.
    CCAssert(child != NULL, "Argument must be non-nil");
    CCPointObject* entry = CCPointObject::pointWithCCPoint(ratio, offset);
    entry->setChild(child);
    ccArrayAppendObjectWithResize(m_pParallaxArray, entry);

    // This first placement uses the local position and no subtraction. visit overwrites it the
    // first time the absolute position differs from the last one seen.
    const CCPoint& position = getPosition();
    child->setPosition(CCPoint(position.x * ratio.x + offset.x, position.y * ratio.y + offset.y));
    // The node's z-order arrives unsigned and is cast to int. The child keeps its own tag.
    CCNode::addChild(child, static_cast<int>(z), child->getTag());
}

void CCParallaxNode::removeChild(CCNode* child, bool cleanup)
{
    for (unsigned int i = 0; i < m_pParallaxArray->num; ++i) {
        CCPointObject* entry = static_cast<CCPointObject*>(m_pParallaxArray->arr[i]);
        // Only the first entry for the child is dropped, so a child added twice leaves its second
        // entry behind.
        if (entry->getChild() == child) {
            ccArrayRemoveObjectAtIndex(m_pParallaxArray, i);
            break;
        }
    }
    CCNode::removeChild(child, cleanup);
}

void CCParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    ccArrayRemoveAllObjects(m_pParallaxArray);
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

CCPoint CCParallaxNode::absolutePosition()
{
    // Only translations are summed. Ancestor scale and rotation are ignored.
    CCPoint position = getPosition();
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        position.x += node->getPosition().x;
        position.y += node->getPosition().y;
    }
    return position;
}

void CCParallaxNode::visit()
{
    const CCPoint position = absolutePosition();
    // Exact float comparison means any movement, however small, re-places all children.
    if (position.x != m_tLastPosition.x || position.y != m_tLastPosition.y) {
        for (unsigned int i = 0; i < m_pParallaxArray->num; ++i) {
            CCPointObject* entry = static_cast<CCPointObject*>(m_pParallaxArray->arr[i]);
            const CCPoint& ratio = entry->getRatio();
            const CCPoint& offset = entry->getOffset();
            // The position is relative to this node, so the node's own position is subtracted.
            // With ratio 0.5, absolute x 100 and offset 0, the child gets -50 and ends up at 50 on
            // screen, which is half the node's movement.
            entry->getChild()->setPosition(CCPoint(position.x * ratio.x - position.x + offset.x,
                                                   position.y * ratio.y - position.y + offset.y));
        }
        m_tLastPosition = position;
    }
    CCNode::visit();
}

}  // namespace core2d
