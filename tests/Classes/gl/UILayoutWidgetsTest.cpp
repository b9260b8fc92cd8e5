// Each record type of a layout file made into its configured widget, at UI scale 2: button
// skins and sizes, edits with their raise record, tables, pages, lists, scroll boxes and
// multi-pages with the layouts they name, radio groups, images; and what damaged records make.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCDragNode.h"
#include "SCEdit.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCListBox.h"
#include "SCMultiPage.h"
#include "SCPageScrollBox.h"
#include "SCProgressBar.h"
#include "SCRadioGroup.h"
#include "SCScrollBox.h"
#include "SCTable.h"
#include "SCTableBox.h"
#include "SCTextBox.h"
#include "ScriptEventListener.h"
#include "TextParser.h"
#include "UIScriptContent.h"
#include "UIScriptFixture.h"

using core2d::CCNode;
using core2d::CCSize;
using vqfixture::UIRecord;
using namespace VIZeridu;

namespace {

// Fixture for the record-type tests. Its base asserts UI scale 2, so a size in design units is
// half the same size in points: a page 100 design units wide reads back as 200 points.
class LayoutWidgets : public vqtest::UIScriptFixture {
protected:
    // A layout whose top widget is a drag node of the given size (design units).
    void writeNodeLayout(int set, int id, int16_t w = 10, int16_t h = 10)
    {
        // The record's own id is id * 100, not the layout id. The checks below still find each
        // loaded layout under its layout id (5, 6, 7, 8), so the tag they see is the one the
        // container gives it, not this one.
        UIRecord r = record(id * 100, 4);
        r.width = w, r.height = h;
        // This writes the layout into the bundle as common/ui/<set>/<id>.ui, the place numbered
        // layouts are looked for. A container built with the same set can then load it by id.
        writeLayout(set, id, {r});
    }
    // This builds the records and casts the result to the expected widget type. A wrong type or a
    // null result is marked as a failure here, but null is still returned, so every caller asserts
    // on the pointer before using it.
    template <class T>
    T* only(const std::vector<UIRecord>& records, int set = 0)
    {
        SCNode* node = build(records, set);
        auto* widget = dynamic_cast<T*>(node);
        EXPECT_NE(widget, nullptr);
        return widget;
    }
    static void expectSize(SCNode* node, float w, float h)
    {
        // getNodeContentSize reports design units. At UI scale 2, a 30 x 20 point image checks as
        // 15 x 10.
        const CCSize size = getNodeContentSize(node);
        EXPECT_FLOAT_EQ(size.width, w);
        EXPECT_FLOAT_EQ(size.height, h);
    }
};

TEST_F(LayoutWidgets, ButtonsTakeTheirSkinAndSizeFromTheImageNames)
{
    writeImage("img/bg.png", 30, 20, vqtest::kRed);
    // Each row gives the normal and selected image names, the skin type the button should report,
    // and its expected size in design units. Names that pick no size leave the record's 200 x 50,
    // as the "ab" and "form" rows show. The second row shows the selected name alone can set the
    // skin.
    const struct {
        const char* normal;
        const char* selected;
        int type;       // skin type expected
        float w, h;     // design units expected
    } cases[] = {
        {"btn0121.png", "x.png", 1, 60, 26},
        {"x.png", "btn0120.png", 1, 60, 26},
        {"btn0240.png", "", 1, 90, 32},
        {"img0009.png", "x.png", 1, 90, 32},
        {"ab", "", 1, 200, 50},
        {"form", "longer.png", 2, 200, 50},
        // The background image gives its size in points: 30 x 20 is 15 x 10 design units.
        {"bg.png", "missing.png", 0, 15, 10},
    };
    for (const auto& c : cases) {
        UIRecord r = record(3, 2);
        r.hasImages = 1, r.width = 200, r.height = 50;
        r.normalImage = c.normal, r.selectedImage = c.selected;
        auto* button = only<SCButton>({r});
        ASSERT_NE(button, nullptr) << c.normal;
        EXPECT_EQ(button->getButtonType(), c.type) << c.normal;
        expectSize(button, c.w, c.h);
    }

    // Without images: a title keeps its own size, no title takes the record's.
    UIRecord titled = record(4, 2);
    titled.title = "OK", titled.fontSize = 10, titled.width = 200, titled.height = 50;
    auto* withTitle = only<SCButton>({titled});
    // Font size 20 here is the record's 10 scaled by 2, so equal widths show the record's font
    // size is read in design units.
    SCButton* direct = SCButton::button(0);
    direct->setTitle("OK", "", 20, core2d::ccColor4B{253, 230, 171, 255});
    ASSERT_NE(withTitle, nullptr);
    EXPECT_EQ(withTitle->getContentSize().width, direct->getContentSize().width);
    EXPECT_GT(withTitle->getContentSize().width, 0);
    // The title's own width, not the record's 200, decides the button's size.
    EXPECT_NE(getNodeContentSize(withTitle).width, 200);
    UIRecord untitled = titled;
    untitled.title = "";
    auto* without = only<SCButton>({untitled});
    ASSERT_NE(without, nullptr);
    expectSize(without, 200, 50);
    EXPECT_EQ(without->getButtonType(), 0);
}

TEST_F(LayoutWidgets, EditsCarryTheirRaiseRecordAndShowOnlyThePlaceholderForNull)
{
    UIRecord r = record(5, 5);
    // The literal content "null" is shown as empty text, leaving only the placeholder visible.
    r.content = "null", r.placeholder = "name", r.raiseFlag = 1, r.raiseOffset = 40;
    r.password = 1, r.maxChars = 8, r.minChars = 2, r.width = 100, r.height = 20, r.x = 7;
    auto* edit = only<SCEdit>({r});
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->getContentText(), "");
    EXPECT_TRUE(edit->getIsPasswordText());
    EXPECT_EQ(edit->getMaxCharCount(), 8u);
    EXPECT_EQ(edit->getMinCharCount(), 2u);
    // With raise flag 1, the edit's delegate is the script listener. The second build, with flag
    // 0, leaves it with none.
    EXPECT_EQ(edit->getDelegate(), ScriptEventListener::getSingleton());
    expectSize(edit, 100, 20);
    EXPECT_EQ(getNodePostion(edit).x, 7);
    // Flag and offset are read back through getEditRaiseInfo, beside the widget, not from the
    // edit's own getters.
    EditRaiseInfo info;
    ASSERT_TRUE(getEditRaiseInfo(edit, info));
    EXPECT_EQ(info.flag, 1);
    EXPECT_EQ(info.offset, 40);

