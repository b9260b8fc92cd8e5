/*
 * Implements a touch-driven menu layer and its layout helpers. Construction goes through
 * menuWithItems, which initialises the layer and adds the items at increasing z orders. Touches
 * follow a two-state cycle. ccTouchBegan claims a touch only when it lands on an item and switches
 * to tracking. ccTouchMoved moves the selection. ccTouchEnded and ccTouchCancelled return the menu
 * to waiting, and onExit resets the same state. Colour and opacity are stored and pushed to the
 * children. The align methods place children around the menu's origin, and the grid ones measure
 * in a first pass and place in a second.
 */
#include "CCMenu.h"

#include "CCApplicationProtocol.h"
#include "CCAssert.h"
#include "CCDirector.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

namespace core2d {

namespace {

// The counts of a 0-terminated list that starts with first.
std::vector<unsigned int> countsOf(unsigned int first, va_list args)
{
    std::vector<unsigned int> counts;
    // A first count of 0 gives an empty list without reading any further argument.
    for (unsigned int n = first; n != 0; n = va_arg(args, unsigned int))
        counts.push_back(n);
    return counts;
}

// The larger of a running maximum and a size, truncated to a whole number.
unsigned int maxWhole(unsigned int current, float size)
{
    // For example, maxWhole(30, 44.9) gives 44, and maxWhole(50, 44.9) gives 50.
    return current >= size ? current : static_cast<unsigned int>(size);
}

}  // namespace

CCMenu::~CCMenu() = default;

CCMenu* CCMenu::node()
{
    // A null first item adds no children and reads no further arguments.
    return menuWithItems(nullptr);
}

CCMenu* CCMenu::menuWithItem(CCMenuItem* item)
{
    return menuWithItems(item, nullptr);
}

CCMenu* CCMenu::menuWithItems(CCMenuItem* item, ...)
{
    va_list args;
    va_start(args, item);
    CCMenu* menu = new CCMenu();
    // The variadic list has to be consumed before va_end, so initialisation runs between va_start
    // and va_end.
    const bool ok = menu->initWithItems(item, args);
    va_end(args);
    if (ok) {
        menu->autorelease();
        return menu;
    }
    // On failure the menu was never autoreleased, so it is deleted here and null is returned.
    delete menu;
    return nullptr;
}

bool CCMenu::init()
{
    if (!CCLayerRGBA::init())
        return false;
    setIsTouchEnabled(true);
    setIsRelativeAnchorPoint(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    setContentSize(winSize);
    CCRect statusBar = CCRectZero;
    if (CCApplicationProtocol* app = CCApplicationProtocol::sharedApplicationIfAny())
        app->statusBarFrame(&statusBar);
    // For example, a 320 by 480 window with a 20-point status bar puts the menu at (160, 230).
    // When there is no application, statusBar stays zero and the menu sits at the window centre.
    setPosition(CCPoint(winSize.width * 0.5f, (winSize.height - statusBar.size.height) * 0.5f));
    m_eState = kCCMenuStateWaiting;
    setSelectedItem(nullptr);
    return true;
}

bool CCMenu::initWithItems(CCMenuItem* item, va_list args)
{
    if (!init())
        return false;
    if (item) {
        int z = 0;
        addChild(item, z);
        // The list must end with null, which stops the loop.
        while (CCMenuItem* next = va_arg(args, CCMenuItem*))
            addChild(next, ++z);
    }
    return true;
}

void CCMenu::setSelectedItem(CCMenuItem* item)
{
    m_pSelectedItem = item;
}

void CCMenu::onExit()
{
    // Only a tracked item is shown as selected, so only then does it need unselecting. Resetting
    // to waiting keeps a later ccTouchBegan from being refused.
    if (m_eState == kCCMenuStateTrackingTouch && m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_eState = kCCMenuStateWaiting;
    setSelectedItem(nullptr);
    CCLayerRGBA::onExit();
}

void CCMenu::registerWithTouchDispatcher()
{
    // Swallowing, the last argument, means a touch this menu claims in ccTouchBegan is not passed
    // on to other targeted handlers.
    CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kCCMenuTouchPriority, true);
}

// -- touches --

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch)
{
    // The view location is converted to GL coordinates, which each item then maps into its own
    // node space.
    const CCPoint location = CCDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        // Only items take touches; anything else added to a menu is passed over.
        CCMenuItem* item = dynamic_cast<CCMenuItem*>(object);
        if (!item || !item->getIsVisible() || !item->getIsEnabled())
            continue;
        const CCPoint local = item->convertToNodeSpace(location);
        CCRect r = item->rect();
        // The point is already in the item's own space, so only the rect's size matters and its
        // origin is put at zero.
        r.origin = CCPointZero;
        if (CCRect::CCRectContainsPoint(r, local))
            return item;
    }
    return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    (void)event;
    // A second touch while one is being tracked is refused, and so is any touch on a hidden menu.
    if (m_eState != kCCMenuStateWaiting || !m_bIsVisible)
        return false;
    // A menu under any hidden ancestor claims nothing either.
    for (CCNode* ancestor = m_pParent; ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->getIsVisible())
            return false;
    }
    setSelectedItem(itemForTouch(touch));
    // No item was hit, so returning false leaves the touch to other handlers.
    if (!m_pSelectedItem)
        return false;
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    (void)event;
    CCAssert(m_eState == kCCMenuStateTrackingTouch, "[Menu ccTouchMoved] -- invalid state");
    CCMenuItem* current = itemForTouch(touch);
    // The same item, including still none, leaves nothing to change.
    if (current == m_pSelectedItem)
        return;
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    setSelectedItem(current);
    if (m_pSelectedItem)
        m_pSelectedItem->selected();
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    (void)touch;
    (void)event;
    CCAssert(m_eState == kCCMenuStateTrackingTouch, "[Menu ccTouchEnded] -- invalid state");
    // The state is set to waiting before activation, so anything activate triggers finds the menu
    // ready for a new touch.
    m_eState = kCCMenuStateWaiting;
    // This local reference keeps the item alive after the member is cleared, through unselected
    // and activate.
    CCRefPtr<CCMenuItem> item = m_pSelectedItem;
    if (item) {
        setSelectedItem(nullptr);
        item->unselected();
        // An item taken out of the menu while pressed is no longer the menu's to activate.
        if (item->getParent() == this)
            item->activate();
    }
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    (void)touch;
    (void)event;
    CCAssert(m_eState == kCCMenuStateTrackingTouch, "[Menu ccTouchCancelled] -- invalid state");
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    setSelectedItem(nullptr);
    m_eState = kCCMenuStateWaiting;
}

