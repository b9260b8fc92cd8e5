// A menu item that shows one of several sub-items and moves to the next on every activation.
// It has no target: scripts learn of a switch through its handler, called after the switch.
#pragma once

#include "CCMenuItem.h"
#include "CCMutableArray.h"
#include "CCRefPtr.h"

namespace core2d {

// The tag of the sub-item a toggle currently shows.
constexpr int kCurrentItem = static_cast<int>(0xC0C05001u);

class CCMenuItemToggle : public CCMenuItem {
public:
    CCMenuItemToggle() = default;
    ~CCMenuItemToggle() override;

    // Autoreleased; showing item.
    static CCMenuItemToggle* itemWithItem(CCMenuItem* item);
    bool initWithItem(CCMenuItem* item);
    // Appended after the present sub-items; null is ignored.
    void addSubItem(CCMenuItem* item);

    virtual unsigned int getSelectedIndex() { return m_uSelectedIndex; }
    // Shows the sub-item at index (stops the program past the end); the one shown before is
    // taken off without cleanup, so its actions survive.
    virtual void setSelectedIndex(unsigned int index);
    virtual CCMutableArray<CCMenuItem*>* getSubItems() { return m_pSubItems; }
    virtual void setSubItems(CCMutableArray<CCMenuItem*>* subItems);
    CCMenuItem* selectedItem();

    // The toggle's own values, handed on to every sub-item.
    GLubyte getOpacity() override { return m_cOpacity; }
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override { return m_tColor; }
    void setColor(const ccColor3B& color) override;
    void setIsOpacityModifyRGB(bool value) override { (void)value; }
    bool getIsOpacityModifyRGB() override { return false; }

    void setIsEnabled(bool enabled) override;
    // Advances to the next sub-item, then calls the handler.
    void activate() override;
    void selected() override;
    void unselected() override;

protected:
    ccColor3B m_tColor = ccWHITE;
    GLubyte m_cOpacity = 0;
    unsigned int m_uSelectedIndex = 0;
    CCRefPtr<CCMutableArray<CCMenuItem*>> m_pSubItems;
};

}  // namespace core2d
