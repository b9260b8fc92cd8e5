// Conversions between a pose record (position, skew, scale) and an affine matrix, used by
// bones, tweens and displays. The scratch values are shared: main thread only.
#pragma once

#include "CCAffineTransform.h"
#include "CCBaseData.h"
#include "CCGeometry.h"

namespace core2d {

class CCTransformHelp {
public:
    // Rewrites node relative to parentNode (both in the same space before the call).
    static void transformFromParent(CCBaseData& node, const CCBaseData& parentNode);
    // Equal and opposite skews are a rotation; other skews shear.
    static void nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix);
    static void matrixToNode(const CCAffineTransform& matrix, CCBaseData& node);
    // Add or subtract position, skew and scale; z order, whole turns and colour stay.
    static void nodeConcat(CCBaseData& target, const CCBaseData& source);
    static void nodeSub(CCBaseData& target, const CCBaseData& source);

    static CCAffineTransform helpMatrix1;
    static CCAffineTransform helpMatrix2;
    static CCPoint helpPoint1;
    static CCPoint helpPoint2;
};

}  // namespace core2d
