/*
 * Splits a markup text at "_" into pieces and parses each into its own drag-node row through the
 * text parser. The rows are then laid out in a grid. Rows are tagged 0, 1, 2 in order, and layout
 * finds them again by those tags. Every setter lays the grid out again at once.
 */
#include "ParsedNode.h"

#include <algorithm>

#include "CCArray.h"
#include "GlobalFunctionScreen.h"
#include "SCDragNode.h"
#include "TextParser.h"

using core2d::CCPoint;
using core2d::CCSize;

ParsedNode* ParsedNode::getParsedNode(const char* text, int style, int fontSize)
{
    if (!text)
        return nullptr;
    auto* node = new ParsedNode();
    node->autorelease();
    if (!node->init())
        return nullptr;
    node->m_nStyle = style;
    int tag = 0;
    for (const auto& piece : VIZeridu::SCString(text).split(VIZeridu::SCString("_"), true)) {
        VIZeridu::SCDragNode* row = VIZeridu::SCDragNode::node();
        if (!row)
            continue;
        TextParser::getSingleton()->ParserForNode(row, piece.second.getData(), fontSize);
        // A row that could not be made takes no tag, so the tags stay consecutive for layout.
        row->setTag(tag++);
        node->addChild(row, 1024);
    }
    node->layout();
    return node;
}

void ParsedNode::setColumns(int n)
{
    m_nColumns = n;
    layout();
}

void ParsedNode::setPerWidthAndHeight(int w, int h)
{
    const CCPoint s = gUIScale();
    // Truncates to whole points: 101 design units at scale 1.5 give 151.
    m_nPerWidth = static_cast<int>(w * s.x);
    m_nPerHeight = static_cast<int>(h * s.y);
    layout();
}

void ParsedNode::layout()
{
    core2d::CCArray* children = getChildren();
    const int n = children ? static_cast<int>(children->count()) : 0;
    // A column count below one would divide by zero; a script's 0 lays out one column.
    const int columns = std::max(1, m_nColumns);
    // With no children, the content size is left as it was.
    if (n == 0)
        return;
    int widest = 0;
    float height = 0;
    int rows = 0;
    for (int i = 0; i < n; ++i) {
        auto* child = static_cast<core2d::CCNode*>(children->objectAtIndex(static_cast<unsigned>(i)));
        widest = std::max(widest, static_cast<int>(child->getContentSize().width));
        // Only the first child of each grid row adds to the height, and that child is also how the
        // rows are counted.
        if (i % columns == 0) {
            height += child->getContentSize().height;
            ++rows;
        }
    }
    // A set cell width overrides the widest row for every column; a set cell height replaces the
    // summed heights with rows times that height.
    const float cellWidth = static_cast<float>(m_nPerWidth ? m_nPerWidth : widest);
    if (m_nPerHeight)
        height = static_cast<float>(m_nPerHeight * rows);
    setContentSize(CCSize(columns * cellWidth, height));
    float y = height;
    for (int i = 0; i < n; ++i) {
        auto* child = dynamic_cast<VIZeridu::SCNode*>(getChildByTag(i));
        if (!child)
            continue;
        if (m_nStyle == 1) {
            const CCSize size = child->getContentSize();
            child->setContentSize(CCSize(std::max(cellWidth, size.width), size.height));
            if (auto* row = dynamic_cast<VIZeridu::SCDragNode*>(child)) {
                row->setDragEnabled(false, false);
                row->setFrameType(2);
                row->setFrameVisibled(true);
            }
        }
        child->setAnchorPoint(CCPoint(0, 1));
        // Uses top-left anchors from the top down. Five children of height 20 in two columns give
        // a height of 60, with children 0 and 1 at y 60, 2 and 3 at 40, and 4 at 20.
        child->setPosition(CCPoint(static_cast<float>(i % columns) * cellWidth, y));
        // The pen drops after the child that closes a grid row: by the cell height when one is
        // set, otherwise by that child's height.
        if ((i + 1) % columns == 0)
            y -= m_nPerHeight ? static_cast<float>(m_nPerHeight) : child->getContentSize().height;
    }
}
