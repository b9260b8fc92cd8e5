/*
 * Drives one off-screen frame buffer through the frame-buffer call table: grab attaches a texture
 * as its colour target, then each beforeRender/afterRender pair sends drawing into that texture
 * and rebinds whatever frame buffer was bound before. The earlier binding is kept in the single
 * member m_oldFBO, so pairs must not nest: a second beforeRender would save the grabber's own
 * frame buffer as the one to restore.
 */
#include "CCGrabber.h"

#include "CCCommon.h"
#include "CCConfiguration.h"
#include "CCFramebufferOES.h"
#include "CCTexture2D.h"

namespace core2d {

CCGrabber::CCGrabber()
{
    m_eGlesVersion = CCConfiguration::sharedConfiguration()->getGlesVersion();
    // The frame buffer is made only above GL ES version 1 and when the call table reports itself
    // complete; otherwise m_FBO stays 0 and every other method returns at once.
    if (m_eGlesVersion > 1 && ccFramebufferCalls().complete())
        ccFramebufferCalls().gen(1, &m_FBO);
}

CCGrabber::~CCGrabber()
{
    if (hasFramebuffer())
        ccFramebufferCalls().destroy(1, &m_FBO);
}

void CCGrabber::grab(CCTexture2D* pTexture)
{
    if (!hasFramebuffer())
        return;
    const ccFramebufferOES& gl = ccFramebufferCalls();
    // The caller's binding is saved here and rebound at the end, so grab leaves the caller's frame
    // buffer in place.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_oldFBO);
    gl.bind(GL_FRAMEBUFFER_OES, m_FBO);
    gl.attach(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, pTexture->getName(), 0);
    // An incomplete frame buffer only draws nothing; it is told once, not at every grid.
    static bool s_reported = false;
    const GLenum status = gl.status(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES && !s_reported) {
        s_reported = true;
        CCLog("CCGrabber: the off-screen frame buffer is incomplete (status 0x%x); grids draw nothing",
              static_cast<unsigned>(status));
    }
    gl.bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_oldFBO));
}

void CCGrabber::beforeRender(CCTexture2D* pTexture)
{
    (void)pTexture;
    if (!hasFramebuffer())
        return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_oldFBO);
    ccFramebufferCalls().bind(GL_FRAMEBUFFER_OES, m_FBO);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void CCGrabber::afterRender(CCTexture2D* pTexture)
{
    (void)pTexture;
    if (!hasFramebuffer())
        return;
    ccFramebufferCalls().bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_oldFBO));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace core2d
