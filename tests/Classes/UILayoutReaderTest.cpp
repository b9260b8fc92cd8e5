// Reading layout files into records and the order their widgets are built in, without making
// widgets: what each record holds, type bytes without a body, records cut short, and trees
// linked from parent ids.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCInputStream.h"
#include "UICreater.h"
#include "UILayoutWriter.h"

using vqfixture::UIRecord;
using vqfixture::uiLayoutBytes;

namespace {

// Builds a record with only its id, type and parent set; every other field keeps UIRecord's
// default.
UIRecord record(int id, int type, int parentId)
{
    UIRecord r;
    r.id = id;
    r.type = uint8_t(type);
    r.parentId = parentId;
    return r;
}

// Reads bytes into a creater (records kept: no widgets are made).
void read(UICreater& creater, const std::string& bytes)
{
    // The stream reads the bytes of the caller's string, which lives until readFile returns.
    VIZeridu::SCInputStream stream(bytes.data(), uint32_t(bytes.size()));
    creater.readFile(stream);
}

// Lists the ids in the order given, used for buildOrder's result.
std::vector<int> ids(const std::vector<UIBaseType*>& records)
{
    std::vector<int> out;
    for (const UIBaseType* r : records)
        out.push_back(r->id);
    return out;
}

// Lists the ids of the records in file order as read, before any linking.
std::vector<int> fileIds(const UICreater& creater)
{
    std::vector<int> out;
    for (const auto& r : creater.getRecords())
        out.push_back(r->id);
    return out;
}

TEST(UILayoutReading, RecordsHoldTheirFields)
{
    // The type number picks the record class: 11 reads as a page scroll box, 13 as a radio group,
    // 16 as an image box and 5 as an edit.
    UIRecord box = record(11, 11, 0);
    box.anchorX = "0.5";
    box.anchorY = "1";
    box.x = -3, box.y = 700, box.width = 300, box.height = 120;
    box.pageCount = 3;
    box.pageIds = {7, 9, -1};
    UIRecord radio = record(13, 13, 11);
    radio.radioRows = {2}, radio.radioColumns = {3}, radio.radioRowWidths = {40}, radio.radioColumnHeights = {20};
    // The second text has a NUL in the middle, so only "b" is read back.
    radio.describes = {"a", std::string("b\0c", 3)};
    radio.selectIndex = 1;
    UIRecord image = record(16, 16, 11);
    image.image = "icon.png", image.useRect = 1, image.rect = {1, 2, 3, 4};
    UIRecord edit = record(5, 5, 11);
    edit.content = "null", edit.placeholder = "name", edit.password = 1, edit.maxChars = 12;
    edit.minChars = 2, edit.raiseFlag = 1, edit.raiseOffset = -80;

    UICreater creater;
    read(creater, uiLayoutBytes({box, radio, image, edit}));
    ASSERT_EQ(creater.getRecords().size(), 4u);
    auto* b = dynamic_cast<UIPageScrollBoxType*>(creater.getRecords()[0].get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->anchorX, "0.5");
    EXPECT_EQ(b->anchorY, "1");
    EXPECT_EQ(b->x, -3);
    EXPECT_EQ(b->y, 700);
    EXPECT_EQ(b->width, 300);
    EXPECT_EQ(b->pageCount, 3);
    EXPECT_EQ(b->pageIds, (std::vector<int16_t>{7, 9, -1}));
    // isBuilt stays false because reading makes no widgets.
    EXPECT_FALSE(b->isBuilt);
    auto* r = dynamic_cast<UIRadioGroupType*>(creater.getRecords()[1].get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parentId, 11);
    EXPECT_EQ(r->columns, std::vector<int16_t>{3});
    EXPECT_EQ(r->describes, (std::vector<std::string>{"a", "b"}));  // a text ends at its NUL
    EXPECT_EQ(r->selectIndex, 1);
    auto* i = dynamic_cast<UIImageBoxType*>(creater.getRecords()[2].get());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->image, "icon.png");
    EXPECT_EQ(i->rect, (std::vector<int16_t>{1, 2, 3, 4}));
    auto* e = dynamic_cast<UIEditType*>(creater.getRecords()[3].get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->content, "null");
    EXPECT_EQ(e->maxChars, 12);
    EXPECT_EQ(e->raiseOffset, -80);
}

TEST(UILayoutReading, TypeBytesWithoutABodyAreSkippedAndCounted)
{
    // A stray entry writes only its recordType byte, with no record body after it.
    UIRecord stray0 = record(0, 0, 0);
    stray0.recordType = 0;
    UIRecord stray18 = record(0, 0, 0);
    stray18.recordType = 18;
    UIRecord stray255 = record(0, 0, 0);
    stray255.recordType = 255;
    // The count covers the stray bytes: the last label is beyond it and not read.
    const std::string bytes =
        uiLayoutBytes({record(1, 8, 0), stray0, record(2, 8, 1), stray18, stray255, record(3, 8, 1)}, 5);
    // Of the 5 entries declared, records 1 and 2 are read and the three stray bytes are skipped,
    // so the label with id 3 is never reached.
    UICreater creater;
    read(creater, bytes);
    EXPECT_EQ(fileIds(creater), (std::vector<int>{1, 2}));
    EXPECT_EQ(creater.getSkippedCount(), 3);

    UICreater empty;
    // A declared count of 0 reads nothing, even though a record follows in the data.
    read(empty, uiLayoutBytes({record(1, 8, 0)}, 0));
    EXPECT_TRUE(empty.getRecords().empty());
}

