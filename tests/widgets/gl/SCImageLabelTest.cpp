// Images and labels drawn on a running director: missing files, rectangles, mirroring, the
// transparency fade, empty and CJK labels.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCTexture2D.h"
#include "LogCapture.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::SCImage;
using VIZeridu::SCLabel;
using vqtest::Rgba;

namespace {

class SCImageLabelTest : public vqtest::WidgetFixture {
protected:
    // A 20 x 20 image in four 10 x 10 quarters: red top-left, green top-right, blue
    // bottom-left, white bottom-right.
    void writeQuarters(const std::string& name)
    {
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const Rgba c = y < 10 ? (x < 10 ? vqtest::kRed : vqtest::kGreen) : (x < 10 ? vqtest::kBlue : vqtest::kWhite);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        writeImage(name, 20, 20, pixels);
    }
    // The four quarters' colours of something drawn over (100, 100) .. (120, 120).
    std::vector<Rgba> quarters()
    {
        return {readPixel(105, 115), readPixel(115, 115), readPixel(105, 105), readPixel(115, 105)};
    }
};

}  // namespace

TEST_F(SCImageLabelTest, ImagesShowTheirFileOrARectangleOfIt)
{
    writeQuarters("kernal/q.png");
    EXPECT_EQ(SCImage::imageWithFile("kernal/missing.png"), nullptr);
    EXPECT_EQ(SCImage::imageWithFile(nullptr), nullptr);
    EXPECT_EQ(SCImage::imageWithFile("kernal/missing.png", CCRect(0, 0, 5, 5)), nullptr);

    SCImage* image = SCImage::imageWithFile("kernal/q.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize().width, 20);
    image->setPosition(CCPoint(100, 100));
    scene->addChild(image);
    frames(1);
    EXPECT_EQ(quarters(), (std::vector<Rgba>{vqtest::kRed, vqtest::kGreen, vqtest::kBlue, vqtest::kWhite}));

    // Another rectangle of the same file: the bottom-right quarter.
    EXPECT_TRUE(image->setImage(CCRect(10, 10, 10, 10)));
    EXPECT_EQ(image->getContentSize().width, 10);
    frames(1);
    EXPECT_EQ(readPixel(105, 105), vqtest::kWhite);
    EXPECT_EQ(readPixel(115, 105), vqtest::kBackdrop);

    // A missing file empties the image and keeps its size.
    EXPECT_FALSE(image->setImage("kernal/missing.png"));
    EXPECT_EQ(image->getContentSize().width, 10);
    frames(1);
    EXPECT_EQ(litPixels(), 0);

    // An image made from a rectangle has no file to cut again from.
    SCImage* cut = SCImage::imageWithFile("kernal/q.png", CCRect(0, 0, 10, 10));
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->setImage(CCRect(10, 10, 10, 10)));
    cut->setPosition(CCPoint(200, 200));
    scene->addChild(cut);
    frames(1);
    EXPECT_EQ(readPixel(205, 205), vqtest::kRed);

    // Cut again from its file, as a filling bar is on every frame: the new rectangle, with no
    // mirroring left from before, as a fresh cut has none.
    EXPECT_TRUE(cut->setImage("kernal/q.png", CCRect(0, 0, 20, 10)));
    cut->setTransform(2);
    frames(1);
    EXPECT_EQ(readPixel(205, 205), vqtest::kGreen);
    EXPECT_TRUE(cut->setImage("kernal/q.png", CCRect(0, 0, 20, 10)));
    EXPECT_EQ(cut->getContentSize().width, 20);
    frames(1);
    EXPECT_EQ(readPixel(205, 205), vqtest::kRed);
    EXPECT_EQ(readPixel(215, 205), vqtest::kGreen);
    EXPECT_TRUE(cut->setImage("kernal/q.png", CCRect(10, 10, 10, 10)));
    frames(1);
    EXPECT_EQ(readPixel(205, 205), vqtest::kWhite);
    EXPECT_EQ(readPixel(215, 205), vqtest::kBackdrop);

    // The picture on view cut again in place draws as the cut from its file does; its serial
    // changes only when another picture, or none, takes its place.
    const uint32_t shown = cut->pictureSerial();
    cut->setTransform(2);
    EXPECT_TRUE(cut->recutImage(CCRect(0, 0, 20, 10)));
    EXPECT_EQ(cut->getContentSize().width, 20);
    frames(1);
    EXPECT_EQ(readPixel(205, 205), vqtest::kRed);
    EXPECT_EQ(readPixel(215, 205), vqtest::kGreen);
    EXPECT_EQ(cut->pictureSerial(), shown);
    writeQuarters("kernal/r.png");
    EXPECT_TRUE(cut->setImage("kernal/r.png", CCRect(0, 0, 10, 10)));
    EXPECT_NE(cut->pictureSerial(), shown);
    EXPECT_FALSE(cut->setImage("kernal/missing.png", CCRect(0, 0, 10, 10)));
    EXPECT_FALSE(cut->recutImage(CCRect(0, 0, 10, 10))) << "no picture left to cut";
}

