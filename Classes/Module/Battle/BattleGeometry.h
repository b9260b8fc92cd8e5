// Bearings and points around battle units. Angles that cross these functions are degrees,
// counter-clockwise from the +x axis of the map scene's node space; the insides work in radians.
// Scripts call all five under the same names and argument order.
#pragma once

#include "CCGeometry.h"

// The whole part of v toward zero, held inside the int range (a value that is not a number
// gives 0): positions and damage that came from a damaged record never reach an undefined
// conversion. A float argument converts exactly.
int truncToInt(double v);

// The bearing from `from` toward `to`, in (0, 360]: both points are first cut to whole units,
// so a target due +x gives 360, due -x 180, due +y 90, and coinciding points 180.
float getAngle(const core2d::CCPoint& from, const core2d::CCPoint& to);
// The point `distance` away from the centre at the bearing `angle`.
core2d::CCPoint getAnglePoint(int angle, int distance, core2d::CCPoint& centre);
// The point `distance` away from `from` in the direction of `toward` (whole units, as getAngle;
// coinciding points go along +x).
core2d::CCPoint getAnglePoint2(const core2d::CCPoint& toward, int distance, core2d::CCPoint& from);
// Whether the point lies in the fan of full opening `angle` degrees whose apex is the centre and
// whose axis points at `direction`; true when either point is the centre itself. The third
// argument reaches here from the scripts and decides nothing.
bool IsInFan(core2d::CCPoint& point, core2d::CCPoint& centre, int unused, int angle, core2d::CCPoint& direction);
// Always (0, 0); the arguments are not read.
core2d::CCPoint getPosOnTwoPosline(core2d::CCPoint& a, core2d::CCPoint& b, int n);
