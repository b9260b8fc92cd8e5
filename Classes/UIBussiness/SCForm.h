// A fixed grid of markup text cells framed by drawn border lines, made from scripts. It lives
// with the game rather than the toolkit because its cells are markup.
#pragma once

#include "SCNode.h"

namespace VIZeridu {

class SCForm : public SCNode {
public:
    SCForm() = default;

    // Always returns the form (autoreleased), even when border images are missing.
    static SCForm* formWithRowAndCol(int rows, int columns, int cellWidth, int cellHeight);
    // Sizes in design units; lines are 5 units wide.
    bool initWithRowAndCol(int rows, int columns, int cellWidth, int cellHeight);

    // Cell (row, column), row 0 at the top, is the child tagged column + row x columns. The
    // text replaces what the cell showed.
    void setText(const char* text, int row, int column);
    // The text copy of a cell holding a text box (a cell set with a null text); null for an
    // empty cell or one showing markup.
    const char* getText(int row, int column);
    void setCellFontSize(float size) { cellFontSize = size; }

private:
    static constexpr int kLine = 5;

    int rows = 0;
    int columns = 0;
    int cellHeight = 0;
    int cellWidth = 0;
    float cellFontSize = 12;
};

}  // namespace VIZeridu
