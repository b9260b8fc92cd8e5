#include <cmath>

#include <GLES/gl.h>

#include "CCDirector.h"
#include "CCDrawingPrimitives.h"
#include "CCPointExtension.h"
#include "GLFixture.h"

using namespace core2d;
using vqtest::Rgba;

namespace {

const Rgba kInkRed{255, 0, 0, 255};
const Rgba kInkClear{0, 0, 0, 0};

}  // namespace

// Coordinates sit on pixel centres (x.5) so that every rasteriser lights the same pixels.
class DrawingPrimitivesTest : public vqtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        setViewportSize(64, 64);
    }
    // Every reset, also those between the cases of one test, draws in red.
    void resetGLState() override
    {
        GLFixture::resetGLState();
        glColor4f(1, 0, 0, 1);
    }
    void TearDown() override
    {
        CCDirector::sharedDirector()->setContentScaleFactor(1);
        GLFixture::TearDown();
    }

    // The primitives leave texturing and the colour and texture-coordinate arrays on.
    void expectFrameStateRestored()
    {
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    }
};

TEST_F(DrawingPrimitivesTest, PointsLightExactlyTheirPixels)
{
    ccDrawPoint(ccp(10.5f, 20.5f));
    EXPECT_EQ(readPixel(10, 20), kInkRed);
    EXPECT_EQ(countLitPixels(), 1);
    expectFrameStateRestored();

    const CCPoint more[3] = {ccp(1.5f, 1.5f), ccp(2.5f, 1.5f), ccp(40.5f, 50.5f)};
    ccDrawPoints(more, 3);
    EXPECT_EQ(readPixel(40, 50), kInkRed);
    EXPECT_EQ(countLitPixels(), 4);
}

TEST_F(DrawingPrimitivesTest, LineRunsBetweenItsEnds)
{
    ccDrawLine(ccp(5.5f, 7.5f), ccp(30.5f, 7.5f));
    EXPECT_EQ(readPixel(6, 7), kInkRed);
    EXPECT_EQ(readPixel(29, 7), kInkRed);
    EXPECT_EQ(readPixel(40, 7), kInkClear);
    EXPECT_EQ(readPixel(17, 8), kInkClear);
    EXPECT_EQ(countLitPixels(), 25);
    expectFrameStateRestored();
}

TEST_F(DrawingPrimitivesTest, PolygonOpenClosedAndFilled)
{
    const CCPoint square[4] = {ccp(10.5f, 10.5f), ccp(30.5f, 10.5f), ccp(30.5f, 30.5f), ccp(10.5f, 30.5f)};
    const struct {
        bool closed, fill;
        Rgba leftEdge, inside;
    } cases[] = {
        {false, false, kInkClear, kInkClear},  // open strip: no edge back to the start
        {true, false, kInkRed, kInkClear},     // closed loop
        {true, true, kInkRed, kInkRed},        // triangle fan
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "closed " << c.closed << " fill " << c.fill);
        setViewportSize(64, 64);
        if (c.fill)
            ccDrawPoly(square, 4, c.closed, true);
        else
            ccDrawPoly(square, 4, c.closed);
        EXPECT_EQ(readPixel(10, 20), c.leftEdge);
        EXPECT_EQ(readPixel(20, 20), c.inside);
        EXPECT_EQ(readPixel(20, 10), kInkRed);  // the bottom edge is always drawn
        expectFrameStateRestored();
    }
}

TEST_F(DrawingPrimitivesTest, CircleWithAndWithoutLineToCentre)
{
    for (bool toCentre : {false, true}) {
        SCOPED_TRACE(toCentre);
        setViewportSize(64, 64);
        ccDrawCircle(ccp(32.5f, 32.5f), 20, 0, 32, toCentre);
        EXPECT_EQ(readPixel(32, 52), kInkRed);  // a vertex at the top of the circle
        EXPECT_EQ(readPixel(12, 32), kInkRed);  // and one at the left
        // The extra vertex closes the strip from the last point (angle 2π) to the centre.
        EXPECT_EQ(readPixel(42, 32), toCentre ? kInkRed : kInkClear);
        EXPECT_EQ(readPixel(32, 40), kInkClear);
    }
}

TEST_F(DrawingPrimitivesTest, CircleStartsAtTheGivenAngle)
{
    // A quarter-turn start puts the first and last vertex at the top; the line to the centre
    // then runs vertically.
    ccDrawCircle(ccp(32.5f, 32.5f), 20, static_cast<float>(M_PI / 2), 32, true);
    EXPECT_EQ(readPixel(32, 42), kInkRed);
    EXPECT_EQ(readPixel(42, 32), kInkClear);
}

TEST_F(DrawingPrimitivesTest, QuadBezierWithOneSegmentIsTheStraightLine)
{
    ccDrawQuadBezier(ccp(5.5f, 7.5f), ccp(60.5f, 60.5f), ccp(30.5f, 7.5f), 1);
    const int bezierPixels = countLitPixels();
    EXPECT_EQ(readPixel(17, 7), kInkRed);
    EXPECT_EQ(readPixel(40, 40), kInkClear);

    setViewportSize(64, 64);
    ccDrawLine(ccp(5.5f, 7.5f), ccp(30.5f, 7.5f));
    EXPECT_EQ(countLitPixels(), bezierPixels);
}

TEST_F(DrawingPrimitivesTest, BezierCurvesPassThroughTheirMidpoints)
{
    // Two segments: the vertex at t = 0.5 is (30.5, 30.5) for the quadratic curve and
    // (30.5, 40.5) for the cubic one.
    ccDrawQuadBezier(ccp(10.5f, 10.5f), ccp(30.5f, 50.5f), ccp(50.5f, 10.5f), 2);
    EXPECT_EQ(readPixel(30, 30), kInkRed);
    EXPECT_EQ(readPixel(30, 40), kInkClear);
    EXPECT_EQ(readPixel(20, 20), kInkRed);  // half way along the first segment

    setViewportSize(64, 64);
    ccDrawCubicBezier(ccp(10.5f, 10.5f), ccp(10.5f, 50.5f), ccp(50.5f, 50.5f), ccp(50.5f, 10.5f), 2);
    EXPECT_EQ(readPixel(30, 40), kInkRed);
    EXPECT_EQ(readPixel(20, 25), kInkRed);
    EXPECT_EQ(readPixel(30, 30), kInkClear);
    expectFrameStateRestored();
}

TEST_F(DrawingPrimitivesTest, RetinaScaleMultipliesPoints)
{
    CCDirector::sharedDirector()->setContentScaleFactor(2);
    setViewportSize(64, 64);  // back to the pixel projection
    ccDrawPoint(ccp(10.25f, 20.25f));
    EXPECT_EQ(readPixel(20, 40), kInkRed);
    EXPECT_EQ(readPixel(10, 20), kInkClear);
    EXPECT_EQ(countLitPixels(), 1);
}

TEST_F(DrawingPrimitivesTest, EmptyShapesDrawNothing)
{
    const CCPoint one = ccp(5.5f, 5.5f);
    ccDrawPoly(&one, 0, true, true);
    ccDrawPoly(&one, -3, true);
    ccDrawPoints(nullptr, 5);
    ccDrawCircle(one, 10, 0, 0, true);
    ccDrawCircle(one, 10, 0, -4, false);
    ccDrawQuadBezier(one, one, one, 0);
    ccDrawCubicBezier(one, one, one, one, -1);
    EXPECT_EQ(countLitPixels(), 0);
}
