// A list of rows in one section on a scroll view. The data source gives the count, each row's
// height and cell; a tap on a row selects it; a swipe to the left on a deletable row shows its
// delete button, whose tap asks the data source to delete that row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OVUIButton.h"
#include "OVUIScrollView.h"

namespace ovui {

class TableView;

struct TableViewDataSource {
    std::function<size_t(TableView&)> numberOfRows;
    std::function<ViewPtr(TableView&, size_t row)> cellForRow;
    std::function<float(TableView&, size_t row)> heightForRow;  // null: rowHeight()
    std::function<void(TableView&, size_t row)> didSelectRow;
    std::function<bool(TableView&, size_t row)> canDeleteRow;  // null: no row is deletable
    std::function<void(TableView&, size_t row)> commitDeleteRow;
};

class TableView : public ScrollView {
public:
    static constexpr float kSwipeDistance = 30;
    static constexpr float kDeleteButtonWidth = 70;

    static std::shared_ptr<TableView> create(const Rect& frame = {});
    const char* className() const override { return "TableView"; }

    TableViewDataSource dataSource;
    void setRowHeight(float height) { m_rowHeight = height; }
    float rowHeight() const { return m_rowHeight; }
    void setDeleteTitle(const std::string& title) { m_deleteTitle = title; }

    // Asks the data source for every row again.
    void reloadData();
    size_t numberOfRows() const { return m_cells.size(); }
    View* cellForRow(size_t row) const { return row < m_cells.size() ? m_cells[row].get() : nullptr; }
    // The row showing its delete button, or -1.
    int editingRow() const { return m_editingRow; }
    Button* deleteButton() const { return m_delete.get(); }

    void touchesBegan(Point point) override;
    void touchesMoved(Point point) override;
    void touchesEnded(Point point) override;

protected:
    explicit TableView(const Rect& frame);

private:
    int rowAt(Point point) const;
    void showDelete(int row);

    float m_rowHeight = 44;
    std::string m_deleteTitle = "删除";
    std::vector<ViewPtr> m_cells;
    std::vector<float> m_tops;
    int m_editingRow = -1;
    int m_touchRow = -1;
    Point m_touchStart;
    bool m_swiped = false;
    std::shared_ptr<Button> m_delete;
};

}  // namespace ovui
