/*
 * Converts pose records to affine matrices and back, and does field-by-field addition and
 * subtraction of poses. The conversions work through four static scratch values.
 * transformFromParent fills helpMatrix1 and helpMatrix2, and matrixToNode overwrites helpPoint1
 * and helpPoint2, so two calls must not overlap.
 */
#include "CCTransformHelp.h"

#include <cmath>

namespace core2d {

CCAffineTransform CCTransformHelp::helpMatrix1 = CCAffineTransformIdentity;
CCAffineTransform CCTransformHelp::helpMatrix2 = CCAffineTransformIdentity;
CCPoint CCTransformHelp::helpPoint1;
CCPoint CCTransformHelp::helpPoint2;

void CCTransformHelp::transformFromParent(CCBaseData& node, const CCBaseData& parentNode)
{
    nodeToMatrix(node, helpMatrix1);
    nodeToMatrix(parentNode, helpMatrix2);
    helpMatrix2 = CCAffineTransformInvert(helpMatrix2);
    // The node's matrix is applied first, then the parent's inverse. For example, with a parent at
    // x=10 and a node at x=15, both unrotated and unscaled, the result is x=5.
    helpMatrix1 = CCAffineTransformConcat(helpMatrix1, helpMatrix2);
    matrixToNode(helpMatrix1, node);
}

void CCTransformHelp::nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix)
{
    // Both branches build the same matrix for a pure rotation. With skewX=0.5 and skewY=-0.5, the
    // second branch also gives b=-sin(0.5); this branch only computes the sine and cosine once.
    if (node.skewX == -node.skewY) {
        const double sine = std::sin(double(node.skewX));
        const double cosine = std::cos(double(node.skewX));
        matrix.a = float(node.scaleX * cosine);
        matrix.b = float(node.scaleX * -sine);
        matrix.c = float(node.scaleY * sine);
        matrix.d = float(node.scaleY * cosine);
    } else {
        matrix.a = float(node.scaleX * std::cos(double(node.skewY)));
        matrix.b = float(node.scaleX * std::sin(double(node.skewY)));
        matrix.c = float(node.scaleY * std::sin(double(node.skewX)));
        matrix.d = float(node.scaleY * std::cos(double(node.skewX)));
    }
    matrix.tx = node.x;
    matrix.ty = node.y;
}

void CCTransformHelp::matrixToNode(const CCAffineTransform& matrix, CCBaseData& node)
{
    // The images of the unit vectors give the two skew angles.
    helpPoint1 = CCPoint(0, 1);
    helpPoint1 = CCPointApplyAffineTransform(helpPoint1, matrix);
    helpPoint1.x -= matrix.tx;
    helpPoint1.y -= matrix.ty;

    helpPoint2 = CCPoint(1, 0);
    helpPoint2 = CCPointApplyAffineTransform(helpPoint2, matrix);
    helpPoint2.x -= matrix.tx;
    helpPoint2.y -= matrix.ty;

    // The offsets are (c,d) and (a,b). Since c=scaleY·sin(skewX) and d=scaleY·cos(skewX),
    // atan2(d,c) is pi/2 minus skewX, which recovers skewX. The angles come back within one turn.
    node.skewX = -(std::atan2(helpPoint1.y, helpPoint1.x) - 1.5707964f);
    node.skewY = std::atan2(helpPoint2.y, helpPoint2.x);
    // The scales are vector lengths and so never negative. A mirrored pose comes back as positive
    // scales with its angles shifted.
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

void CCTransformHelp::nodeConcat(CCBaseData& target, const CCBaseData& source)
{
    // The scales are added like the other fields, which suits pose differences made by nodeSub
    // rather than full poses.
    target.x += source.x;
    target.y += source.y;
    target.skewX += source.skewX;
    target.skewY += source.skewY;
    target.scaleX += source.scaleX;
    target.scaleY += source.scaleY;
}

void CCTransformHelp::nodeSub(CCBaseData& target, const CCBaseData& source)
{
    target.x -= source.x;
    target.y -= source.y;
    target.skewX -= source.skewX;
    target.skewY -= source.skewY;
    target.scaleX -= source.scaleX;
    target.scaleY -= source.scaleY;
}

}  // namespace core2d
