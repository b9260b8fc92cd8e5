// The GL blend factors a node draws with (source, then destination) and the interface of nodes
// whose blending can be changed. The default suits premultiplied alpha; a node that draws with
// anything else restores the default after its draw.
#pragma once

#include <GLES/gl.h>

namespace core2d {

struct ccBlendFunc {
    GLenum src;
    GLenum dst;
};

constexpr GLenum CC_BLEND_SRC = GL_ONE;
constexpr GLenum CC_BLEND_DST = GL_ONE_MINUS_SRC_ALPHA;

inline bool operator==(const ccBlendFunc& a, const ccBlendFunc& b) { return a.src == b.src && a.dst == b.dst; }
inline bool operator!=(const ccBlendFunc& a, const ccBlendFunc& b) { return !(a == b); }

class CCBlendProtocol {
public:
    virtual ~CCBlendProtocol() = default;
    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc() = 0;
};

}  // namespace core2d
