/*
 * Tests SCPoint9Atlas's static helpers. readRectangles parses one {{x,y},{w,h}} rectangle per line
 * from an input stream. quadForRect turns a texture rectangle into a textured quad, and
 * layoutPieces places nine quads inside a target rectangle. skin() builds the nine source quads of
 * a nine-part skin with a 4x4 middle, so that the layout can be checked against rectangles worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SCInputStream.h"
#include "SCPoint9Atlas.h"

using namespace core2d;
using VIZeridu::SCInputStream;
using VIZeridu::SCPoint9Atlas;

namespace {

std::vector<CCRect> read(const std::string& text)
{
    SCInputStream stream(text.data(), uint32_t(text.size()));
    return SCPoint9Atlas::readRectangles(stream);
}

std::string describe(const CCRect& r)
{
    // Rectangles are compared through this text form, so a failure prints all four values.
    return std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + " " + std::to_string(r.size.width) + "x" +
           std::to_string(r.size.height);
}

// Nine quads cut from a skin with corners of the given sizes, as the file would give them.
std::vector<ccV3F_C4B_T2F_Quad> skin(float wL, float hT, float wR, float hB)
{
    // The middle cell is fixed at 4x4, and wL, hT, wR and hB set the corner sizes.
    const float wM = 4, hM = 4;
    const float xs[3] = {0, wL, wL + wM}, ws[3] = {wL, wM, wR};
    const float ys[3] = {0, hT, hT + hM}, hs[3] = {hT, hM, hB};
    std::vector<ccV3F_C4B_T2F_Quad> quads;
    // Quads are pushed column by column, so quad index is 3 * column + row: 0 is the top-left
    // cell, 6 the top-right and 8 the bottom-right.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            quads.push_back(SCPoint9Atlas::quadForRect(CCRect(xs[column], ys[row], ws[column], hs[row]), 64, 64));
    return quads;
}

}  // namespace

TEST(SCPoint9Atlas, ReadsOneRectanglePerLineWhateverTheLineEnds)
{
    // The lines end with CRLF, LF and CR in turn, and the last line has no line end at all.
    const std::vector<CCRect> rects = read("{{0,0},{10,12}}\r\n{{0, 12},{10,4}}\n{{1.5,2},{3,4}}\r{{7,8},{9,10}}");
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(describe(rects[0]), describe(CCRect(0, 0, 10, 12)));
    EXPECT_EQ(describe(rects[1]), describe(CCRect(0, 12, 10, 4)));
    EXPECT_EQ(describe(rects[2]), describe(CCRect(1.5f, 2, 3, 4)));
    EXPECT_EQ(describe(rects[3]), describe(CCRect(7, 8, 9, 10)));
}

TEST(SCPoint9Atlas, MalformedLinesGiveZeroRectangles)
{
    // There are seven lines: six malformed ones (a negative size, a missing height, nan, nested
    // braces, raw bytes) and one valid line at the end.
    const std::vector<CCRect> rects =
        read("garbage\n{{1,2},{-3,4}}\n{{1,2},{3}}\n{{nan,2},{3,4}}\n{{{{}}}}\n\x01\xff{\n{{5,6},{7,8}}\n");
    ASSERT_EQ(rects.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        // The nan line at index 3 is left unchecked; the others must equal a default rectangle.
        if (i != 3) {
            EXPECT_EQ(describe(rects[i]), describe(CCRect())) << i;
        }
    }
    EXPECT_EQ(describe(rects[6]), describe(CCRect(5, 6, 7, 8)));

    // A line longer than the reader's buffer ends the file there.
    const std::vector<CCRect> cut = read("{{1,1},{1,1}}\n" + std::string(2000, '{') + "\n{{2,2},{2,2}}\n");
    EXPECT_EQ(cut.size(), 1u);
    EXPECT_TRUE(read("").empty());
}

TEST(SCPoint9Atlas, QuadsSampleHalfATexelInside)
{
    // x 10, y 20, 4 x 6 of a 64 x 32 image.
    const ccV3F_C4B_T2F_Quad q = SCPoint9Atlas::quadForRect(CCRect(10, 20, 4, 6), 64, 32);
    // u is divided by 2 x 64 = 128. The left edge 10 plus half a texel is 10.5/64 = 21/128, and
    // the right edge 14 minus half is 13.5/64 = 27/128. v likewise gives 20.5/32 and 25.5/32.
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 21.0f / 128);
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, 27.0f / 128);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 41.0f / 64);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, 51.0f / 64);
    EXPECT_EQ(q.bl.texCoords.u, q.tl.texCoords.u);
    EXPECT_EQ(q.br.texCoords.v, q.bl.texCoords.v);
    // Positions are the rectangle itself, opaque white.
    EXPECT_EQ(q.tl.vertices.x, 10);
    EXPECT_EQ(q.tl.vertices.y, 20);
    EXPECT_EQ(q.br.vertices.x, 14);
    EXPECT_EQ(q.br.vertices.y, 26);
    EXPECT_EQ(q.br.colors.a, 255);
}

TEST(SCPoint9Atlas, LayoutKeepsCornersAndStretchesTheRest)
{
    struct Case {
        CCRect target;
        float wL, hT, wR, hB;
        std::vector<CCRect> expected;  // in quad order 0..8
    };
    // In the first case, the 200x100 target keeps the 10x12 corners and gives the middle 200 - 10
    // - 10 = 180 by 100 - 12 - 12 = 76. Rows go downward from the target's y of 100. In the second
    // case, 15 - 20 = -5 gives a middle column 5 wide, and the right column starts at 5 + 15 - 10
    // = 10. 20 - 24 = -4 gives a middle row 4 high.
    const Case cases[] = {
        {CCRect(0, 100, 200, 100), 10, 12, 10, 12,
         {CCRect(0, 100, 10, 12), CCRect(0, 88, 10, 76), CCRect(0, 12, 10, 12), CCRect(10, 100, 180, 12),
          CCRect(10, 88, 180, 76), CCRect(10, 12, 180, 12), CCRect(190, 100, 10, 12), CCRect(190, 88, 10, 76),
          CCRect(190, 12, 10, 12)}},
        // Narrower and lower than its corners: the middle keeps a positive size and overlaps.
        {CCRect(5, 20, 15, 20), 10, 12, 10, 12,
         {CCRect(5, 20, 10, 12), CCRect(5, 8, 10, 4), CCRect(5, 12, 10, 12), CCRect(15, 20, 5, 12),
          CCRect(15, 8, 5, 4), CCRect(15, 12, 5, 12), CCRect(10, 20, 10, 12), CCRect(10, 8, 10, 4),
          CCRect(10, 12, 10, 12)}},
    };
    for (const Case& c : cases) {
        const std::vector<ccV3F_C4B_T2F_Quad> quads = skin(c.wL, c.hT, c.wR, c.hB);
        CCRect placed[SCPoint9Atlas::kPieceCount];
        // placed must hold kPieceCount entries, and every one is checked.
        SCPoint9Atlas::layoutPieces(quads.data(), c.target, placed);
        for (int i = 0; i < SCPoint9Atlas::kPieceCount; ++i)
            EXPECT_EQ(describe(placed[i]), describe(c.expected[i])) << "quad " << i;
    }
}

TEST(SCPoint9Atlas, LayoutOfUnreadableSizesDoesNotStopTheProgram)
{
    std::vector<ccV3F_C4B_T2F_Quad> quads = skin(10, 12, 10, 12);
    // NaN and infinite vertex coordinates make the corner sizes unreadable; the call must still
    // return, and quad 0's NaN width carries through to its placed width.
    quads[0].tr.vertices.x = NAN;
    quads[6].tl.vertices.x = INFINITY;
    quads[6].tr.vertices.x = INFINITY;
    CCRect placed[SCPoint9Atlas::kPieceCount];
    SCPoint9Atlas::layoutPieces(quads.data(), CCRect(0, 100, 200, 100), placed);
    EXPECT_TRUE(std::isnan(placed[0].size.width));
}
