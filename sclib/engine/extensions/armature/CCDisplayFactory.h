// Makes the node of each kind of bone display (skin, nested armature, particle system) and
// brings the shown node up to date with its bone once a frame.
#pragma once

#include "CCDecorativeDisplay.h"

namespace core2d {

class CCBone;
class CCSkin;

class CCDisplayFactory {
public:
    static void createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void updateDisplay(CCBone* bone, float dt, bool dirty);

    static void createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, const char* displayName,
                                  CCSkin* skin);
    static void createParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void updateParticleDisplay(CCBone* bone, CCNode* display, float dt);
};

}  // namespace core2d
