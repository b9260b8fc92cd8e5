// The root of what the director draws; a scene holds the layers of one screen.
#pragma once

#include "CCNode.h"

namespace core2d {

class CCScene : public CCNode {
public:
    CCScene();
    ~CCScene() override;

    // False when there is no director to take the window size from.
    bool init() override;

    static CCScene* node();
};

}  // namespace core2d
