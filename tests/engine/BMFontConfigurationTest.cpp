// Bitmap font description files: what the parser reads, what it refuses, and the shared cache.
#include <string>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCBMFontConfiguration.h"
#include "CCTexture2D.h"
#include "TestDir.h"

using namespace core2d;

namespace {

// Each glyph line spaces its fields with runs of blanks, and line ends are carriage return plus
// line feed. The values include a fractional x (10.5) and a negative xoffset (-1), so the tests
// show that the parser keeps both rather than truncating or dropping the sign.
const char* const kFont =
    "info face=\"Test\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=1,2,3,4 spacing=1,1\r\n"
    "common lineHeight=20 base=16 scaleW=256 scaleH=128 pages=1 packed=0\r\n"
    "page id=0 file=\"glyphs.png\"\r\n"
    "chars count=3\r\n"
    "char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=16    xadvance=5     page=0  chnl=15\r\n"
    "char id=65   x=10.5  y=20    width=12    height=14    xoffset=-1    yoffset=2     xadvance=11    page=0  chnl=15\r\n"
    "char id=86   x=30    y=20    width=12    height=14    xoffset=0     yoffset=2     xadvance=12    page=0  chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65  second=86  amount=-2";  // the last line has no line feed

// Every test gets a fresh directory, a texture size cap of 1024 and an empty font cache. Each test
// depends on all three.
class BMFontConfigurationTest : public ::testing::Test {
protected:
    // The cap of 1024 is the limit that the "too wide" case (1025) breaks and the "limit.fnt" file
    // (1024 by 1024) meets.
    void SetUp() override { CCTexture2D::setMaxTextureSize(1024); }
    void TearDown() override
    {
        // The shared cache is emptied so that a configuration loaded in one test is never handed
        // back to the next, whose directory holds different files under possibly the same names.
        FNTConfigRemoveCache();
        // Drains the objects that create() and the loader gave back autoreleased.
        CCPoolManager::getInstance()->pop();
        // Puts the cap back to 0 so that later tests do not inherit the 1024 set here.
        CCTexture2D::setMaxTextureSize(0);
    }
    // write(relative, text) creates the file and returns its full path; file(relative) only builds
    // the path; path() is the directory itself.
    vqtest::TestDir dir;
};

}  // namespace

TEST_F(BMFontConfigurationTest, ReadsGlyphsKerningAndCommonValues)
{
    // The font sits in a subfolder so that the atlas check below shows that the page file name is
    // joined to the font file's own folder, not to the working directory.
    const std::string path = dir.write("fonts/test.fnt", kFont);
    CCBMFontConfiguration* conf = CCBMFontConfiguration::create(path.c_str());
    ASSERT_NE(conf, nullptr);

    EXPECT_EQ(conf->getCommonHeight(), 20);
    // The four padding values are assigned in file order to top, right, bottom and left: 1, 2, 3,
    // 4.
    EXPECT_EQ(conf->getPadding().top, 1);
    EXPECT_EQ(conf->getPadding().right, 2);
    EXPECT_EQ(conf->getPadding().bottom, 3);
    EXPECT_EQ(conf->getPadding().left, 4);
    EXPECT_EQ(conf->getAtlasName(), dir.file("fonts/glyphs.png"));  // beside the font file

    EXPECT_EQ(conf->getCharacterSet(), (std::set<uint32_t>{32, 65, 86}));  // "chars count" is no glyph
    const _BMFontDef* a = conf->fontDefForCharacter(65);
    ASSERT_NE(a, nullptr);
    // An exact float compare is valid because 10.5 is representable, so any truncation to 10 fails
    // here.
    EXPECT_EQ(a->rect.origin.x, 10.5f);
    EXPECT_EQ(a->rect.origin.y, 20);
    EXPECT_EQ(a->rect.size.width, 12);
    EXPECT_EQ(a->rect.size.height, 14);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 11);
    ASSERT_NE(conf->fontDefForCharacter(32), nullptr);
    EXPECT_EQ(conf->fontDefForCharacter(32)->xAdvance, 5);
    // Code 66 has no char line, so the lookup gives null rather than a default glyph.
    EXPECT_EQ(conf->fontDefForCharacter(66), nullptr);

    // Read from the unterminated last line.
    EXPECT_EQ(conf->kerningAmountForKey(CCBMFontConfiguration::kerningKey(65, 86)), -2);
    // Kerning is directional: only (65, 86) is listed, and the swapped pair reads as 0, not as an
    // error.
    EXPECT_EQ(conf->kerningAmountForKey(CCBMFontConfiguration::kerningKey(86, 65)), 0);
}

