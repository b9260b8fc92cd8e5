// Rows of markup, one drag node per "_" piece, stacked into a grid of columns (item and task
// descriptions, table cells).
#pragma once

#include "SCNode.h"

class ParsedNode : public VIZeridu::SCNode {
public:
    // Null for a null text; otherwise a new autoreleased node laid out from the text.
    static ParsedNode* getParsedNode(const char* text, int style, int fontSize);

    void setColumns(int n);
    // Design units, converted to whole points with the UI scale; 0 sizes by the rows.
    void setPerWidthAndHeight(int w, int h);
    int getColumns() const { return m_nColumns; }

private:
    void layout();

    int m_nColumns = 1;
    int m_nPerWidth = 0;
    int m_nPerHeight = 0;
    int m_nStyle = 0;  // 1: framed cells
};