TEST_F(SCImageLabelTest, FlipsReplaceEachOtherAndTransparencyFadesEverything)
{
    writeQuarters("kernal/q.png");
    SCImage* image = SCImage::imageWithFile("kernal/q.png");
    image->setPosition(CCPoint(100, 100));
    scene->addChild(image);

    image->setFlipX(true);
    frames(1);
    EXPECT_EQ(quarters(), (std::vector<Rgba>{vqtest::kGreen, vqtest::kRed, vqtest::kWhite, vqtest::kBlue}));
    image->setFlipY(true);
    EXPECT_EQ(image->getTransform(), 1u);
    frames(1);
    EXPECT_EQ(quarters(), (std::vector<Rgba>{vqtest::kBlue, vqtest::kWhite, vqtest::kRed, vqtest::kGreen}));
    image->setFlipY(false);

    struct Case {
        float t;
        uint8_t v;
    };
    for (const Case c : {Case{0.5f, 127}, Case{1, 255}, Case{2, 255}, Case{0, 0}, Case{-1, 0}}) {
        image->setTransparency(c.t);
        frames(1);
        // Over the opaque backdrop only the colour shows the fade.
        EXPECT_EQ(readPixel(115, 105), (Rgba{c.v, c.v, c.v, 255})) << c.t;
    }
}

TEST_F(SCImageLabelTest, LabelsShowTheirTextAndAnEmptyOneIsNothing)
{
    EXPECT_EQ(SCLabel::labelWithStringFont(nullptr, "", 20), nullptr);
    EXPECT_EQ(SCLabel::labelWithStringFont("x", nullptr, 20), nullptr);

    SCLabel* empty = SCLabel::labelWithStringFont("", "", 20);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize().width, 0);
    EXPECT_EQ(empty->getContentSize().height, 0);
    empty->setColor(ccColor4B{255, 0, 0, 255});  // lost: there is no text yet
    empty->setPosition(CCPoint(100, 100));
    scene->addChild(empty);
    frames(1);
    EXPECT_EQ(litPixels(), 0);

    // CJK text renders its glyphs, in white, each in its own half of the label.
    empty->setText("中文");
    EXPECT_STREQ(empty->getText(), "中文");
    const CCSize size = empty->getContentSize();
    ASSERT_GT(size.width, 20);
    frames(1);
    int left = 0, right = 0, coloured = 0;
    for (int y = 100; y < 100 + int(size.height); ++y)
        for (int x = 100; x < 100 + int(size.width); ++x) {
            const Rgba p = readPixel(x, y);
            if (p == vqtest::kBackdrop)
                continue;
            (x < 100 + size.width / 2 ? left : right)++;
            coloured += p.r != p.g || p.g != p.b;
        }
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
    EXPECT_EQ(coloured, 0);

    // The same text again keeps everything; a colour now applies.
    empty->setText("中文");
    EXPECT_EQ(empty->getContentSize().width, size.width);
    empty->setColor(ccColor4B{255, 0, 0, 255});
    frames(1);
    int red = 0, other = 0;
    for (int y = 100; y < 100 + int(size.height); ++y)
        for (int x = 100; x < 100 + int(size.width); ++x) {
            const Rgba p = readPixel(x, y);
            red += p.r > 0;
            other += p.g > 0 || p.b > 0;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);

    // A text longer than the largest texture is cut to fit it; a text of which not even one
    // line fits makes no label, and leaves a label showing nothing.
    CCTexture2D::setMaxTextureSize(32);
    {
        vqtest::LogCapture log;
        SCLabel* cut = SCLabel::labelWithStringFont(std::string(1 << 20, 'w').c_str(), "", 20);
        ASSERT_NE(cut, nullptr);
        EXPECT_GT(cut->getContentSize().width, 0);
        EXPECT_LE(cut->getContentSize().width, 32);
        EXPECT_TRUE(log.contains("text cut"));
    }
    CCTexture2D::setMaxTextureSize(16);  // lower than a line of 20 pixels
    EXPECT_EQ(SCLabel::labelWithStringFont("x", "", 20), nullptr);
    empty->setText("x");
    CCTexture2D::setMaxTextureSize(0);
    EXPECT_EQ(empty->getContentSize().width, size.width);
    frames(1);
    EXPECT_EQ(litPixels(), 0);
}
