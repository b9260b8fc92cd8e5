// A widget that carries an engine particle effect: the effect follows the widget's position,
// scale and rotation, gets one extra particle every frame, and is drawn in the widget's place
// (in the parent's coordinates, without the widget's own drawing, children or touches). The
// widget can remove itself after a time, telling a script first.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace core2d {
class CCParticleSystem;
}  // namespace core2d

namespace VIZeridu {

class SCParticleSystem : public SCNode {
public:
    SCParticleSystem();
    ~SCParticleSystem() override;

    // A widget with the effect of the particle file fileName (a UI resource name; dir takes no
    // part in the lookup), autoreleased; null for null names or when the effect cannot be made.
    static SCParticleSystem* progressBarWithImage(const char* dir, const char* fileName);
    // Makes the effect and starts following it every frame; false as progressBarWithImage.
    virtual bool initBarWithImage(const char* dir, const char* fileName);
    // Makes a second effect the same way; it is never placed or drawn, only kept with the
    // widget and let go with it.
    virtual bool initboomPaoPao(const char* dir, const char* fileName);

    // The per-frame follow: the effect takes the widget's position, scale and rotation, gets
    // one extra particle, then advances.
    void updateParticle(float dt);
    // Moves the effect too, also when the per-frame follow has stopped.
    void setPosition(const core2d::CCPoint& position) override;
    void onEnter() override;
    // Also stops the per-frame follow, which entering again does not restart.
    void onExit() override;
    void draw() override;
    // The effect's visit in place of the widget's own.
    void visit() override;

    // Removes the widget after that many seconds (replacing an earlier time).
    void setTimingDestruction(float seconds);
    // Calls the play-end handler with the widget's tag, then cleans the widget up and removes
    // it from its parent.
    void onDestructionParticle(float dt);
    // The play-end handler, replacing the previous one.
    void luaCallPlaybackend(int handler) { playEndHandler = handler; }

    // The effect shown; null before initBarWithImage succeeded.
    core2d::CCParticleSystem* getEffect() const { return effect; }

private:
    static core2d::CCParticleSystem* makeEffect(const char* fileName);

    core2d::CCRefPtr<core2d::CCParticleSystem> effect;
    core2d::CCRefPtr<core2d::CCParticleSystem> secondEffect;
    int playEndHandler = 0;
};

}  // namespace VIZeridu
