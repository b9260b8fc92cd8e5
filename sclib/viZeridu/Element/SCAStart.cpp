#include "SCAStart.h"

#include <algorithm>
#include <cstdlib>

#include "CCCommon.h"

namespace VIZeridu {

namespace {

// A flat table covers cell numbers up to this; grids are the size of one battle map.
constexpr int kFlatNumbers = 1 << 20;
constexpr size_t kChunkNodes = 1024;

int maxF(const _asNode* t) { return t ? t->subtreeMaxF : -2147483647 - 1; }

void refresh(_asNode* t)
{
    t->subtreeMaxF = std::max(t->f, std::max(maxF(t->treeLeft), maxF(t->treeRight)));
    if (t->treeLeft)
        t->treeLeft->treeUp = t;
    if (t->treeRight)
        t->treeRight->treeUp = t;
}

// Splits off the longest front part whose nodes all have f below the bound.
void splitBefore(_asNode* t, int bound, _asNode*& front, _asNode*& back)
{
    if (!t) {
        front = back = nullptr;
        return;
    }
    if (maxF(t->treeLeft) >= bound) {
        splitBefore(t->treeLeft, bound, front, t->treeLeft);
        refresh(t);
        back = t;
    } else if (t->f >= bound) {
        front = t->treeLeft;
        t->treeLeft = nullptr;
        refresh(t);
        back = t;
    } else {
        splitBefore(t->treeRight, bound, t->treeRight, back);
        refresh(t);
        front = t;
    }
}

int stepCost(const _asNode* from, int x, int y)
{
    return (from->x == x || from->y == y) ? 10 : 14;
}

}  // namespace

SCAStart::SCAStart() = default;

SCAStart::~SCAStart() { clearNodes(); }

bool SCAStart::isValid(int x, int y)
{
    return m_pDelegate && m_pDelegate->isValidOfCell(this, x, y);
}

int SCAStart::cellNumber(int x, int y) const
{
    // Wrapping arithmetic: far cells may share numbers, as they always did, but never overflow.
    return static_cast<int>(static_cast<uint32_t>(x) * m_rows + static_cast<uint32_t>(y));
}

_asNode* SCAStart::lookup(int number) const
{
    if (number >= 0 && number < kFlatNumbers)
        return static_cast<size_t>(number) < m_byNumber.size() ? m_byNumber[number] : nullptr;
    auto it = m_farNumbers.find(number);
    return it == m_farNumbers.end() ? nullptr : it->second;
}

void SCAStart::remember(_asNode* node)
{
    int number = node->number;
    if (number >= 0 && number < kFlatNumbers) {
        if (static_cast<size_t>(number) >= m_byNumber.size())
            m_byNumber.resize(std::max<size_t>(number + 1, m_byNumber.size() * 2), nullptr);
        m_byNumber[number] = node;
    } else {
        m_farNumbers[number] = node;
    }
}

_asNode* SCAStart::newNode()
{
    const size_t chunk = m_used / kChunkNodes, slot = m_used % kChunkNodes;
    if (chunk == m_chunks.size())
        m_chunks.emplace_back(new _asNode[kChunkNodes]);
    ++m_used;
    _asNode* node = &m_chunks[chunk][slot];
    // children past numChildren are never read: no need to clear them.
    node->numChildren = 0;
    node->parent = node->next = nullptr;
    node->isOpen = false;
    node->treeLeft = node->treeRight = node->treeUp = nullptr;
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    node->priority = m_seed;
    return node;
}

void SCAStart::clearNodes()
{
    for (size_t i = 0; i < m_used; ++i) {
        const int number = m_chunks[i / kChunkNodes][i % kChunkNodes].number;
        if (number >= 0 && static_cast<size_t>(number) < m_byNumber.size())
            m_byNumber[number] = nullptr;
    }
    m_farNumbers.clear();
    m_used = 0;
    m_pOpenRoot = nullptr;
    m_pClosed = nullptr;
    m_stack.clear();
}

_asNode* SCAStart::findPath(int startX, int startY, int endX, int endY)
{
    if (!isValid(startX, startY)) {
        core2d::CCLog("invalid start cell(%d, %d)", startX, startY);
        return nullptr;
    }
    if (!isValid(endX, endY)) {
        core2d::CCLog("invalid end cell(%d, %d)", endX, endY);
        return nullptr;
    }
    clearNodes();
    m_startX = startX;
    m_startY = startY;
    m_endX = endX;
    m_endY = endY;
    m_goalNumber = cellNumber(endX, endY);

    _asNode* start = newNode();
    start->x = startX;
    start->y = startY;
    start->g = 0;
    start->h = (std::abs(endX - startX) + std::abs(endY - startY)) * 10;
    start->f = start->h;
    start->number = cellNumber(startX, startY);
    remember(start);
    addToOpen(start);

    for (;;) {
        _asNode* node = popOpen();
        node->next = m_pClosed;
        m_pClosed = node;
        if (node->number == m_goalNumber)
            return node;
        createChildren(node);
        if (!m_pOpenRoot)
            return nullptr;
    }
}

void SCAStart::createChildren(_asNode* node)
{
    const int x = node->x, y = node->y;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && isValid(x + dx, y + dy))
                linkChild(node, x + dx, y + dy);
}

