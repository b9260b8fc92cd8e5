/*
 * Checks SCTexture2D's static pixel helpers. getRectDataFromMatrix copies a rectangle out of a
 * row-major matrix of 16-bit pixels and writes no word past the copied pixels. It copies nothing
 * when the rectangle reaches outside the matrix, has zero width, or the source is null.
 * getRectDataFromTexture copies nothing from a null texture or from the empty texture, and
 * emptyTexture returns the same zero-sized placeholder on every call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SCTexture2D.h"

using namespace core2d;
using VIZeridu::SCTexture2D;

namespace {

// A 4 x 3 matrix whose pixel i holds i.
std::vector<uint16_t> matrix()
{
    // With rows of four, pixel (x, y) sits at index y*4 + x, so the 2 x 2 rectangle at (1, 1)
    // picks 5, 6 from row 1 and 9, 10 from row 2.
    std::vector<uint16_t> m(12);
    for (uint16_t i = 0; i < 12; ++i)
        m[i] = i;
    return m;
}

}  // namespace

TEST(SCTexture2D, CopiesRectanglesOutOfAPixelMatrix)
{
    const std::vector<uint16_t> m = matrix();
    struct Case {
        CCRect rect;
        std::vector<uint16_t> expected;
    };
    const Case cases[] = {
        {CCRect(1, 1, 2, 2), {5, 6, 9, 10}},
        {CCRect(0, 0, 4, 1), {0, 1, 2, 3}},
        {CCRect(3, 0, 1, 3), {3, 7, 11}},
        {CCRect(0, 0, 4, 3), m},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> out(c.expected.size() + 1, 0xBEEF);  // one canary after the copy
        SCTexture2D::getRectDataFromMatrix(m.data(), CCSize(4, 3), c.rect, out.data());
        std::vector<uint16_t> expected = c.expected;
        expected.push_back(0xBEEF);
        EXPECT_EQ(out, expected);
    }
}

TEST(SCTexture2D, RectanglesReachingOutsideTheMatrixCopyNothing)
{
    const std::vector<uint16_t> m = matrix();
    // Each rectangle fails a different bound on the 4 x 3 matrix: x + width = 5 > 4, y + height =
    // 4 > 3, a zero width, and (after the next line) a negative x on row 3.
    CCRect outside[] = {CCRect(3, 0, 2, 1), CCRect(0, 2, 1, 2), CCRect(0, 0, 0, 1), CCRect(4, 3, 1, 1)};
    outside[3].origin.x = -1;
    for (const CCRect& rect : outside) {
        std::vector<uint16_t> out(16, 0xBEEF);
        SCTexture2D::getRectDataFromMatrix(m.data(), CCSize(4, 3), rect, out.data());
        EXPECT_EQ(out, std::vector<uint16_t>(16, 0xBEEF));
    }
    std::vector<uint16_t> out(4, 0xBEEF);
    SCTexture2D::getRectDataFromMatrix(nullptr, CCSize(4, 3), CCRect(0, 0, 1, 1), out.data());
    EXPECT_EQ(out[0], 0xBEEF);

    // Textures without kept pixels have nothing to copy.
    SCTexture2D::getRectDataFromTexture(nullptr, CCRect(0, 0, 1, 1), out.data());
    // Neither call changes out[0], which still holds the canary written before the copies.
    SCTexture2D::getRectDataFromTexture(SCTexture2D::emptyTexture(), CCRect(0, 0, 1, 1), out.data());
    EXPECT_EQ(out[0], 0xBEEF);
}

TEST(SCTexture2D, TheEmptyTextureIsOneUninitialisedPlaceholder)
{
    SCTexture2D* empty = SCTexture2D::emptyTexture();
    ASSERT_NE(empty, nullptr);
    // A second call yields the same pointer, so every caller shares one placeholder.
    EXPECT_EQ(SCTexture2D::emptyTexture(), empty);
    EXPECT_EQ(empty->getName(), 0u);
    EXPECT_EQ(empty->getPixelsWide(), 0u);
    EXPECT_TRUE(empty->getStringNodes().empty());
}
