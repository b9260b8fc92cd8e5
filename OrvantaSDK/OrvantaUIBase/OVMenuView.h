// A list menu of titles, each optionally with an icon, 44 points a row; choosing a row calls the
// block with the entry and its index.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OVUIImage.h"
#include "OVUITableView.h"

class OVMenuView : public ovui::TableView {
public:
    static constexpr float kRowHeight = 44;
    static constexpr int kLineTag = 100;

    // A plain title, or a dictionary entry with "title" and an optional "icon".
    struct Item {
        std::string title;
        ovui::ImagePtr icon;
        bool isDictionary = false;
        static Item text(std::string title) { return {std::move(title), nullptr, false}; }
        static Item entry(std::string title, ovui::ImagePtr icon) { return {std::move(title), std::move(icon), true}; }
    };
    using OnItem = std::function<void(const Item& item, size_t index)>;

    static std::shared_ptr<OVMenuView> menuViewWithItems(std::vector<Item> items, OnItem onItem);
    const char* className() const override { return "OVMenuView"; }

    const std::vector<Item>& items() const { return m_items; }
    void setItems(std::vector<Item> items);
    OnItem onItem;
    // The stretched list background.
    const ovui::ImagePtr& backgroundImage() const { return m_background; }

protected:
    explicit OVMenuView(const ovui::Rect& frame);
    void layoutContent() override;

private:
    ovui::ViewPtr makeCell(size_t row);

    std::vector<Item> m_items;
    ovui::ImagePtr m_background;
    float m_rowsWidth = 0;  // the width the rows were made for
};
