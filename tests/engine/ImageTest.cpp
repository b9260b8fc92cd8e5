/*
 * Tests of CCImage decoding, saving and text rendering, built on PNG and JPEG files made in memory
 * by the fixture header and on files in a temporary directory. Decoding goes through
 * initWithImageData or initWithImageFileThreadSafe, and results are read back through getData as
 * four bytes per pixel in rows of getWidth pixels. Decoded PNGs of every colour type must come out
 * as premultiplied 8-bit RGBA, and the leading bytes, not the format argument or the file
 * extension, choose the decoder. A failed decode must leave the image's earlier contents in place.
 * Text is rendered at size 20 from a DejaVu Sans file at a fixed system path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCImage.h"
#include "ImageTestFixtures.h"
#include "TestDir.h"

using namespace core2d;

namespace {

// Font file for the text tests; the family test expects the family name "DejaVu Sans" to resolve
// to this same face.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Passes 1, 1 as the size arguments; for encoded formats the file's own header decides the size,
// as the tests check through getWidth and getHeight.
bool decode(CCImage& image, const std::string& bytes, EImageFormat format = kCCImageFormatPNG)
{
    return image.initWithImageData(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), format, 1, 1);
}

// Reads the RGBA bytes at (x, y) from a tightly packed four-byte-per-pixel buffer: in a
// 2-pixel-wide image, pixel (1, 0) starts at byte 4 and pixel (0, 1) at byte 8. Callers must stay
// inside the image.
std::vector<unsigned char> pixel(CCImage& image, int x, int y)
{
    const unsigned char* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Rows [from, to) of a rendered text hold at least one visible pixel.
bool anyLit(CCImage& image, int fromRow, int toRow, int fromCol = 0, int toCol = -1)
{
    // A negative toCol stands for the full width, so anyLit(img, 0, h) scans whole rows.
    if (toCol < 0)
        toCol = image.getWidth();
    for (int y = fromRow; y < toRow; ++y)
        for (int x = fromCol; x < toCol; ++x)
            if (pixel(image, x, y)[3] != 0)
                return true;
    return false;
}

CCImage* renderText(const char* text, int width, int height, ETextAlign align, const char* font = kFont)
{
    auto* image = new CCImage();
    // Size is fixed at 20; on failure the image is deleted and null returned, which the tests turn
    // into a failed ASSERT.
    if (!image->initWithStringShadowStroke(text, width, height, align, font, 20)) {
        delete image;
        return nullptr;
    }
    return image;
}

}  // namespace

TEST(ImageTest, RawDataIsCopiedWhenLongEnough)
{
    std::vector<unsigned char> raw(16);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<unsigned char>(i);
    CCImage image;
    // Raw data needs a positive size and enough bytes for it: 2 x 2 pixels at 4 bytes each is 16,
    // so 15 bytes fails, as do a zero or negative dimension and a null pointer.
    EXPECT_FALSE(image.initWithImageData(raw.data(), 16, kCCImageFormatRawData, 1, 1, 0, 2, 8));
    EXPECT_FALSE(image.initWithImageData(raw.data(), 16, kCCImageFormatRawData, 1, 1, -2, 2, 8));
    EXPECT_FALSE(image.initWithImageData(raw.data(), 15, kCCImageFormatRawData, 1, 1, 2, 2, 8));
    EXPECT_FALSE(image.initWithImageData(nullptr, 16, kCCImageFormatRawData, 1, 1, 2, 2, 8));
    // None of the failed calls leaves a buffer behind.
    EXPECT_EQ(image.getData(), nullptr);

    ASSERT_TRUE(image.initWithImageData(raw.data(), 16, kCCImageFormatRawData, 1, 1, 2, 2, 8));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getDataLen(), 16u);
    // Raw bytes are kept exactly as given and marked as straight alpha, unlike decoded PNGs.
    EXPECT_EQ(std::vector<unsigned char>(image.getData(), image.getData() + 16), raw);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
}

TEST(ImageTest, PngOfEveryKindBecomesPremultipliedRGBA)
{
    // Straight alpha in the file: (200, 100, 50) at alpha 128 is stored premultiplied.
    const std::string rgba = vqtest::makePng(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128, 10, 20, 30, 255});
    // Opaque 24-bit, 2-bit grey and a 4-bit palette all come out as RGBA with alpha 255.
    const std::string rgb = vqtest::makePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
    const std::string grey2 = vqtest::makePng(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B});  // 0, 1, 2, 3
    const std::string palette = vqtest::makePng(2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x10},
                                                {{9, 8, 7}, {40, 50, 60}});
    struct Case {
        const char* name;
        // A reference to the strings built above, so the cases must not outlive them.
        const std::string& file;
        std::vector<unsigned char> first, second;
    };
    // Worked expectations: straight 200 at alpha 128 becomes 200 * 128 / 255 = 100.4, so 100 (and
    // 50, 25); a 2-bit grey of 1 scales to 255 / 3 = 85; the palette byte 0x10 holds index 1 then
    // index 0, so the first pixel takes the second palette entry.
    const Case cases[] = {
        {"rgba", rgba, {100, 50, 25, 128}, {10, 20, 30, 255}},
        {"rgb", rgb, {1, 2, 3, 255}, {4, 5, 6, 255}},
        {"2-bit grey", grey2, {0, 0, 0, 255}, {85, 85, 85, 255}},
        {"4-bit palette", palette, {40, 50, 60, 255}, {9, 8, 7, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCImage image;
        ASSERT_TRUE(decode(image, c.file));
        EXPECT_EQ(image.getHeight(), 1);
        EXPECT_EQ(image.getBitsPerComponent(), 8);
        EXPECT_TRUE(image.hasAlpha());
        EXPECT_TRUE(image.isPremultipliedAlpha());
        EXPECT_EQ(pixel(image, 0, 0), c.first);
        EXPECT_EQ(pixel(image, 1, 0), c.second);
    }
}

TEST(ImageTest, FormatIsFoundFromTheBytesNotTheArgumentOrName)
{
    const std::string jpeg = vqtest::makeJpeg(16, 8, 200, 40, 40);
    CCImage image;
    // A JPEG passed with the PNG format still decodes; colours are checked within 3 because the
    // compression is lossy.
    ASSERT_TRUE(decode(image, jpeg, kCCImageFormatPNG));
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 8);
    std::vector<unsigned char> p = pixel(image, 7, 3);
    EXPECT_NEAR(p[0], 200, 3);
    EXPECT_NEAR(p[1], 40, 3);
    EXPECT_EQ(p[3], 255);

    // Grey and (inverted, as Photoshop writes it) CMYK JPEGs come out as RGB.
    struct JpegCase {
        std::vector<unsigned char> sample;
        int r, g, b;
    };
    // A one-component grey sample and a four-component CMYK sample. For the CMYK one each channel
    // works out as component times K over 255: 0 * 255 / 255 = 0 and 255 * 255 / 255 = 255, giving
    // (0, 255, 255).
    for (const JpegCase& c : {JpegCase{{90}, 90, 90, 90}, JpegCase{{0, 255, 255, 255}, 0, 255, 255}}) {
        SCOPED_TRACE(c.sample.size());
        CCImage other;
        ASSERT_TRUE(decode(other, vqtest::makeJpegOf(8, 8, c.sample)));
        std::vector<unsigned char> q = pixel(other, 4, 4);
        EXPECT_NEAR(q[0], c.r, 3);
        EXPECT_NEAR(q[1], c.g, 3);
        EXPECT_NEAR(q[2], c.b, 3);
        EXPECT_EQ(q[3], 255);
    }

    // Resources ship a JPEG under ".pn" and a PNG under ".jp".
    vqtest::TestDir dir;
    const std::string pn = dir.write("photo.pn", jpeg);
    const std::string jp = dir.write("icon.jp", vqtest::makePng(3, 2, PNG_COLOR_TYPE_GRAY, 8, std::vector<unsigned char>(6, 7)));
    CCImage fromPn, fromJp;
    // Both the extension and the format argument point the wrong way, yet each file loads by its
    // leading bytes.
    EXPECT_TRUE(fromPn.initWithImageFileThreadSafe(pn.c_str(), kCCImageFormatPNG));
    EXPECT_EQ(fromPn.getWidth(), 16);
    EXPECT_TRUE(fromJp.initWithImageFileThreadSafe(jp.c_str(), kCCImageFormatJPG));
    EXPECT_EQ(fromJp.getWidth(), 3);
}

TEST(ImageTest, DamagedFilesFailAndLeaveTheImageAsItWas)
{
    // Keeps the missing-file case at the end of this test from raising a popup notification.
    CCFileUtils::setIsPopupNotify(false);
    const std::string png = vqtest::makePng(8, 8, PNG_COLOR_TYPE_RGB, 8, std::vector<unsigned char>(8 * 8 * 3, 90));
    const std::string jpeg = vqtest::makeJpeg(32, 32, 1, 2, 3);
    std::string corruptPng = png;
    // Byte 20 is the first byte of the height field: the 8-byte signature, a 4-byte chunk length
    // and the 4-byte IHDR type fill bytes 0 to 15, and the width fills 16 to 19.
    corruptPng[20] ^= 0x7F;  // inside IHDR: the checksum no longer matches
    // Cut inside the scan data: libjpeg would call it whole with grey rows.
    const std::string photo = vqtest::makeJpegOf(64, 64, {0, 0, 0}, 7);
    std::string bigHeader = photo.substr(0, photo.size() * 6 / 10);
    const size_t sof = bigHeader.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    // In the frame header, after the two marker bytes, two length bytes and one precision byte,
    // offsets 5 and 7 are the high bytes of the height and the width.
    bigHeader[sof + 5] = bigHeader[sof + 7] = 0x10;  // now declares 4096 x 4096
    // Each of these must fail: cut or corrupt PNGs, cut JPEGs, an unknown and a one-byte
    // signature, a JPEG cut in its scan data, and a header declaring more than its data holds,
    // with or without an end marker.
    const std::string inputs[] = {
        png.substr(0, png.size() / 2), png.substr(0, 8), corruptPng, jpeg.substr(0, jpeg.size() / 3),
        jpeg.substr(0, 3), "GIF89a........", std::string(1, '\0'), photo.substr(0, photo.size() * 6 / 10),
        bigHeader,
        // The scan data ends early but the end marker is there: libjpeg only warns of a
        // premature end of the data segment.
        bigHeader + "\xff\xd9", photo.substr(0, photo.size() / 2) + "\xff\xd9",
    };
    CCImage image;
    // A 1 x 1 image is loaded first so that each failure can be shown to keep the width of 1.
    ASSERT_TRUE(decode(image, vqtest::makePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {5})));
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(decode(image, bytes));
        EXPECT_EQ(image.getWidth(), 1);
    }
    // Bytes between two header segments are only a harmless warning: the picture is whole.
    std::string padded = jpeg;
    const size_t quantTables = padded.find("\xff\xdb");
    ASSERT_NE(quantTables, std::string::npos);
    // Three junk bytes right before the quantisation-table marker; the decode must still succeed
    // and give the full 32-pixel width.
    padded.insert(quantTables, "\x12\x34\x56");
    EXPECT_TRUE(decode(image, padded));
    EXPECT_EQ(image.getWidth(), 32);

    // Null data, a zero length and a missing file each return false.
    EXPECT_FALSE(image.initWithImageData(nullptr, 10, kCCImageFormatPNG));
    EXPECT_FALSE(image.initWithImageData(const_cast<char*>(png.data()), 0, kCCImageFormatPNG));
    EXPECT_FALSE(image.initWithImageFileThreadSafe("/no/such/file.png"));
}

TEST(ImageTest, SavesPngWithAlphaAndJpegWithoutThroughATemporaryFile)
{
    vqtest::TestDir dir;
    // Premultiplied (100, 50, 25, 128) is straight (199, 100, 50, 128) in the file.
    const std::string source = vqtest::makePng(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128, 0, 255, 0, 255});
    CCImage image;
    ASSERT_TRUE(decode(image, source));

    const std::string png = dir.file("shot.png");
    // false keeps alpha. Premultiplied 100 at alpha 128 is written as about 100 * 255 / 128 = 199
    // and read back as 199 * 128 / 255, about 100, so the round trip returns the same pixel.
    ASSERT_TRUE(image.saveToFile(png.c_str(), false));
    CCImage back;
    // image itself is also reloaded from the saved file, so the saves that follow start from the
    // round-tripped data.
    ASSERT_TRUE(image.initWithImageFileThreadSafe(png.c_str()) && back.initWithImageFileThreadSafe(png.c_str()));
    EXPECT_EQ(pixel(back, 0, 0), (std::vector<unsigned char>{100, 50, 25, 128}));

    // Dropping alpha keeps the first three bytes of each pixel, opaque.
    const std::string opaque = dir.file("opaque.png");
    // true drops alpha without undoing the premultiplication, so the opaque pixel keeps the darker
    // (100, 50, 25) rather than (199, 100, 50).
    ASSERT_TRUE(image.saveToFile(opaque.c_str(), true));
    ASSERT_TRUE(back.initWithImageFileThreadSafe(opaque.c_str()));
    EXPECT_EQ(pixel(back, 0, 0), (std::vector<unsigned char>{100, 50, 25, 255}));

    // Anything without ".png" in its path is a JPEG, alpha or not.
    const std::string jpg = dir.file("shot.jpg");
    ASSERT_TRUE(image.saveToFile(jpg.c_str(), false));
    std::string bytes = vqtest::readFile(jpg);
    ASSERT_GE(bytes.size(), 3u);
    // 0xFF 0xD8 is the JPEG start-of-image marker, showing the alpha image was written as JPEG.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    ASSERT_TRUE(back.initWithImageFileThreadSafe(jpg.c_str()));
    EXPECT_EQ(back.getWidth(), 2);

    // Only the finished files are left; a folder that does not exist is a failure.
    EXPECT_FALSE(image.saveToFile(dir.file("no/such/folder/x.png").c_str(), false));
    int files = 0;
    // Exactly the three saved files must be present: any temporary file used while saving, and
    // anything from the failed save into a missing folder, must be gone.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 3);
    CCImage empty;
    // An image never initialised has no data, so saving it fails.
    EXPECT_FALSE(empty.saveToFile(dir.file("empty.png").c_str()));
}

TEST(ImageTest, TextIsAsLargeAsItsLinesAndCentredVerticallyInATallerBox)
{
    // Width and height of 0 make the image exactly as large as the text.
    std::unique_ptr<CCImage> a(renderText("a", 0, 0, kAlignCenter));
    std::unique_ptr<CCImage> bb(renderText("bb", 0, 0, kAlignCenter));
    std::unique_ptr<CCImage> both(renderText("a\nbb", 0, 0, kAlignCenter));
    ASSERT_TRUE(a && bb && both);
    EXPECT_TRUE(both->hasAlpha());
    EXPECT_TRUE(both->isPremultipliedAlpha());
    EXPECT_EQ(both->getWidth(), bb->getWidth());
    EXPECT_GT(bb->getWidth(), a->getWidth());
    // One line's height is taken from the single-line render; the two-line render must be exactly
    // twice that, with ink in each half.
    const int lineHeight = a->getHeight();
    EXPECT_EQ(both->getHeight(), 2 * lineHeight);
    EXPECT_TRUE(anyLit(*both, 0, lineHeight));
    EXPECT_TRUE(anyLit(*both, lineHeight, 2 * lineHeight));

    // In a 100-pixel box the pair starts at the whole part of (100 - text height) / 2, even
    // when the alignment asks for the top.
    std::unique_ptr<CCImage> boxed(renderText("a\nbb", 0, 100, kAlignTopLeft));
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->getHeight(), 100);
    // 100 - 2 * lineHeight is always even, so the division is exact: with 24-pixel lines the text
    // starts at row 26, the first line fills rows 26 to 49, and rows from 74 on must be blank.
    const int start = (100 - 2 * lineHeight) / 2;
    EXPECT_FALSE(anyLit(*boxed, 0, start));
    EXPECT_TRUE(anyLit(*boxed, start, start + lineHeight));
    EXPECT_FALSE(anyLit(*boxed, start + 2 * lineHeight, 100));
}

TEST(ImageTest, TextAlignsHorizontallyAndWrapsToTheWidth)
{
    const int w = 200;
    std::unique_ptr<CCImage> left(renderText("a", w, 0, kAlignTopLeft));
    std::unique_ptr<CCImage> right(renderText("a", w, 0, kAlignRight));
    std::unique_ptr<CCImage> centre(renderText("a", w, 0, kAlignCenter));
    ASSERT_TRUE(left && right && centre);
    const int h = left->getHeight();
    EXPECT_EQ(left->getWidth(), w);
    // 20-pixel strips at each edge and a 30-pixel band about the centre decide the alignment, so
    // one "a" at size 20 must fit inside each.
    EXPECT_TRUE(anyLit(*left, 0, h, 0, 20));
    EXPECT_FALSE(anyLit(*left, 0, h, 20, w));
    EXPECT_TRUE(anyLit(*right, 0, h, w - 20, w));
    EXPECT_FALSE(anyLit(*right, 0, h, 0, w - 20));
    EXPECT_TRUE(anyLit(*centre, 0, h, w / 2 - 15, w / 2 + 15));
    EXPECT_FALSE(anyLit(*centre, 0, h, 0, w / 2 - 15));

    // Words that do not fit on one line move to the next.
    std::unique_ptr<CCImage> wrapped(renderText("word word word word", 80, 0, kAlignTopLeft));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->getWidth(), 80);
    // Four words in 80 pixels must take at least three lines of the single-line height.
    EXPECT_GE(wrapped->getHeight(), 3 * h);
}

TEST(ImageTest, FontsAreFoundByFamilyOrFileAndFallBackToACJKCapableOne)
{
    // A family the system knows gives the same face as its file.
    std::unique_ptr<CCImage> byFile(renderText("bb", 0, 0, kAlignCenter, kFont));
    std::unique_ptr<CCImage> byFamily(renderText("bb", 0, 0, kAlignCenter, "DejaVu Sans"));
    ASSERT_TRUE(byFile && byFamily);
    // The same width and height, not the same pixels, are taken as proof of the same face.
    EXPECT_EQ(byFamily->getWidth(), byFile->getWidth());
    EXPECT_EQ(byFamily->getHeight(), byFile->getHeight());

    // The named font lacks the ideographs; an unknown name uses the system font.
    for (const char* font : {kFont, "No Such Font Family", ""}) {
        SCOPED_TRACE(font);
        std::unique_ptr<CCImage> cjk(renderText("\xE4\xB8\xAD\xE6\x96\x87", 0, 0, kAlignCenter, font));  // 中文
        ASSERT_TRUE(cjk);
        // A width of at least 36 and some ink show the two characters were drawn by some face,
        // whichever font was asked for.
        EXPECT_GE(cjk->getWidth(), 36);
        EXPECT_TRUE(anyLit(*cjk, 0, cjk->getHeight()));
    }
    CCImage image;
    // Null and empty text both fail.
    EXPECT_FALSE(image.initWithStringShadowStroke(nullptr, 0, 0, kAlignCenter, kFont, 20));
    EXPECT_FALSE(image.initWithStringShadowStroke("", 0, 0, kAlignCenter, kFont, 20));
}
