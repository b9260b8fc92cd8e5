/*
 * Keeps its buttons in a vector, and the insertion order is the index that delegates and scripts
 * see. The group is each button's delegate. When a button is selected, the group swaps image names
 * so the chosen button shows "on", clears the others' flags, and reports the previous and new
 * index. The grid helpers create rows × columns buttons in design units scaled by the UI scale,
 * with row 0 at the top. When a button is unselected the group selects it again, so a tap on the
 * chosen button keeps it chosen.
 */
#include "SCRadioGroup.h"

#include "CCCommon.h"
#include "CCRefPtr.h"
#include "SCDevice.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCRadioGroup, SCNode)

namespace {

// These are the cell sizes used until setRowWidthAncColumnHeight stores others.
constexpr int32_t kDefaultCellWidth = 50;
constexpr int32_t kDefaultCellHeight = 30;
constexpr int kButtonZ = 100;

// Design units to points: x and widths by the UI scale's x factor, y and heights by its y.
void placeInDesignUnits(SCNode* node, float x, float y)
{
    const CCPoint& s = uiScale();
    node->setPosition(CCPoint(x * s.x, y * s.y));
}

void sizeInDesignUnits(SCNode* node, float w, float h)
{
    const CCPoint& s = uiScale();
    node->setContentSize(CCSize(w * s.x, h * s.y));
}

}  // namespace

SCRadioGroup::~SCRadioGroup()
{
    // A button that outlives the group must not report to it.
    for (SCRadioButton* button : buttons)
        if (button->getDelegate() == this)
            button->setDelegate(nullptr);
}

SCRadioGroup* SCRadioGroup::newSCRadioGroup()
{
    SCRadioGroup* group = new SCRadioGroup();
    if (!group->init()) {
        group->release();
        return nullptr;
    }
    group->autorelease();
    return group;
}

SCRadioButton* SCRadioGroup::buttonAt(int index)
{
    // An index out of range gives null, so every caller below ignores bad indices.
    return index >= 0 && static_cast<size_t>(index) < buttons.size() ? buttons[static_cast<size_t>(index)].get() : nullptr;
}

void SCRadioGroup::addRadioButton(SCRadioButton* button)
{
    if (!button)
        return;
    button->setDelegate(this);
    // With z 100 the buttons sit above any child with a lower z.
    addChild(button, kButtonZ);
    buttons.emplace_back(button);
    // The flag is set silently, so every added button starts flagged. getSelectIndex then returns
    // 0 for a fresh grid until a selection clears the others.
    button->setSelect(true);
}

// -- layout --

void SCRadioGroup::setRowAndColumnCount(int rows, int columns)
{
    const int32_t w = cellWidth != 0 ? cellWidth : kDefaultCellWidth;
    const int32_t h = cellHeight != 0 ? cellHeight : kDefaultCellHeight;
    rowCount = rows;
    columnCount = columns;
    setContentSize(CCSize(static_cast<float>(columns) * w, static_cast<float>(rows) * h));
    if (rows <= 0 || columns <= 0)
        return;
    // The product is taken in 64 bits so that a large row or column count cannot overflow before
    // the comparison.
    if (static_cast<int64_t>(rows) * columns > kMaxButtons) {
        CCLog("SCRadioGroup: %d x %d buttons refused (at most %d)", rows, columns, kMaxButtons);
        return;
    }
    // Buttons are appended row by row, so index = i × columns + j. Example: in a 2 × 3 grid, row 1
    // column 2 is index 5, placed at x = 2w, y = 1h.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            SCRadioButton* button = SCRadioButton::newSCRadioButton();
            if (!button)
                continue;
            sizeInDesignUnits(button, static_cast<float>(w), static_cast<float>(h));
            button->setAnchorPoint(CCPointZero);
            placeInDesignUnits(button, static_cast<float>(j) * w, static_cast<float>(rows - i) * h);
            addRadioButton(button);
        }
    }
}

