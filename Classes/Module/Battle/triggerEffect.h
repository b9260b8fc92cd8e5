// A full-window node that shows one look-face animation at a point over the running scene's
// windows: once (then the first one-shot effect is taken away), or looping under the caller's
// tag until the caller stops it. Scripts and the player's automatic work use it.
#pragma once

#include "CCGeometry.h"
#include "SCDragNode.h"

class triggerEffect : public VIZeridu::SCDragNode {
public:
    // Top of the UI node, over every window.
    static constexpr int kEffectZOrder = 0x7FFFFFFF;
    // A one-shot effect on the UI node, and the animation inside every effect node.
    static constexpr int kOneShotTag = 77777;
    static constexpr int kAnimationTag = -10;

    // The animation of the look-face and action once at the point (window coordinates): an
    // autoreleased effect, on the running base scene's UI node when there is one (else shown
    // nowhere); null when the look-face has no such animation.
    static triggerEffect* createShowedEffect(unsigned int lookface, unsigned int action, const core2d::CCPoint& pos);
    // The same, looping, under the tag.
    static triggerEffect* createShowedEffect(unsigned int lookface, unsigned int action, int tag,
                                             const core2d::CCPoint& pos);
    // Removes the UI node's child of that tag, when there is one.
    static void stopShowedEffect(int tag);

    // A window-sized node with its frame shown, not draggable.
    bool init() override;
    bool createEffectAni(unsigned int lookface, unsigned int action, const core2d::CCPoint& pos, bool once);
    // A one-shot animation has played: the UI node's first one-shot effect goes.
    void onAniRunEnd(core2d::CCObject* sender);

private:
    static triggerEffect* show(unsigned int lookface, unsigned int action, const core2d::CCPoint& pos, bool once,
                               int tag);
};
