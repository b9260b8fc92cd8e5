/*
 * Keeps a look-at camera's eye, centre and up vector, converts eye and centre between the points
 * callers pass and the pixels stored using the display's content scale factor, and applies them
 * with gluLookAt in locate. Each setter marks the camera dirty; restore puts back the resting
 * values and clears the flag.
 */
#include "CCCamera.h"

#include <cfloat>
#include <cstdio>

#include "CCDisplayMetrics.h"
#include "CCGLU.h"

namespace core2d {

namespace {
float contentScale()
{
    return CCDisplayMetrics::getContentScaleFactor();
}
}  // namespace

CCCamera::CCCamera()
{
    init();
}

float CCCamera::getZEye()
{
    // A z of epsilon rather than 0 keeps the eye apart from the centre at rest.
    return FLT_EPSILON;
}

bool CCCamera::init()
{
    restore();
    return true;
}

void CCCamera::restore()
{
    m_fEyeX = m_fEyeY = 0.0f;
    m_fEyeZ = getZEye();
    m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    m_bDirty = false;
}

void CCCamera::setEyeXYZ(float eyeX, float eyeY, float eyeZ)
{
    const float s = contentScale();
    // At scale factor 2, an eye x of 10 points is stored as 20 pixels.
    m_fEyeX = eyeX * s;
    m_fEyeY = eyeY * s;
    m_fEyeZ = eyeZ * s;
    m_bDirty = true;
}

void CCCamera::setCenterXYZ(float centerX, float centerY, float centerZ)
{
    const float s = contentScale();
    m_fCenterX = centerX * s;
    m_fCenterY = centerY * s;
    m_fCenterZ = centerZ * s;
    m_bDirty = true;
}

void CCCamera::setUpXYZ(float upX, float upY, float upZ)
{
    // The up vector is a direction, so it is stored unscaled.
    m_fUpX = upX;
    m_fUpY = upY;
    m_fUpZ = upZ;
    m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* eyeX, float* eyeY, float* eyeZ)
{
    // Divides the stored pixels back to points, the inverse of setEyeXYZ.
    const float s = contentScale();
    *eyeX = m_fEyeX / s;
    *eyeY = m_fEyeY / s;
    *eyeZ = m_fEyeZ / s;
}

void CCCamera::getCenterXYZ(float* centerX, float* centerY, float* centerZ)
{
    const float s = contentScale();
    *centerX = m_fCenterX / s;
    *centerY = m_fCenterY / s;
    *centerZ = m_fCenterZ / s;
}

void CCCamera::getUpXYZ(float* upX, float* upY, float* upZ)
{
    *upX = m_fUpX;
    *upY = m_fUpY;
    *upZ = m_fUpZ;
}

void CCCamera::locate()
{
    // Dirty stays set: a moved camera applies on every visit until it is restored.
    if (m_bDirty)
        gluLookAt(m_fEyeX, m_fEyeY, m_fEyeZ, m_fCenterX, m_fCenterY, m_fCenterZ, m_fUpX, m_fUpY, m_fUpZ);
}

char* CCCamera::description()
{
    char* buffer = new char[100];
    // snprintf stops at 99 characters plus the terminator.
    std::snprintf(buffer, 100, "<CCCamera | center = (%.2f,%.2f,%.2f)>", m_fCenterX, m_fCenterY, m_fCenterZ);
    return buffer;
}

}  // namespace core2d
