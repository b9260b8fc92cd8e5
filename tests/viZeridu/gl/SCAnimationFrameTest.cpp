/*
 * Checks the drawing parts of an animation: single tiles placed with or without mirroring, the
 * bounding rectangle of a tile frame, tile frames drawn through a texture table, and sprite-sheet
 * frames placed around a center or foot anchor and drawn once their image has loaded. Drawing
 * tests set a 480 x 320 viewport, draw straight to the framebuffer and read the result back
 * through canvasPixel, which flips GL's bottom-up rows into y-downward canvas coordinates.
 * FrameTest owns the single tile frame that addTile builds. LargeScreenFrameTest only enlarges the
 * view, which changes the screen class.
 */
#include <string>

#include "AnimationFixture.h"
#include "GraphicTestColours.h"
#include "SCAnimationFrame.h"
#include "SCPlistFrame.h"
#include "SCTexture2D.h"

using namespace core2d;
using VIZeridu::EnumFrameAnchor;
using VIZeridu::EnumFrameAnchorCenter;
using VIZeridu::EnumFrameAnchorFoot;
using VIZeridu::SCAnimationFrame;
using VIZeridu::SCAnimationTile;
using VIZeridu::SCPlistFrame;
using VIZeridu::SCPlistFrameData;
using vqtest::kBlue;
using vqtest::kClear;
using vqtest::kGreen;
using vqtest::kRed;

namespace {

class FrameTest : public vqtest::AnimationFixture {
protected:
    void TearDown() override
    {
        // The frame is released before the base teardown purges the texture cache that its tiles'
        // textures came from.
        CC_SAFE_RELEASE(frame);
        vqtest::AnimationFixture::TearDown();
    }
    // A texture of one colour, 8 x 8 pixels.
    CCTexture2D* texture(const std::string& name, uint8_t r, uint8_t g, uint8_t b)
    {
        image(name, 8, 8, r, g, b);
        // The texture is loaded through the shared cache by the image's full bundle path.
        return CCTextureCache::sharedTextureCache()->addImage(bundle.file(name).c_str());
    }
    SCAnimationTile* addTile(float x, float y, float w, float h, unsigned transform, uint8_t place = 255,
                             CCTexture2D* tex = nullptr)
    {
        // The first call creates the frame with an empty tile array; once the frame holds the
        // array, the reference from new is given up.
        if (!frame) {
            frame = new SCAnimationFrame();
            auto* list = new CCMutableArray<CCObject*>();
            frame->setAnimationTiles(list);
            list->release();
        }
        // place selects a slot of the texture table that drawEx may receive, and tex is the tile's
        // own texture. The frame's array keeps the tile, so the returned pointer stays usable
        // while the frame lives.
        SCAnimationTile* tile = new SCAnimationTile();
        tile->setDrawAt(CCPoint(x, y));
        tile->setCutRect(CCRect(0, 0, w, h));
        tile->setTransform(transform);
        tile->setPlace(place);
        tile->setTexture(tex);
        frame->getAnimationTiles()->addObject(tile);
        tile->release();
        return tile;
    }
    // Canvas pixels (y downward) on the 480 x 320 window drawn with a pixel projection.
    vqtest::Rgba canvasPixel(int x, int y) { return readPixel(x, 320 - 1 - y); }

    // Built lazily by addTile; it stays null in tests that need no tile frame.
    SCAnimationFrame* frame = nullptr;
};

class LargeScreenFrameTest : public FrameTest {
protected:
    // Twice the default 480 x 320 view, which puts the screen in the larger class.
    int viewWidth() const override { return 960; }
    int viewHeight() const override { return 640; }
};

// Exact float comparison, which holds because every rectangle checked here has whole-number
// values.
bool rectIs(const CCRect& r, float x, float y, float w, float h)
{
    return r.origin.x == x && r.origin.y == y && r.size.width == w && r.size.height == h;
}

}  // namespace

TEST_F(FrameTest, MirroredTilesStartAtMinusXMinusTheirWidth)
{
    struct Case { unsigned transform; bool mirror; float x; };
    // Unmirrored, x is drawAt.x. Mirrored, x is -drawAt.x minus the drawn width: for transforms 0
    // and 2 that is -10 - 30 = -40. For 5 and 7 the 20-pixel height serves as the width, giving
    // -10 - 20 = -30.
    for (const Case& c : {Case{0, false, 10}, {0, true, -40}, {2, true, -40}, {5, true, -30}, {7, true, -30}}) {
        SCAnimationTile tile;
        tile.setDrawAt(CCPoint(10, 4));
        tile.setCutRect(CCRect(0, 0, 30, 20));
        tile.setTransform(c.transform);
        const CCPoint p = tile.getRealPos(c.mirror);
        EXPECT_EQ(p.x, c.x) << c.transform << " " << c.mirror;
        EXPECT_EQ(p.y, 4);
    }
}

