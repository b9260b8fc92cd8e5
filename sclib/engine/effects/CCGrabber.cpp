#include "CCGrabber.h"

#include <GLES/glext.h>

#include "CCConfiguration.h"
#include "CCGLProcAddress.h"
#include "CCTexture2D.h"

namespace core2d {

namespace {

// The extension's entry points are not exported by the GL library; the context hands them out.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSOESPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC destroy = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC status = nullptr;

    bool complete() const { return gen && destroy && bind && attach && status; }
};

const FramebufferCalls& framebufferCalls()
{
    static const FramebufferCalls calls = [] {
        FramebufferCalls c;
        c.gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(ccGLProcAddress("glGenFramebuffersOES"));
        c.destroy = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSOESPROC>(ccGLProcAddress("glDeleteFramebuffersOES"));
        c.bind = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(ccGLProcAddress("glBindFramebufferOES"));
        c.attach =
            reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DOESPROC>(ccGLProcAddress("glFramebufferTexture2DOES"));
        c.status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>(
            ccGLProcAddress("glCheckFramebufferStatusOES"));
        return c;
    }();
    return calls;
}

}  // namespace

CCGrabber::CCGrabber()
{
    m_eGlesVersion = CCConfiguration::sharedConfiguration()->getGlesVersion();
    if (m_eGlesVersion > 1 && framebufferCalls().complete())
        framebufferCalls().gen(1, &m_FBO);
}

CCGrabber::~CCGrabber()
{
    if (hasFramebuffer())
        framebufferCalls().destroy(1, &m_FBO);
}

void CCGrabber::grab(CCTexture2D* pTexture)
{
    if (!hasFramebuffer())
        return;
    const FramebufferCalls& gl = framebufferCalls();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_oldFBO);
    gl.bind(GL_FRAMEBUFFER_OES, m_FBO);
    gl.attach(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, pTexture->getName(), 0);
    gl.status(GL_FRAMEBUFFER_OES);  // an incomplete frame buffer only draws nothing
    gl.bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_oldFBO));
}

void CCGrabber::beforeRender(CCTexture2D* pTexture)
{
    (void)pTexture;
    if (!hasFramebuffer())
        return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_oldFBO);
    framebufferCalls().bind(GL_FRAMEBUFFER_OES, m_FBO);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void CCGrabber::afterRender(CCTexture2D* pTexture)
{
    (void)pTexture;
    if (!hasFramebuffer())
        return;
    framebufferCalls().bind(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_oldFBO));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace core2d
