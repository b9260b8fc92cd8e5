/*
 * Implements the sprite menu item and the image item built on it. Each of the three image slots is
 * filled through replaceImage, which makes the image a tagged child and removes the one it
 * replaces. selected, unselected and setIsEnabled then switch which child is visible, falling back
 * to the normal image when the selected or disabled image is absent. Colour and opacity go to
 * every image that implements the colour interface and are read from the normal one. The image
 * item loads sprites from files and hands them to the sprite initialiser.
 */
#include "CCMenuItemSprite.h"

#include <initializer_list>

#include "CCAssert.h"
#include "CCSprite.h"

namespace core2d {

namespace {

CCRGBAProtocol* rgbaOf(CCNode* node)
{
    return dynamic_cast<CCRGBAProtocol*>(node);
}

// Absent images are skipped here, so the state switches need no null checks of their own.
void show(CCNode* image, bool visible)
{
    if (image)
        image->setIsVisible(visible);
}

}  // namespace

// -- sprite item --

CCMenuItemSprite* CCMenuItemSprite::itemFromNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                                         CCNode* disabledSprite)
{
    return itemFromNormalSprite(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::itemFromNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                                         CCNode* disabledSprite, CCObject* target,
                                                         SEL_MenuHandler selector)
{
    CCMenuItemSprite* item = new CCMenuItemSprite();
    if (item->initFromNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItemSprite::initFromNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                            CCObject* target, SEL_MenuHandler selector)
{
    CCAssert(normalSprite != NULL, "a sprite item needs its normal image");
    // The target comes first, so the anchor is centred before the images are added.
    initWithTarget(target, selector);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    // Only the normal image sets the size; the selected and disabled images are drawn from the
    // same corner whatever their own sizes.
    setContentSize(m_pNormalImage->getContentSize());
    return true;
}

void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag, bool shown)
{
    // Re-setting the image already in the slot would otherwise add and then remove the same child.
    if (image == slot)
        return;
    if (image) {
        // The new image is added before the old one goes. A null image only empties the slot and
        // removes the old child with cleanup.
        addChild(image, 0, tag);
        image->setAnchorPoint(CCPoint(0, 0));
        // Visibility follows the slot and not the item's current state; a selected image set while
        // the item is pressed stays hidden until the next call to selected.
        image->setIsVisible(shown);
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
}

void CCMenuItemSprite::setNormalImage(CCNode* image)
{
    replaceImage(m_pNormalImage, image, kNormalTag, true);
}

void CCMenuItemSprite::setSelectedImage(CCNode* image)
{
    replaceImage(m_pSelectedImage, image, kSelectedTag, false);
}

void CCMenuItemSprite::setDisabledImage(CCNode* image)
{
    replaceImage(m_pDisabledImage, image, kDisableTag, false);
}

GLubyte CCMenuItemSprite::getOpacity()
{
    CCRGBAProtocol* rgba = rgbaOf(m_pNormalImage);
    return rgba ? rgba->getOpacity() : CCMenuItem::getOpacity();
}

void CCMenuItemSprite::setOpacity(GLubyte opacity)
{
    // A null slot gives a null cast result and is skipped, like an image without the colour
    // interface.
    for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        if (CCRGBAProtocol* rgba = rgbaOf(image))
            rgba->setOpacity(opacity);
    }
}

const ccColor3B& CCMenuItemSprite::getColor()
{
    CCRGBAProtocol* rgba = rgbaOf(m_pNormalImage);
    return rgba ? rgba->getColor() : CCMenuItem::getColor();
}

void CCMenuItemSprite::setColor(const ccColor3B& color)
{
    for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        if (CCRGBAProtocol* rgba = rgbaOf(image))
            rgba->setColor(color);
    }
}

void CCMenuItemSprite::selected()
{
    CCMenuItem::selected();
    // The disabled image is always hidden. Without a selected image the normal one stays visible,
    // so a pressed item still shows something.
    show(m_pDisabledImage, false);
    if (m_pSelectedImage) {
        show(m_pNormalImage, false);
        show(m_pSelectedImage, true);
    } else {
        show(m_pNormalImage, true);
    }
}

void CCMenuItemSprite::unselected()
{
    CCMenuItem::unselected();
    // This branch does not look at the enabled flag: whenever it runs, the normal image is the one
    // shown.
    show(m_pNormalImage, true);
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, false);
}

void CCMenuItemSprite::setIsEnabled(bool enabled)
{
    CCMenuItem::setIsEnabled(enabled);
    // The selected image is hidden in every case. Disabling without a disabled image falls back to
    // showing the normal one.
    show(m_pSelectedImage, false);
    if (enabled) {
        show(m_pNormalImage, true);
        show(m_pDisabledImage, false);
    } else if (m_pDisabledImage) {
        show(m_pDisabledImage, true);
        show(m_pNormalImage, false);
    } else {
        show(m_pNormalImage, true);
    }
}

// -- image item --

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normalImage, const char* selectedImage)
{
    // This form passes a null disabled path, so the item gets no disabled image.
    return itemFromNormalImage(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normalImage, const char* selectedImage,
                                                      const char* disabledImage)
{
    return itemFromNormalImage(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normalImage, const char* selectedImage,
                                                      const char* disabledImage, CCObject* target,
                                                      SEL_MenuHandler selector)
{
    CCMenuItemImage* item = new CCMenuItemImage();
    if (item->initFromNormalImage(normalImage, selectedImage, disabledImage, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItemImage::initFromNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target, SEL_MenuHandler selector)
{
    // A missing image is a resource fault: no item, where a missing node is a caller's error.
    CCNode* normal = normalImage ? CCSprite::spriteWithFile(normalImage) : nullptr;
    // A null path or a failed load makes the initialiser return false, and the factory then
    // deletes the item.
    if (!normal)
        return false;
    CCNode* selected = selectedImage ? CCSprite::spriteWithFile(selectedImage) : nullptr;
    // A null or unloadable selected or disabled file gives null, which the sprite initialiser
    // accepts as an empty slot.
    CCNode* disabled = disabledImage ? CCSprite::spriteWithFile(disabledImage) : nullptr;
    return initFromNormalSprite(normal, selected, disabled, target, selector);
}

}  // namespace core2d