TEST_F(FrameTest, FrameRectBoundsAllTiles)
{
    SCAnimationFrame empty;
    // A frame without tiles has a zero rectangle.
    EXPECT_TRUE(rectIs(empty.getRect(false), 0, 0, 0, 0));
    addTile(-40, -60, 30, 20, 0);
    addTile(10, -20, 30, 20, 0);
    // The bounds run from (-40, -60) to (10 + 30, -20 + 20) = (40, 0), so 80 x 60. Mirrored, the
    // tiles cover 10..40 and -40..-10, which gives the same bounds.
    EXPECT_TRUE(rectIs(frame->getRect(false), -40, -60, 80, 60));
    EXPECT_TRUE(rectIs(frame->getRect(true), -40, -60, 80, 60));
}

TEST_F(FrameTest, TextureTableReplacesOrHidesSingleTiles)
{
    CCTexture2D* red = texture("r.png", 255, 0, 0);
    CCTexture2D* green = texture("g.png", 0, 255, 0);
    CCTexture2D* blue = texture("b.png", 0, 0, 255);
    addTile(10, 10, 8, 8, 0, 0, red);
    addTile(40, 10, 8, 8, 0, 1, green);
    addTile(70, 10, 8, 8, 0, 200, green);  // beyond the table: always its own
    addTile(100, 10, 8, 8, 9, 2, red);     // no such orientation: never drawn
    const CCSize canvas(480, 320);

    setViewportSize(480, 320);
    // With a null table every tile draws with its own texture, except the transform-9 tile, which
    // is skipped.
    frame->drawEx(nullptr, canvas, CCPoint(0, 0), false);
    EXPECT_EQ(canvasPixel(14, 14), kRed);
    EXPECT_EQ(canvasPixel(44, 14), kGreen);
    EXPECT_EQ(canvasPixel(74, 14), kGreen);
    EXPECT_EQ(canvasPixel(104, 14), kClear);

    // The table is indexed by a tile's place. A texture in a slot replaces the tile's texture, the
    // empty texture hides the tile, and a null slot leaves the tile's own texture.
    const CCTexture2D* table[SCAnimationFrame::kTextureSlots] = {};
    table[0] = VIZeridu::SCTexture2D::emptyTexture();
    table[1] = blue;
    // Even a replacement texture does not make the transform-9 tile draw.
    table[2] = blue;
    // Filling the slot that 200 would wrap to shows the index does not wrap: the tile with place
    // 200 still draws green.
    table[200 % SCAnimationFrame::kTextureSlots] = VIZeridu::SCTexture2D::emptyTexture();
    setViewportSize(480, 320);
    // Drawn 100 pixels lower, so the tiles' row moves from canvas y 14 to 114.
    frame->drawEx(table, canvas, CCPoint(0, 100), false);
    // Two 8 x 8 tiles are lit; the hidden tile and the transform-9 tile add nothing.
    EXPECT_EQ(countLitPixels(), 2 * 64);
    EXPECT_EQ(canvasPixel(14, 114), kClear);
    EXPECT_EQ(canvasPixel(44, 114), kBlue);
    EXPECT_EQ(canvasPixel(74, 114), kGreen);

    // Mirrored around the origin at x 200: the tile at x 40 then covers 200 - 48 to 200 - 40.
    setViewportSize(480, 320);
    frame->drawEx(table, canvas, CCPoint(200, 100), true);
    EXPECT_EQ(countLitPixels(), 2 * 64);
    // 200 - 48 + 4 = 156 lies inside the mirrored blue tile's span of 152..160.
    EXPECT_EQ(canvasPixel(200 - 48 + 4, 114), kBlue);
    // The tile at x 70 mirrors to 122..130.
    EXPECT_EQ(canvasPixel(200 - 78 + 4, 114), kGreen);
}

