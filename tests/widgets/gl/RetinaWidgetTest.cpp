// Widgets at content scale 2: sizes stay in points while tiles, skins and fills land on twice
// as many pixels, and touches still hit in points.
#include <vector>

#include <gtest/gtest.h>

#include "SCButton.h"
#include "SCImage.h"
#include "SCNode.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCImage;
using VIZeridu::SCNode;
using vqtest::Rgba;

namespace {

class RetinaWidgetTest : public vqtest::WidgetFixture {
protected:
    float screenScale() const override { return 2; }
    void SetUp() override
    {
        WidgetFixture::SetUp();
        ASSERT_TRUE(director()->enableRetinaDisplay(true));
    }
};

}  // namespace

TEST_F(RetinaWidgetTest, PicturesAndFillsCoverTwiceThePixels)
{
    // 20 x 20 pixels without a high-definition variant: 10 x 10 points.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const Rgba c = y < 10 ? (x < 10 ? vqtest::kRed : vqtest::kGreen) : (x < 10 ? vqtest::kBlue : vqtest::kWhite);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    writeImage("kernal/q.png", 20, 20, pixels);
    SCImage* image = SCImage::imageWithFile("kernal/q.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize().width, 10);
    image->setPosition(CCPoint(50, 50));
    image->setFlipX(true);
    scene->addChild(image);

    SCNode* fill = SCNode::node();
    fill->setContentSize(CCSize(25, 25));
    fill->setPosition(CCPoint(5, 5));
    fill->setBackgroundColor(ccColor4B{0, 0, 255, 255});
    scene->addChild(fill);
    frames(1);

    // Mirrored left-right over pixels (100, 100) .. (120, 120).
    EXPECT_EQ(readPixel(105, 115), vqtest::kGreen);
    EXPECT_EQ(readPixel(115, 115), vqtest::kRed);
    EXPECT_EQ(readPixel(105, 105), vqtest::kWhite);
    EXPECT_EQ(readPixel(119, 101), vqtest::kBlue);
    EXPECT_EQ(readPixel(121, 110), vqtest::kBackdrop);
    // The fill over pixels (10, 10) .. (60, 60).
    EXPECT_EQ(readPixel(10, 10), vqtest::kBlue);
    EXPECT_EQ(readPixel(59, 59), vqtest::kBlue);
    EXPECT_EQ(readPixel(61, 30), vqtest::kBackdrop);
}

TEST_F(RetinaWidgetTest, AButtonCentresItsTitleInPixelsAndClicksInPoints)
{
    writeImage("kernal/white.png", 40, 20, vqtest::kWhite);
    writeImage("kernal/red.png", 10, 10, vqtest::kRed);
    SCButton* b = SCButton::button(0);
    b->setScale(1);
    b->setBackgroundImage("kernal/white.png");
    b->setTitle("kernal/red.png");
    EXPECT_EQ(b->getContentSize().width, 20);
    b->setPosition(CCPoint(50, 50));
    b->luaSetSelectorOnClicked(recorder("clicked"));
    scene->addChild(b);
    frames(2);

    EXPECT_EQ(readPixel(101, 101), vqtest::kWhite);
    EXPECT_EQ(readPixel(114, 110), vqtest::kWhite);
    EXPECT_EQ(readPixel(116, 106), vqtest::kRed);
    EXPECT_EQ(readPixel(124, 114), vqtest::kRed);
    EXPECT_EQ(readPixel(126, 110), vqtest::kWhite);

    tap(69, 59);
    tap(71, 55);
    EXPECT_EQ(seen(), "clicked:-1:kernal/white.png;");
}

namespace {

class StandardWidgetTest : public vqtest::WidgetFixture {};

}  // namespace

// A picture shipped twice, 10 x 10 red pixels and its "-hd" sibling of 20 x 20 green ones: at
// scale 2 the sibling is drawn in the picture's place at the same size in points; at scale 1
// the picture itself is, never the larger sibling.
TEST_F(RetinaWidgetTest, APictureShowsItsHighDefinitionSiblingInItsPlace)
{
    writeImage("kernal/two.png", 10, 10, vqtest::kRed);
    writeImage("kernal/two-hd.png", 20, 20, vqtest::kGreen);
    SCImage* image = SCImage::imageWithFile("kernal/two.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize().width, 10);
    EXPECT_EQ(image->getContentSize().height, 10);
    image->setPosition(CCPoint(20, 20));
    scene->addChild(image);
    frames(1);
    EXPECT_EQ(readPixel(40, 40), vqtest::kGreen);
    EXPECT_EQ(readPixel(59, 59), vqtest::kGreen);
    EXPECT_EQ(readPixel(61, 50), vqtest::kBackdrop);
}

TEST_F(StandardWidgetTest, APictureIgnoresItsHighDefinitionSibling)
{
    writeImage("kernal/two.png", 10, 10, vqtest::kRed);
    writeImage("kernal/two-hd.png", 20, 20, vqtest::kGreen);
    SCImage* image = SCImage::imageWithFile("kernal/two.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize().width, 10);
    image->setPosition(CCPoint(20, 20));
    scene->addChild(image);
    frames(1);
    EXPECT_EQ(readPixel(20, 20), vqtest::kRed);
    EXPECT_EQ(readPixel(29, 29), vqtest::kRed);
    EXPECT_EQ(readPixel(31, 25), vqtest::kBackdrop);
}