    // The same record is rebuilt with real content and raise flag 0. A raise record is still
    // found, now holding flag 0.
    r.content = "abc", r.raiseFlag = 0, r.maxChars = -1;
    edit = only<SCEdit>({r});
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->getContentText(), "abc");
    EXPECT_EQ(edit->getDelegate(), nullptr);
    ASSERT_TRUE(getEditRaiseInfo(edit, info));
    EXPECT_EQ(info.flag, 0);
}

TEST_F(LayoutWidgets, TableBoxesFillEveryCellFromTheCellIds)
{
    writeNodeLayout(9, 5);
    writeNodeLayout(9, 6);
    UIRecord r = record(20, 6);
    // 2 rows x 3 columns make 6 cells per table, which the loop finds tagged 0 to 5.
    r.tableCount = 1, r.rows = 2, r.columns = 3, r.columnWidth = 40, r.rowHeight = 30;
    // With two cell ids, cell 1 takes layout 6, and every other cell (0 and 2 to 5) takes layout
    // 5, the first id.
    r.cellIds = {5, 6};
    r.width = 120, r.height = 60;
    auto* box = only<SCTableBox>({r}, 9);
    ASSERT_NE(box, nullptr);
    SCTable* table = box->getTableByIndex(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getNumberOfRows(), 2u);
    EXPECT_EQ(table->getNumberOfColumns(), 3u);
    for (int cell = 0; cell < 6; ++cell) {
        auto* c = dynamic_cast<SCNode*>(table->getChildByTag(cell));
        ASSERT_NE(c, nullptr) << cell;
        EXPECT_EQ(childTags(c), std::vector<int>{cell == 1 ? 6 : 5}) << cell;
        auto* nested = static_cast<SCNode*>(c->getChildByTag(cell == 1 ? 6 : 5));
        // Each nested layout is anchored at its centre and placed at half its cell's width and
        // height.
        EXPECT_EQ(nested->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(getNodePostion(nested).x, getNodeContentSize(c).width / 2);
        EXPECT_FLOAT_EQ(getNodePostion(nested).y, getNodeContentSize(c).height / 2);
    }
    int32_t set = 0, layout = 0;
    // getSetContent reports the set the box was built with, and the first cell id as its layout.
    ASSERT_TRUE(getSetContent(box, set, layout));
    EXPECT_EQ(set, 9);
    EXPECT_EQ(layout, 5);

    // Two tables get the same cells; no cell ids: no nested layouts and no set content.
    r.tableCount = 2, r.cellIds = {};
    box = only<SCTableBox>({r}, 9);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPageCount(), 2u);
    EXPECT_TRUE(childTags(box->getTableByIndex(1)->getChildByTag(0)).empty());
    EXPECT_FALSE(getSetContent(box, set, layout));
}

