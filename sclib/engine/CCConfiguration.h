// What the OpenGL ES implementation supports, read once from the current context the first
// time it is asked for.
#pragma once

#include <string>

#include "CCObject.h"

namespace core2d {

// Values of getGlesVersion().
enum CCGlesVersion {
    GLES_VER_INVALID = 0,
    GLES_VER_1_0 = 1,
    GLES_VER_1_1 = 2,
    GLES_VER_2_0 = 3,
};

class CCConfiguration : public CCObject {
public:
    // Needs a current GL context on the first call.
    static CCConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    int getMaxTextureSize() const { return m_nMaxTextureSize; }
    int getMaxModelviewStackDepth() const { return m_nMaxModelviewStackDepth; }
    bool isSupportsPVRTC() const { return m_bSupportsPVRTC; }
    bool isSupportsNPOT() const { return m_bSupportsNPOT; }
    bool isSupportsBGRA8888() const { return m_bSupportsBGRA8888; }
    bool isSupportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }

    // One of CCGlesVersion, from the version string of the current context.
    int getGlesVersion();
    // One of CCGlesVersion for a GL_VERSION string: the number after the profile token
    // ("OpenGL ES-CM 1.1 ...", "OpenGL ES-CL 1.0 ...", "OpenGL ES 2.0 ..."), never digits of
    // the vendor's text.
    static int glesVersionFromString(const char* version);
    bool checkForGLExtension(const std::string& searchName) const;

    bool init();

private:
    CCConfiguration() = default;

    int m_nMaxTextureSize = 0;
    int m_nMaxModelviewStackDepth = 0;
    bool m_bSupportsPVRTC = false;
    bool m_bSupportsNPOT = false;
    bool m_bSupportsBGRA8888 = false;
    bool m_bSupportsDiscardFramebuffer = false;
    const char* m_pGlExtensions = nullptr;  // owned by GL
};

}  // namespace core2d
