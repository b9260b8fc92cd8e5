/*
 * reloadData asks the data source for every row at once, stacks the cells by running tops and
 * sizes the content to fit, keeping m_cells and m_tops index-aligned for rowAt. The touch
 * overrides layer a leftward swipe and row selection over ScrollView's drag, carrying the press
 * point, its row and the swiped flag from touchesBegan to touchesEnded; at most one delete button
 * exists.
 */
#include "OVUITableView.h"

#include <cmath>

namespace ovui {

std::shared_ptr<TableView> TableView::create(const Rect& frame)
{
    return std::shared_ptr<TableView>(new TableView(frame));
}

TableView::TableView(const Rect& frame) : ScrollView(frame) {}

void TableView::reloadData()
{
    // Hidden first, since the button's captured row would be stale once the rows change.
    showDelete(-1);
    for (const ViewPtr& cell : m_cells)
        cell->removeFromSuperview();
    m_cells.clear();
    m_tops.clear();
    const size_t rows = dataSource.numberOfRows ? dataSource.numberOfRows(*this) : 0;
    float top = 0;
    for (size_t row = 0; row < rows; ++row) {
        const float height = dataSource.heightForRow ? dataSource.heightForRow(*this, row) : m_rowHeight;
        ViewPtr cell = dataSource.cellForRow ? dataSource.cellForRow(*this, row) : nullptr;
        // A null cell becomes an empty view so every row still takes its height.
        if (!cell)
            cell = View::create();
        cell->setFrame({0, top, frame().width(), height});
        addSubview(cell);
        m_cells.push_back(cell);
        m_tops.push_back(top);
        top += height;
    }
    // Example: heights 44 and 60 give tops 0 and 44 and a content height of 104.
    setContentSize({frame().width(), top});
}

int TableView::rowAt(Point point) const
{
    // From view to content: with offset 100 and y 10, y 110 falls in the third 44-point row (88 to
    // 132); below the last row gives -1.
    const float y = point.y + contentOffset().y;
    for (size_t row = 0; row < m_cells.size(); ++row)
        if (y >= m_tops[row] && y < m_tops[row] + m_cells[row]->frame().height())
            return static_cast<int>(row);
    return -1;
}

void TableView::showDelete(int row)
{
    if (m_delete) {
        m_delete->removeFromSuperview();
        m_delete.reset();
    }
    m_editingRow = -1;
    if (row < 0 || static_cast<size_t>(row) >= m_cells.size())
        return;
    m_editingRow = row;
    const Rect cell = m_cells[row]->frame();
    m_delete = Button::create({cell.width() - kDeleteButtonWidth, cell.y(), kDeleteButtonWidth, cell.height()});
    m_delete->setBackgroundColor(Color::rgb(0xff, 0x3b, 0x30));
    m_delete->setTitle(m_deleteTitle);
    // Weak so the button's handler keeps no table alive; row is fixed when the button appears.
    std::weak_ptr<View> weak = self();
    m_delete->addTarget(ControlEvent::TouchUpInside, [weak, row](Button&) {
        auto held = weak.lock();
        if (!held)
            return;
        auto* table = static_cast<TableView*>(held.get());
        // Hidden before the commit so the data source may reload inside it.
        table->showDelete(-1);
        if (table->dataSource.commitDeleteRow)
            table->dataSource.commitDeleteRow(*table, static_cast<size_t>(row));
    });
    addSubview(m_delete);
}

void TableView::touchesBegan(Point point)
{
    ScrollView::touchesBegan(point);
    m_touchStart = point;
    m_touchRow = rowAt(point);
    m_swiped = false;
}

void TableView::touchesMoved(Point point)
{
    const float dx = point.x - m_touchStart.x;
    const float dy = point.y - m_touchStart.y;
    // A mostly horizontal move to the left is a swipe on the row, not a scroll.
    if (!m_swiped && dx < -kSwipeDistance && std::fabs(dx) > 2 * std::fabs(dy) && m_touchRow >= 0) {
        // Example: dx -35 and dy 10 pass (35 > 30, 35 > 20); the swipe takes the gesture even when
        // the row is not deletable.
        m_swiped = true;
        const size_t row = static_cast<size_t>(m_touchRow);
        if (dataSource.canDeleteRow && dataSource.canDeleteRow(*this, row))
            showDelete(m_touchRow);
        return;
    }
    if (!m_swiped)
        ScrollView::touchesMoved(point);
}

void TableView::touchesEnded(Point point)
{
    if (m_swiped) {
        // A swipe never selects; ScrollView's cancel ends the touch.
        touchesCancelled();
        return;
    }
    const bool dragged = isDragging();
    const int row = rowAt(point);
    // A tap elsewhere while a delete button shows only hides it.
    if (!dragged && m_editingRow >= 0 && m_delete) {
        // Into button coordinates, adding the vertical content offset as rowAt does.
        const Point inButton{point.x - m_delete->frame().x(), point.y + contentOffset().y - m_delete->frame().y()};
        if (!m_delete->pointInside(inButton)) {
            showDelete(-1);
            ScrollView::touchesCancelled();
            return;
        }
    }
    ScrollView::touchesEnded(point);
    // Selects only when release and press fall on the same row and no delete button shows.
    if (!dragged && row >= 0 && row == m_touchRow && m_editingRow < 0 && dataSource.didSelectRow)
        dataSource.didSelectRow(*this, static_cast<size_t>(row));
}

}  // namespace ovui
