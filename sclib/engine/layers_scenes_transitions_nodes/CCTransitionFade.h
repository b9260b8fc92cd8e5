// Transitions through a colour or a picture: CCTransitionFade covers the outgoing scene with a
// colour and uncovers the incoming one; CCTransitionCrossFade draws both scenes into textures
// and fades the outgoing picture away over the incoming one.
#pragma once

#include "CCTransition.h"
#include "ccTypes.h"

namespace core2d {

// The tag of the fade and cross-fade layers (0xFADEFADE as a signed int).
constexpr int kSceneFade = static_cast<int>(0xFADEFADEu - 0x100000000ull);

class CCTransitionFade : public CCTransitionScene {
public:
    static CCTransitionFade* transitionWithDuration(float duration, CCScene* scene, const ccColor3B& color);
    // Through black.
    static CCTransitionFade* transitionWithDuration(float duration, CCScene* scene);
    virtual bool initWithDuration(float t, CCScene* scene, const ccColor3B& color);
    bool initWithDuration(float t, CCScene* scene) override;
    void onEnter() override;
    void onExit() override;

protected:
    ccColor4B m_tColor = {0, 0, 0, 0};  // alpha 0: the layer fades in from nothing
};

class CCTransitionCrossFade : public CCTransitionScene {
public:
    static CCTransitionCrossFade* transitionWithDuration(float t, CCScene* scene);
    // The scenes are shown as pictures, by the layer.
    void draw() override {}
    void onEnter() override;
    void onExit() override;
};

}  // namespace core2d
