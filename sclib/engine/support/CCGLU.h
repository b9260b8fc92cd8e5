// The two helpers of the desktop GLU library that the director's 3D projection needs; both
// multiply the current GL matrix.
#pragma once

namespace core2d {

// A symmetric frustum with the given vertical field of view in degrees.
void gluPerspective(float fovy, float aspect, float zNear, float zFar);
// A camera at eye looking at center, with up giving the upward direction.
void gluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
               float upY, float upZ);

}  // namespace core2d
