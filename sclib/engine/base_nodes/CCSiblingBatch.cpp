#include "CCSiblingBatch.h"

#include "CCNode.h"

namespace core2d {

CCNode* CCSiblingBatch::s_walker = nullptr;
CCNode* CCSiblingBatch::s_visiting = nullptr;
CCSiblingBatch* CCSiblingBatch::s_pending = nullptr;

CCSiblingBatch::~CCSiblingBatch()
{
    if (s_pending == this)
        s_pending = nullptr;
}

bool CCSiblingBatch::visitedByWalk(CCNode* node)
{
    return s_walker && s_visiting == node && node->getParent() == s_walker;
}

void CCSiblingBatch::setPending(CCSiblingBatch* batch)
{
    if (s_pending && s_pending != batch)
        flushPending();
    s_pending = batch;
}

void CCSiblingBatch::flushPending()
{
    // Cleared first: drawing never reaches back here, but a flush must not run twice.
    CCSiblingBatch* pending = s_pending;
    s_pending = nullptr;
    if (pending)
        pending->flush();
}

CCSiblingBatch::Walk::Walk(CCNode* parent) : m_parent(parent), m_outer(s_walker)
{
    // Quads left by children of another node belong to that node's space.
    flushPending();
    s_walker = parent;
}

CCSiblingBatch::Walk::~Walk()
{
    flushPending();
    s_walker = m_outer;
}

void CCSiblingBatch::Walk::visit(CCNode* child)
{
    if (s_pending && !child->m_bJoinsSiblingBatch)
        flushPending();
    s_walker = m_parent;
    s_visiting = child;
    child->visit();
    s_visiting = nullptr;
}

void CCSiblingBatch::Walk::drawParent()
{
    flushPending();
    s_walker = nullptr;
    m_parent->draw();
    flushPending();
    s_walker = m_parent;
}

}  // namespace core2d
