// Menu items that show one label node: pressed, the item zooms to 1.2 times its scale;
// disabled, the label turns grey. The atlas-font item makes its label from a character map.
#pragma once

#include "CCMenuItem.h"

namespace core2d {

// The tag of the zoom action a label item runs while pressed.
constexpr int kZoomActionTag = static_cast<int>(0xC0C05002u);

class CCMenuItemLabel : public CCMenuItem {
public:
    CCMenuItemLabel() = default;

    // Autoreleased.
    static CCMenuItemLabel* itemWithLabel(CCNode* label);
    // The label must implement the colour interface, and the text interface for setString.
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    virtual const ccColor3B& getDisabledColor() { return m_tDisabledColor; }
    virtual void setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }
    virtual CCNode* getLabel() { return m_pLabel; }
    // The new label becomes a child anchored at its corner and gives the item its size; the
    // previous one is removed and cleaned up.
    virtual void setLabel(CCNode* label);
    void setString(const char* label);

    // Forwarded to the label.
    GLubyte getOpacity() override;
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void setIsOpacityModifyRGB(bool value) override { (void)value; }
    bool getIsOpacityModifyRGB() override { return false; }

    void setIsEnabled(bool enabled) override;
    // Snaps back to the unpressed scale before the target is called.
    void activate() override;
    void selected() override;
    void unselected() override;

protected:
    ccColor3B m_tDisabledColor = {126, 126, 126};
    CCNode* m_pLabel = nullptr;  // a child: the item's children hold it
    ccColor3B m_tColorBackup = ccWHITE;
    float m_fOriginalScale = 1.0f;
};

class CCMenuItemAtlasFont : public CCMenuItemLabel {
public:
    CCMenuItemAtlasFont() = default;

    // Autoreleased; null when the character map cannot be loaded.
    static CCMenuItemAtlasFont* itemFromString(const char* value, const char* charMapFile, int itemWidth,
                                               int itemHeight, char startCharMap);
    static CCMenuItemAtlasFont* itemFromString(const char* value, const char* charMapFile, int itemWidth,
                                               int itemHeight, char startCharMap, CCObject* target,
                                               SEL_MenuHandler selector);
    // Stops the program for a null or empty text.
    bool initFromString(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                        char startCharMap, CCObject* target, SEL_MenuHandler selector);
};

}  // namespace core2d
