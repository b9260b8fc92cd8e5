#include "CCConfiguration.h"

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
    CC_SAFE_RELEASE_NULL(s_sharedConfiguration);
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
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version)
        return GLES_VER_INVALID;
    // Tested in this order: a string naming "1.0" anywhere counts as 1.0.
    if (std::strstr(version, "1.0"))
        return GLES_VER_1_0;
    if (std::strstr(version, "1.1"))
        return GLES_VER_1_1;
    if (std::strstr(version, "2.0"))
        return GLES_VER_2_0;
    return GLES_VER_INVALID;
}

bool CCConfiguration::checkForGLExtension(const std::string& searchName) const
{
    return m_pGlExtensions && std::strstr(m_pGlExtensions, searchName.c_str()) != nullptr;
}

}  // namespace core2d
