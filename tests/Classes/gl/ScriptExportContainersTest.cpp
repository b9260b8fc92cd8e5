// The game module's entries of the containers (scroll, list, page and table boxes, tables,
// multi-pages and text boxes) driven from Lua on a running base scene: what the entries add to
// the native calls, their indexes and counts, the handlers of a tap, and what shows on screen.
#include <gmock/gmock.h>

#include "ScriptExportWidgetFixture.h"

using ::testing::HasSubstr;

namespace {

// Adds nothing to the widget fixture. Each check row runs its chunk, when there is one, then
// compares the text of its expression with the expected string.
class ScriptExportContainers : public vqtest::ScriptExportWidgetFixture {};

}  // namespace

TEST_F(ScriptExportContainers, ScrollBoxesListOnlyWhatWasAdded)
{
    // The box's children are only what was added. Widening the content to 300 is undone by
    // removing all children, which puts the width back to the box's own 100.
    check({
        {"s = SCScrollBox:boxWithWidthHeight(100, 80)", "s:getWidth() .. 'x' .. s:getHeight()", "100x80"},
        {"s:addChild(SCNode:node(), 0, 4)", "s:getChildren():count()", "1"},
        {nullptr, "s:getChildByTag(4):getTag()", "4"},
        {"s:setContentSize(CCSizeMake(300, 80))", "s:getContentSize().width", "300"},
        {"s:removeAllChildrenWithCleanup(true)", "s:getChildren():count() .. ',' .. s:getContentSize().width",
         "0,100"},
    });
}

TEST_F(ScriptExportContainers, ListsStackItemsLeftAndNumberThem)
{
    // addItem puts an item at x 0 with anchor 0 and tags it with its index. An insert at 2 when
    // the count is 1 is ignored, and an insert at 1 appends with tag 1. Inserting at 0 shifts the
    // later tags up: item goes from 0 to 1 and late from 1 to 2. After that, index 1 is item, and
    // index 3 is past the three items.
    check({
        {"l = SCListBox:boxWithWidthHeight(200, 200)", "l:getItems():count() .. ',' .. l:itemCount()", "0,0"},
        {"item = SCNode:node() item:setContentSize(CCSizeMake(50, 40)) l:addItem(item)",
         "item:getPosition().x .. ',' .. item:getAnchorPoint().x .. ',' .. item:getTag()", "0,0,0"},
        // Past the count nothing happens; at the count the item goes last.
        {"late = SCNode:node() l:insertItemAtIndex(late, 2)", "l:itemCount()", "1"},
        {"l:insertItemAtIndex(late, 1)", "l:itemCount() .. ',' .. late:getTag()", "2,1"},
        {"first = SCNode:node() l:insertItemAtIndex(first, 0)", "late:getTag() .. ',' .. item:getTag()", "2,1"},
        {nullptr, "l:getItems():count() == l:itemCount()", "true"},
        // Selecting outside the list clears the selection and tells nobody.
        {"l:luaSetSelectorOnItemSelected(function() told = true end) l:setSelectItem(1)",
         "l:getSelectedItem() == item", "true"},
        {"told = nil l:setSelectItem(3)", "tostring(l:getSelectedItem()) .. ',' .. tostring(told)", "nil,nil"},
    });
}

TEST_F(ScriptExportContainers, ATapUnselectsTheFormerItemThenSelects)
{
    // The list's handlers get the list's tag, 9, then the item's tag, then its index, and append
    // them to the global seen.
    ok("l = SCListBox:boxWithWidthHeight(200, 200) l:setTag(9) l:setPosition(100, 50) ui:addChild(l)\n"
       "for i = 1, 2 do local n = SCNode:node() n:setContentSize(CCSizeMake(200, 40)) l:addItem(n) end\n"
       "l:luaSetSelectorOnItemSelected(function(list, item, index) seen = (seen or '') .. 'sel:' .. list .. ':' .. item .. ':' .. index .. ';' end)\n"
       "l:luaSetSelectorOnItemUnSelected(function(list, item, index) seen = (seen or '') .. 'unsel:' .. list .. ':' .. item .. ':' .. index .. ';' end)");
    frames(2);
    // Item 0 spans 210-250 on the screen, item 1 170-210.
    tap(150, 230);
    EXPECT_EQ(seen(), "sel:9:0:0;");
    // forget clears seen, so the second tap's calls are read alone; they show the former item
    // unselected before the new one is selected.
    forget();
    frames(1);
    tap(150, 190);
    EXPECT_EQ(seen(), "unsel:9:0:0;sel:9:1:1;");
}

