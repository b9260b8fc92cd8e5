// Progress bars and the slider on a running director: the bar's cut middle and moving right
// cap in pixels, types without images, and the slider's drag, tap, value file and UI scale.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "SCProgressBar.h"
#include "SCScrollProgressBar.h"
#include "ControlsSupport.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::EnumProgressBarType;
using VIZeridu::SCProgressBar;
using VIZeridu::SCScrollProgressBar;
using vqtest::Rgba;

namespace {

class SCProgressBarTest : public vqtest::WidgetFixture {
protected:
    // Red caps of 10 x 8 pixels around a green middle of 100 x 8.
    SCProgressBar* redBar()
    {
        writeImage("kernal/red-left.png", 10, 8, vqtest::kRed);
        writeImage("kernal/red-mid.png", 100, 8, vqtest::kGreen);
        writeImage("kernal/red-right.png", 10, 8, vqtest::kBlue);
        SCProgressBar* bar = SCProgressBar::barWithType(VIZeridu::EnumProgressBarTypeRed);
        EXPECT_NE(bar, nullptr);
        if (bar) {
            bar->setPosition(CCPoint(50, 50));
            scene->addChild(bar);
        }
        return bar;
    }
    // The colours along the row y = 54 from x = 50 on, one letter per run: l(eft), m(iddle),
    // r(ight), . (backdrop), ? (anything else), with the run's length.
    std::string row()
    {
        std::string runs;
        char last = 0;
        int length = 0;
        for (int x = 50; x < 180; ++x) {
            const Rgba p = readPixel(x, 54);
            const char c = p == vqtest::kRed ? 'l' : p == vqtest::kGreen ? 'm' : p == vqtest::kBlue ? 'r'
                         : p == vqtest::kBackdrop ? '.' : '?';
            if (c != last && length) {
                runs += last + std::to_string(length);
                length = 0;
            }
            last = c;
            ++length;
        }
        return runs + last + std::to_string(length);
    }

    // The slider of a 200 x 20 track, a 2 x 10 fill and a 20 x 20 thumb at (100, 100).
    SCScrollProgressBar* slider()
    {
        writeImage("kernal/track.png", 200, 20, vqtest::kWhite);
        writeImage("kernal/fill.png", 2, 10, vqtest::kGreen);
        writeImage("kernal/thumb.png", 20, 20, vqtest::kRed);
        SCScrollProgressBar* bar = SCScrollProgressBar::progressBarWithImage("kernal/track.png", "kernal/fill.png",
                                                                             "kernal/thumb.png");
        EXPECT_NE(bar, nullptr);
        if (bar) {
            bar->setPosition(CCPoint(100, 100));
            bar->setTag(4);
            scene->addChild(bar);
        }
        return bar;
    }
    // The slider's value as its file holds it (big-endian), and the bytes' count.
    std::string valueFile() { return data.read("volume.ini"); }
    static std::string bigEndian(int32_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    }
};

}  // namespace

