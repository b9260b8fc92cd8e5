// The interface of nodes drawn with one texture whose blending can be changed: sprites, sprite
// batches, atlas nodes and particle systems.
#pragma once

#include "CCBlendProtocol.h"

namespace core2d {

class CCTexture2D;

class CCTextureProtocol : public CCBlendProtocol {
public:
    virtual CCTexture2D* getTexture() = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

}  // namespace core2d
