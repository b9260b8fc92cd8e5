// A layer of menu items that answers touches on them. It is a targeted touch handler at
// priority -128 that swallows what it claims: a touch that begins on an enabled, visible item
// selects it, the selection follows the finger, and lifting the finger activates the item
// under it. It also lays its items out in a column, a row or a grid.
#pragma once

#include <cstdarg>
#include <vector>

#include "CCLayerRGBA.h"
#include "CCMenuItem.h"
#include "CCRefPtr.h"

namespace core2d {

enum tCCMenuState {
    kCCMenuStateWaiting = 0,
    kCCMenuStateTrackingTouch = 1,
};

// Menus are asked before every other targeted handler of a higher value.
enum {
    kCCMenuTouchPriority = -128,
};

class CCMenu : public CCLayerRGBA {
public:
    CCMenu() = default;
    ~CCMenu() override;

    // Autoreleased menus; the item lists end with null.
    static CCMenu* node();
    static CCMenu* menuWithItem(CCMenuItem* item);
    static CCMenu* menuWithItems(CCMenuItem* item, ...);

    // Window-sized, centred on the window area below the status bar, touch enabled.
    bool init() override;
    // The first item at z order 0, the following ones at 1, 2, 3 ...
    bool initWithItems(CCMenuItem* item, va_list args);

    void onExit() override;
    void registerWithTouchDispatcher() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // The menu's own colour and opacity, handed on to every item that takes them.
    GLubyte getOpacity() override { return m_cOpacity; }
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override { return m_tColor; }
    void setColor(const ccColor3B& color) override;
    void setIsOpacityModifyRGB(bool value) override { (void)value; }
    bool getIsOpacityModifyRGB() override { return false; }

    // Layouts around the menu's origin: a column or a row with a padding (5 by default), and
    // grids given as counts per row or per column, the list ended by 0. Counts that do not
    // match the children stop the program.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsInColumns(unsigned int columns, ...);
    void alignItemsInRows(unsigned int rows, ...);

    // The first visible, enabled item under the touch, in the order of the children; or null.
    CCMenuItem* itemForTouch(CCTouch* touch);

    tCCMenuState getState() const { return m_eState; }
    CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }

protected:
    void setSelectedItem(CCMenuItem* item);
    void alignInColumns(const std::vector<unsigned int>& rows);
    void alignInRows(const std::vector<unsigned int>& columns);

    ccColor3B m_tColor = ccWHITE;
    GLubyte m_cOpacity = 0;
    tCCMenuState m_eState = kCCMenuStateWaiting;
    // Retained while tracked, so that an item taken out of the menu mid-touch stays valid.
    CCRefPtr<CCMenuItem> m_pSelectedItem;
};

}  // namespace core2d
