/*
 * A grid: row heights and column widths live in arrays of SCNumber<unsigned int>, and cells are
 * children that carry their own row and column. reflashData drops cells outside the counts and
 * sizes the table. It then makes or reuses one cell per position, placing each from the top-left.
 * It also rebuilds `cells` in row-major order, which is what cellForRowAndColumn indexes.
 */
#include "SCTable.h"

#include <map>
#include <utility>
#include <vector>

#include "CCArray.h"
#include "SCNumber.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCTableCell, SCDragNode)
SC_IMPLEMENT_RUNTIME_CLASS(SCTable, SCNode)

namespace {

using Size = SCNumber<unsigned int>;

unsigned int sizeAt(CCArray* sizes, unsigned int index, unsigned int count)
{
    // Both the count and the stored entries bound the read, so a size list shorter than the count
    // reads as 0.
    if (!sizes || index >= count || index >= sizes->count())
        return 0;
    return static_cast<Size*>(sizes->objectAtIndex(index))->value;
}

// Brings the list to exactly count entries (new ones 0), then sets one.
void setSizeAt(CCArray* sizes, unsigned int count, unsigned int index, unsigned int value)
{
    if (!sizes || index >= count)
        return;
    // Entries past the count are trimmed, and missing ones are padded with 0.
    while (sizes->count() > count)
        sizes->removeLastObject();
    while (sizes->count() < count)
        sizes->addObject(Size::number(0));
    static_cast<Size*>(sizes->objectAtIndex(index))->value = value;
}

unsigned int sum(CCArray* sizes)
{
    unsigned int total = 0;
    CCObject* entry = nullptr;
    CCARRAY_FOREACH(sizes, entry)
    {
        // This is an unsigned sum, so very large sizes wrap around.
        total += static_cast<Size*>(entry)->value;
    }
    return total;
}

bool isPlainCell(CCObject* child)
{
    SCNode* widget = dynamic_cast<SCNode*>(child);
    // The runtime class must match exactly, so nodes of subclasses of SCTableCell are not treated
    // as cells here.
    return widget && widget->getRuntimeClass() == SC_RUNTIME_CLASS(SCTableCell);
}

}  // namespace

SCTableCell* SCTableCell::cell()
{
    SCTableCell* made = new SCTableCell();
    made->autorelease();
    return made->init() ? made : nullptr;
}

SCTable::~SCTable() = default;

SCTable* SCTable::table()
{
    SCTable* made = new SCTable();
    made->autorelease();
    return made->init() ? made : nullptr;
}

bool SCTable::init()
{
    if (!SCDragNode::init())
        return false;
    // Each array is adopted, so the table holds the only reference it takes to it.
    rowHeights = CCRefPtr<CCArray>::adopt(new CCArray());
    columnWidths = CCRefPtr<CCArray>::adopt(new CCArray());
    cells = CCRefPtr<CCArray>::adopt(new CCArray(4));
    return true;
}

void SCTable::setHeightForRow(unsigned int height, unsigned int row)
{
    // The count is read at call time; changing the row count later resizes the list only at the
    // next setter call.
    setSizeAt(rowHeights, numberOfRows, row, height);
}

void SCTable::setWidthForColumn(unsigned int width, unsigned int column)
{
    setSizeAt(columnWidths, numberOfColumns, column, width);
}

unsigned int SCTable::getHeightForRow(unsigned int row) const
{
    return sizeAt(rowHeights, row, numberOfRows);
}

unsigned int SCTable::getWidthForColumn(unsigned int column) const
{
    return sizeAt(columnWidths, column, numberOfColumns);
}

unsigned int SCTable::getRowsHeight() const
{
    return sum(rowHeights);
}

unsigned int SCTable::getColumnsWidth() const
{
    return sum(columnWidths);
}

