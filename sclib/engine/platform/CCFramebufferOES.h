// The entry points of the GL ES 1.1 frame-buffer-object extension, fetched once from the
// context (the GL library does not export them by name). Off-screen render targets use them.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace core2d {

struct ccFramebufferOES {
    PFNGLGENFRAMEBUFFERSOESPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC destroy = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC status = nullptr;

    // Every entry point is there.
    bool complete() const { return gen && destroy && bind && attach && status; }
};

// Needs a current GL context on the first call.
const ccFramebufferOES& ccFramebufferCalls();

}  // namespace core2d
