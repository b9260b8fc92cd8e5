// The form grid: its border lines as drawn, and what its cells hold.
#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "GlobalFunction.h"
#include "SCForm.h"
#include "SCTextBox.h"
#include "SCWidgetImage.h"
#include "TextParser.h"

using namespace core2d;
using VIZeridu::SCForm;

namespace {

class FormGrid : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        writeImage("img/img5053.png", 400, 16, vqtest::kGreen);
        for (const char* corner : {"img/img5054.png", "img/img5055.png", "img/img5056.png", "img/img5057.png"})
            writeImage(corner, 5, 5, vqtest::kRed);
        s = gUIScale();
        scale = VIZeridu::widgetContentScale();
    }
    void TearDown() override
    {
        TextParser::purgeSingleton();
        WidgetFixture::TearDown();
    }
    // The pixel at a point of the form given in design units (the form sits at the origin).
    vqtest::Rgba at(float x, float y) const
    {
        return readPixel(static_cast<int>(x * s.x * scale), static_cast<int>(y * s.y * scale));
    }

    CCPoint s;
    float scale = 1;
};

TEST_F(FormGrid, LinesFrameEveryCell)
{
    writeImage("img/img5052.png", 16, 400, vqtest::kBlue);
    SCForm* form = SCForm::formWithRowAndCol(2, 3, 40, 20);
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->getContentSize().width, 140 * s.x);
    EXPECT_FLOAT_EQ(form->getContentSize().height, 55 * s.y);
    EXPECT_EQ(form->getChildrenCount(), 3u + 4u + 4u);
    scene->addChild(form);
    frames(2);

    for (float y : {2.5f, 27.5f, 52.5f})
        EXPECT_EQ(at(25, y), vqtest::kGreen) << y;
    for (float x : {2.5f, 47.5f, 92.5f, 137.5f})
        EXPECT_EQ(at(x, 15), vqtest::kBlue) << x;
    // Inside the cells: nothing drawn.
    EXPECT_EQ(at(25, 15), vqtest::kBackdrop);
    EXPECT_EQ(at(115, 40), vqtest::kBackdrop);
}

TEST_F(FormGrid, CellsHoldTheirLatestContent)
{
    SCForm* form = SCForm::formWithRowAndCol(2, 3, 40, 20);
    form->setText("*2old", 0, 0);
    form->setText("*3new", 0, 0);
    CCNode* cell = form->getChildByTag(0);
    ASSERT_NE(cell, nullptr);
    int cellsTaggedZero = 0;
    for (unsigned i = 0; i < form->getChildrenCount(); ++i)
        cellsTaggedZero += static_cast<CCNode*>(form->getChildren()->objectAtIndex(i))->getTag() == 0;
    EXPECT_EQ(cellsTaggedZero, 1);
    // The top-left cell: centred on column 0 of the upper row.
    EXPECT_FLOAT_EQ(cell->getPosition().x, 25 * s.x);
    EXPECT_FLOAT_EQ(cell->getPosition().y, 40 * s.y);
    // A markup cell is not read as a text box.
    EXPECT_EQ(form->getText(0, 0), nullptr);

    form->setText(nullptr, 1, 2);
    CCNode* box = form->getChildByTag(2 + 1 * 3);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(form->getText(1, 2), "");
    EXPECT_EQ(form->getText(1, 1), nullptr);
}

TEST_F(FormGrid, MissingBordersLeaveAUsableForm)
{
    // No vertical line image: the horizontal lines are made, then the building stops.
    SCForm* form = SCForm::formWithRowAndCol(1, 1, 10, 10);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getChildrenCount(), 2u);
    form->setText("x", 0, 0);
    EXPECT_NE(form->getChildByTag(0), nullptr);
}

}  // namespace