CCPoint SCTable::getPositionForCell(unsigned int row, unsigned int column)
{
    if (row >= numberOfRows || column >= numberOfColumns)
        return CCPointZero;
    float x = 0;
    for (unsigned int c = 0; c < column; ++c)
        x += float(getWidthForColumn(c));
    float above = 0;
    // Rows run down from the top. For example, with heights 30 and 40 and a table height of 70,
    // row 0 is at 40 and row 1 is at 0.
    for (unsigned int r = 0; r <= row; ++r)
        above += float(getHeightForRow(r));
    return CCPoint(x, CCNode::getContentSize().height - above);
}

void SCTable::reflashData()
{
    // Cells outside the grid go; the list is copied first, as removals change it.
    if (CCArray* children = getChildren()) {
        // Pointers are collected first, because removeChild changes the child array being walked.
        std::vector<SCTableCell*> outside;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(children, child)
        {
            if (!isPlainCell(child))
                continue;
            SCTableCell* cell = static_cast<SCTableCell*>(child);
            if (cell->getRowIndex() >= numberOfRows || cell->getColumnIndex() >= numberOfColumns)
                outside.push_back(cell);
        }
        for (SCTableCell* cell : outside)
            removeChild(cell, true);
    }
    // The list is refilled below in row-major order.
    if (cells)
        cells->removeAllObjects();
    // The table's size is the sum of the stored sizes, which matches the counts once the setters
    // have run.
    setContentSize(CCSize(float(getColumnsWidth()), float(getRowsHeight())));

    // Where each column starts and how far down each row ends, summed once as
    // getPositionForCell sums them, rather than again for every cell.
    std::vector<float> columnStart(numberOfColumns);
    // columnStart[0] stays 0. For example, widths of 50, 60 and 70 give starts of 0, 50 and 110.
    for (unsigned int c = 1; c < numberOfColumns; ++c)
        columnStart[c] = columnStart[c - 1] + float(getWidthForColumn(c - 1));
    std::vector<float> rowEnd(numberOfRows);
    for (unsigned int r = 0; r < numberOfRows; ++r)
        rowEnd[r] = (r ? rowEnd[r - 1] : 0.0f) + float(getHeightForRow(r));
    const float height = CCNode::getContentSize().height;

    // The cells already there by row and column (the first of a pair wins), found once.
    std::map<std::pair<unsigned int, unsigned int>, SCTableCell*> present;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child)
    {
        if (!isPlainCell(child))
            continue;
        SCTableCell* cell = static_cast<SCTableCell*>(child);
        // emplace keeps an existing entry, so a later duplicate at the same position is left
        // unplaced.
        present.emplace(std::make_pair(cell->getRowIndex(), cell->getColumnIndex()), cell);
    }
    for (unsigned int r = 0; r < numberOfRows; ++r) {
        for (unsigned int c = 0; c < numberOfColumns; ++c) {
            const auto found = present.find(std::make_pair(r, c));
            SCTableCell* cell = found == present.end() ? nullptr : found->second;
            if (!cell) {
                cell = SCTableCell::cell();
                if (!cell)
                    continue;
                // For example, with 3 columns, the cell at row 1 and column 2 gets tag 5.
                cell->setTag(static_cast<int>(r * numberOfColumns + c));
                cell->setRowIndex(r);
                cell->setColumnIndex(c);
                addChild(cell, cell->getZOrder(), cell->getTag());
            }
            cell->setContentSize(CCSize(float(getWidthForColumn(c)), float(getHeightForRow(r))));
            // This is the same corner getPositionForCell gives, without summing again for each
            // cell.
            cell->setPosition(CCPoint(columnStart[c], height - rowEnd[r]));
            if (cells)
                cells->addObject(cell);
        }
    }
}

SCTableCell* SCTable::cellForRowAndColumn(unsigned int row, unsigned int column)
{
    if (row >= numberOfRows || column >= numberOfColumns || !cells)
        return nullptr;
    // This is the row-major index that the rebuild loop fills in order.
    const unsigned int index = row * numberOfColumns + column;
    return index < cells->count() ? static_cast<SCTableCell*>(cells->objectAtIndex(index)) : nullptr;
}

}  // namespace VIZeridu
