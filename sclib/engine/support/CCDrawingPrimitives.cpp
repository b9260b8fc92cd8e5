/*
 * Draws the debug primitives through the fixed-function GL vertex array. Each public shape builds
 * or receives its points in point units and hands them to drawVertices, which scales them by the
 * director's content scale factor and issues one glDrawArrays call with texturing and the colour
 * array switched off around it. Curves go through drawCurve, which samples a point function at
 * evenly spaced parameters and puts the exact destination last. Nothing is kept between calls.
 */
#include "CCDrawingPrimitives.h"

#include <cmath>
#include <vector>

#include <GLES/gl.h>

#include "CCDirector.h"

namespace core2d {

namespace {

// glVertexPointer with stride 0 reads tightly packed x,y floats, so a CCPoint must be exactly two
// floats with no padding.
static_assert(sizeof(CCPoint) == 2 * sizeof(GLfloat), "points are fed to GL as two-float vertices");

// Draws the points (in points) with the mode, scaled to pixels, with texturing and the colour
// array off for the call; the frame's usual state is back on afterwards.
void drawVertices(const CCPoint* points, size_t count, GLenum mode)
{
    if (!points || count == 0)
        return;
    const float factor = CCDirector::sharedDirector()->getContentScaleFactor();
    std::vector<CCPoint> scaled;
    // A factor of 1 draws the caller's array directly; with factor 2 the point (10,5) becomes
    // (20,10) pixels in the scaled copy, which lives until the draw call returns.
    if (factor != 1) {
        scaled.reserve(count);
        for (size_t i = 0; i < count; ++i)
            scaled.emplace_back(points[i].x * factor, points[i].y * factor);
        points = scaled.data();
    }

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);

    glVertexPointer(2, GL_FLOAT, 0, points);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));

    // These are switched back on whatever their state was before the call, so callers must draw
    // from a frame whose texturing and colour array are on.
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

// A line strip through pointAt(i / segments) for i < segments, ending exactly at destination.
template <typename PointAt>
void drawCurve(int segments, const CCPoint& destination, PointAt pointAt)
{
    // Fewer than one segment would divide by zero below and draw nothing useful.
    if (segments < 1)
        return;
    std::vector<CCPoint> points;
    points.reserve(static_cast<size_t>(segments) + 1);
    // t runs 0, 1/s, ..., (s-1)/s and never reaches 1; with 4 segments that is 0, 0.25, 0.5, 0.75,
    // then the destination, five vertices in all.
    for (int i = 0; i < segments; ++i)
        points.push_back(pointAt(static_cast<float>(i) / segments));
    points.push_back(destination);
    drawVertices(points.data(), points.size(), GL_LINE_STRIP);
}

}  // namespace

void ccDrawPoint(const CCPoint& point)
{
    drawVertices(&point, 1, GL_POINTS);
}

void ccDrawPoints(const CCPoint* points, unsigned int numberOfPoints)
{
    drawVertices(points, numberOfPoints, GL_POINTS);
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination)
{
    const CCPoint line[2] = {origin, destination};
    drawVertices(line, 2, GL_LINES);
}

void ccDrawPoly(const CCPoint* vertices, int numOfVertices, bool closePolygon)
{
    ccDrawPoly(vertices, numOfVertices, closePolygon, false);
}

void ccDrawPoly(const CCPoint* vertices, int numOfVertices, bool closePolygon, bool fill)
{
    // Checked before the cast to size_t, where a negative count would wrap to a huge number.
    if (numOfVertices <= 0)
        return;
    // Filling ignores closePolygon, since a triangle fan covers the whole polygon anyway.
    const GLenum mode = fill ? GL_TRIANGLE_FAN : (closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP);
    drawVertices(vertices, static_cast<size_t>(numOfVertices), mode);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, int segments, bool drawLineToCenter)
{
    if (segments < 1)  // no way round a circle in fewer steps; also keeps the division finite
        return;
    const float step = 2.0f * static_cast<float>(M_PI) / segments;
    std::vector<CCPoint> points;
    // One slot beyond the segments + 1 circle points is kept for the optional centre.
    points.reserve(static_cast<size_t>(segments) + 2);
    // The last point repeats the first angle plus a full turn, closing the strip; with 4 segments
    // the points lie at angle, angle + pi/2, angle + pi, angle + 3pi/2 and angle + 2pi.
    for (int i = 0; i <= segments; ++i) {
        const float rads = i * step;
        points.emplace_back(radius * cosf(rads + angle) + center.x, radius * sinf(rads + angle) + center.y);
    }
    if (drawLineToCenter)
        points.push_back(center);
    drawVertices(points.data(), points.size(), GL_LINE_STRIP);
}

void ccDrawQuadBezier(const CCPoint& origin, const CCPoint& control, const CCPoint& destination, int segments)
{
    drawCurve(segments, destination, [&](float t) {
        const float u = 1 - t;
        // At t = 0.5 the weights are 0.25, 0.5 and 0.25 for origin, control and destination.
        return CCPoint(u * u * origin.x + 2.0f * u * t * control.x + t * t * destination.x,
                       u * u * origin.y + 2.0f * u * t * control.y + t * t * destination.y);
    });
}

void ccDrawCubicBezier(const CCPoint& origin, const CCPoint& control1, const CCPoint& control2,
                       const CCPoint& destination, int segments)
{
    drawCurve(segments, destination, [&](float t) {
        const float u = 1 - t;
        // Bernstein weights; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
        return CCPoint(a * origin.x + b * control1.x + c * control2.x + d * destination.x,
                       a * origin.y + b * control1.y + c * control2.y + d * destination.y);
    });
}

}  // namespace core2d
