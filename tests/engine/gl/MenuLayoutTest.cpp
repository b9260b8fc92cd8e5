// Menu layouts in a window 320 points wide and 480 high: columns, rows and grids with the
// spacing and integer halving they have, and the counts that do not match the items.
#include <vector>

#include "AssertText.h"
#include "CCMenu.h"
#include "CCMenuItemSprite.h"
#include "MenuTestSupport.h"

using namespace core2d;

namespace {

class MenuLayoutTest : public vqtest::DirectorFixture {
protected:
    int viewWidth() const override { return 320; }
    int viewHeight() const override { return 480; }

    // A menu of n items of the given size and scale.
    CCMenu* menu(int n, float width = 20, float height = 20, float scale = 1)
    {
        CCMenu* m = CCMenu::node();
        for (int i = 0; i < n; ++i) {
            CCMenuItemSprite* item =
                CCMenuItemSprite::itemFromNormalSprite(vqtest::box(width, height), nullptr, nullptr);
            item->setScale(scale);
            m->addChild(item, i);
        }
        return m;
    }
    void expectPositions(CCMenu* m, const std::vector<CCPoint>& expected)
    {
        ASSERT_EQ(m->getChildrenCount(), expected.size());
        for (unsigned int i = 0; i < expected.size(); ++i) {
            const CCPoint& p = static_cast<CCNode*>(m->getChildren()->objectAtIndex(i))->getPosition();
            EXPECT_NEAR(p.x, expected[i].x, 0.01) << "item " << i;
            EXPECT_NEAR(p.y, expected[i].y, 0.01) << "item " << i;
        }
    }
};

}  // namespace

TEST_F(MenuLayoutTest, ColumnsAndRowsOfScaledItems)
{
    CCMenu* m = menu(3);
    m->alignItemsVertically();
    expectPositions(m, {{0, 25}, {0, 0}, {0, -25}});
    m->alignItemsHorizontallyWithPadding(10);
    expectPositions(m, {{-30, 0}, {0, 0}, {30, 0}});

    CCMenu* scaled = menu(2, 20, 20, 2);
    scaled->alignItemsVerticallyWithPadding(0);
    expectPositions(scaled, {{0, 20}, {0, -20}});
    scaled->alignItemsHorizontally();
    expectPositions(scaled, {{-22.5f, 0}, {22.5f, 0}});
}

TEST_F(MenuLayoutTest, GridsSpreadRowsAcrossTheWindowAndStackColumnsFromTheirHeight)
{
    CCMenu* m = menu(3);
    m->alignItemsInColumns(2, 1, 0);  // height 45, halved to 22
    expectPositions(m, {{-53.333f, 12}, {53.333f, 12}, {0, -13}});

    // Columns measured 10 apart and placed 5 apart; items measured 5 apart and placed 10 apart.
    m->alignItemsInRows(2, 1, 0);
    expectPositions(m, {{-15, -195}, {-15, -225}, {10, -220}});
}

TEST_F(MenuLayoutTest, CountsThatDoNotMatchTheItemsStopTheProgram)
{
    CCMenu* two = menu(2);
    EXPECT_CC_ASSERT(two->alignItemsInColumns(1, 0), "row < rows.size()");
    EXPECT_CC_ASSERT(two->alignItemsInColumns(3, 0), "! columnsOccupied");
    EXPECT_CC_ASSERT(two->alignItemsInRows(1, 0), "column < columns.size()");
    EXPECT_CC_ASSERT(two->alignItemsInRows(3, 0), "! rowsOccupied");
}
