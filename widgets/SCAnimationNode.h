// A widget that shows a frame animation over optional back and foot layers and tells a
// script when the animation completes. Its size follows the animation's frame: setting a
// content size from outside changes nothing.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCAnimation;
class SCSceneElement;

class SCAnimationNode : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCAnimationNode)

public:
    SCAnimationNode();
    ~SCAnimationNode() override;

    // Autoreleased; null when init fails. nodeWithAnimation: node() then setAnimation.
    static SCAnimationNode* node();
    static SCAnimationNode* nodeWithAnimation(SCAnimation* animation);

    // Ignored: the size is the animation's.
    void setContentSize(const core2d::CCSize& size) override;
    // Back layer, foot layer, animation, then the widget's background over them.
    void draw() override;

    virtual SCAnimation* getAnimation() { return animation; }
    // Retains the new one, cleans up and releases the old one, starts the new one and lays it
    // out: placed so that its frame fills the widget, whose size becomes the frame's.
    virtual void setAnimation(SCAnimation* animation);
    virtual SCAnimation* getFootAnimation() { return footAnimation; }
    // The old layer is cleaned up and released; a new one is started and placed at the
    // middle of the widget's bottom edge (content width / 2, content height, y downward).
    virtual void setFootAnimation(SCAnimation* animation);
    virtual SCAnimation* getBackAnimation() { return backAnimation; }
    virtual void setBackAnimation(SCAnimation* animation);

    // Only with an animation set: the animation removes itself when it completes and the
    // handler is then called with the widget's tag. Without one nothing is kept.
    void setLuaSelectorAniOnComplete(int handler);
    void SelectorOnComplete(core2d::CCObject* sender);

private:
    // The node runs its animations: each is stopped when it leaves its place.
    using HeldAnimation = core2d::CCRefPtr<SCAnimation, core2d::CCCleanupOnDrop>;
    void setLayer(HeldAnimation& layer, SCAnimation* animation);

    HeldAnimation animation;
    HeldAnimation footAnimation;
    HeldAnimation backAnimation;
    int completeHandler = 0;
};

// Places a scene element's animation inside a widget: its frame's left edge at x 0 and its top
// at y 0 of the widget (y downward), and gives the widget (base size) the frame's size.
void layoutAnimationInWidget(SCNode* widget, SCAnimation* animation, SCSceneElement* element);

}  // namespace VIZeridu