TEST_F(LayoutWidgets, PageScrollBoxesSplitTheirWidthIntoPages)
{
    writeNodeLayout(4, 7);
    writeNodeLayout(4, 8);
    UIRecord r = record(11, 11);
    r.width = 300, r.height = 100, r.pageCount = 3, r.pageIds = {7, 0, 8};
    auto* box = only<SCPageScrollBox>({r}, 4);
    ASSERT_NE(box, nullptr);
    // Width 300 over 3 pages gives 100 design units per page, which is 200 points at scale 2.
    EXPECT_FLOAT_EQ(box->getPageSize().width, 100 * 2);  // points at UI scale 2
    expectSize(box, 300, 100);
    auto* seven = static_cast<SCNode*>(box->getChildByTag(7));
    auto* eight = static_cast<SCNode*>(box->getChildByTag(8));
    ASSERT_NE(seven, nullptr);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(getNodePostion(seven).x, 0);
    // Id 0 keeps its place in the list, so layout 8 at index 2 sits at 2 x 100 = 200.
    EXPECT_EQ(getNodePostion(eight).x, 200);  // the third place; id 0 loads nothing
    int32_t set = 0, layout = 0;
    ASSERT_TRUE(getSetContent(box, set, layout));
    // The layout reported is the first page id, 7.
    EXPECT_EQ(layout, 7);

    r.pageCount = 0, r.pageIds = {8, 7};
    box = only<SCPageScrollBox>({r}, 4);
    ASSERT_NE(box, nullptr);
    // With a count of 0 the page is the full 300 (600 points). Pages past the count are still
    // placed by index, so 7, second in the list, lands at 1 x 300.
    EXPECT_FLOAT_EQ(box->getPageSize().width, 300 * 2);  // a count of 0 is one page
    EXPECT_EQ(getNodePostion(static_cast<SCNode*>(box->getChildByTag(7))).x, 300);
}

TEST_F(LayoutWidgets, RadioGroupsLabelButtonsBeyondTheirTextsWithABlank)
{
    UIRecord r = record(13, 13);
    // One row of 2 x 2 gives four buttons. Only three describes are given, so index 3 gets a
    // single blank.
    r.radioRows = {2}, r.radioColumns = {2}, r.radioRowWidths = {40}, r.radioColumnHeights = {20};
    r.describes = {"a", "b", "c"};
    r.selectIndex = 2;
    auto* group = only<SCRadioGroup>({r});
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getDescirbe(0).str(), "a");
    EXPECT_EQ(group->getDescirbe(2).str(), "c");
    EXPECT_EQ(group->getDescirbe(3).str(), " ");
    EXPECT_EQ(group->getSelectIndex(), 2);
    EXPECT_EQ(group->getDelegate(), ScriptEventListener::getSingleton());

    // Size lists the file left empty count as 0: no buttons.
    UIRecord empty = record(14, 13);
    // The record leaves all size lists empty.
    group = only<SCRadioGroup>({empty});
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(childTags(group).empty());
}

