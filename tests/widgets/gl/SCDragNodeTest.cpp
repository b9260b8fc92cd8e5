// Drag nodes under real touches (who takes the press, what reaches a button below, the
// process-wide pressed slot when a holder leaves or its touch is cancelled, the frame), and
// the table grid built on them.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCArray.h"
#include "CCEGLView.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCTable.h"
#include "TextFixture.h"
#include "WindowFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCDragNode;
using VIZeridu::SCNode;
using VIZeridu::SCTable;
using VIZeridu::SCTableCell;

namespace {

class SCDragNodeTest : public vqtest::TextFixture {
protected:
    // A touch-enabled drag node of w x h points at (x, y), added to the parent (the scene when null).
    SCDragNode* dragNode(float x, float y, float w, float h, CCNode* parent = nullptr)
    {
        SCDragNode* n = SCDragNode::node();
        n->setContentSize(CCSize(w, h));
        n->setPosition(CCPoint(x, y));
        n->setDragEnabled(true, false);
        (parent ? parent : scene)->addChild(n);
        return n;
    }
    void cancelled(float x, float y)
    {
        const int64_t id = 0;
        const float viewY = director()->getWinSize().height - y;
        view().handleTouchesCancel(1, &id, &x, &viewY);
    }
};

}  // namespace

TEST_F(SCDragNodeTest, TheTopmostDragNodeTakesThePressAndTheOthersSeeNothing)
{
    SCDragNode* under = dragNode(50, 50, 100, 100);
    SCDragNode* over = dragNode(80, 80, 100, 100);
    SCDragNode* outer = dragNode(300, 50, 100, 100);
    SCDragNode* inner = SCDragNode::node();
    inner->setContentSize(CCSize(40, 40));
    inner->setPosition(CCPoint(10, 10));
    inner->setDragEnabled(true, false);
    outer->addChild(inner);
    frames(2);

    began(100, 100);
    EXPECT_TRUE(over->isPressed());
    EXPECT_FALSE(under->isPressed());
    ended(100, 100);
    began(320, 70);
    EXPECT_TRUE(inner->isPressed());
    EXPECT_FALSE(outer->isPressed());
    ended(320, 70);
    began(60, 60);  // only the lower one there
    EXPECT_TRUE(under->isPressed());
    ended(60, 60);
}

TEST_F(SCDragNodeTest, ADragNodeOverAButtonTakesTheBeganEventSoTheButtonNeverClicks)
{
    SCButton* button = SCButton::button(0);
    button->setContentSize(CCSize(40, 20));
    button->setPosition(CCPoint(100, 100));
    button->luaSetSelectorOnClicked(recorder("clicked"));
    scene->addChild(button);
    SCDragNode* cover = SCDragNode::node();  // no size: the whole window
    cover->setDragEnabled(true, false);
    scene->addChild(cover);
    frames(2);
    tap(110, 110);
    EXPECT_EQ(seen(), "nil");
    began(470, 310);
    EXPECT_TRUE(cover->isPressed());
    ended(470, 310);

    cover->setDragEnabled(false, false);
    frames(2);
    tap(110, 110);
    EXPECT_NE(seen().find("clicked"), std::string::npos);
}

TEST_F(SCDragNodeTest, AHolderThatLeavesOrIsCancelledGivesThePressBack)
{
    SCDragNode* other = dragNode(300, 50, 50, 50);
    // Each way of losing the holder mid-press: leaving the stage, a cancelled touch.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        SCDragNode* holder = dragNode(50, 50, 50, 50);
        frames(2);
        began(60, 60);
        ASSERT_TRUE(holder->isPressed());
        if (way == 0) {
            holder->removeFromParentAndCleanup(true);
            ended(60, 60);  // reaches the others only
        } else {
            cancelled(60, 60);
        }
        frames(2);
        began(310, 60);
        EXPECT_TRUE(other->isPressed());
        ended(310, 60);
        if (way == 1)
            holder->removeFromParentAndCleanup(true);
    }
}

TEST_F(SCDragNodeTest, TheFrameIsDrawnOnlyOnceShown)
{
    writeImage("kernal/frame.png", 6, 6, vqtest::kRed);
    bundle.write("common/kernal/frame.txt", vqtest::nineRects());
    SCDragNode* n = dragNode(100, 100, 40, 40);
    n->setFrameType(200);  // no such type
    EXPECT_EQ(n->getFrameAtlas(), nullptr);
    n->setFrameType(SCDragNode::FrameTip);  // no files
    EXPECT_EQ(n->getFrameAtlas(), nullptr);
    n->setFrameType(SCDragNode::FrameDefault);
    ASSERT_NE(n->getFrameAtlas(), nullptr);
    frames(1);
    EXPECT_EQ(litPixels(), 0);
    n->setFrameVisibled(true);
    frames(1);
    EXPECT_EQ(colouredIn(100, 100, 140, 140, vqtest::kRed), 40 * 40);
    EXPECT_EQ(litPixels(), 40 * 40);
    n->setContentSize(CCSize(20, 10));
    frames(1);
    EXPECT_EQ(litPixels(), 20 * 10);
}

