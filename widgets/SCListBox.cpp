/*
 * Stacks widget items into a column inside a scroll box and keeps three things in step: each
 * item's position, its tag and its place in the items array. Inserting or removing an item moves
 * every later item by that item's stacked height and renumbers its tag, then resetContentSize
 * sizes the scrollable area from the bottom of the last item. Touch began records where the
 * content layer was, moved decides whether the gesture is still a tap and raises the edge events,
 * and ended turns a tap into a selection. selectedItem is cleared by removal and replaced by
 * sendSelected.
 */
#include "SCListBox.h"

#include <cmath>

#include "CCArray.h"
#include "CCTouch.h"
#include "ccUtils.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCListBox, SCScrollBox)

namespace {
constexpr float kTapSlack = 3;  // points the content may move under a tap
}  // namespace

SCListBox::SCListBox() = default;
SCListBox::~SCListBox() = default;

SCListBox* SCListBox::boxWithWidthHeight(unsigned int w, unsigned int h)
{
    // The box is autoreleased before init, so on a failed init the caller gets null and never owns
    // the object.
    SCListBox* box = new SCListBox();
    box->autorelease();
    return box->initWithWidthHeight(w, h) ? box : nullptr;
}

bool SCListBox::initWithWidthHeight(unsigned int w, unsigned int h)
{
    if (!SCScrollBox::initWithWidthHeight(w, h))
        return false;
    setScrollHorizontal(false);
    // The array is made only once, so calling init again keeps the existing items.
    if (!items)
        items = CCRefPtr<CCArray>::adopt(new CCArray());
    return true;
}

void SCListBox::setScroll(bool enabled)
{
    scroll = enabled;
    resetContentSize();
}

unsigned int SCListBox::itemCount() const
{
    return items ? items->count() : 0;
}

SCNode* SCListBox::itemAt(unsigned int index) const
{
    // An index at or past the count gives null, which is how an empty list is handled.
    return index < itemCount() ? static_cast<SCNode*>(items->objectAtIndex(index)) : nullptr;
}

float SCListBox::stackedHeight(SCNode* item)
{
    return item->getContentSize().height * item->getScaleY();
}

void SCListBox::addItem(SCNode* item, unsigned char alignment)
{
    insertItemAtIndex(item, itemCount(), alignment);
}

void SCListBox::insertItemAtIndex(SCNode* item, unsigned int index, unsigned char alignment)
{
    // An index equal to the count appends the item. An item that already has a parent is refused,
    // so the same node is never stacked twice.
    if (!items || !item || item->getParent() || index > itemCount())
        return;
    // The qualified call reads the node's own size, bypassing any overriding getContentSize.
    const CCSize& node = CCNode::getContentSize();
    float x = 0;
    switch (alignment) {
    case AlignCenter:
        item->setAnchorPoint(CCPoint(0.5f, 1));
        x = node.width / 2;
        break;
    case AlignRight:
        item->setAnchorPoint(CCPoint(1, 1));
        x = node.width;
        break;
    default:
        item->setAnchorPoint(CCPoint(0, 1));
        break;
    }
    float y = node.height;
    // Each item's top sits at the bottom of the item before it. For example, with a node height of
    // 300 and the previous item at y 300 with height 40 and scale 1, the new item's top is at 260.
    if (index > 0) {
        SCNode* previous = itemAt(index - 1);
        y = previous->getPosition().y - stackedHeight(previous);
    }
    item->setPosition(CCPoint(x, y));
    // The tag is set to the index, and the loop below keeps tag equal to index for every item.
    item->setTag(static_cast<int>(index));
    addChild(item, item->getZOrder(), item->getTag());
    items->insertObject(item, index);

    // Every later item drops by the new item's stacked height and its tag goes up by one.
    // Inserting a 50-point item at index 0 moves the old item 0 from 300 to 250 and gives it tag
    // 1.
    const float shift = stackedHeight(item);
    for (unsigned int i = index + 1; i < itemCount(); ++i) {
        SCNode* later = itemAt(i);
        later->setPosition(CCPoint(later->getPosition().x, later->getPosition().y - shift));
        later->setTag(later->getTag() + 1);
    }
    resetContentSize();
}

void SCListBox::removeItem(SCNode* item)
{
    if (!item || !items)
        return;
    const unsigned int index = items->indexOfObject(item);
    if (index != CC_INVALID_INDEX)
        removeItemAtIndex(index);
}

void SCListBox::removeItemAtIndex(unsigned int index)
{
    SCNode* item = itemAt(index);
    if (!item)
        return;
    // This is the reverse of insertion: later items rise by the removed item's height and their
    // tags go down by one.
    const float shift = stackedHeight(item);
    for (unsigned int i = index + 1; i < itemCount(); ++i) {
        SCNode* later = itemAt(i);
        later->setPosition(CCPoint(later->getPosition().x, later->getPosition().y + shift));
        later->setTag(later->getTag() - 1);
    }
    // The selection is cleared before the node is detached, so it never refers to a removed item.
    if (item == selectedItem)
        selectedItem = nullptr;
    removeChild(item, true);
    items->removeObjectAtIndex(index);
    resetContentSize();
}

void SCListBox::removeAllItems()
{
    if (items)
        items->removeAllObjects();
    SCScrollBox::removeAllChildrenWithCleanup(true);
    selectedItem = nullptr;
}