TEST_F(BMFontConfigurationTest, CacheSharesByNameUntilPurged)
{
    const std::string path = dir.write("test.fnt", kFont);
    CCBMFontConfiguration* first = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(first, nullptr);
    // A second load with the identical path string is served from the cache as the same object.
    EXPECT_EQ(FNTConfigLoadFile(path.c_str()), first);
    // This names the same file through a "." segment, yet the loader gives a new object, so the
    // cache matches the path text and does not resolve it to a canonical file.
    const std::string otherForm = dir.path() + "/./test.fnt";
    CCBMFontConfiguration* second = FNTConfigLoadFile(otherForm.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    first->retain();  // as a label would
    FNTConfigRemoveCache();
    FNTConfigRemoveCache();  // a second purge has nothing to do
    // After the purges and the pool drain, the only remaining owner is the retain above, so
    // reading through first checks that the cache gave up its reference without destroying the
    // object.
    CCPoolManager::getInstance()->pop();
    EXPECT_EQ(first->getCommonHeight(), 20);  // alive through the holder's reference alone
    CCBMFontConfiguration* reloaded = FNTConfigLoadFile(path.c_str());
    EXPECT_NE(reloaded, nullptr);
    // After a purge the same path is parsed again into a new object.
    EXPECT_NE(reloaded, first);
    // Balances the retain taken before the purge.
    first->release();
}

TEST_F(BMFontConfigurationTest, RefusesFontsItCannotDraw)
{
    // A valid common line and a valid page line. Each case below breaks exactly one rule while
    // keeping the rest of the file acceptable.
    const std::string common = "common lineHeight=20 base=16 scaleW=256 scaleH=128 pages=1\n";
    const std::string page = "page id=0 file=\"glyphs.png\"\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"two pages", "common lineHeight=20 scaleW=256 scaleH=128 pages=2\n" + page},
        {"no page count", "common lineHeight=20 scaleW=256 scaleH=128\n" + page},
        {"second page", common + "page id=1 file=\"glyphs.png\"\n"},
        {"too wide", "common lineHeight=20 scaleW=1025 scaleH=128 pages=1\n" + page},
        {"too tall", "common lineHeight=20 scaleW=256 scaleH=99999999999999999999 pages=1\n" + page},
        {"unnamed page", common + "page id=0 file=glyphs.png\n"},
    };
    // Each file is tried both directly and through the cache loader, so a refusal must surface on
    // both routes and must not leave a cached entry that a later load would return.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the file name, for example "two pages.fnt", so every case reads
        // its own file.
        const std::string path = dir.write(std::string(c.name) + ".fnt", c.text);
        EXPECT_EQ(CCBMFontConfiguration::create(path.c_str()), nullptr);
        EXPECT_EQ(FNTConfigLoadFile(path.c_str()), nullptr);
    }
    // Neither a missing file nor a null path reaches the parser; both give null.
    EXPECT_EQ(FNTConfigLoadFile(dir.file("missing.fnt").c_str()), nullptr);
    EXPECT_EQ(FNTConfigLoadFile(nullptr), nullptr);

    // At the limit is still fine.
    const std::string path = dir.write("limit.fnt", "common lineHeight=20 scaleW=1024 scaleH=1024 pages=1\n" + page);
    // A size equal to the cap on both axes is accepted, so the comparison against the 1024 from
    // SetUp is inclusive.
    EXPECT_NE(FNTConfigLoadFile(path.c_str()), nullptr);
}

TEST_F(BMFontConfigurationTest, MalformedValuesStayInRange)
{
    // The input packs odd cases together: a lineHeight beyond 32 bits, a quoted file name with a
    // blank, out-of-range char fields, a repeated id, a bare "char", a kerning line lacking its
    // second code and amount, and a line with an unknown tag. The file must still load.
    const std::string path = dir.write("odd.fnt",
                                       "common lineHeight=99999999999 scaleW=8 scaleH=8 pages=1\n"
                                       "page id=0 file=\"a b.png\"\n"
                                       "char id=70 x=1e40 y=nan width=2 height=3 xoffset=70000 yoffset=-70000\n"
                                       "char id=70 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n"
                                       "char\n"
                                       "kerning first=1\n"
                                       "charset garbage\n");
    CCBMFontConfiguration* conf = CCBMFontConfiguration::create(path.c_str());
    ASSERT_NE(conf, nullptr);
    // 99999999999 does not fit an int, so the value is saturated to INT32_MAX instead of wrapping.
    EXPECT_EQ(conf->getCommonHeight(), INT32_MAX);
    EXPECT_EQ(conf->getAtlasName(), dir.file("a b.png"));  // a blank inside the quotes is kept
    // A code defined twice keeps its later definition; a bare "char" line defines code 0.
    const _BMFontDef* f = conf->fontDefForCharacter(70);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->xAdvance, 7);
    // Code 70 appears once even though two lines define it.
    EXPECT_EQ(conf->getCharacterSet(), (std::set<uint32_t>{0, 70}));
    // The incomplete kerning line either registers (1, 0) with amount 0 or is skipped; both give 0
    // here.
    EXPECT_EQ(conf->kerningAmountForKey(CCBMFontConfiguration::kerningKey(1, 0)), 0);

    // This file has no page line at all and is still accepted. It isolates the clamping of one
    // glyph with no later definition of the same code.
    const std::string clamped = dir.write("clamped.fnt",
                                          "common lineHeight=1 scaleW=8 scaleH=8 pages=1\n"
                                          "char id=71 x=1e40 y=nan xoffset=70000 yoffset=-70000 xadvance=9\n");
    conf = CCBMFontConfiguration::create(clamped.c_str());
    ASSERT_NE(conf, nullptr);
    f = conf->fontDefForCharacter(71);
    ASSERT_NE(f, nullptr);
    // 1e40 overflows a float, so it is clamped to 1.0e6 rather than becoming infinity.
    EXPECT_EQ(f->rect.origin.x, 1.0e6f);
    // NaN is turned into 0.
    EXPECT_EQ(f->rect.origin.y, 0);
    EXPECT_EQ(f->rect.size.width, 0);  // absent keys read as 0
    // 70000 and -70000 do not fit 16 bits, so they saturate to INT16_MAX and INT16_MIN.
    EXPECT_EQ(f->xOffset, INT16_MAX);
    EXPECT_EQ(f->yOffset, INT16_MIN);
    EXPECT_EQ(f->xAdvance, 9);
}
