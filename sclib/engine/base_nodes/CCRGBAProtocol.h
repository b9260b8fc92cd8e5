// The colour interface of nodes that carry a colour and an opacity. The cascade finds it on a
// parent or child by a run-time type query; nodes without it are skipped.
#pragma once

#include <GLES/gl.h>

#include "ccTypes.h"

namespace core2d {

class CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() = default;

    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() = 0;
    // The colour actually drawn: the own colour times the cascading parent's, per channel / 255.
    virtual const ccColor3B& getDisplayedColor() = 0;
    virtual GLubyte getDisplayedOpacity() = 0;
    virtual GLubyte getOpacity() = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    // Whether the opacity is premultiplied into the drawn colour.
    virtual void setIsOpacityModifyRGB(bool value) = 0;
    virtual bool getIsOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const ccColor3B& parentColor) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(GLubyte parentOpacity) = 0;
};

}  // namespace core2d
