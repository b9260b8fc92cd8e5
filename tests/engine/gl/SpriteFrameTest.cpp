/*
 * Loads sprite frames from property-list sheets written as XML text into a test directory, each
 * with a solid 64 x 64 texture beside it, and checks what the shared frame cache makes of them.
 * Small helpers build the whole sheet, one frame entry and one string key. The fixture runs a
 * scene before taking the cache, and afterwards purges the frame cache and then the texture cache.
 * The tests cover points against pixels at content scale 2, the four sheet formats, sheets and
 * frames that yield nothing, and how reloading, aliases and the removal calls change which names
 * resolve.
 */
#include <string>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;

namespace {

// A sheet property list: an optional metadata dictionary and the frames dictionary, both given
// as the XML of their contents.
std::string sheet(const std::string& metadata, const std::string& frames)
{
    // The plist root is one dictionary holding an optional "metadata" dictionary and a "frames"
    // dictionary.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    // An empty metadata string leaves the key out entirely, which is how format 0 sheets without
    // metadata are built.
    if (!metadata.empty())
        out += "<key>metadata</key><dict>" + metadata + "</dict>";
    return out + "<key>frames</key><dict>" + frames + "</dict></dict></plist>\n";
}

// One frame: its name as the key and its properties as the dictionary that follows.
std::string entry(const std::string& name, const std::string& keys)
{
    return "<key>" + name + "</key><dict>" + keys + "</dict>";
}

// A key whose value is a string; numbers, points and rectangles are all written as text, e.g.
// "{{1,2},{30,40}}".
std::string text(const std::string& key, const std::string& value)
{
    return "<key>" + key + "</key><string>" + value + "</string>";
}

// A frame at (1, 2) of 30 x 40 pixels, offset (3, -4), trimmed from 32 x 48. It is shared by the
// format 1 and 2 sheets and by the unusable sheets.
const std::string kFormat1Keys =
    text("frame", "{{1,2},{30,40}}") + text("offset", "{3,-4}") + text("sourceSize", "{32,48}");

class SpriteFrameTest : public vqtest::DirectorFixture {
protected:
    // The director runs a scene before the cache is taken, so each test starts with a running
    // director.
    void SetUp() override
    {
        vqtest::DirectorFixture::SetUp();
        director()->runWithScene(CCScene::node());
        cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    }
    void TearDown() override
    {
        // Frames hold references to their textures (the retain count in the scale test shows it),
        // so the frame cache is purged before the texture cache.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        vqtest::DirectorFixture::TearDown();
    }
    // Writes the sheet and its texture (under the shipped name of texturePng) and loads it.
    void load(const std::string& name, const std::string& plist, const std::string& texturePng)
    {
        // The sheet is written first and the texture is written next. The cache reads the sheet
        // only on the call below.
        dir.write(name, plist);
        // An empty name writes no texture, which leaves the sheet pointing at a file that does not
        // exist.
        if (!texturePng.empty())
            dir.write(ccShippedImageName(texturePng), vqtest::solidPng(64, 64, 1, 2, 3, 255));
        cache->addSpriteFramesWithFile(dir.file(name).c_str());
    }
    // Returns null for a name the cache does not hold, which the tests use to check that nothing
    // was added.
    CCSpriteFrame* frame(const char* name) { return cache->spriteFrameByName(name); }

    vqtest::TestDir dir;
    // Set in SetUp. The shared instance is destroyed by the purge in TearDown.
    CCSpriteFrameCache* cache = nullptr;
};

}  // namespace

TEST_F(SpriteFrameTest, FramesKeepPointsAndPixelsApartAtScaleTwo)
{
    // At scale 2, sizes in points are half the sizes in pixels.
    director()->setContentScaleFactor(2);
    CCTexture2D* texture = new CCTexture2D();
    texture->setKeepData(true);
    // A 256 x 128 texture whose content is 200 x 100 pixels reports 100 x 50 points.
    texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 256, 128, CCSize(200, 100));
    EXPECT_EQ(texture->getContentSize().width, 100);
    EXPECT_EQ(texture->getContentSize().height, 50);

    // The short form takes its rectangle in points: 10 x 10 points become 20 x 20 pixels, and the
    // original size follows the rectangle.
    CCSpriteFrame* points = CCSpriteFrame::frameWithTexture(texture, CCRect(0, 0, 10, 10));
    EXPECT_EQ(points->getRectInPixels().size.width, 20);
    EXPECT_EQ(points->getOriginalSizeInPixels().height, 20);
    EXPECT_FALSE(points->isRotated());

    // The long form takes pixels instead: (4, 8, 30, 40) reads back in points as origin y 4 and
    // width 15.
    CCSpriteFrame* pixels =
        CCSpriteFrame::frameWithTexture(texture, CCRect(4, 8, 30, 40), true, CCPoint(1, -1), CCSize(32, 48));
    EXPECT_EQ(pixels->getRect().origin.y, 4);
    EXPECT_EQ(pixels->getRect().size.width, 15);
    // The copy keeps the texture, rotation, offset and original size.
    CCSpriteFrame* copy = static_cast<CCSpriteFrame*>(pixels->copy());
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_TRUE(copy->isRotated());
    EXPECT_EQ(copy->getOffsetInPixels().y, -1);
    EXPECT_EQ(copy->getOriginalSizeInPixels().width, 32);
    // One reference is this test's own, and the other three come from the two frames and the copy.
    EXPECT_EQ(texture->retainCount(), 4u);
    copy->release();
    texture->release();
}

