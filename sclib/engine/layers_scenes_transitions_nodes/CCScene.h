// The root of what the director draws; a scene holds the layers of one screen.
#pragma once

#include "CCNode.h"

namespace core2d {

class CCScene : public CCNode {
public:
    CCScene();
    ~CCScene() override;

    // Sizes the scene to the window.
    bool init() override;

    static CCScene* node();

    // The director asks these rather than naming the transitions: a transition exits the
    // outgoing scene and enters its incoming one itself, so the director does neither.
    virtual bool isTransition() const { return false; }
    // The scene a transition hands over to at its end; null for a plain scene.
    virtual CCScene* getTransitionInScene() const { return nullptr; }
};

}  // namespace core2d