void SCRadioGroup::setRowWidthAncColumnHeight(int width, int height)
{
    // Buttons are moved, not resized. The new cell size is stored after the move, so a later
    // setRowAndColumnCount uses it.
    setContentSize(CCSize(static_cast<float>(width) * columnCount, static_cast<float>(height) * rowCount));
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < columnCount; ++j)
            if (SCRadioButton* button = buttonAt(i * columnCount + j))
                placeInDesignUnits(button, static_cast<float>(j) * width, static_cast<float>(height) * (rowCount - i));
    cellWidth = width;
    cellHeight = height;
}

void SCRadioGroup::setRadioBtnPostions(int index, int x, int y)
{
    if (SCRadioButton* button = buttonAt(index))
        placeInDesignUnits(button, static_cast<float>(x), static_cast<float>(y));
}

// -- choosing --

void SCRadioGroup::onRadioButtonSelected(SCNode* chosen)
{
    // The index stays 0 when the chosen node is not one of the buttons.
    uint32_t index = 0;
    for (size_t k = 0; k < buttons.size(); ++k) {
        SCRadioButton* button = buttons[k];
        // The previous choice gets the default names back. If it is also the chosen button, the
        // next branch overrides them at once.
        if (k == lastSelected)
            button->setImageNames(SCToggleLook::kOffImage, SCToggleLook::kOnImage);
        if (button == chosen) {
            // Drawn over the selected image, the background shows "on" for the chosen button.
            button->setImageNames(SCToggleLook::kOnImage, SCToggleLook::kOffImage);
            index = static_cast<uint32_t>(k);
        } else {
            // setSelect is silent, so the other buttons do not report back to the group.
            button->setSelect(false);
        }
    }
    // The handlers may take the group away; it stays alive until they are done.
    const CCRefPtr<SCRadioGroup> keepAlive(this);
    const uint32_t left = lastSelected;
    if (delegate) {
        delegate->onRadioGroupItemUnSelected(this, left);
        delegate->onRadioGroupItemSelected(this, index);
    }
    runScriptHandler(luaItemUnSelected, static_cast<int>(left));
    runScriptHandler(luaItemSelected, static_cast<int>(index));
    // lastSelected is updated only after every handler has run, so it holds the previous index
    // while they run.
    lastSelected = index;
}

void SCRadioGroup::onRadioButtonUnSelected(SCNode* button)
{
    // Nodes other than radio buttons are ignored. The button turns itself on again, which reports
    // a selection once more.
    if (SCRadioButton* radio = dynamic_cast<SCRadioButton*>(button))
        radio->onSelect(true);
}

int SCRadioGroup::getSelectIndex()
{
    for (size_t k = 0; k < buttons.size(); ++k)
        if (buttons[k]->isSelect())
            return static_cast<int>(k);
    // When no button is flagged, the result is the button count, one past the last index.
    return static_cast<int>(buttons.size());
}

void SCRadioGroup::setSelectIndex(int index)
{
    // Going through onSelect makes the group update images and run its handlers just as for a tap,
    // provided the group is the button's delegate.
    if (SCRadioButton* button = buttonAt(index))
        button->onSelect(true);
}

void SCRadioGroup::setDescribe(int index, const char* text, const char* font, float size, const ccColor4B& color)
{
    if (SCRadioButton* button = buttonAt(index))
        button->setDescribe(text, font, size, color);
}

SCString SCRadioGroup::getDescirbe(int index)
{
    SCRadioButton* button = buttonAt(index);
    // An index out of range gives a single space, not an empty string.
    return button ? button->getDescribe() : SCString(" ");
}

void SCRadioGroup::setItemVisible(int index, bool visible)
{
    // The button is only hidden; the indices of the other buttons do not change.
    if (SCRadioButton* button = buttonAt(index))
        button->setIsVisible(visible);
}

}  // namespace VIZeridu