TEST_F(SpriteFrameTest, SheetsInTheFourFormats)
{
    // Format 0 without metadata: the texture is the sheet's name with ".png".
    load("ui/icons.plist",
         sheet("", entry("zero", text("x", "1.5") + text("y", "2") + text("width", "30") + text("height", "40") +
                                     text("offsetX", "-3") + text("offsetY", "4") +
                                     "<key>originalWidth</key><integer>-40</integer>" +
                                     "<key>originalHeight</key><integer>50</integer>")),
         "ui/icons.png");
    CCSpriteFrame* zero = frame("zero");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getRectInPixels().origin.x, 1.5f);
    EXPECT_EQ(zero->getRectInPixels().size.height, 40);
    EXPECT_EQ(zero->getOffsetInPixels().x, -3);
    // The original width is written as -40 and read back as 40.
    EXPECT_EQ(zero->getOriginalSizeInPixels().width, 40);
    EXPECT_EQ(zero->getOriginalSizeInPixels().height, 50);
    // Asking the texture cache for the sheet's path with ".png" returns the texture the frame
    // already uses.
    EXPECT_EQ(zero->getTexture(), CCTextureCache::sharedTextureCache()->addImage(dir.file("ui/icons.png").c_str()));

    // Formats 1 and 2 share their keys; only format 2 reads "rotated".
    const std::string rotatedKeys = kFormat1Keys + "<key>rotated</key><true/>";
    // Both sheets carry rotated = true. Format 1 reports the frame unrotated and format 2 reports
    // it rotated.
    load("one.plist", sheet("<key>format</key><integer>1</integer>", entry("one", rotatedKeys)), "one.png");
    load("two.plist", sheet("<key>format</key><integer>2</integer>", entry("two", rotatedKeys)), "two.png");
    ASSERT_NE(frame("one"), nullptr);
    ASSERT_NE(frame("two"), nullptr);
    EXPECT_FALSE(frame("one")->isRotated());
    EXPECT_TRUE(frame("two")->isRotated());
    EXPECT_EQ(frame("two")->getRectInPixels().origin.y, 2);
    EXPECT_EQ(frame("two")->getOffsetInPixels().y, -4);
    EXPECT_EQ(frame("two")->getOriginalSizeInPixels().height, 48);

    // Format 3 with a texture named in the metadata, relative to the sheet, and aliases.
    load("sub/three.plist",
         sheet("<key>format</key><integer>3</integer>" + text("textureFileName", "art.png"),
               entry("three", text("spriteSize", "{10,20}") + text("spriteOffset", "{1,2}") +
                                  text("spriteSourceSize", "{12,22}") + text("textureRect", "{{2,4},{99,99}}") +
                                  "<key>textureRotated</key><true/>" +
                                  "<key>aliases</key><array><string>alias1</string><string>alias2</string></array>")),
         "sub/art.png");
    CCSpriteFrame* three = frame("three");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getRectInPixels().origin.x, 2);
    EXPECT_EQ(three->getRectInPixels().origin.y, 4);
    // The size comes from spriteSize (10 x 20), not from the 99 x 99 of textureRect. Only the
    // origin (2, 4) comes from textureRect.
    EXPECT_EQ(three->getRectInPixels().size.width, 10);
    EXPECT_EQ(three->getRectInPixels().size.height, 20);
    EXPECT_TRUE(three->isRotated());
    EXPECT_EQ(three->getOriginalSizeInPixels().width, 12);
    // Every alias resolves to the very same frame object; a name not listed resolves to nothing.
    EXPECT_EQ(frame("alias1"), three);
    EXPECT_EQ(frame("alias2"), three);
    EXPECT_EQ(frame("alias3"), nullptr);
}

