// A node that owns an off-screen frame buffer with a texture: nodes visited between begin and
// end are drawn into the texture, a child sprite shows it, and any rectangle of it can be read
// back into an image or saved as a PNG or JPEG file.
#pragma once

#include <GLES/gl.h>

#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCTexturePixelFormat.h"

namespace core2d {

class CCImage;
class CCSprite;
class CCTexture2D;

class CCRenderTexture : public CCNode {
public:
    // Out of line: what it holds is only declared here.
    CCRenderTexture();
    ~CCRenderTexture() override;

    // w x h points. Autoreleased; null without the frame-buffer extension (GL ES 1.0), for a
    // size the GL cannot hold, or a format that cannot be drawn into.
    static CCRenderTexture* renderTextureWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format);
    static CCRenderTexture* renderTextureWithWidthAndHeight(int w, int h);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format);

    // Everything drawn until end lands in the texture, one unit a pixel; pairs must not nest.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // The argument is accepted for callers' sake and ignored.
    void end(bool isToCacheTexture = true);
    void clear(float r, float g, float b, float a);

    // Reads the rectangle (pixels, origin lower-left; a size of 0 by 0 means all the content)
    // and writes it with CCImage::saveToFile: PNG when the path contains ".png", else JPEG.
    // True when the pixels were read and the file was written.
    bool saveBuffer(const char* path, int x = 0, int y = 0, int w = 0, int h = 0);
    // Fills the image with the rectangle's pixels, rows from the top. False for a rectangle
    // outside the texture or a texture larger than the GL allows.
    bool getUIImageFromBuffer(CCImage* image, int x = 0, int y = 0, int w = 0, int h = 0);

    // The sprite that shows the texture, a child of the node; retained, so that it outlives
    // its removal from the node.
    virtual CCSprite* getSprite() { return m_pSprite; }
    virtual void setSprite(CCSprite* sprite);
    // The format the texture was made in (only RGBA8888 can be saved).
    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }

private:
    GLuint m_uFBO = 0;
    GLint m_nOldFBO = 0;
    CCRefPtr<CCTexture2D> m_pTexture;
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    CCRefPtr<CCSprite> m_pSprite;
};

}  // namespace core2d
