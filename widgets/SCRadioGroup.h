// A grid of radio buttons of which exactly one is chosen: the chosen button shows the "on"
// image on top, and the group tells a native delegate and the scripts which item was left and
// which was chosen.
#pragma once

#include <cstdint>
#include <vector>

#include "CCRefPtr.h"
#include "SCRadioButton.h"

namespace VIZeridu {

class SCRadioGroup;

class SCRadioGroupDelegate {
public:
    virtual ~SCRadioGroupDelegate() = default;
    virtual void onRadioGroupItemSelected(SCRadioGroup* group, unsigned int index) = 0;
    virtual void onRadioGroupItemUnSelected(SCRadioGroup* group, unsigned int index) = 0;
};

class SCRadioGroup : public SCNode, public SCRadioButtonDelegate {
    SC_DECLARE_RUNTIME_CLASS(SCRadioGroup)

public:
    // setRowAndColumnCount makes at most this many buttons in one group.
    static constexpr int32_t kMaxButtons = 4096;

    SCRadioGroup() = default;
    ~SCRadioGroup() override;

    static SCRadioGroup* newSCRadioGroup();

    virtual SCRadioGroupDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(SCRadioGroupDelegate* d) { delegate = d; }
    // A button became selected: it alone keeps its flag and shows the "on" image on top; the
    // delegate and then the scripts hear of the item left and the item chosen.
    void onRadioButtonSelected(SCNode* button) override;
    // A tap on the chosen button chooses it again.
    void onRadioButtonUnSelected(SCNode* button) override;

    // Null is ignored. The button joins the group's list and children (z 100) with its
    // selected flag set silently, as every button has until the first choice.
    void addRadioButton(SCRadioButton* button);
    // Appends rows x columns buttons of the cell size (50 x 30 design units unless set), row 0
    // at the top; the group's size becomes columns x cell width by rows x cell height points.
    void setRowAndColumnCount(int rows, int columns);
    // The cell size for later grids; the buttons of the stored grid move to it.
    void setRowWidthAncColumnHeight(int width, int height);
    // Design units; an index outside the buttons is ignored.
    void setRadioBtnPostions(int index, int x, int y);

    // The first selected button, or the number of buttons when none is.
    int getSelectIndex();
    // Chooses the button; an index outside the buttons is ignored.
    void setSelectIndex(int index);
    void setDescribe(int index, const char* text, const char* font, float size, const core2d::ccColor4B& color);
    // " " for an index outside the buttons.
    SCString getDescirbe(int index);
    void setItemVisible(int index, bool visible);

    void luaSetSelectorOnItemSelected(int handler) { luaItemSelected = handler; }
    void luaSetSelectorOnItemUnSelected(int handler) { luaItemUnSelected = handler; }

private:
    SCRadioButton* buttonAt(int index);

    SCRadioGroupDelegate* delegate = nullptr;  // not retained
    // In creation order, row by row. Retained, so that a button taken out of the group by
    // other code cannot leave the group holding a freed one.
    std::vector<core2d::CCRefPtr<SCRadioButton>> buttons;
    uint32_t lastSelected = 0;
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    int32_t cellWidth = 0;   // design units; 0 means 50
    int32_t cellHeight = 0;  // design units; 0 means 30
    int luaItemSelected = 0;
    int luaItemUnSelected = 0;
};

}  // namespace VIZeridu
