/*
 * Owns one GL texture. initWithData creates it from pixels of a known format and records the
 * power-of-two size and the fraction m_fMaxS/m_fMaxT that the content covers; the draw methods map
 * that fraction onto a four-vertex strip. Parameter, mipmap and binding calls all act on m_uName.
 * The default alpha format and a maximum-size override are file-level statics shared by every
 * texture. The destructor deletes the GL name only when auto-delete is on, and always frees kept
 * pixel data.
 */
#include "CCTexture2D.h"

#include <GLES/gl.h>

#include "CCAssert.h"
#include "CCConfiguration.h"
#include "CCDisplayMetrics.h"
#include "CCGLProcAddress.h"
#include "ccUtils.h"

namespace core2d {

namespace {

// This is the process-wide format chosen for images with alpha; it is set and read through the
// static accessors.
CCTexture2DPixelFormat g_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;
// A value of 0 or below means no override.
int s_maxTextureSizeOverride = 0;

// Both parameter sets clamp to the edge and differ only in filtering: linear here, nearest in the
// next.
constexpr ccTexParams kAntiAliasParams = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
constexpr ccTexParams kAliasParams = {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};

// GL format and type of the formats that initWithData can upload; false for the rest.
bool uploadFormat(CCTexture2DPixelFormat format, GLenum& glFormat, GLenum& glType)
{
    // Maps a texture format to the GL format and type pair for glTexImage2D. For example, RGBA4444
    // uploads as GL_RGBA with packed 4_4_4_4 shorts, 2 bytes a pixel.
    switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888: glFormat = GL_RGBA; glType = GL_UNSIGNED_BYTE; return true;
    case kCCTexture2DPixelFormat_RGB888: glFormat = GL_RGB; glType = GL_UNSIGNED_BYTE; return true;
    case kCCTexture2DPixelFormat_RGB565: glFormat = GL_RGB; glType = GL_UNSIGNED_SHORT_5_6_5; return true;
    case kCCTexture2DPixelFormat_A8: glFormat = GL_ALPHA; glType = GL_UNSIGNED_BYTE; return true;
    case kCCTexture2DPixelFormat_AI88: glFormat = GL_LUMINANCE_ALPHA; glType = GL_UNSIGNED_BYTE; return true;
    case kCCTexture2DPixelFormat_RGBA4444: glFormat = GL_RGBA; glType = GL_UNSIGNED_SHORT_4_4_4_4; return true;
    case kCCTexture2DPixelFormat_RGB5A1: glFormat = GL_RGBA; glType = GL_UNSIGNED_SHORT_5_5_5_1; return true;
    default: return false;
    }
}

}  // namespace

CCTexture2D::CCTexture2D()
    : m_ePixelFormat(kCCTexture2DPixelFormat_Automatic),
      m_uPixelsWide(0),
      m_uPixelsHigh(0),
      m_uName(0),
      m_fMaxS(0),
      m_fMaxT(0),
      m_bHasPremultipliedAlpha(false),
      m_bKeepData(false),
      m_pTexData(nullptr),
      m_bKeepDataAndTexture(false),
      m_bAutoDelete(true),
      m_bUseRGBA4444(false)
{
}

CCTexture2D::~CCTexture2D()
{
    // A zero name means no GL object was made, as for data-only textures. With auto-delete off,
    // the name is left in place.
    if (m_uName && m_bAutoDelete) {
        GLuint name = m_uName;
        glDeleteTextures(1, &name);
    }
    releaseData();
}

void CCTexture2D::releaseData()
{
    delete[] m_pTexData;
    m_pTexData = nullptr;
}

bool CCTexture2D::initWithTextString(const char* text, const char* fontName, float fontSize)
{
    (void)text;
    (void)fontName;
    (void)fontSize;
    return false;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize)
{
    // A data-only texture makes no GL object at all.
    if (!(m_bKeepData && !m_bKeepDataAndTexture)) {
        GLenum glFormat = 0, glType = 0;
        if (!uploadFormat(pixelFormat, glFormat, glType))
            CCAssert(0, "");
        // Rows are read tightly packed; under the default alignment of 4, a 3-pixel RGB888 row of
        // 9 bytes would be read as 12.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLuint name = 0;
        glGenTextures(1, &name);
        // The name is stored before binding, because setAntiAliasTexParameters binds m_uName and
        // must act on this new texture.
        m_uName = name;
        glBindTexture(GL_TEXTURE_2D, m_uName);
        setAntiAliasTexParameters();
        // GL ES 1.1 needs the internal format to equal the external one, so glFormat is passed for
        // both.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), static_cast<GLsizei>(pixelsWide),
                     static_cast<GLsizei>(pixelsHigh), 0, glFormat, glType, data);
    }
    // These fields are also set on the data-only path, so size queries work without a GL object.
    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // The fraction of the texture the content covers: 100 pixels of content in 128 gives 0.78125.
    // A zero side gives 0 instead of dividing by zero.
    m_fMaxS = pixelsWide ? contentSize.width / static_cast<float>(pixelsWide) : 0;
    m_fMaxT = pixelsHigh ? contentSize.height / static_cast<float>(pixelsHigh) : 0;
    // This is reset here; initPremultipliedATextureWithImage sets the image's value after this
    // returns.
    m_bHasPremultipliedAlpha = false;
    return true;
}

