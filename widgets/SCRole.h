// An actor on a map scene: a scene element that shows a main frame animation, drawn mirrored
// and tinted as the role says, and tells one target whenever that animation changes. Layered
// animation groups, the title node, equipment and walking along found paths are not here yet;
// the role widget needs only the main animation.
#pragma once

#include "SCSceneElement.h"
#include "ccTypes.h"

namespace VIZeridu {

class SCAnimation;

class SCRole : public SCSceneElement {
public:
    SCRole() = default;
    ~SCRole() override;

    // Autoreleased. roleWithAnimation: role() then setAnimation.
    static SCRole* role();
    static SCRole* roleWithAnimation(SCAnimation* animation);

    virtual SCAnimation* getAnimation() { return m_pAnimation; }
    // Retains the new animation, cleans up and releases the old one, starts and places the new
    // one (resetAnimation), then tells the animation-change target.
    virtual void setAnimation(SCAnimation* animation);
    virtual bool getTransMirror() { return m_bTransMirror; }
    virtual void setTransMirror(bool mirror) { m_bTransMirror = mirror; }
    virtual const core2d::ccColor4B& getColor() { return m_color; }
    virtual void setColor(const core2d::ccColor4B& color) { m_color = color; }

    // With a main animation the role moves it along and takes its frame rects; without one the
    // scene element's own placement applies.
    void setPosition(const core2d::CCPoint& position) override;
    void setPosition(int x, int y) override;
    // Starts (and places) the main animation, then the element; once only.
    void startup() override;
    // Stops the main animation and every schedule, and forgets the animation-change target.
    void cleanup() override;
    // In a scene, while started: drawEx over the scene's whole map.
    void draw() override;

    // Starts the main animation at the role's position and takes its frame rects.
    void resetAnimation();
    // Draws the main animation, tinted and mirrored, on a canvas of that pixel size (y down).
    void drawEx(const core2d::CCSize& mapSizeInPixels);
    // Called as target->selector(role) when the main animation changes; not retained.
    void setSelectorOnAnimationChange(core2d::CCObject* target, core2d::SEL_CallFuncO selector);

private:
    void animationChanged();

    SCAnimation* m_pAnimation = nullptr;  // retained
    bool m_bTransMirror = false;
    core2d::ccColor4B m_color = {255, 255, 255, 255};
    core2d::CCObject* m_pAnimationChangeTarget = nullptr;  // not retained
    core2d::SEL_CallFuncO m_pfnAnimationChangeSelector = nullptr;
};

}  // namespace VIZeridu