TEST_F(SpriteFrameTest, SheetsThatCannotBeUsedAddNothing)
{
    // Format 7 is none of the four.
    load("odd.plist", sheet("<key>format</key><integer>7</integer>", entry("odd", kFormat1Keys)), "odd.png");
    // The sheet has no metadata, so its texture would be "notexture.png", which was never written.
    load("notexture.plist", sheet("", entry("lost", kFormat1Keys)), "");
    // The root is an array, not a dictionary.
    load("nonsense.plist", "<plist><array/></plist>", "nonsense.png");
    EXPECT_EQ(frame("odd"), nullptr);
    EXPECT_EQ(frame("lost"), nullptr);
    // A null name finds nothing.
    EXPECT_EQ(frame(nullptr), nullptr);
}

TEST_F(SpriteFrameTest, FramesOfNegativeOrNonNumericSizeAreSkipped)
{
    // Format 0 entries without offsets or original sizes still load, as good0 shows.
    const std::string zero = text("x", "1") + text("y", "2") + text("height", "4");
    const std::string three = text("textureRect", "{{2,4},{9,9}}");
    // Widths of -1, nan and inf each drop only their own frame; the 3-wide frame of the same sheet
    // still loads.
    load("bad0.plist",
         sheet("", entry("negative", zero + text("width", "-1")) + entry("nan", zero + text("width", "nan")) +
                       entry("inf", zero + text("width", "inf")) + entry("good0", zero + text("width", "3"))),
         "bad0.png");
    load("bad3.plist",
         sheet("<key>format</key><integer>3</integer>",
               entry("negative3", three + text("spriteSize", "{10,-20}")) +
                   entry("nan3", three + text("spriteSize", "{nan,5}")) +
                   entry("good3", three + text("spriteSize", "{10,20}"))),
         "bad3.png");
    // In format 3 a negative or non-numeric spriteSize drops the frame too.
    for (const char* name : {"negative", "nan", "inf", "negative3", "nan3"})
        EXPECT_EQ(frame(name), nullptr) << name;
    ASSERT_NE(frame("good0"), nullptr);
    EXPECT_EQ(frame("good0")->getRectInPixels().size.width, 3);
    ASSERT_NE(frame("good3"), nullptr);
    EXPECT_EQ(frame("good3")->getRectInPixels().size.height, 20);
}

TEST_F(SpriteFrameTest, ExistingNamesKeepTheirFramesUntilRemoved)
{
    const std::string keys3 = text("spriteSize", "{4,4}") + text("textureRect", "{{0,0},{4,4}}");
    load("a.plist",
         sheet("<key>format</key><integer>3</integer>",
               entry("kept", keys3) + entry("dropped", keys3) +
                   entry("aliased", keys3 + "<key>aliases</key><array><string>nick</string></array>")),
         "a.png");
    CCSpriteFrame* kept = frame("kept");
    ASSERT_NE(kept, nullptr);
    // Loading the same sheet again leaves an existing name on its first frame.
    cache->addSpriteFramesWithFile(dir.file("a.plist").c_str());
    EXPECT_EQ(frame("kept"), kept);
    // Adding a frame directly under a name already held changes nothing either.
    cache->addSpriteFrame(CCSpriteFrame::frameWithTexture(nullptr, CCRect(0, 0, 1, 1)), "kept");
    EXPECT_EQ(frame("kept"), kept);

    // After the pool is cleared the cache holds the only reference to each frame. The extra
    // reference here keeps "kept" in use, so only the other frames count as unused.
    kept->retain();
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(frame("kept"), kept);
    EXPECT_EQ(frame("dropped"), nullptr);
    // An alias goes with the frame it names.
    EXPECT_EQ(frame("nick"), nullptr);  // its frame went too

    cache->addSpriteFramesWithFile(dir.file("a.plist").c_str());
    ASSERT_NE(frame("nick"), nullptr);
    // Removing by an alias removes the frame as well, so the frame's own name stops resolving too.
    cache->removeSpriteFrameByName("nick");
    EXPECT_EQ(frame("nick"), nullptr);
    EXPECT_EQ(frame("aliased"), nullptr);

    // Every frame of the sheet shares the texture of "a.png".
    cache->removeSpriteFramesFromTexture(kept->getTexture());
    EXPECT_EQ(frame("kept"), nullptr);
    // Balances the retain above once the cache has let go of the frame.
    kept->release();

    cache->addSpriteFramesWithFile(dir.file("a.plist").c_str());
    ASSERT_NE(frame("dropped"), nullptr);
    // Removal by file drops every frame the sheet names.
    cache->removeSpriteFramesFromFile(dir.file("a.plist").c_str());
    EXPECT_EQ(frame("dropped"), nullptr);
    EXPECT_EQ(frame("kept"), nullptr);
}