TEST(UILayoutReading, ARecordCutShortEndsTheReadingAndIsDropped)
{
    UIRecord title = record(2, 8, 1);
    title.text = "hello";
    UIRecord pages = record(3, 17, 1);
    pages.titles = {"one", "two"};
    pages.pageIds = {4, 5};
    const std::string whole = uiLayoutBytes({record(1, 7, 0), title, pages});
    // Every cut: only records wholly inside the data are kept, in order, and nothing reads
    // beyond the end.
    const std::vector<int> all{1, 2, 3};
    // Both are built with the same declared count of 3 as whole, so their sizes are the offsets
    // where the first and second records end inside whole.
    const size_t firstEnd = uiLayoutBytes({record(1, 7, 0)}, 3).size();
    const size_t secondEnd = uiLayoutBytes({record(1, 7, 0), title}, 3).size();
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        UICreater creater;
        read(creater, whole.substr(0, cut));
        // Example: a cut one byte short of secondEnd keeps only record 1, while a cut exactly at
        // secondEnd keeps records 1 and 2.
        const size_t kept = cut >= whole.size() ? 3 : cut >= secondEnd ? 2 : cut >= firstEnd ? 1 : 0;
        EXPECT_EQ(fileIds(creater), std::vector<int>(all.begin(), all.begin() + long(kept))) << "cut at " << cut;
    }

    // A list whose count runs past the data is refused, not allocated for.
    std::string longList = uiLayoutBytes({record(6, 11, 0)});
    // The 0xFF makes the count far larger than the bytes left, and the whole record is dropped.
    longList.back() = char(0xFF);  // the page-id count of the empty list
    UICreater creater;
    read(creater, longList);
    EXPECT_TRUE(creater.getRecords().empty());
}

TEST(UILayoutLinking, ParentsComeBeforeChildrenAndSiblingsKeepFileOrder)
{
    const struct {
        const char* what;
        std::vector<UIRecord> records;
        std::vector<int> order;
    } cases[] = {
        {"child listed first", {record(3, 8, 1), record(1, 7, 0), record(2, 8, 1)}, {1, 3, 2}},
        {"breadth first",
         {record(1, 7, 0), record(4, 8, 2), record(2, 4, 1), record(3, 4, 1), record(5, 8, 3), record(6, 8, 2)},
         {1, 2, 3, 4, 6, 5}},
        {"two top-level", {record(1, 7, 0), record(2, 7, 0), record(3, 8, 2)}, {1, 2, 3}},
        {"parent never there", {record(1, 7, 0), record(5, 8, 99), record(6, 8, 5)}, {1}},
        {"a cycle", {record(1, 7, 2), record(2, 7, 1)}, {}},
        {"shared ids", {record(1, 7, 0), record(1, 7, 0), record(2, 8, 1)}, {1, 1, 2}},
        {"id 0 under 0", {record(0, 7, 0), record(5, 8, 0)}, {0, 5}},
    };
    // In "breadth first" the order is 1, then its children 2 and 3 in file order, then 2's
    // children 4 and 6, then 3's child 5. A record whose parent never appears is left out along
    // with its children, and a cycle gives nothing. Both records sharing an id are built, and a
    // record with id 0 and parent 0 is still built.
    for (const auto& c : cases) {
        UICreater creater;
        read(creater, uiLayoutBytes(c.records));
        EXPECT_EQ(ids(creater.buildOrder()), c.order) << c.what;
    }
}

TEST(UILayoutLinking, OffsetsFollowTheAnchor)
{
    const struct {
        const char *ax, *ay;
        int x, y;
    } cases[] = {{"0", "0", 10, 20}, {"0.5", "0.5", 10 - 7, 20 - 4}, {"1", "0", 0, 0}, {"0", "0.5", 0, 0}};
    for (const auto& c : cases) {
        // Uses type 6 only; the width and height are what the anchor offsets are taken from.
        UIRecord r = record(1, 6, 0);
        r.anchorX = c.ax, r.anchorY = c.ay, r.x = 10, r.y = 20, r.width = 15, r.height = 9;
        UICreater creater;
        read(creater, uiLayoutBytes({r}));
        ASSERT_EQ(creater.getRecords().size(), 1u);
        int x = -1, y = -1;
        // With anchor 0.5 the offset drops half the size, truncated: 15 / 2 is 7 and 9 / 2 is 4,
        // taken from x 10 and y 20. Anchor 0,0 keeps x and y as they are, and for 1,0 and 0,0.5
        // both come back 0.
        getOffset(*creater.getRecords()[0], x, y);
        EXPECT_EQ(x, c.x) << c.ax << "," << c.ay;
        EXPECT_EQ(y, c.y) << c.ax << "," << c.ay;
    }
}

}  // namespace
