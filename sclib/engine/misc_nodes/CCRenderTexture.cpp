/*
 * Creates an off-screen frame buffer whose colour target is a power-of-two texture sized from a
 * point size, and shows that texture through a vertically flipped child sprite. begin saves the
 * bound frame buffer, sets a projection and viewport that make one unit one texture pixel, and
 * binds the node's buffer. end rebinds the saved buffer and the display's viewport, so drawing
 * meant for the texture must sit between the two calls. Reading back also goes through begin and
 * end: glReadPixels copies the whole texture, and the requested rectangle is cut out with its rows
 * reversed.
 */
#include "CCRenderTexture.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "CCFramebufferOES.h"
#include "CCImage.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "ccUtils.h"

namespace core2d {

namespace {

GLint currentFramebuffer()
{
    // 0 stands for the default frame buffer.
    GLint binding = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &binding);
    return binding;
}

// Formats a texture of this GL ES can be both uploaded in and drawn into.
bool isRenderableFormat(CCTexture2DPixelFormat format)
{
    switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888:
    case kCCTexture2DPixelFormat_RGB888:
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1:
        return true;
    default:
        return false;
    }
}

}  // namespace

CCRenderTexture::CCRenderTexture() = default;

CCRenderTexture::~CCRenderTexture()
{
    // Children are removed first, then the references are dropped. The frame buffer name is
    // deleted only if init created one.
    removeAllChildrenWithCleanup(true);
    m_pSprite = nullptr;
    m_pTexture = nullptr;
    if (m_uFBO)
        ccFramebufferCalls().destroy(1, &m_uFBO);
}

void CCRenderTexture::setSprite(CCSprite* sprite)
{
    m_pSprite = sprite;
}

CCRenderTexture* CCRenderTexture::renderTextureWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format)
{
    CCRenderTexture* texture = new CCRenderTexture();
    if (texture->initWithWidthAndHeight(w, h, format)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

CCRenderTexture* CCRenderTexture::renderTextureWithWidthAndHeight(int w, int h)
{
    return renderTextureWithWidthAndHeight(w, h, kCCTexture2DPixelFormat_RGBA8888);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format)
{
    const ccFramebufferOES& fbo = ccFramebufferCalls();
    if (CCConfiguration::sharedConfiguration()->getGlesVersion() <= GLES_VER_1_0 || !fbo.complete()) {
        CCLog("CCRenderTexture: this GL has no frame-buffer objects");
        return false;
    }
    if (!isRenderableFormat(format)) {
        CCLog("CCRenderTexture: pixel format %d cannot be drawn into", static_cast<int>(format));
        return false;
    }
    // Saved so that every exit below can rebind whatever was bound before.
    m_nOldFBO = currentFramebuffer();

    // The content scale is truncated to a whole number.
    const int scale = static_cast<int>(CCDirector::sharedDirector()->getContentScaleFactor());
    // Widened to 64 bits so that a large w times the scale cannot overflow. The texture is rounded
    // up to powers of two: 100 points at scale 2 are 200 pixels, held in a 256 texture.
    const int64_t pixelsWide = int64_t(w) * scale;
    const int64_t pixelsHigh = int64_t(h) * scale;
    const int64_t maxSize = CCTexture2D::maxTextureSize();
    const uint32_t powW = pixelsWide > 0 ? ccNextPOT(uint64_t(pixelsWide)) : 0;
    const uint32_t powH = pixelsHigh > 0 ? ccNextPOT(uint64_t(pixelsHigh)) : 0;
    // Zero or negative sizes are refused, and so are sizes above the GL's maximum.
    if (powW == 0 || powH == 0 || powW > maxSize || powH > maxSize) {
        CCLog("CCRenderTexture: %d x %d points do not fit a texture", w, h);
        return false;
    }

    // Four bytes per texel, all zero, so the texture starts with every bit cleared.
    std::unique_ptr<unsigned char[]> zeros(new (std::nothrow) unsigned char[size_t(powW) * powH * 4]());
    if (!zeros)
        return false;
    m_ePixelFormat = format;
    m_pTexture = CCRefPtr<CCTexture2D>::adopt(new CCTexture2D());
    // The content size records the unrounded pixel size; begin and getUIImageFromBuffer read it
    // back.
    m_pTexture->initWithData(zeros.get(), format, powW, powH,
                             CCSize(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
    zeros.reset();

    fbo.gen(1, &m_uFBO);
    fbo.bind(GL_FRAMEBUFFER_OES, m_uFBO);
    // The texture's level 0 becomes the buffer's colour target.
    fbo.attach(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_pTexture->getName(), 0);
    // Creators answer null on failure; a frame buffer this GL cannot complete is one.
    if (fbo.status(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
        CCLog("CCRenderTexture: the frame buffer is incomplete");
        fbo.bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_nOldFBO));
        m_pTexture = nullptr;
        return false;
    }

    m_pTexture->setAliasTexParameters();
    m_pSprite = CCSprite::spriteWithTexture(m_pTexture);
    if (!m_pSprite) {
        m_pTexture = nullptr;
        fbo.bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_nOldFBO));
        return false;
    }
    // Both are kept beside the child: a script may take the sprite out of the node.
    // Frame-buffer rows run upwards, texture rows of images downwards.
    m_pSprite->setScaleY(-1);
    addChild(m_pSprite);
    // A source factor of one treats the texture's colours as already multiplied by alpha.
    m_pSprite->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});

    fbo.bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_nOldFBO));
    return true;
}

