/*
 * Fetches the five frame-buffer-object extension entry points from the GL context and gives every
 * caller the same table; an entry the context lacks stays null, which complete() reports.
 */
#include "CCFramebufferOES.h"

#include "CCGLProcAddress.h"

namespace core2d {

const ccFramebufferOES& ccFramebufferCalls()
{
    // A local static: the lookups run once, on the first call, and later calls reuse the table.
    static const ccFramebufferOES calls = [] {
        ccFramebufferOES c;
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

}  // namespace core2d
