/*
 * Holds what the current OpenGL ES context supports, queried once when the shared instance is
 * first made. sharedConfiguration builds the instance and runs init. init reads the maximum
 * texture size, the modelview stack depth and the extension string, then checks four extension
 * names against that string. The resulting flags stay fixed from then on.
 */
#include "CCConfiguration.h"

#include <cstdio>
#include <cstring>

#include <GLES/gl.h>

namespace core2d {

namespace {
CCConfiguration* s_sharedConfiguration = nullptr;
}

CCConfiguration* CCConfiguration::sharedConfiguration()
{
    if (!s_sharedConfiguration) {
        s_sharedConfiguration = new CCConfiguration();
        s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

void CCConfiguration::purgeConfiguration()
{
    // The pointer ends null, so the next sharedConfiguration call builds and queries a new
    // instance.
    CC_SAFE_RELEASE_NULL(s_sharedConfiguration);  // the reference of its own new, with the shared pointer
}

bool CCConfiguration::init()
{
    m_pGlExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    m_nMaxTextureSize = value;
    value = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &value);
    m_nMaxModelviewStackDepth = value;

    m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    m_bSupportsNPOT = checkForGLExtension("GL_APPLE_texture_2D_limited_npot");
    m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");

    return true;
}

int CCConfiguration::getGlesVersion()
{
    return glesVersionFromString(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

int CCConfiguration::glesVersionFromString(const char* version)
{
    if (!version)
        return GLES_VER_INVALID;
    // Vendor text such as "Mesa 23.1.0" may name any number, so only the one right after the
    // profile token counts.
    const char* number = nullptr;
    // ES-CM and ES-CL are looked for first; "OpenGL ES-CM 1.1" has no space after ES, so the plain
    // token below would not match it.
    for (const char* token : {"ES-CM ", "ES-CL "}) {
        if (const char* found = std::strstr(version, token)) {
            number = found + std::strlen(token);
            break;
        }
    }
    if (!number) {
        const char* found = std::strstr(version, "OpenGL ES ");
        if (!found)
            return GLES_VER_INVALID;
        number = found + std::strlen("OpenGL ES ");
    }
    int major = 0, minor = 0;
    if (std::sscanf(number, "%d.%d", &major, &minor) != 2)
        return GLES_VER_INVALID;
    // For "OpenGL ES-CM 1.1 ..." the number is 1.1, giving GLES_VER_1_1. "OpenGL ES 3.2" gives
    // GLES_VER_2_0, the highest value.
    if (major == 1)
        return minor == 0 ? GLES_VER_1_0 : GLES_VER_1_1;
    return major >= 2 ? GLES_VER_2_0 : GLES_VER_INVALID;
}

bool CCConfiguration::checkForGLExtension(const std::string& searchName) const
{
    // A null string, before init or from GL, matches nothing.
    return m_pGlExtensions && std::strstr(m_pGlExtensions, searchName.c_str()) != nullptr;
}

}  // namespace core2d