void CCRenderTexture::begin()
{
    // Pushes the current matrix, and end pops it, so the matrix mode must be the same at both
    // calls.
    glPushMatrix();
    const CCSize texture = m_pTexture->getContentSizeInPixels();
    const CCSize display = CCDirector::sharedDirector()->getDisplaySizeInPixels();
    // Scales the display's space so that one unit is one pixel of the texture, whatever the
    // projection in use.
    const float wide = texture.width / display.width;
    // For a 256 x 256 texture on a 512 x 512 display, wide and high are 0.5, so the ortho matrix
    // doubles both axes.
    const float high = texture.height / display.height;
    glOrthof(-wide, wide, -high, high, -1, 1);
    glViewport(0, 0, static_cast<GLsizei>(texture.width), static_cast<GLsizei>(texture.height));

    // Saved on every begin, which is why pairs cannot nest: an inner begin would replace the
    // buffer saved by the outer one.
    m_nOldFBO = currentFramebuffer();
    ccFramebufferCalls().bind(GL_FRAMEBUFFER_OES, m_uFBO);

    // The drawing expects vertex, colour and texture-coordinate arrays and texturing enabled; end
    // leaves them enabled.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    GLfloat previous[4] = {0, 0, 0, 0};
    // The clear colour is read and put back, so only this clear uses the given colour. The depth
    // buffer is cleared as well.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void CCRenderTexture::end(bool isToCacheTexture)
{
    (void)isToCacheTexture;
    // Rebinds the buffer saved by begin, then restores the matrix and a viewport over the whole
    // display, given in points through the view when one exists.
    ccFramebufferCalls().bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_nOldFBO));
    glPopMatrix();
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize display = director->getDisplaySizeInPixels();
    if (CCEGLViewProtocol* view = director->getOpenGLView())
        view->setViewPortInPoints(0, 0, display.width, display.height);
    else
        glViewport(0, 0, static_cast<GLsizei>(display.width), static_cast<GLsizei>(display.height));
}

void CCRenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

bool CCRenderTexture::saveBuffer(const char* path, int x, int y, int w, int h)
{
    CCImage image;
    if (!getUIImageFromBuffer(&image, x, y, w, h))
        return false;
    // A file that could not be written is a failure too.
    return image.saveToFile(path, true);
}

bool CCRenderTexture::getUIImageFromBuffer(CCImage* image, int x, int y, int w, int h)
{
    if (!image || !m_pTexture)
        return false;
    const CCSize content = m_pTexture->getContentSizeInPixels();
    const int tw = static_cast<int>(content.width);
    const int th = static_cast<int>(content.height);
    // x and y must lie inside the content, and w and h must both be 0 or both be positive: 0 by 5
    // is refused.
    if (x < 0 || x >= tw || y < 0 || y >= th || w < 0 || h < 0 || (w == 0) != (h == 0))
        return false;
    CCAssert(m_ePixelFormat == kCCTexture2DPixelFormat_RGBA8888, "only RGBA8888 can be saved as image");

    // Sizes that reach past the content are cut to it: with content 200 wide, x 50 and w 300, 150
    // columns are kept.
    const int savedW = (w == 0 || w > tw - x) ? tw - x : w;
    const int savedH = (h == 0 || h > th - y) ? th - y : h;
    // The read covers the whole power-of-two texture, which is the size of the buffer.
    const uint32_t powW = ccNextPOT(uint64_t(tw));
    const uint32_t powH = ccNextPOT(uint64_t(th));
    const int64_t maxSize = CCTexture2D::maxTextureSize();
    if (powW == 0 || powH == 0 || powW > maxSize || powH > maxSize)
        return false;

    const size_t rectBytes = size_t(savedW) * savedH * 4;
    std::unique_ptr<unsigned char[]> all(new (std::nothrow) unsigned char[size_t(powW) * powH * 4]);
    std::unique_ptr<unsigned char[]> rect(new (std::nothrow) unsigned char[rectBytes]);
    if (!all || !rect)
        return false;
    // The read needs the node's frame buffer bound, which begin does.
    begin();
    // An alignment of 1 keeps rows free of padding, which matches the row arithmetic below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(powW), static_cast<GLsizei>(powH), GL_RGBA, GL_UNSIGNED_BYTE,
                 all.get());
    end();

    // Read-back rows run from the bottom; the image's from the top.
    const size_t rowBytes = size_t(savedW) * 4;
    for (int i = 0; i < savedH; ++i) {
        // Output row i comes from buffer row y + savedH - 1 - i: with y 10 and 5 rows, output rows
        // 0..4 read buffer rows 14 down to 10.
        const size_t sourceRow = size_t(y + savedH - 1 - i);
        // Each buffer row is powW pixels long, and x is the offset within it.
        std::memcpy(rect.get() + size_t(i) * rowBytes, all.get() + (sourceRow * powW + size_t(x)) * 4, rowBytes);
    }
    // Raw RGBA data with 8 bits per component.
    return image->initWithImageData(rect.get(), static_cast<int>(rectBytes), kCCImageFormatRawData, 1, 1, savedW,
                                    savedH, 8);
}

}  // namespace core2d
