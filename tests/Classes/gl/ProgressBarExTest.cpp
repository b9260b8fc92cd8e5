// The two-layer gauge: its width and fill in points of the UI scale, its two bar types, an
// empty maximum, and the fill drawn over the background.
#include <gtest/gtest.h>

#include "GameWindowFixture.h"
#include "ProgressBarEx.h"
#include "SCProgressBar.h"

using namespace core2d;

namespace {

class ProgressBarsEx : public vqtest::GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        // Each type's pieces: 1-pixel caps around a 480-pixel middle, one colour, a height of its
        // own so that a bar tells its type.
        writeBar("gay", 3, vqtest::kRed);
        writeBar("red", 4, vqtest::kGreen);
        writeBar("black", 5, vqtest::kBlue);
        writeBar("battle_red", 6, vqtest::kWhite);
    }
    void writeBar(const std::string& name, int height, vqtest::Rgba colour)
    {
        writeImage("kernal/" + name + "-left.png", 1, height, colour);
        writeImage("kernal/" + name + "-mid.png", 480, height, colour);
        writeImage("kernal/" + name + "-right.png", 1, height, colour);
    }
    // Pixels of the colour along the row.
    int run(int y, vqtest::Rgba colour)
    {
        int n = 0;
        for (int x = 0; x < viewportWidth(); ++x)
            n += readPixel(x, y) == colour;
        return n;
    }
};

TEST_P(ProgressBarsEx, TheFillFollowsTheValueUpToTheWidth)
{
    ProgressBarEx* bar = ProgressBarEx::newProgressBarEx(VIZeridu::EnumProgressBarTypeRed, 100);
    ASSERT_NE(bar, nullptr);
    const unsigned width = static_cast<unsigned>(100 * s.x);
    EXPECT_EQ(bar->getWidth(), width);
    EXPECT_EQ(bar->getBackgroundBar()->getValue(), width);
    EXPECT_EQ(bar->getFillBar()->getMaxValue(), static_cast<unsigned>(480 * s.x));
    EXPECT_FALSE(bar->getDragEnabled());

    struct Case {
        unsigned value, max, fill;
    } cases[] = {{240, 480, width / 2}, {960, 480, width}, {0, 480, 0}, {1, 0, width}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.max);
        bar->setMaxValue(c.max);
        bar->setValue(c.value);
        EXPECT_EQ(bar->getFillBar()->getValue(), c.fill);
    }

    bar->setWidth(0);
    EXPECT_EQ(bar->getWidth(), width);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, width);
}

TEST_P(ProgressBarsEx, WithoutAWidthTheGaugeIsOnePointWide)
{
    ProgressBarEx* bar = ProgressBarEx::newProgressBarEx(VIZeridu::EnumProgressBarTypeRed);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 480 * s.x);
    for (unsigned v : {1u, 480u, 100000u}) {
        bar->setValue(v);
        EXPECT_LE(bar->getFillBar()->getValue(), 1u) << v;
    }
}

TEST_P(ProgressBarsEx, TheThinTypeLiesOverTypeZeroAndTheOthersOverTypeFour)
{
    struct Case {
        int type;
        float height;
        float backgroundImageHeight;
    } cases[] = {{6, 6, 3}, {1, 14, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ProgressBarEx* bar = ProgressBarEx::newProgressBarEx(c.type, 50);
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getContentSize().height, c.height * s.y);
        EXPECT_EQ(bar->getBackgroundBar()->getContentSize().height, c.backgroundImageHeight);
        EXPECT_EQ(bar->getChildren()->objectAtIndex(1), bar->getFillBar()) << "drawn over the background";
    }
    // A type without images has no fill: values change nothing.
    ProgressBarEx* missing = ProgressBarEx::newProgressBarEx(9, 50);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getFillBar(), nullptr);
    missing->setValue(5);
    EXPECT_EQ(missing->getWidth(), 1u);
}

TEST_P(ProgressBarsEx, TheFillCoversHalfTheBar)
{
    ProgressBarEx* bar = ProgressBarEx::newProgressBarEx(VIZeridu::EnumProgressBarTypeRed, 100);
    bar->setPosition(CCPoint(20, 20));
    bar->setValue(240);
    ui->addChild(bar);
    frames(1);
    // Caps of 1 pixel: 50 + 2 of the fill over 100 + 2 of the background.
    EXPECT_EQ(run(21, vqtest::kGreen), 52);
    EXPECT_EQ(run(21, vqtest::kGreen) + run(21, vqtest::kBlue), 102);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgressBarsEx, VQ_GAME_SCREENS, vqtest::screenName);

}  // namespace
