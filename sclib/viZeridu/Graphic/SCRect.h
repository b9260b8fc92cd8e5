// Whole-number rectangle arithmetic for clipping regions.
#pragma once

#include "CCGeometry.h"

namespace VIZeridu {

class SCRect {
public:
    // The overlap of a and b cut to whole numbers, or the zero rectangle when they do not
    // meet (rectangles that only touch do meet).
    static core2d::CCRect CCRectIntersection(const core2d::CCRect& a, const core2d::CCRect& b);
};

}  // namespace VIZeridu