TEST_F(FrameTest, SheetFrameRectsAroundTheAnchor)
{
    SCPlistFrameData data;
    data.rect = CCRect(0, 0, 20, 30);
    data.offset = CCPoint(3, 5);
    data.sourceSize = CCSize(40, 60);
    SCPlistFrame* sheet = new SCPlistFrame();
    // Before setData the frame has no data and returns a zero rectangle.
    EXPECT_TRUE(rectIs(sheet->getRealRectInPixels(CCPoint(100, 100), EnumFrameAnchorCenter, false), 0, 0, 0, 0));
    sheet->setData(&data);
    const CCPoint at(100, 100);
    // Center anchor: x = 100 + 3 - 20 / 2 = 93 and y = 100 - 5 - 30 / 2 = 80. Mirrored, the x
    // offset flips: 100 - 3 - 10 = 87. The source rectangle is centred at the point: 100 - 40 / 2
    // = 80 and 100 - 60 / 2 = 70.
    EXPECT_TRUE(rectIs(sheet->getRealRectInPixels(at, EnumFrameAnchorCenter, false), 93, 80, 20, 30));
    EXPECT_TRUE(rectIs(sheet->getRealRectInPixels(at, EnumFrameAnchorCenter, true), 87, 80, 20, 30));
    EXPECT_TRUE(rectIs(sheet->getSourceRectInPixels(at, EnumFrameAnchorCenter), 80, 70, 40, 60));
    // The small screen's foot lies 230 pixels below.
    EXPECT_TRUE(rectIs(sheet->getRealRectInPixels(at, EnumFrameAnchorFoot, false), 93, 280, 20, 30));
    // Foot anchor: the source rectangle ends 230 below the point, so its top is 100 + 230 - 60 =
    // 270. The real rectangle sits inside it as for the center anchor: 270 + 30 - 5 - 15 = 280.
    EXPECT_TRUE(rectIs(sheet->getSourceRectInPixels(at, EnumFrameAnchorFoot), 80, 270, 40, 60));
    // An anchor outside the enum gives a zero rectangle.
    EXPECT_TRUE(rectIs(sheet->getRealRectInPixels(at, static_cast<EnumFrameAnchor>(5), false), 0, 0, 0, 0));
    // A rotated sprite lies in the sheet with its sides exchanged.
    data.rect = CCRect(0, 0, 30, 20);
    // When rotated, the 30 x 20 sheet rectangle is read as 20 x 30, so the result matches the
    // unrotated case.
    data.rotated = true;
    EXPECT_TRUE(rectIs(sheet->getRealRectInPixels(at, EnumFrameAnchorCenter, false), 93, 80, 20, 30));
    sheet->release();
}

TEST_F(FrameTest, FootDistanceOfTheSmallScreen)
{
    // The default 480 x 320 view is the small screen class.
    EXPECT_EQ(SCPlistFrame::getRoleFootDistance(), 230);
}

TEST_F(LargeScreenFrameTest, FootDistanceOfTheLargerScreens)
{
    // On the 960 x 640 view the distance doubles.
    EXPECT_EQ(SCPlistFrame::getRoleFootDistance(), 460);
}

TEST_F(FrameTest, SheetFrameDrawsOnceItsImageArrives)
{
    // Only the image file is written; the frame asks for it by imageId 5101.
    image("common/ani/img/5101.png", 16, 16, 255, 0, 0);
    SCPlistFrameData data;
    data.imageId = 5101;
    data.rect = CCRect(0, 0, 16, 16);
    data.sourceSize = CCSize(16, 16);
    SCPlistFrame* sheet = new SCPlistFrame();
    sheet->setData(&data);
    const ccColor4B white = {255, 255, 255, 255};

    setViewportSize(480, 320);
    sheet->draw(CCSize(480, 320), CCPoint(50, 50), EnumFrameAnchorCenter, false, white);
    // The image arrives asynchronously, so the first draw finds no texture and lights nothing.
    EXPECT_EQ(countLitPixels(), 0);

    // Frames are pumped until the load has given the frame's tile its texture.
    ASSERT_TRUE(pumpUntil([&] { return sheet->getTile()->getTexture() != nullptr; }));
    setViewportSize(480, 320);
    sheet->draw(CCSize(480, 320), CCPoint(50, 50), EnumFrameAnchorCenter, false, white);
    // A 16 x 16 image centred at (50, 50) covers 42..57 in both directions.
    EXPECT_EQ(countLitPixels(), 16 * 16);
    EXPECT_EQ(canvasPixel(42, 42), kRed);
    EXPECT_EQ(canvasPixel(57, 57), kRed);
    sheet->release();
}