TEST_F(SCDragNodeTest, TablesLayTheirCellsOutFromTheTop)
{
    SCTable* t = SCTable::table();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isKindOfClass(SC_RUNTIME_CLASS(SCDragNode)));
    EXPECT_TRUE(SCTableCell::cell()->isKindOfClass(SC_RUNTIME_CLASS(SCDragNode)));
    t->setNumberOfRows(2);
    t->setNumberOfColumns(3);
    t->setHeightForRow(30, 0);
    t->setHeightForRow(20, 1);
    t->setHeightForRow(99, 2);  // past the rows
    for (unsigned int c = 0; c < 3; ++c)
        t->setWidthForColumn(50 + 10 * c, c);
    t->reflashData();
    EXPECT_EQ(t->getContentSize().width, 180);
    EXPECT_EQ(t->getContentSize().height, 50);
    const struct {
        unsigned int row, column;
        float x, y, w, h;
    } cells[] = {{0, 0, 0, 20, 50, 30}, {0, 2, 110, 20, 70, 30}, {1, 1, 50, 0, 60, 20}};
    for (const auto& c : cells) {
        SCTableCell* cell = t->cellForRowAndColumn(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getPosition().x, c.x);
        EXPECT_EQ(cell->getPosition().y, c.y);
        EXPECT_EQ(cell->getContentSize().width, c.w);
        EXPECT_EQ(cell->getContentSize().height, c.h);
        EXPECT_EQ(cell->boundForTable(), t);
    }
    // The cells kept, by object id: a cell made anew may take a dropped one's address.
    const auto idAt = [t](unsigned int row, unsigned int column) {
        SCTableCell* cell = t->cellForRowAndColumn(row, column);
        return cell ? cell->m_uID : 0u;
    };
    std::vector<uint32_t> first;
    for (unsigned int i = 0; i < 6; ++i) {
        SCTableCell* cell = t->cellForRowAndColumn(i / 3, i % 3);
        EXPECT_EQ(cell->getTag(), int(i));
        first.push_back(cell->m_uID);
    }
    EXPECT_EQ(idAt(1, 1), first[4]);
    EXPECT_EQ(t->cellForRowAndColumn(2, 0), nullptr);
    EXPECT_EQ(t->cellForRowAndColumn(0, 3), nullptr);
    EXPECT_EQ(t->getPositionForCell(2, 0).y, 0);

    t->reflashData();
    EXPECT_EQ(t->getChildrenCount(), 6u);
    for (unsigned int i = 0; i < 6; ++i)
        EXPECT_EQ(idAt(i / 3, i % 3), first[i]);

    // Rows cut back: the heights follow once one is set; the cells of dropped rows go.
    t->setNumberOfRows(5);
    t->setHeightForRow(10, 4);
    EXPECT_EQ(t->getRowsHeight(), 60u);
    t->reflashData();
    EXPECT_EQ(t->getChildrenCount(), 15u);
    t->setNumberOfRows(2);
    EXPECT_EQ(t->getRowsHeight(), 60u);
    t->setHeightForRow(25, 1);
    EXPECT_EQ(t->getRowsHeight(), 55u);
    EXPECT_EQ(t->getHeightForRow(4), 0u);
    t->reflashData();
    EXPECT_EQ(t->getChildrenCount(), 6u);
    EXPECT_EQ(idAt(1, 2), first[5]);

    // A cell made beforehand is taken in; none are made for a grid of no rows.
    SCTable* empty = SCTable::table();
    SCTableCell* own = SCTableCell::cell();
    own->setRowIndex(0);
    own->setColumnIndex(1);
    empty->addChild(own);
    empty->setNumberOfColumns(2);
    empty->reflashData();
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(empty->cellForRowAndColumn(0, 0), nullptr);
    SCTableCell* again = SCTableCell::cell();
    again->setColumnIndex(1);
    empty->addChild(again);
    empty->setNumberOfRows(1);
    empty->reflashData();
    EXPECT_EQ(empty->cellForRowAndColumn(0, 1), again);
    EXPECT_EQ(empty->getChildrenCount(), 2u);
}
