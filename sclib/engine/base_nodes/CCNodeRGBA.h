// A node with a colour and an opacity that can cascade to its children (off by default): the
// displayed value is the own value times the parent's displayed value / 255.
#pragma once

#include "CCNode.h"
#include "CCRGBACascade.h"

namespace core2d {

class CCNodeRGBA : public CCRGBACascade<CCNode> {
public:
    CCNodeRGBA() = default;
};

}  // namespace core2d