// -- colour --

void CCMenu::setOpacity(GLubyte opacity)
{
    m_cOpacity = opacity;
    CCObject* object = nullptr;
    // Only children that implement CCRGBAProtocol receive the value; others are skipped.
    CCARRAY_FOREACH(m_pChildren, object)
    {
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(object))
            rgba->setOpacity(opacity);
    }
}

void CCMenu::setColor(const ccColor3B& color)
{
    m_tColor = color;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(object))
            rgba->setColor(color);
    }
}

// -- layout --

void CCMenu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(5);
}

void CCMenu::alignItemsVerticallyWithPadding(float padding)
{
    // Starts at minus one padding so that n children count only n-1 gaps. For example, heights 40
    // and 60 with padding 5 give -5 + 45 + 65 = 105, so y starts at 52.5, the first child is
    // centred at 32.5 and the second at -22.5.
    float height = -padding;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        // The height is scaled, so a child at scale 2 takes up twice its content height.
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(CCPoint(0, y - h / 2.0f));
        y -= h + padding;
    }
}

void CCMenu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(5);
}

void CCMenu::alignItemsHorizontallyWithPadding(float padding)
{
    float width = -padding;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // For example, widths 100 and 50 with padding 5 give a total of 155, so the centres fall at
    // -27.5 and 52.5.
    float x = -width / 2.0f;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(CCPoint(x + w / 2.0f, 0));
        x += w + padding;
    }
}

void CCMenu::alignItemsInColumns(unsigned int columns, ...)
{
    va_list args;
    va_start(args, columns);
    // For example, alignItemsInColumns(3, 2, 0) puts three items in the top row and two below
    // them.
    const std::vector<unsigned int> rows = countsOf(columns, args);
    va_end(args);
    alignInColumns(rows);
}

void CCMenu::alignItemsInRows(unsigned int rows, ...)
{
    va_list args;
    va_start(args, rows);
    const std::vector<unsigned int> columns = countsOf(rows, args);
    va_end(args);
    alignInRows(columns);
}