TEST_F(SCProgressBarTest, TheMiddleIsCutToTheValueAndTheRightCapFollows)
{
    SCProgressBar* bar = redBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isKindOfClass(SC_RUNTIME_CLASS(SCProgressBar)));
    EXPECT_EQ(bar->getContentSize().width, 120);
    EXPECT_EQ(bar->getContentSize().height, 8);

    // Nothing at all while the maximum is 0; the maximum set later applies the stored value.
    bar->setValue(50);
    frames(1);
    EXPECT_EQ(litPixels(), 0);
    bar->setMaxValue(200);
    frames(1);
    EXPECT_EQ(row(), "l10m25r10.85");
    EXPECT_EQ(bar->getContentSize().width, 120);

    bar->setValue(200);
    frames(1);
    EXPECT_EQ(row(), "l10m100r10.10");
    // Above the maximum the cut stops at the image's edge while the cap moves on.
    bar->setValue(220);
    frames(1);
    EXPECT_EQ(row(), "l10m100.10r10");

    bar->setValue(0);
    frames(1);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(SCProgressBarTest, TypesWithoutImagesMakeNoBar)
{
    const int32_t types[] = {-1, 10, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (int32_t type : types)
        EXPECT_EQ(SCProgressBar::barWithType(static_cast<EnumProgressBarType>(type)), nullptr) << type;
    // Type 9's images under "img/", one of them missing.
    writeImage("img/3204.png", 4, 4, vqtest::kRed);
    writeImage("img/3205.png", 4, 4, vqtest::kRed);
    EXPECT_EQ(SCProgressBar::barWithType(static_cast<EnumProgressBarType>(9)), nullptr);
    writeImage("img/3206.png", 4, 4, vqtest::kRed);
    EXPECT_NE(SCProgressBar::barWithType(static_cast<EnumProgressBarType>(9)), nullptr);
}

TEST_F(SCProgressBarTest, DraggingPastTheRightEndGivesTheScaleDependentMaximum)
{
    const float cases[][2] = {{1, 2.0f}, {2, 1.0f}};  // UI scale, value at the right end
    for (const auto& c : cases) {
        vqtest::ScopedUiScale scale(c[0]);
        SCScrollProgressBar* bar = slider();
        ASSERT_NE(bar, nullptr);
        frames(2);
        // Grabbed near the thumb's left edge, the thumb's centre can pass the track's end.
        began(101, 110);
        moved(150, 110);
        EXPECT_FLOAT_EQ(bar->getValue(nullptr), 0.49f / c[0]) << c[0];
        moved(300, 110);
        EXPECT_FLOAT_EQ(bar->getValue(data.file("volume.ini").c_str()), c[1]) << c[0];
        EXPECT_EQ(valueFile(), bigEndian(static_cast<int32_t>(c[1] * 10))) << c[0];
        moved(320, 110);  // beyond the bar the thumb stays
        ended(320, 110);
        EXPECT_FLOAT_EQ(bar->getValue(nullptr), c[1]) << c[0];
        frames(1);
        // The thumb stands 10 points beyond the end (centre at x 200, spanning 190..210); the
        // fill covers the middle rows of the track.
        EXPECT_EQ(readPixel(100 + 209, 102), vqtest::kRed) << c[0];
        EXPECT_EQ(readPixel(100 + 188, 102), vqtest::kWhite) << c[0];
        EXPECT_EQ(readPixel(100 + 188, 110), vqtest::kGreen) << c[0];
        bar->removeFromParentAndCleanup(true);
    }
}

TEST_F(SCProgressBarTest, ATapBesideTheThumbMovesItThereAndEndsTheMoveOnce)
{
    vqtest::ScopedUiScale scale(1);
    SCScrollProgressBar* bar = slider();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getRuntimeClass(), &VIZeridu::SCNode::classSCNode);  // no record of its own
    bar->luaMoveEnd(recorder("end"));
    frames(2);

    // A new slider's thumb is drawn at its half width while its offset is still 0, so the
    // first tap lands that far short; from then on the thumb goes where the touch began.
    began(220, 110);
    moved(230, 110);  // not on the thumb: no drag
    ended(230, 110);
    EXPECT_EQ(seen(), "end:4:nil;");
    EXPECT_FLOAT_EQ(bar->getValue(nullptr), 1.1f);
    forget();
    began(250, 110);
    ended(255, 110);
    EXPECT_EQ(seen(), "end:4:nil;");
    EXPECT_FLOAT_EQ(bar->getValue(nullptr), 1.5f);
    frames(1);
    EXPECT_EQ(readPixel(250, 102), vqtest::kRed);
    EXPECT_EQ(readPixel(215, 102), vqtest::kWhite);

    // A touch beside the bar is no press: nothing moves and no move ends.
    forget();
    tap(100 + 100, 150);
    EXPECT_EQ(seen(), "nil");
    EXPECT_FLOAT_EQ(bar->getValue(nullptr), 1.5f);
}

TEST_F(SCProgressBarTest, TheValueFileHoldsOneBigEndianIntOfTheValueTimesTen)
{
    vqtest::ScopedUiScale scale(1);
    SCScrollProgressBar* bar = slider();
    ASSERT_NE(bar, nullptr);
    const std::string path = data.file("volume.ini");
    struct Case {
        float value;
        int32_t stored;
    };
    const Case cases[] = {
        {0.75f, 7}, {1.0f, 10}, {-0.25f, -2}, {1e30f, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        bar->setValue(c.value, path.c_str());
        EXPECT_EQ(valueFile(), bigEndian(c.stored)) << c.value;
    }
    // A new slider set to 0.75 puts its thumb where that value reads back.
    bar->removeFromParentAndCleanup(true);
    bar = slider();
    bar->setValue(0.75f, path.c_str());
    EXPECT_FLOAT_EQ(bar->getValue(path.c_str()), 0.75f);
    EXPECT_EQ(valueFile(), bigEndian(7));

    EXPECT_EQ(SCScrollProgressBar::progressBarWithImage("kernal/track.png", "kernal/none.png", "kernal/thumb.png"),
              nullptr);
    EXPECT_EQ(SCScrollProgressBar::progressBarWithImage("kernal/track.png", "kernal/fill.png", nullptr), nullptr);
}
