// The vertical list: a scroll box whose content is a column of widget items stacked from the
// top without gaps, each aligned left, centred or right. A tap selects an item and tells the
// delegate and the scripts; pulling beyond the top or bottom edge by more than `spacing` tells
// the delegate and (bottom edge) the scripts, which use it to load more rows.
//
// Items are children of the content layer; item i has tag i and its top edge at the bottom
// edge of item i - 1 (item 0's at the list's node height), anchor y 1.
#pragma once

#include <cstdint>

#include "CCRefPtr.h"
#include "SCScrollBox.h"

namespace core2d {
class CCArray;
}

namespace VIZeridu {

class SCListBox;

class SCListBoxDelegate {
public:
    virtual ~SCListBoxDelegate() = default;
    virtual void onListBoxItemSelected(SCListBox* list, SCNode* item, unsigned int index) = 0;
    virtual void onListBoxItemUnSelected(SCListBox*, SCNode*, unsigned int) {}
    virtual void onListBoxScrollToBegin(SCListBox*) {}
    virtual void onListBoxScrollToEnd(SCListBox*) {}
};

class SCListBox : public SCScrollBox {
    SC_DECLARE_RUNTIME_CLASS(SCListBox)

public:
    // Item alignments; other codes count as left.
    enum { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    SCListBox();
    ~SCListBox() override;

    static SCListBox* boxWithWidthHeight(unsigned int width, unsigned int height);
    // The scroll box's, then horizontal scrolling off.
    bool initWithWidthHeight(unsigned int width, unsigned int height) override;

    // Stores the flag, then resetContentSize().
    void setScroll(bool enabled) override;

    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // A tap on an item selects it; anything else ends as the scroll box's drag.
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;

    virtual SCListBoxDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(SCListBoxDelegate* listener) { delegate = listener; }
    virtual const unsigned int& getSpacing() { return spacing; }
    virtual void setSpacing(const unsigned int& points) { spacing = points; }

    void addItem(SCNode* item, unsigned char alignment);
    // Nothing for an index above the count, a null item or one that has a parent already.
    void insertItemAtIndex(SCNode* item, unsigned int index, unsigned char alignment);
    // Nothing for a node that is not an item.
    void removeItem(SCNode* item);
    // The later items move up and are renumbered; a removed selection is dropped silently.
    void removeItemAtIndex(unsigned int index);
    void removeAllItems();
    unsigned int itemCount() const;
    core2d::CCArray* getItems() const { return items; }
    SCNode* getSelectedItem() const { return selectedItem; }
    // Selects by program: the select events only; past the end the selection is cleared.
    void setSelectItem(unsigned int index);

    void luaSetSelectorOnItemSelected(int handler) { luaItemSelected = handler; }
    void luaSetSelectorOnItemUnSelected(int handler) { luaItemUnSelected = handler; }
    void luaSetSelectorOnScrollToEnd(int handler) { luaScrollToEnd = handler; }

    // The scrollable content from the items; with scroll off the list's node grows to hold
    // them all instead (the viewport stays as made).
    void resetContentSize();

private:
    SCNode* itemAt(unsigned int index) const;
    // The item's height as stacked: content height x y scale.
    static float stackedHeight(SCNode* item);
    void sendSelected(SCNode* item, unsigned int index);

    SCListBoxDelegate* delegate = nullptr;  // not retained
    uint32_t spacing = 20;
    bool tapCandidate = false;
    bool edgeArmed = false;
    SCNode* selectedItem = nullptr;           // one of the items
    core2d::CCRefPtr<core2d::CCArray> items;
    int luaItemSelected = 0;
    int luaItemUnSelected = 0;
    int luaScrollToEnd = 0;
    core2d::CCPoint touchStartLayerPosition;
};

}  // namespace VIZeridu
