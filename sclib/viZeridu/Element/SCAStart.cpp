#include "SCAStart.h"

#include <algorithm>
#include <cstdlib>

#include "CCCommon.h"

namespace VIZeridu {

namespace {

// A flat table covers cell numbers up to this; grids are the size of one battle map.
constexpr int kFlatNumbers = 1 << 20;
constexpr size_t kChunkNodes = 1024;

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
    node->openPrev = node->openNext = nullptr;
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
    m_runs.clear();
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
        if (m_runs.empty())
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
    const int before = node->f;
    node->parent = parent;
    node->g = g;
    node->f = g + node->h;
    if (!node->isOpen)
        return;
    // The node stays where it is. Only a run's first node carries its key: when that one drops,
    // the run is cut anew; any other node's f was and stays within its run's key.
    const size_t run = runFrom(before);
    if (run < m_runs.size() && m_runs[run].first == node)
        rebuildRun(run);
}

size_t SCAStart::runFrom(int f) const
{
    // New nodes mostly go to the head of the list: look there first.
    size_t i = m_runs.size();
    for (int steps = 0; i > 0 && steps < 8; --i, ++steps) {
        if (m_runs[i - 1].key >= f)
            return i - 1;
    }
    // Runs [0, k) have keys of at least f; the one wanted is k - 1.
    const auto k = std::partition_point(m_runs.begin(), m_runs.begin() + std::ptrdiff_t(i),
                                        [f](const OpenRun& r) { return r.key >= f; });
    return k == m_runs.begin() ? m_runs.size() : static_cast<size_t>(k - m_runs.begin()) - 1;
}

void SCAStart::rebuildRun(size_t index)
{
    const OpenRun old = m_runs[index];
    OpenRun* previous = index + 1 < m_runs.size() ? &m_runs[index + 1] : nullptr;
    m_rebuilt.clear();
    int top = previous ? previous->key : 0;
    for (_asNode* n = old.first;; n = n->openNext) {
        if (m_rebuilt.empty() && previous && n->f <= top) {
            previous->last = n;
        } else if (!m_rebuilt.empty() && n->f <= top) {
            m_rebuilt.back().last = n;
        } else {
            top = n->f;
            m_rebuilt.push_back({top, n, n});
        }
        if (n == old.last)
            break;
    }
    // Stored last run first.
    m_runs.erase(m_runs.begin() + std::ptrdiff_t(index));
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(index), m_rebuilt.rbegin(), m_rebuilt.rend());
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

void SCAStart::linkOpenBefore(_asNode* node, _asNode* next)
{
    _asNode* prev = next ? next->openPrev : (m_runs.empty() ? nullptr : m_runs.front().last);
    node->openPrev = prev;
    node->openNext = next;
    if (prev)
        prev->openNext = node;
    if (next)
        next->openPrev = node;
}

void SCAStart::addToOpen(_asNode* node)
{
    node->isOpen = true;
    const int f = node->f;
    // Before the first node whose f is at least f: the first node of the first run whose key
    // is at least f.
    const size_t run = runFrom(f);
    if (run == m_runs.size()) {
        linkOpenBefore(node, nullptr);
        m_runs.insert(m_runs.begin(), {f, node, node});
        return;
    }
    linkOpenBefore(node, m_runs[run].first);
    if (m_runs[run].key == f)
        m_runs[run].first = node;  // the run's first node now follows with an equal f
    else
        m_runs.insert(m_runs.begin() + std::ptrdiff_t(run) + 1, {f, node, node});
}

_asNode* SCAStart::popOpen()
{
    OpenRun& run = m_runs.back();
    _asNode* head = run.first;
    if (head->openNext)
        head->openNext->openPrev = nullptr;
    if (head == run.last) {
        m_runs.pop_back();
    } else {
        run.first = head->openNext;
        // The run's new first node leads it only with the run's key; else it is cut anew.
        if (run.first->f != run.key)
            rebuildRun(m_runs.size() - 1);
    }
    head->isOpen = false;
    head->openPrev = head->openNext = nullptr;
    return head;
}

}  // namespace VIZeridu