void SCAStart::linkChild(_asNode* parent, int x, int y)
{
    const int g = parent->g + stepCost(parent, x, y);
    const int number = cellNumber(x, y);
    _asNode* known = lookup(number);
    if (known) {
        // Every cell is linked at most once per expansion (eight distinct neighbours), so the
        // children array cannot overflow; the guard keeps it so for colliding far numbers.
        if (parent->numChildren < 8)
            parent->children[parent->numChildren++] = known;
        if (g < known->g) {
            lowerCost(known, parent, g);
            if (!known->isOpen)
                updateParents(known);
        }
        return;
    }
    _asNode* node = newNode();
    node->x = x;
    node->y = y;
    node->g = g;
    node->h = (std::abs(m_endX - x) + std::abs(m_endY - y)) * 10;
    node->f = g + node->h;
    node->number = number;
    node->parent = parent;
    remember(node);
    addToOpen(node);
    if (parent->numChildren < 8)
        parent->children[parent->numChildren++] = node;
}

void SCAStart::lowerCost(_asNode* node, _asNode* parent, int g)
{
    node->parent = parent;
    node->g = g;
    node->f = g + node->h;
    if (!node->isOpen)
        return;
    // The node stays where it is; only the largest f of the subtrees above it can drop.
    for (_asNode* t = node; t; t = t->treeUp) {
        int before = t->subtreeMaxF;
        t->subtreeMaxF = std::max(t->f, std::max(maxF(t->treeLeft), maxF(t->treeRight)));
        if (t != node && t->subtreeMaxF == before)
            break;
    }
}

void SCAStart::updateParents(_asNode* node)
{
    auto relax = [this](_asNode* from) {
        for (int i = 0; i < from->numChildren; ++i) {
            _asNode* child = from->children[i];
            int g = from->g + stepCost(from, child->x, child->y);
            if (g < child->g) {
                lowerCost(child, from, g);
                m_stack.push_back(child);
            }
        }
    };
    relax(node);
    while (!m_stack.empty()) {
        _asNode* top = m_stack.back();
        m_stack.pop_back();
        relax(top);
    }
}

void SCAStart::addToOpen(_asNode* node)
{
    node->isOpen = true;
    const int f = node->f;
    // Down the tree while the nodes outrank the new one; each of them will hold it below.
    _asNode** link = &m_pOpenRoot;
    _asNode* up = nullptr;
    while (*link && (*link)->priority > node->priority) {
        _asNode* t = *link;
        t->subtreeMaxF = std::max(t->subtreeMaxF, f);
        up = t;
        // Before t when some node of its left part, or t itself, has an f of at least f.
        link = (maxF(t->treeLeft) >= f || t->f >= f) ? &t->treeLeft : &t->treeRight;
    }
    // The subtree below splits around the new node's place.
    splitBefore(*link, f, node->treeLeft, node->treeRight);
    refresh(node);
    node->treeUp = up;
    *link = node;
}

_asNode* SCAStart::popOpen()
{
    _asNode* head = m_pOpenRoot;
    while (head->treeLeft)
        head = head->treeLeft;
    // The leftmost node has no left subtree: its right subtree takes its place.
    _asNode* up = head->treeUp;
    _asNode* rest = head->treeRight;
    if (up)
        up->treeLeft = rest;
    else
        m_pOpenRoot = rest;
    if (rest)
        rest->treeUp = up;
    for (_asNode* t = up; t; t = t->treeUp)
        t->subtreeMaxF = std::max(t->f, std::max(maxF(t->treeLeft), maxF(t->treeRight)));
    head->isOpen = false;
    head->treeLeft = head->treeRight = head->treeUp = nullptr;
    return head;
}

}  // namespace VIZeridu
