// Menu items that show one of three image nodes by state: normal, selected (while pressed)
// and disabled. Only the normal image is required; the image item makes sprites from files.
#pragma once

#include "CCMenuItem.h"

namespace core2d {

// Child tags of the three images.
enum {
    kNormalTag = 1,
    kSelectedTag = 2,
    kDisableTag = 3,
};

class CCMenuItemSprite : public CCMenuItem {
public:
    CCMenuItemSprite() = default;

    // Autoreleased.
    static CCMenuItemSprite* itemFromNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                                  CCNode* disabledSprite);
    static CCMenuItemSprite* itemFromNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                                  CCNode* disabledSprite, CCObject* target,
                                                  SEL_MenuHandler selector);
    // Stops the program without a normal image. The item takes the normal image's size.
    bool initFromNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                              CCObject* target, SEL_MenuHandler selector);

    // Each image becomes a child anchored at its corner; the one it replaces is cleaned up.
    virtual CCNode* getNormalImage() { return m_pNormalImage; }
    virtual void setNormalImage(CCNode* image);
    virtual CCNode* getSelectedImage() { return m_pSelectedImage; }
    virtual void setSelectedImage(CCNode* image);
    virtual CCNode* getDisabledImage() { return m_pDisabledImage; }
    virtual void setDisabledImage(CCNode* image);

    // Set on every image; read from the normal one.
    GLubyte getOpacity() override;
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void setIsOpacityModifyRGB(bool value) override { (void)value; }
    bool getIsOpacityModifyRGB() override { return false; }

    void setIsEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    // Puts image in place of *slot under tag; the normal image is shown, the others hidden.
    void replaceImage(CCNode*& slot, CCNode* image, int tag, bool shown);

    // Children of the item: its children hold them.
    CCNode* m_pNormalImage = nullptr;
    CCNode* m_pSelectedImage = nullptr;
    CCNode* m_pDisabledImage = nullptr;
};

class CCMenuItemImage : public CCMenuItemSprite {
public:
    CCMenuItemImage() = default;

    // Autoreleased; null when the normal image cannot be loaded.
    static CCMenuItemImage* itemFromNormalImage(const char* normalImage, const char* selectedImage);
    static CCMenuItemImage* itemFromNormalImage(const char* normalImage, const char* selectedImage,
                                                const char* disabledImage);
    static CCMenuItemImage* itemFromNormalImage(const char* normalImage, const char* selectedImage,
                                                const char* disabledImage, CCObject* target,
                                                SEL_MenuHandler selector);
    // False when the normal image cannot be loaded; a missing selected or disabled image is
    // left out.
    bool initFromNormalImage(const char* normalImage, const char* selectedImage, const char* disabledImage,
                             CCObject* target, SEL_MenuHandler selector);
};

}  // namespace core2d
