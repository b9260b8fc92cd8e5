#include "CCGLU.h"

#include <cmath>

#include <GLES/gl.h>

namespace core2d {

namespace {

struct Vec3 {
    float x, y, z;
};

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector stays zero instead of becoming not-a-number.
Vec3 normalized(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0)
        return v;
    return Vec3{v.x / length, v.y / length, v.z / length};
}

}  // namespace

void gluPerspective(float fovy, float aspect, float zNear, float zFar)
{
    const float ymax = zNear * std::tan(fovy * static_cast<float>(M_PI) / 360);
    const float ymin = -ymax;
    glFrustumf(ymin * aspect, ymax * aspect, ymin, ymax, zNear, zFar);
}

void gluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
               float upY, float upZ)
{
    // The camera looks down its negative z axis, so z points from the centre back to the eye.
    const Vec3 forward = normalized(Vec3{eyeX - centerX, eyeY - centerY, eyeZ - centerZ});
    const Vec3 side = normalized(cross(Vec3{upX, upY, upZ}, forward));
    const Vec3 up = normalized(cross(forward, side));

    // Column-major: the three vectors are the rows of the rotation.
    const GLfloat m[16] = {
        side.x, up.x, forward.x, 0,
        side.y, up.y, forward.y, 0,
        side.z, up.z, forward.z, 0,
        0,      0,    0,         1,
    };
    glMultMatrixf(m);
    glTranslatef(-eyeX, -eyeY, -eyeZ);
}

}  // namespace core2d