void CCTexture2D::drawAtPoint(const CCPoint& point)
{
    // The drawn size is the content in pixels: pixels wide times the covered fraction, for example
    // 128 * 0.78125 = 100.
    const GLfloat width = static_cast<GLfloat>(m_uPixelsWide) * m_fMaxS;
    const GLfloat height = static_cast<GLfloat>(m_uPixelsHigh) * m_fMaxT;
    const GLfloat vertices[] = {point.x, point.y, 0, width + point.x, point.y, 0,
                                point.x, height + point.y, 0, width + point.x, height + point.y, 0};
    drawStrip(vertices, 3);
}

void CCTexture2D::drawInRect(const CCRect& rect)
{
    const GLfloat vertices[] = {rect.origin.x, rect.origin.y,
                                rect.origin.x + rect.size.width, rect.origin.y,
                                rect.origin.x, rect.origin.y + rect.size.height,
                                rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
    drawStrip(vertices, 2);
}

void CCTexture2D::drawStrip(const float* vertices, int components)
{
    // The bottom vertices take t = m_fMaxT and the top ones t = 0, so row 0 of the image appears
    // at the top; s runs from 0 to m_fMaxS.
    const GLfloat coordinates[] = {0, m_fMaxT, m_fMaxS, m_fMaxT, 0, 0, m_fMaxS, 0};
    // The texture is drawn in the current colour: no per-vertex colours are fed.
    glDisableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, m_uName);
    glVertexPointer(components, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The colour array is re-enabled afterwards, so it is left on whatever its state before the
    // call.
    glEnableClientState(GL_COLOR_ARRAY);
}

void CCTexture2D::setTexParameters(const ccTexParams* texParams)
{
    CCAssert((m_uPixelsWide == ccNextPOT(m_uPixelsWide) && m_uPixelsHigh == ccNextPOT(m_uPixelsHigh)) ||
                 (texParams->wrapS == 0x812F && texParams->wrapT == 0x812F),
             "");
    // glTexParameteri acts on the bound texture, so this texture is bound first.
    glBindTexture(GL_TEXTURE_2D, m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(texParams->minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(texParams->magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(texParams->wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(texParams->wrapT));
}

void CCTexture2D::setAntiAliasTexParameters()
{
    setTexParameters(&kAntiAliasParams);
}

void CCTexture2D::setAliasTexParameters()
{
    setTexParameters(&kAliasParams);
}

void CCTexture2D::generateMipmap()
{
    CCAssert(m_uPixelsWide == ccNextPOT(m_uPixelsWide) && m_uPixelsHigh == ccNextPOT(m_uPixelsHigh), "");
    glBindTexture(GL_TEXTURE_2D, m_uName);
    // Mipmap generation is an extension of GL ES 1.1, reached through the context.
    using GenerateMipmap = void (*)(GLenum);
    // The function is looked up once, on the first call, and cached for every texture. A null
    // result skips generation without an error.
    static GenerateMipmap generate = reinterpret_cast<GenerateMipmap>(ccGLProcAddress("glGenerateMipmapOES"));
    if (generate)
        generate(GL_TEXTURE_2D);
}

unsigned int CCTexture2D::bitsPerPixelForFormat()
{
    // Bits per pixel of the texture's own format; for example, a 128x128 RGBA4444 texture takes
    // 128*128*16/8 = 32768 bytes.
    switch (m_ePixelFormat) {
    case kCCTexture2DPixelFormat_RGBA8888: return 32;
    case kCCTexture2DPixelFormat_RGB888: return 24;
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_AI88:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1: return 16;
    case kCCTexture2DPixelFormat_A8:
    case kCCTexture2DPixelFormat_I8: return 8;
    case kCCTexture2DPixelFormat_PVRTC4: return 4;
    case kCCTexture2DPixelFormat_PVRTC2: return 2;
    default: CCAssert(false, ""); return 0;
    }
}

CCSize CCTexture2D::getContentSize()
{
    // The stored size is in pixels, and dividing by the content scale gives points: 200 pixels at
    // scale 2 is 100 points.
    const float scale = CCDisplayMetrics::getContentScaleFactor();
    return CCSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format)
{
    g_defaultAlphaPixelFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat()
{
    return g_defaultAlphaPixelFormat;
}

void CCTexture2D::setMaxTextureSize(int maxSize)
{
    s_maxTextureSizeOverride = maxSize;
}

int CCTexture2D::maxTextureSize()
{
    // A positive override wins; otherwise the limit comes from the GL configuration.
    if (s_maxTextureSizeOverride > 0)
        return s_maxTextureSizeOverride;
    return CCConfiguration::sharedConfiguration()->getMaxTextureSize();
}

}  // namespace core2d
