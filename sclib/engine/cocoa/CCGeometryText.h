// The text forms of points, sizes and rectangles found in property lists and skin files:
// "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Malformed or null texts give the zero value.
#pragma once

#include "CCGeometry.h"

namespace core2d {

CCPoint CCPointFromString(const char* pszContent);
CCSize CCSizeFromString(const char* pszContent);
// A negative or non-numeric width or height also gives the zero rectangle.
CCRect CCRectFromString(const char* pszContent);

}  // namespace core2d
