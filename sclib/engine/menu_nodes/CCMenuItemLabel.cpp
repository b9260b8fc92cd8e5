/*
 * Implements the label menu item and its atlas-font variant. The label item keeps one label child
 * and forwards colour and opacity to it when the label implements the colour interface. While
 * disabled, it saves the label's colour and shows the grey disabled colour instead. It runs one
 * tagged scale action that zooms in on selection and back out on unselection. activate cancels
 * that zoom and restores the scale saved by selected before the base activation runs. The
 * atlas-font item builds a character-map label and hands it to the same initialiser.
 */
#include "CCMenuItemLabel.h"

#include <cstring>

#include "CCActionTransform.h"
#include "CCAssert.h"
#include "CCLabelAtlas.h"
#include "CCLabelProtocol.h"

namespace core2d {

namespace {

CCRGBAProtocol* rgbaOf(CCNode* node)
{
    return dynamic_cast<CCRGBAProtocol*>(node);
}

constexpr float kZoomSeconds = 0.1f;
constexpr float kZoomFactor = 1.2f;

}  // namespace

// -- label item --

CCMenuItemLabel* CCMenuItemLabel::itemWithLabel(CCNode* label)
{
    // With no target or selector, the only thing activation can reach is a registered script
    // handler.
    CCMenuItemLabel* item = new CCMenuItemLabel();
    if (item->initWithLabel(label, nullptr, nullptr)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector)
{
    initWithTarget(target, selector);
    m_fOriginalScale = 1.0f;
    m_tColorBackup = ccWHITE;
    m_tDisabledColor = ccc3(126, 126, 126);
    setLabel(label);
    return true;
}

void CCMenuItemLabel::setLabel(CCNode* label)
{
    // Setting the current label again would otherwise add it as a child a second time and then
    // remove it.
    if (label == m_pLabel)
        return;
    if (label) {
        // The new label is added before the old one is removed. A null label only removes the old
        // child, and the item keeps its previous content size.
        addChild(label);
        label->setAnchorPoint(CCPoint(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_pLabel)
        removeChild(m_pLabel, true);
    m_pLabel = label;
}

void CCMenuItemLabel::setString(const char* label)
{
    if (CCLabelProtocol* text = dynamic_cast<CCLabelProtocol*>(m_pLabel)) {
        text->setString(label);
        setContentSize(m_pLabel->getContentSize());
    }
}

GLubyte CCMenuItemLabel::getOpacity()
{
    CCRGBAProtocol* rgba = rgbaOf(m_pLabel);
    // A label without the colour interface leaves the item's own value from the base node to
    // answer.
    return rgba ? rgba->getOpacity() : CCMenuItem::getOpacity();
}

void CCMenuItemLabel::setOpacity(GLubyte opacity)
{
    if (CCRGBAProtocol* rgba = rgbaOf(m_pLabel))
        rgba->setOpacity(opacity);
}

const ccColor3B& CCMenuItemLabel::getColor()
{
    CCRGBAProtocol* rgba = rgbaOf(m_pLabel);
    return rgba ? rgba->getColor() : CCMenuItem::getColor();
}

void CCMenuItemLabel::setColor(const ccColor3B& color)
{
    if (CCRGBAProtocol* rgba = rgbaOf(m_pLabel))
        rgba->setColor(color);
}

void CCMenuItemLabel::setIsEnabled(bool enabled)
{
    // Only a real change of state touches the colour. Disabling twice therefore does not overwrite
    // the saved colour with the grey.
    if (m_bIsEnabled != enabled) {
        if (CCRGBAProtocol* rgba = rgbaOf(m_pLabel)) {
            if (enabled) {
                rgba->setColor(m_tColorBackup);
            } else {
                m_tColorBackup = rgba->getColor();
                rgba->setColor(m_tDisabledColor);
            }
        }
    }
    // The base flag is set even when nothing changed, so the flag and the colour stay in step.
    CCMenuItem::setIsEnabled(enabled);
}

void CCMenuItemLabel::activate()
{
    if (!m_bIsEnabled)
        return;
    // Stopping the zoom and restoring the saved scale puts the item back to its unpressed size,
    // whatever point the zoom had reached.
    stopAllActions();
    setScale(m_fOriginalScale);
    CCMenuItem::activate();
}

void CCMenuItemLabel::selected()
{
    if (!m_bIsEnabled)
        return;
    CCMenuItem::selected();
    // A press during the zoom back keeps the scale the item had before the first press.
    if (CCAction* zoom = getActionByTag(kZoomActionTag))
        stopAction(zoom);
    else
        m_fOriginalScale = getScale();
    // For example, from scale 1.0 the zoom aims for 1.2 over 0.1 seconds.
    CCAction* zoomIn = CCScaleTo::actionWithDuration(kZoomSeconds, m_fOriginalScale * kZoomFactor);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void CCMenuItemLabel::unselected()
{
    if (!m_bIsEnabled)
        return;
    CCMenuItem::unselected();
    // The zoom-in is stopped first so that two scale actions never run on the item at once.
    stopActionByTag(kZoomActionTag);
    CCAction* zoomOut = CCScaleTo::actionWithDuration(kZoomSeconds, m_fOriginalScale);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

// -- atlas-font item --

CCMenuItemAtlasFont* CCMenuItemAtlasFont::itemFromString(const char* value, const char* charMapFile, int itemWidth,
                                                         int itemHeight, char startCharMap)
{
    return itemFromString(value, charMapFile, itemWidth, itemHeight, startCharMap, nullptr, nullptr);
}

CCMenuItemAtlasFont* CCMenuItemAtlasFont::itemFromString(const char* value, const char* charMapFile, int itemWidth,
                                                         int itemHeight, char startCharMap, CCObject* target,
                                                         SEL_MenuHandler selector)
{
    CCMenuItemAtlasFont* item = new CCMenuItemAtlasFont();
    if (item->initFromString(value, charMapFile, itemWidth, itemHeight, startCharMap, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItemAtlasFont::initFromString(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                                         char startCharMap, CCObject* target, SEL_MenuHandler selector)
{
    CCAssert(value != NULL && strlen(value) != 0, "value length must be greater than 0");
    // The label is made with new rather than a factory. On failure it is therefore deleted here,
    // and only a working label goes to the autorelease pool before the item adds it as a child.
    CCLabelAtlas* label = new CCLabelAtlas();
    const bool ok = label->initWithString(value, charMapFile, static_cast<unsigned int>(itemWidth),
                                          static_cast<unsigned int>(itemHeight),
                                          static_cast<unsigned char>(startCharMap));
    if (!ok) {
        delete label;
        return false;
    }
    label->autorelease();
    return initWithLabel(label, target, selector);
}

}  // namespace core2d
