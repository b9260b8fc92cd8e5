// A grid of cells with a height per row and a width per column, laid out from the top-left:
// callers set the counts and sizes, call reflashData, then fill the cells cellForRowAndColumn
// gives. Tables are the pages of table boxes. A table does not count as a drag node for the
// run-time class test (its record's base is SCNode); a cell does.
#pragma once

#include <cstdint>

#include "CCRefPtr.h"
#include "SCDragNode.h"

namespace core2d {
class CCArray;
}

namespace VIZeridu {

class SCTable;

class SCTableCell : public SCDragNode {
    SC_DECLARE_RUNTIME_CLASS(SCTableCell)

public:
    SCTableCell() = default;
    ~SCTableCell() override = default;

    static SCTableCell* cell();

    virtual unsigned int getRowIndex() { return rowIndex; }
    virtual void setRowIndex(unsigned int row) { rowIndex = row; }
    virtual unsigned int getColumnIndex() { return columnIndex; }
    virtual void setColumnIndex(unsigned int column) { columnIndex = column; }
    // The cell's parent.
    core2d::CCNode* boundForTable() { return getParent(); }

private:
    uint32_t rowIndex = 0;
    uint32_t columnIndex = 0;
};

class SCTable : public SCDragNode {
    SC_DECLARE_RUNTIME_CLASS(SCTable)

public:
    SCTable() = default;
    ~SCTable() override;

    static SCTable* table();
    bool init() override;

    // The counts only; the size lists are brought to them by the size setters.
    virtual unsigned int getNumberOfRows() { return numberOfRows; }
    virtual void setNumberOfRows(unsigned int rows) { numberOfRows = rows; }
    virtual unsigned int getNumberOfColumns() { return numberOfColumns; }
    virtual void setNumberOfColumns(unsigned int columns) { numberOfColumns = columns; }

    // Ignored for a row at or past the count; otherwise the heights become exactly as many as
    // the rows (new ones 0) before the row's is set.
    void setHeightForRow(unsigned int height, unsigned int row);
    void setWidthForColumn(unsigned int width, unsigned int column);
    // 0 past the count or where no size is stored.
    unsigned int getHeightForRow(unsigned int row) const;
    unsigned int getWidthForColumn(unsigned int column) const;
    // Sums of the stored sizes.
    unsigned int getRowsHeight() const;
    unsigned int getColumnsWidth() const;
    // A cell's bottom-left corner, rows counted from the top; (0, 0) outside the counts.
    core2d::CCPoint getPositionForCell(unsigned int row, unsigned int column);
    // Drops cells outside the counts, sizes the table to its rows and columns, and makes,
    // sizes and places one cell per row and column, reusing the cells already there.
    void reflashData();
    // Null outside the counts or before reflashData made the cell.
    SCTableCell* cellForRowAndColumn(unsigned int row, unsigned int column);

private:
    uint32_t numberOfRows = 0;
    uint32_t numberOfColumns = 0;
    core2d::CCRefPtr<core2d::CCArray> rowHeights;    // SCNumber<unsigned int>
    core2d::CCRefPtr<core2d::CCArray> columnWidths;  // SCNumber<unsigned int>
    core2d::CCRefPtr<core2d::CCArray> cells;         // row-major
};

}  // namespace VIZeridu
