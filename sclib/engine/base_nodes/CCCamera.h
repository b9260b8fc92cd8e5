// The optional camera of a node: once moved, the node's transform is followed by a look-at from
// the eye towards the centre with the given up direction. Eye and centre are kept in pixels.
#pragma once

#include "CCObject.h"

namespace core2d {

class CCCamera : public CCObject {
public:
    CCCamera();

    // The resting eye distance: the float epsilon, so that a camera at rest looks straight down.
    static float getZEye();

    bool init();
    // Back to the resting values; the camera is no longer applied.
    void restore();

    // Points in, pixels stored; each setter makes the camera dirty.
    void setEyeXYZ(float eyeX, float eyeY, float eyeZ);
    void setCenterXYZ(float centerX, float centerY, float centerZ);
    void setUpXYZ(float upX, float upY, float upZ);
    void getEyeXYZ(float* eyeX, float* eyeY, float* eyeZ);
    void getCenterXYZ(float* centerX, float* centerY, float* centerZ);
    void getUpXYZ(float* upX, float* upY, float* upZ);

    bool getDirty() const { return m_bDirty; }
    void setDirty(bool dirty) { m_bDirty = dirty; }

    // Applies the look-at to the current GL matrix, once the camera has been moved.
    void locate();

    // A new buffer of 100 bytes with the centre; the caller frees it with delete[].
    char* description();

private:
    float m_fEyeX, m_fEyeY, m_fEyeZ;
    float m_fCenterX, m_fCenterY, m_fCenterZ;
    float m_fUpX, m_fUpY, m_fUpZ;
    bool m_bDirty;
};

}  // namespace core2d
