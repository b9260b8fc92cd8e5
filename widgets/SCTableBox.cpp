/*
 * Keeps a horizontal row of tables as the pages of a page scroll box. Each table's tag is its page
 * index, and its x is that index times the page width. The content width grows or shrinks by one
 * page width on each add or remove. Lookup and removal both go through the tag, so removing a page
 * renumbers and shifts every later table left to keep tags and positions gap-free.
 */
#include "SCTableBox.h"

#include <climits>

#include "CCArray.h"
#include "SCTable.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCTableBox, SCPageScrollBox)

SCTableBox* SCTableBox::boxWithWidthHeight(unsigned int w, unsigned int h)
{
    SCTableBox* box = new SCTableBox();
    box->autorelease();
    // The box is autoreleased first, so on a failed init it is freed by the pool and null is
    // returned.
    return box->initWithWidthHeight(w, h) ? box : nullptr;
}

bool SCTableBox::initWithWidthHeight(unsigned int w, unsigned int h)
{
    if (!SCPageScrollBox::initWithWidthHeight(w, h))
        return false;
    setScrollVertical(false);
    return true;
}

void SCTableBox::addTable(SCTable* table)
{
    if (!table || table->getParent())
        return;
    // The next free page number becomes the tag; with two tables present the new one gets tag 2,
    // sits at x = 2 x page width, and the content becomes three pages wide.
    const unsigned int index = getPageCount();
    table->setTag(static_cast<int>(index));
    table->setPosition(CCPoint(float(index) * pageSize.width, 0));
    addChild(table);
    setContentSize(CCSize(float(index + 1) * pageSize.width, contentSize.height));
}

SCTable* SCTableBox::getTableByIndex(unsigned int index)
{
    // Tags are ints, so an index above INT_MAX can name no page.
    if (index > unsigned(INT_MAX))
        return nullptr;
    // A child with that tag that is not a table also gives null.
    return dynamic_cast<SCTable*>(getChildByTag(static_cast<int>(index)));
}

void SCTableBox::removeTable(SCTable* table)
{
    // Comparing the child found by tag with the table itself keeps a table from another box, or
    // one with a stray tag, from removing this box's page of the same number.
    if (table && table->getTag() >= 0 && getChildByTag(table->getTag()) == table)
        removeTableByIndex(unsigned(table->getTag()));
}

void SCTableBox::removeTableByIndex(unsigned int index)
{
    if (index > unsigned(INT_MAX))
        return;
    SCNode* page = dynamic_cast<SCNode*>(getChildByTag(static_cast<int>(index)));
    if (!page)
        return;
    SCScrollBox::removeChild(page, true);  // the flags stay as they are
    const unsigned int count = getPageCount();
    if (count == 0)
        return;
    setContentSize(CCSize(float(count) * pageSize.width, contentSize.height));
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child)
    {
        CCNode* later = static_cast<CCNode*>(child);
        // Removing page 1 of 3 turns tag 2 into tag 1 and moves it from 2 x page width to 1 x page
        // width, matching the two-page content set above.
        if (later->getTag() > static_cast<int>(index)) {
            later->setTag(later->getTag() - 1);
            later->setPosition(CCPoint(later->getPosition().x - pageSize.width, 0));
        }
    }
}

void SCTableBox::removeAllTables()
{
    removeAllChildrenWithCleanup(true);
    setContentSize(getContentSize());
}

}  // namespace VIZeridu