TEST_F(LayoutWidgets, ContainersLoadTheLayoutsTheyName)
{
    writeNodeLayout(2, 5, 30, 10);
    writeNodeLayout(2, 6, 30, 15);

    UIRecord list = record(9, 9);
    // Ids 77 (no file written) and 0 load nothing, so two items remain, at positions 0 and 1.
    list.width = 100, list.height = 200, list.itemIds = {5, 77, 6, 0};
    auto* box = only<SCListBox>({list}, 2);
    ASSERT_NE(box, nullptr);
    // The list numbers its items by position; the heights tell the layouts apart.
    ASSERT_EQ(box->itemCount(), 2u);
    // Heights 10 and 15 are the ones writeNodeLayout gave layouts 5 and 6.
    EXPECT_EQ(getNodeContentSize(static_cast<SCNode*>(box->getItems()->objectAtIndex(0))).height, 10);
    EXPECT_EQ(getNodeContentSize(static_cast<SCNode*>(box->getItems()->objectAtIndex(1))).height, 15);
    EXPECT_EQ(box->getDelegate(), ScriptEventListener::getSingleton());

    // Scroll boxes keep the record's size in points, and their child sits at the origin.
    UIRecord scroll = record(14, 14);
    scroll.width = 120, scroll.height = 80, scroll.childId = 6, scroll.x = 10;
    auto* scrollBox = only<SCScrollBox>({scroll}, 2);
    ASSERT_NE(scrollBox, nullptr);
    // The record's 120 x 80 reads back unscaled from getContentSize, while x 10 reads back through
    // getNodePostion.
    EXPECT_EQ(scrollBox->getContentSize().width, 120);
    EXPECT_EQ(scrollBox->getContentSize().height, 80);
    EXPECT_EQ(getNodePostion(scrollBox).x, 10);
    auto* child = static_cast<SCNode*>(scrollBox->getChildByTag(6));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getPosition().x, 0);
    EXPECT_EQ(child->getAnchorPoint().x, 0);

    UIRecord pages = record(17, 17);
    // Page 99 has no file and is dropped, so layout 6 moves up to index 1. One title for two pages
    // does not stop the build.
    pages.width = 200, pages.height = 100, pages.pageIds = {5, 99, 6}, pages.titles = {"one"};
    auto* multi = only<SCMultiPage>({pages}, 2);
    ASSERT_NE(multi, nullptr);
    ASSERT_NE(multi->getPageWithIndex(0), nullptr);
    EXPECT_EQ(multi->getPageWithIndex(0)->getTag(), 5);
    ASSERT_NE(multi->getPageWithIndex(1), nullptr);
    EXPECT_EQ(multi->getPageWithIndex(1)->getTag(), 6);
    EXPECT_EQ(multi->getPageWithIndex(2), nullptr);
}

TEST_F(LayoutWidgets, TheOtherRecordTypesGetTheirFields)
{
    UIRecord check = record(3, 3);
    check.describe = "tick", check.selected = 1, check.x = 4;
    // The selected flag, describe text and position come straight from the record.
    auto* box = only<SCCheckBox>({check});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelect());
    EXPECT_EQ(box->getDescribe().str(), "tick");
    EXPECT_EQ(getNodePostion(box).x, 4);

    UIRecord drag = record(4, 4);
    drag.dragEnabled = 1, drag.width = 50, drag.height = 40;
    auto* node = only<SCDragNode>({drag});
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->getDragEnabled());
    EXPECT_EQ(node->getDelegate(), ScriptEventListener::getSingleton());
    expectSize(node, 50, 40);

    UIRecord label = record(8, 8);
    label.text = "hello", label.fontSize = 10, label.y = 6;
    auto* l = only<SCLabel>({label});
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->getText(), "hello");
    EXPECT_EQ(getNodePostion(l).y, 6);

    for (const char* piece : {"left", "mid", "right"})
        writeImage(std::string("kernal/gay-") + piece + ".png", 4, 4, vqtest::kBlue);
    UIRecord bar = record(12, 12);
    bar.maxValue = 50, bar.value = 20;
    auto* progress = only<SCProgressBar>({bar});
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getMaxValue(), 50u);
    EXPECT_EQ(progress->getValue(), 20u);

    UIRecord text = record(15, 15);
    text.text = "plain", text.fontSize = 10, text.width = 100, text.height = 50;
    auto* textBox = only<SCTextBox>({text});
    ASSERT_NE(textBox, nullptr);
    // A text box is given the shared TextParser as its parser delegate.
    EXPECT_EQ(textBox->getParserDelegate(), TextParser::getSingleton());
    EXPECT_STREQ(textBox->getText(), "plain");
}

TEST_F(LayoutWidgets, ImagesNeedTheirFileAndReadMissingRectangleValuesAsZero)
{
    writeImage("img/pic.png", 16, 8, vqtest::kGreen);
    UIRecord r = record(16, 16);
    r.image = "pic.png";
    auto* whole = only<SCImage>({r});
    ASSERT_NE(whole, nullptr);
    // 16 pixels at content scale 1 read back as 16 points.
    EXPECT_EQ(whole->getContentSize().width, 16);

    r.useRect = 1, r.rect = {0, 0, 4, 2};
    auto* part = only<SCImage>({r});
    ASSERT_NE(part, nullptr);
    // A rectangle 4 design units wide becomes 8 points at scale 2.
    EXPECT_EQ(part->getContentSize().width, 8);  // 4 design units

    // An empty rectangle list reads as (0, 0, 0, 0): whatever the image makes of it, no fault.
    r.rect = {};
    // The result is not checked; the build only has to complete.
    build({r});
    r.image = "nothere.png", r.useRect = 0;
    // A missing image file makes no widget at all.
    EXPECT_EQ(build({r}), nullptr);
}

