// A horizontal page box whose pages are tables, numbered by their tag: table i stands at
// (i x page width, 0) and the content is as wide as the tables.
#pragma once

#include "SCPageScrollBox.h"

namespace VIZeridu {

class SCTable;

class SCTableBox : public SCPageScrollBox {
    SC_DECLARE_RUNTIME_CLASS(SCTableBox)

public:
    SCTableBox() = default;
    ~SCTableBox() override = default;

    static SCTableBox* boxWithWidthHeight(unsigned int width, unsigned int height);
    // The page box's, then vertical scrolling off.
    bool initWithWidthHeight(unsigned int width, unsigned int height) override;

    // As the next page; nothing for null or a table that has a parent already.
    void addTable(SCTable* table);
    // The page with that tag, or null.
    SCTable* getTableByIndex(unsigned int index);
    // Only when the page with the table's tag is that table.
    void removeTable(SCTable* table);
    // The later tables move one page to the left and are renumbered; the first-time flags
    // stay as they are.
    void removeTableByIndex(unsigned int index);
    void removeAllTables();
};

}  // namespace VIZeridu
