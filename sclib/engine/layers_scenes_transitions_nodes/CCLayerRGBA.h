// A layer with a colour and an opacity that can cascade to its children (off by default), by the
// same rule as colour nodes: displayed value = own value × the parent's displayed value / 255.
#pragma once

#include "CCLayer.h"
#include "CCRGBACascade.h"

namespace core2d {

class CCLayerRGBA : public CCRGBACascade<CCLayer> {
public:
    CCLayerRGBA() = default;
};

}  // namespace core2d