TEST_F(ScriptExportContainers, PagesKeepTheirFirstTimeFlags)
{
    // An empty multi-page has index -1 and no current page. Adding pages selects index 0. The six
    // pages have tags 21 to 26, so index 1 is tag 22.
    check({
        {"m = SCMultiPage:pageWithType(EnumMultiPageTypeLarge)", "m:selectedPageIndex()", "-1"},
        {nullptr, "m:getCurrentPage()", "nil"},
        {"for i = 1, 6 do local p = SCNode:node() p:setTag(20 + i) m:addPage(p) end", "m:selectedPageIndex()", "0"},
        {nullptr, "m:getChildByTag(22) == m:getPageWithIndex(1)", "true"},
        {nullptr, "m:isPageFirstTimeSelected(1)", "true"},
        {"m:luaSetSelectorOnPageSelected(function(tag, i) picked = i end) m:selectPageWithIndex(1)",
         "picked .. ',' .. tostring(m:isPageFirstTimeSelected(1))", "1,false"},
        // Past the first five pages nothing is tracked.
        {"m:selectPageWithIndex(5)", "m:isPageFirstTimeSelected(5)", "true"},

        {"b = SCPageScrollBox:boxWithWidthHeight(100, 100)\n"
         "for i = 0, 2 do local p = SCNode:node() p:setPosition(100 * i, 0) b:addChild(p) end",
         "b:getPageCount() .. ',' .. tostring(b:isPageFirstTimeSelected(0)) .. ',' .. tostring(b:isPageFirstTimeSelected(1))",
         "3,false,true"},
        {nullptr, "b:isPageFirstTimeSelected(7)", "true"},
        {"b:setPageIndexSelected(1, false)", "b:isPageFirstTimeSelected(1)", "false"},
        {"b:canclePageSelectedFlag(1)", "b:isPageFirstTimeSelected(1)", "true"},
        {"b:setPageIndexSelected(7, false)", "b:isPageFirstTimeSelected(7)", "true"},
    });
}

TEST_F(ScriptExportContainers, TablesSizeRowsBelowTheirCountOnly)
{
    // With 3 rows and 2 columns, only row 2 gets height 40, and unset rows read 0. Row 3 is past
    // the row count, so setting it is ignored. Cells exist only after reflashData, and only below
    // the counts. The totals 40 and 30 come from the one set row and the one set column.
    check({
        {"t = SCTable:table() t:setNumberOfRows(3) t:setNumberOfColumns(2) t:setHeightForRow(40, 2)",
         "t:getHeightForRow(2) .. ',' .. t:getHeightForRow(0)", "40,0"},
        {"t:setHeightForRow(40, 3) t:setWidthForColumn(30, 1)", "t:getHeightForRow(3) .. ',' .. t:getWidthForColumn(1)",
         "0,30"},
        {nullptr, "t:cellForRowAndColumn(0, 0)", "nil"},
        {"t:reflashData()", "t:cellForRowAndColumn(3, 0)", "nil"},
        {"cell = t:cellForRowAndColumn(2, 1)", "cell:getRowIndex() .. ',' .. cell:getColumnIndex()", "2,1"},
        {nullptr, "cell:boundForTable() == t", "true"},
        {nullptr, "SCTableCell:cell():boundForTable()", "nil"},
        {nullptr, "t:getRowsHeight() .. ',' .. t:getColumnsWidth()", "40,30"},
        {"tb = SCTableBox:boxWithWidthHeight(100, 100) tb:addTable(t) tb:addTable(SCTable:table())",
         "tb:getTableByIndex(0) == t", "true"},
        {"tb:removeTableByIndex(0)", "tb:getTableByIndex(0):getTag() .. ',' .. tostring(tb:getTableByIndex(1))", "0,nil"},
    });
}

TEST_F(ScriptExportContainers, TextBoxesWriteWhiteAndKeepTheirTextOnNil)
{
    // setText(nil) keeps the old text. addLine joins with a newline, giving two lines, and
    // removeTopLine drops the first.
    check({
        {"box = SCTextBox:boxWithWidthHeight(200, 100)", "type(box:closeKeyboard())", "number"},
        {"box:setText('WW')", "box:getText()", "WW"},
        {"box:setText(nil)", "box:getText()", "WW"},
        {"box:addLine('x')", "box:getText() .. ',' .. box:getLineCount()", "WW\nx,2"},
        {"box:removeTopLine()", "box:getText()", "x"},
    });
    // getLineCount takes no argument, so an extra one fails the binding's type check.
    EXPECT_THAT(run("box:getLineCount(1)"), HasSubstr("error in function 'getLineCount'."));

    // A font of 40 on a 200 x 100 box placed at (100, 50) covers the rectangle from (100, 50) to
    // (300, 150), which is read below.
    ok("big = SCTextBox:boxWithWidthHeightFont(200, 100, '', 40) big:setText('WW') big:setPosition(100, 50)\n"
       "ui:addChild(big)");
    frames(2);
    // The body of a large text is opaque white.
    EXPECT_EQ(brightest(100, 50, 300, 150), vqtest::kWhite);
}