void SCListBox::resetContentSize()
{
    const CCSize node = CCNode::getContentSize();
    const unsigned int count = itemCount();
    // With no items, the scrollable content is exactly the node's size.
    if (count == 0) {
        setContentSize(node);
        return;
    }
    SCNode* last = itemAt(count - 1);
    const float bottom = last->getPosition().y - stackedHeight(last);
    // When every item fits above the bottom edge, the content size is left as it was.
    if (bottom >= 0)
        return;
    // The content grows by the overflow. With a node height of 300 and the last bottom at -120,
    // the content becomes 420 high.
    if (scroll) {
        setContentSize(CCSize(node.width, node.height - bottom));
        return;
    }
    // The list grows to hold every item and stacks them again from its new top.
    SCNode::setContentSize(CCSize(float(ccTruncatedInt(node.width)), float(ccTruncatedInt(node.height - bottom))));
    // Items are restacked from the new top. If node height minus bottom is 420.6, the node becomes
    // 420, the last item ends at -0.6, and the fabs term adds that 0.6 back to the content height.
    const CCSize grown = CCNode::getContentSize();
    float top = grown.height;
    for (unsigned int i = 0; i < count; ++i) {
        SCNode* item = itemAt(i);
        item->setPosition(CCPoint(item->getPosition().x, top));
        top -= stackedHeight(item);
    }
    setContentSize(CCSize(grown.width, grown.height + std::fabs(top)));
}

void SCListBox::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    // The base class decides whether the touch counts as touching. Each accepted gesture starts
    // again as a tap and with the end edge armed.
    SCScrollBox::ccTouchesBegan(touches, event);
    if (!touching)
        return;
    tapCandidate = true;
    edgeArmed = true;
    touchStartLayerPosition = contentLayer->getPosition();
}

void SCListBox::ccTouchesMoved(CCSet* touches, CCEvent* event)
{
    SCScrollBox::ccTouchesMoved(touches, event);
    if (!touching)
        return;
    const CCPoint layer = contentLayer->getPosition();
    // Any move of more than kTapSlack on either axis turns the gesture into a drag for the rest of
    // the touch.
    if (std::fabs(layer.x - touchStartLayerPosition.x) > kTapSlack ||
        std::fabs(layer.y - touchStartLayerPosition.y) > kTapSlack)
        tapCandidate = false;
    // Past the beginning, the delegate is told on every move, because edgeArmed is not checked
    // here. It also disarms the end event for the rest of the gesture.
    if (layer.y < -float(spacing)) {
        if (delegate)
            delegate->onListBoxScrollToBegin(this);
        edgeArmed = false;
    } else if (layer.y + CCNode::getContentSize().height > contentSize.height + float(spacing) && edgeArmed) {
        runScriptHandler(luaScrollToEnd);
        if (delegate)
            delegate->onListBoxScrollToEnd(this);
        edgeArmed = false;
    }
}

void SCListBox::ccTouchesEnded(CCSet* touches, CCEvent* event)
{
    const bool listened = delegate || luaItemSelected || luaItemUnSelected;
    // Unless the gesture is a tap on a non-empty list that has a listener, it ends as the scroll
    // box's drag.
    if (!touching || !tapCandidate || itemCount() == 0 || !listened) {
        SCScrollBox::ccTouchesEnded(touches, event);
        return;
    }
    CCTouch* touch = firstTouch(touches);
    if (!touch)
        return;
    // touching is cleared here because the base class's ended handler is not called on this path.
    touching = false;
    const CCPoint p = convertTouchToNodeSpace(touch);
    const float width = CCNode::getContentSize().width;
    const float layerY = contentLayer->getPosition().y;
    // A tap that hits no item ends without a selection and without calling the scroll box.
    for (unsigned int i = 0; i < itemCount(); ++i) {
        SCNode* item = itemAt(i);
        const float h = item->getContentSize().height;
        // The hit area spans the list's full width and uses the unscaled height, shifted by the
        // layer's scroll. An item at y 260 with height 40 and layer y 100 covers y 320 to 360.
        const CCRect area(0, item->getPosition().y - h + layerY, width, h);
        if (!CCRect::CCRectContainsPoint(area, p))
            continue;
        // The old selection is unselected even when the same item is tapped again. The script
        // handler receives the tag, then the index.
        if (selectedItem) {
            const unsigned int old = items->indexOfObject(selectedItem);
            if (delegate)
                delegate->onListBoxItemUnSelected(this, selectedItem, old);
            runScriptHandler(luaItemUnSelected, selectedItem->getTag(), static_cast<int>(old));
        }
        sendSelected(item, i);
        return;
    }
}

void SCListBox::setSelectItem(unsigned int index)
{
    SCNode* item = itemAt(index);
    // An index past the end clears the selection without raising any unselect event.
    selectedItem = item;
    if (item)
        sendSelected(item, index);
}

void SCListBox::sendSelected(SCNode* item, unsigned int index)
{
    selectedItem = item;
    // The delegate is told first, then the script handler.
    if (delegate)
        delegate->onListBoxItemSelected(this, item, index);
    runScriptHandler(luaItemSelected, item->getTag(), static_cast<int>(index));
}

}  // namespace VIZeridu