TEST_F(LayoutWidgets, OversizedGridsAreRefusedAndTheRestStillBuilds)
{
    UIRecord table = record(6, 6, 1);
    // 100 tables of 100 x 100 would be a million cells.
    table.tableCount = 100, table.rows = 100, table.columns = 100;
    UIRecord radio = record(13, 13, 1);
    radio.radioRows = {32767}, radio.radioColumns = {32767};
    // A negative row count is not refused: id 7 appears among the expected children below.
    UIRecord negative = record(7, 6, 1);
    negative.tableCount = 1, negative.rows = -5, negative.columns = 3;
    // No cells, but a long loop and list per table, row or column all the same.
    UIRecord flatTable = record(8, 6, 1);
    // Zero columns make no cells, yet 64 tables of 30000 rows are still refused.
    flatTable.tableCount = 64, flatTable.rows = 30000, flatTable.columns = 0;
    UIRecord flatRadio = record(9, 13, 1);
    flatRadio.radioRows = {30000}, flatRadio.radioColumns = {0};
    SCNode* root = build({record(1, 4), table, radio, negative, flatTable, flatRadio, record(2, 4, 1)});
    ASSERT_NE(root, nullptr);
    // Tables 6 and 8 and radio groups 13 and 9 are refused. Record 2, after them, is still
    // attached to the root.
    EXPECT_EQ(childTags(root), (std::vector<int>{7, 2}));

    // Within the cap each, but too many together: the later ones are refused.
    std::vector<UIRecord> many{record(1, 4)};
    for (int i = 0; i < 5; ++i) {
        UIRecord r = record(10 + i, 13, 1);
        // Each group is 64 x 64 = 4096 buttons. The expected tags show four built and the fifth
        // refused.
        r.radioRows = {64}, r.radioColumns = {64};
        many.push_back(r);
    }
    root = build(many);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(childTags(root), (std::vector<int>{10, 11, 12, 13}));

    // A record that names itself as its parent is not added to itself.
    root = build({record(0, 4, 0)});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_TRUE(childTags(root).empty());

    // Font sizes beyond the cap are drawn at the cap.
    UIRecord huge = record(8, 8);
    huge.text = "Hi", huge.fontSize = 32767;
    UIRecord capped = huge;
    capped.fontSize = UICreater::kMaxFontSize;
    SCNode* big = build({huge});
    SCNode* atCap = build({capped});
    ASSERT_NE(big, nullptr);
    ASSERT_NE(atCap, nullptr);
    // Equal heights show 32767 was drawn at kMaxFontSize. The height over 100 shows the cap still
    // gives a large font.
    EXPECT_EQ(big->getContentSize().height, atCap->getContentSize().height);
    EXPECT_GT(atCap->getContentSize().height, 100);
}

TEST_F(LayoutWidgets, LayoutsNamingThemselvesStopAtTheDepthLimit)
{
    // Layout 5 is a list whose one item is layout 5; layout 6 a list naming itself twice.
    UIRecord self = record(50, 9);
    self.width = 10, self.height = 10, self.itemIds = {5};
    // Layout 5 in set 3 lists itself as its only item, so each load of it would load it again.
    writeLayout(3, 5, {self});
    UIRecord twice = record(60, 9);
    twice.width = 10, twice.height = 10, twice.itemIds = {6, 6};
    writeLayout(3, 6, {twice});

    UIRecord outer = record(1, 9);
    outer.width = 10, outer.height = 10, outer.itemIds = {5};
    auto* list = only<SCListBox>({outer}, 3);
    ASSERT_NE(list, nullptr);
    int depth = 0;
    // This walks down the first item of each level. It stops at a list with no items, or at an
    // item that is not a list.
    for (SCListBox* at = list; at && at->itemCount() > 0; ++depth)
        at = dynamic_cast<SCListBox*>(static_cast<SCNode*>(at->getItems()->objectAtIndex(0)));
    // The outer build counts as one load, so one fewer level of nested lists is made than
    // kMaxNestedLoads.
    EXPECT_EQ(depth, UICreater::kMaxNestedLoads - 1);  // the outer load is the first

    // Doubling at every level would make 2^16 loads; the loads of one build are capped.
    outer.itemIds = {6};
    SCNode* root = build({outer}, 3);
    ASSERT_NE(root, nullptr);
    // The outer list names layout 6 once, so it holds one item. The build returns although each
    // nested layout 6 names itself twice.
    EXPECT_EQ(static_cast<SCListBox*>(root)->itemCount(), 1u);
}

}  // namespace
