// 2D affine transforms: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
#pragma once

#include "CCGeometry.h"

namespace core2d {

struct CCAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
#define CCAffineTransformMake __CCAffineTransformMake

// Both are computed in double precision and rounded to float once.
CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
#define CCPointApplyAffineTransform __CCPointApplyAffineTransform
// The translation does not apply to a size.
CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
#define CCSizeApplyAffineTransform __CCSizeApplyAffineTransform

CCAffineTransform CCAffineTransformMakeIdentity();
// The bounding rectangle of the four transformed corners.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform);

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& aTransform, float anAngle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// t1 followed by t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform is not detected: its inverse has non-finite values.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

// Fills the 16 floats of the column-major 4x4 GL matrix of the transform.
void CGAffineToGL(const CCAffineTransform* t, float* m);

constexpr CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

}  // namespace core2d