// rows[r] items in row r, rows from the top; each row spread evenly across the window width.
void CCMenu::alignInColumns(const std::vector<unsigned int>& rows)
{
    // First pass: each row adds its tallest item, truncated, plus 5, and the starting -5 cancels
    // one gap. For example, rows {2, 1} with heights 30 and 40, then 20, give -5 + 45 + 25 = 65.
    int height = -5;
    unsigned int row = 0;
    unsigned int rowHeight = 0;
    unsigned int columnsOccupied = 0;
    unsigned int rowColumns = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        CCAssert(row < rows.size(), "too many menu items for the rows");
        rowColumns = rows[row];
        CCAssert(rowColumns, "a row count can not be 0");
        rowHeight = maxWhole(rowHeight, child->getContentSize().height);
        ++columnsOccupied;
        if (columnsOccupied >= rowColumns) {
            height += static_cast<int>(rowHeight + 5);
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    }
    CCAssert(! columnsOccupied, "the last row is not full");

    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    row = 0;
    rowHeight = 0;
    rowColumns = 0;
    float step = 0;
    float x = 0;
    // Integer halving: a height of 65 gives a y of 32, not 32.5.
    float y = static_cast<float>(height / 2);
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        if (rowColumns == 0) {
            rowColumns = rows[row];
            // A row of n items splits the width into n+1 equal steps. With a width of 480 and 2
            // items, x is 160 and 320, which the shift by -240 turns into -80 and 80.
            step = winSize.width / (1 + rowColumns);
            x = step;
        }
        const float childHeight = child->getContentSize().height;
        rowHeight = maxWhole(rowHeight, childHeight);
        // Each item's centre sits half its own height below the row's top.
        child->setPosition(CCPoint(x - winSize.width / 2, y - childHeight / 2));
        x += step;
        ++columnsOccupied;
        if (columnsOccupied >= rowColumns) {
            // The next row starts below the tallest item of this row plus 5.
            y -= rowHeight + 5;
            columnsOccupied = 0;
            rowColumns = 0;
            rowHeight = 0;
            ++row;
        }
    }
}

// columns[c] items in column c, columns from the left. Measuring and placing use different
// spacings (10 and 5 between columns, 5 and 10 between items); menus are laid out that way.
void CCMenu::alignInRows(const std::vector<unsigned int>& columns)
{
    std::vector<unsigned int> columnWidths;
    std::vector<int> columnHeights;
    // Starts at -10 because every column adds its width plus 10, and the extra gap of the last
    // column is cancelled.
    int width = -10;
    int columnHeight = -5;
    unsigned int column = 0;
    unsigned int columnWidth = 0;
    unsigned int rowsOccupied = 0;
    unsigned int columnRows = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        CCAssert(column < columns.size(), "too many menu items for the columns");
        columnRows = columns[column];
        CCAssert(columnRows, "a column count can not be 0");
        columnWidth = maxWhole(columnWidth, child->getContentSize().width);
        // Each item adds its height plus 5, and the starting -5 cancels one gap, so the stored
        // column height spans just the items and the gaps between them.
        columnHeight += static_cast<int>(child->getContentSize().height + 5);
        ++rowsOccupied;
        if (rowsOccupied >= columnRows) {
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(columnHeight);
            width += static_cast<int>(columnWidth + 10);
            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -5;
            ++column;
        }
    }
    CCAssert(! rowsOccupied, "the last column is not full");

    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    column = 0;
    columnWidth = 0;
    columnRows = 0;
    // The width is halved in integers before negating, so a width of 75 gives an x of -37.
    float x = static_cast<float>(-(width / 2));
    float y = 0;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCNode* child = static_cast<CCNode*>(object);
        if (columnRows == 0) {
            columnRows = columns[column];
            // Each column starts at its own first-pass height and steps down from there; the whole
            // layout is then shifted down by half the window height.
            y = static_cast<float>(columnHeights[column]);
        }
        columnWidth = maxWhole(columnWidth, child->getContentSize().width);
        // Items are centred on their column's width from the first pass, while x then advances by
        // the widest item seen in this pass plus 5.
        child->setPosition(CCPoint(x + columnWidths[column] / 2, y - winSize.height / 2));
        y -= child->getContentSize().height + 10;
        ++rowsOccupied;
        if (rowsOccupied >= columnRows) {
            x += columnWidth + 5;
            rowsOccupied = 0;
            columnRows = 0;
            columnWidth = 0;
            ++column;
        }
    }
}

}  // namespace core2d
