#include "SCRect.h"

#include <algorithm>
#include <cmath>

using core2d::CCRect;

namespace VIZeridu {

CCRect SCRect::CCRectIntersection(const CCRect& a, const CCRect& b)
{
    if (!CCRect::CCRectIntersectsRect(a, b))
        return core2d::CCRectZero;
    const float minX = std::max(CCRect::CCRectGetMinX(a), CCRect::CCRectGetMinX(b));
    const float minY = std::max(CCRect::CCRectGetMinY(a), CCRect::CCRectGetMinY(b));
    const float maxX = std::min(CCRect::CCRectGetMaxX(a), CCRect::CCRectGetMaxX(b));
    const float maxY = std::min(CCRect::CCRectGetMaxY(a), CCRect::CCRectGetMaxY(b));
    CCRect result;
    result.origin.x = std::trunc(minX);
    result.origin.y = std::trunc(minY);
    // Built field by field: the truncated origin never lies past the far edge, but a NaN
    // edge must not reach the rectangle's checked constructor.
    result.size.width = std::trunc(maxX - result.origin.x);
    result.size.height = std::trunc(maxY - result.origin.y);
    return result;
}

}  // namespace VIZeridu
