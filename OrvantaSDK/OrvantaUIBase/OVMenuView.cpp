/*
 * Lays out a table-view menu whose rows are built in code: the data source reads m_items, each
 * cell is sized to the menu's width when it is made, and a layout at a new width rebuilds every
 * row. Choosing a row hands its item and index to onItem.
 */
#include "OVMenuView.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"

std::shared_ptr<OVMenuView> OVMenuView::menuViewWithItems(std::vector<Item> items, OnItem onItem)
{
    // Three items give a menu 320 wide and 132 high.
    const float height = kRowHeight * static_cast<float>(items.size());
    auto menu = std::shared_ptr<OVMenuView>(new OVMenuView({0, 0, 320, height}));
    menu->onItem = std::move(onItem);
    menu->setItems(std::move(items));
    return menu;
}

OVMenuView::OVMenuView(const ovui::Rect& frame) : ovui::TableView(frame)
{
    // The stretch arguments depend on the picture's scale; without the picture the background
    // stays null.
    if (ovui::ImagePtr image = OVBundleResources::imageNamed("ovt_list_content_bg.png"))
        m_background = image->scale() == 2 ? OVBaseView::stretchableImage("ovt_list_content_bg.png", 5, 4)
                                           : OVBaseView::stretchableImage("ovt_list_content_bg.png", 8, 6);
    setRowHeight(kRowHeight);
    dataSource.numberOfRows = [this](ovui::TableView&) { return m_items.size(); };
    dataSource.heightForRow = [](ovui::TableView&, size_t) { return kRowHeight; };
    dataSource.cellForRow = [this](ovui::TableView&, size_t row) { return makeCell(row); };
    dataSource.didSelectRow = [this](ovui::TableView&, size_t row) {
        // A row outside the current items is ignored rather than indexed.
        if (onItem && row < m_items.size())
            onItem(m_items[row], row);
    };
}

void OVMenuView::setItems(std::vector<Item> items)
{
    m_items = std::move(items);
    reloadData();
}

void OVMenuView::layoutContent()
{
    ovui::TableView::layoutContent();
    // A row's title, sign and line are placed for the menu's width: a menu given another width
    // (its page's, once the page is shown) makes its rows again.
    if (frame().width() != m_rowsWidth)
        reloadData();
}

ovui::ViewPtr OVMenuView::makeCell(size_t row)
{
    const float width = frame().width();
    // This recorded width is what layoutContent compares against.
    m_rowsWidth = width;
    auto cell = ovui::View::create({0, 0, width, kRowHeight});
    const Item& item = m_items[row];
    float textX = 15;
    if (item.isDictionary && item.icon) {
        auto icon = ovui::ImageView::create({15, (kRowHeight - item.icon->size().height) / 2, item.icon->size().width,
                                             item.icon->size().height});
        icon->setImage(item.icon);
        cell->addSubview(icon);
        // An icon 24 wide ends at 39, so the title starts at 49 and, in a 320 menu, is 241 wide;
        // without an icon it starts at 15 and is 275 wide.
        textX = icon->frame().maxX() + 10;
    }
    auto label = ovui::Label::create({textX, 0, width - textX - 30, kRowHeight});
    label->setFontSize(14);
    label->setText(item.title);
    cell->addSubview(label);
    auto disclosure = ovui::Label::create({width - 25, 0, 15, kRowHeight});
    disclosure->setText("›");
    disclosure->setTextColor(OVBaseView::grayColor());
    cell->addSubview(disclosure);
    ovui::ViewPtr line = OVBaseView::splitView();
    line->setFrame({2, 43, width - 4, 1});
    line->setTag(kLineTag);
    // The separator is hidden on the last row only.
    line->setHidden(row + 1 >= m_items.size());
    cell->addSubview(line);
    return cell;
}
