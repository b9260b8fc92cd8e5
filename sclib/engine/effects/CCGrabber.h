// Renders into a texture through an off-screen frame buffer of the GL ES frame-buffer
// extension. On a context older than GL ES 1.1 it makes no frame buffer and does nothing.
#pragma once

#include <GLES/gl.h>

#include "CCObject.h"

namespace core2d {

class CCTexture2D;

class CCGrabber : public CCObject {
public:
    CCGrabber();
    ~CCGrabber() override;

    // Attaches the texture as the frame buffer's colour attachment.
    void grab(CCTexture2D* pTexture);
    // From here until afterRender everything drawn lands in the grabbed texture, which starts
    // cleared to opaque black; its alpha channel is left alone.
    void beforeRender(CCTexture2D* pTexture);
    void afterRender(CCTexture2D* pTexture);

private:
    bool hasFramebuffer() const { return m_eGlesVersion > 1 && m_FBO != 0; }

    GLuint m_FBO = 0;
    GLint m_oldFBO = 0;
    int m_eGlesVersion = 0;
};

}  // namespace core2d
