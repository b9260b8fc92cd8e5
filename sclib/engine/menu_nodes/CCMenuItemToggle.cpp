/*
 * Implements the toggle menu item. Its sub-items live in a reference-counted array.
 * setSelectedIndex makes the chosen sub-item the toggle's single child under the current-item tag,
 * sizes the toggle to it and centres it. activate moves the index on cyclically before the base
 * activation runs the script handler. Selection, enabled state, colour and opacity are passed on
 * to the sub-items.
 */
#include "CCMenuItemToggle.h"

#include <climits>

#include "CCCommon.h"

namespace core2d {

CCMenuItemToggle::~CCMenuItemToggle() = default;

CCMenuItemToggle* CCMenuItemToggle::itemWithItem(CCMenuItem* item)
{
    CCMenuItemToggle* toggle = new CCMenuItemToggle();
    if (toggle->initWithItem(item)) {
        toggle->autorelease();
        return toggle;
    }
    delete toggle;
    return nullptr;
}

bool CCMenuItemToggle::initWithItem(CCMenuItem* item)
{
    // A toggle shows one of its sub-items at all times: it cannot start without one.
    if (!item)
        return false;
    initWithTarget(nullptr, nullptr);
    m_pSubItems = CCRefPtr<CCMutableArray<CCMenuItem*>>::adopt(new CCMutableArray<CCMenuItem*>());
    m_pSubItems->addObject(item);
    // Any index but 0, so that showing the first sub-item is a change.
    m_uSelectedIndex = UINT_MAX;
    setSelectedIndex(0);
    return true;
}

void CCMenuItemToggle::addSubItem(CCMenuItem* item)
{
    // Before initWithItem there is no array, and the item is dropped.
    if (m_pSubItems)
        m_pSubItems->addObject(item);
}

void CCMenuItemToggle::setSubItems(CCMutableArray<CCMenuItem*>* subItems)
{
    m_pSubItems = subItems;
}

void CCMenuItemToggle::setSelectedIndex(unsigned int index)
{
    // Choosing the index already shown does nothing, so the child is not taken off and added back.
    if (index == m_uSelectedIndex || !m_pSubItems)
        return;
    CCMenuItem* item = m_pSubItems->getObjectAtIndex(index);
    // A script may have put the sub-item elsewhere: the toggle then stays as it is.
    if (item->getParent() && item->getParent() != this) {
        CCLog("CCMenuItemToggle: sub-item %u has another parent", index);
        return;
    }
    m_uSelectedIndex = index;
    removeChildByTag(kCurrentItem, false);
    addChild(item, 0, kCurrentItem);
    const CCSize& size = item->getContentSize();
    setContentSize(size);
    // Sub-items keep their centred anchor from initWithTarget, so centring the position fills the
    // toggle; for example, a size of 80x30 places the sub-item at (40, 15).
    item->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f));
}

CCMenuItem* CCMenuItemToggle::selectedItem()
{
    // This also covers the UINT_MAX start value and an index left past the end after setSubItems
    // swaps in a shorter array.
    if (!m_pSubItems || m_uSelectedIndex >= m_pSubItems->count())
        return nullptr;
    return m_pSubItems->getObjectAtIndex(m_uSelectedIndex);
}

void CCMenuItemToggle::activate()
{
    if (m_bIsEnabled && m_pSubItems && m_pSubItems->count() > 0)
        setSelectedIndex((m_uSelectedIndex + 1) % m_pSubItems->count());
    CCMenuItem::activate();
}

void CCMenuItemToggle::selected()
{
    CCMenuItem::selected();
    if (CCMenuItem* item = selectedItem())
        item->selected();
}

void CCMenuItemToggle::unselected()
{
    CCMenuItem::unselected();
    if (CCMenuItem* item = selectedItem())
        item->unselected();
}

void CCMenuItemToggle::setIsEnabled(bool enabled)
{
    CCMenuItem::setIsEnabled(enabled);
    if (!m_pSubItems)
        return;
    for (unsigned int i = 0; i < m_pSubItems->count(); ++i)
        m_pSubItems->getObjectAtIndex(i)->setIsEnabled(enabled);
}

void CCMenuItemToggle::setOpacity(GLubyte opacity)
{
    // The value is stored so that getOpacity answers even when there are no sub-items.
    m_cOpacity = opacity;
    if (!m_pSubItems)
        return;
    for (unsigned int i = 0; i < m_pSubItems->count(); ++i)
        m_pSubItems->getObjectAtIndex(i)->setOpacity(opacity);
}

void CCMenuItemToggle::setColor(const ccColor3B& color)
{
    m_tColor = color;
    if (!m_pSubItems)
        return;
    for (unsigned int i = 0; i < m_pSubItems->count(); ++i)
        m_pSubItems->getObjectAtIndex(i)->setColor(color);
}

}  // namespace core2d
