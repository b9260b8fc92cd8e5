// Immediate drawing of points, lines, polygons, circles and Bézier curves in the current GL
// colour, for debugging and simple widget shapes. Coordinates are in points; each call
// allocates its vertices, so they suit a few shapes per frame.
#pragma once

#include "CCGeometry.h"

namespace core2d {

void ccDrawPoint(const CCPoint& point);
void ccDrawPoints(const CCPoint* points, unsigned int numberOfPoints);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
// An outline: a closed loop or an open strip.
void ccDrawPoly(const CCPoint* vertices, int numOfVertices, bool closePolygon);
// Filled as a triangle fan, otherwise the outline.
void ccDrawPoly(const CCPoint* vertices, int numOfVertices, bool closePolygon, bool fill);
// segments + 1 points from angle all the way round; drawLineToCenter adds the centre last.
void ccDrawCircle(const CCPoint& center, float radius, float angle, int segments, bool drawLineToCenter);
void ccDrawQuadBezier(const CCPoint& origin, const CCPoint& control, const CCPoint& destination, int segments);
void ccDrawCubicBezier(const CCPoint& origin, const CCPoint& control1, const CCPoint& control2,
                       const CCPoint& destination, int segments);

}  // namespace core2d
