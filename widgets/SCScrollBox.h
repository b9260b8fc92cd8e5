// The clipped scrolling container: a fixed viewport over a larger content area that one
// finger drags, with a rubber band beyond the edges, inertia after release, a 0.3 s settle
// back into bounds, optional indicator bars, and children outside the viewport hidden each
// frame. List boxes, page scroll boxes, table boxes and text boxes derive from it.
//
// For derived boxes: the widget child operations (addChild, removeChild, removeChildByTag,
// getChildByTag, getChildren) act on the content layer; the engine's own node operations,
// called explicitly, act on the box's real children (the content layer and the two bars).
// The offset says how far the content is scrolled: x to the left, y up; the limits per axis
// are 0 and content size - viewport. setOffset(point) is the settle that derived boxes
// override (setContentSize and the end of the inertia call it); onChangePageEnd is called
// at the end of every animated move.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCSlider;

class SCScrollBox : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCScrollBox)

public:
    SCScrollBox() = default;
    ~SCScrollBox() override;

    static SCScrollBox* boxWithWidthHeight(unsigned int width, unsigned int height);

    // -- the content layer's children --
    core2d::CCArray* getChildren() override;
    using SCNode::addChild;
    using SCNode::removeChild;
    using SCNode::removeChildByTag;
    void addChild(SCNode* child) override;
    void addChild(SCNode* child, int zOrder) override;
    // Also marks the box's clip state for passing on.
    void addChild(SCNode* child, int zOrder, int tag) override;
    void removeChild(SCNode* child, bool cleanup) override;
    void removeChildByTag(int tag, bool cleanup) override;
    core2d::CCNode* getChildByTag(int tag) override;
    // Empties the content layer, then the content becomes as large as the viewport.
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // The size of the scrollable content (not the node's, which is the viewport's).
    const core2d::CCSize& getContentSize() override;
    // Sets the bars' lengths at once, then settles the offset.
    void setContentSize(const core2d::CCSize& size) override;

    // Also lets go of the bottom box: it is usually an ancestor, which holds this box through
    // its children, so the two would otherwise keep each other alive.
    void cleanup() override;
    void draw() override;
    // Clips drawing and the children's touches to the viewport and hides the content layer's
    // children that lie outside it (with increaseRender).
    void visit() override;

    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // The same as an end.
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    virtual bool getScrollHorizontal() { return scrollHorizontal; }
    virtual void setScrollHorizontal(bool enabled) { scrollHorizontal = enabled; }
    virtual bool getScrollVertical() { return scrollVertical; }
    virtual void setScrollVertical(bool enabled) { scrollVertical = enabled; }
    virtual bool getVisibleHorizontalSlider() { return visibleHorizontalSlider; }
    virtual void setVisibleHorizontalSlider(bool visible);
    virtual bool getVisibleVerticalSlider() { return visibleVerticalSlider; }
    virtual void setVisibleVerticalSlider(bool visible);
    virtual const core2d::CCPoint& getOffset() { return offset; }
    // The settle: the point held to the limits, reached by a 0.3 s animation.
    virtual void setOffset(const core2d::CCPoint& point);
    virtual unsigned int getWidth() { return width; }
    virtual unsigned int getHeight() { return height; }
    virtual bool getIncreaseRender() { return increaseRender; }
    virtual void setIncreaseRender(bool enabled) { increaseRender = enabled; }
    virtual bool getScroll() { return scroll; }
    // Off: the finger moves nothing; offsets set by code still apply.
    virtual void setScroll(bool enabled) { scroll = enabled; }
    virtual SCScrollBox* getBottomBox() { return bottomBox; }
    // The box underneath when boxes are nested (retained): while it scrolls this one ignores
    // moves, and this one claims a move only once it exceeds 3 points.
    virtual void setBottomBox(SCScrollBox* box);
    // A drag is under way or its inertia still runs.
    virtual bool getScrolling() { return scrolling; }
    // The viewport of width x height points; false when the content layer cannot be made.
    virtual bool initWithWidthHeight(unsigned int width, unsigned int height);

    // The point held to the limits, placed at once.
    void setCurOffset(const core2d::CCPoint& point);
    // The point as given (not held to the limits), animated or at once; the bars follow.
    void setOffset(const core2d::CCPoint& point, bool animated);
    // Stores the point held to the limits; moves nothing.
    void relocateOffset(const core2d::CCPoint& point);
    // Called at the end of every animated move.
    virtual void onChangePageEnd() {}
    // Horizontal drags stay inside the content, without rubber band.
    void setScrollHorizontalEnd(bool enabled) { scrollHorizontalEnd = enabled; }
    // Recorded only.
    void setEatTouch(bool eat) { eatTouch = eat; }
    bool getEatTouch() const { return eatTouch; }
    // One inertia step a frame after a touch ends.
    void deaccelerateScrolling(float dt);

    SCNode* getContentLayer() const { return contentLayer; }
    SCSlider* getHorizontalSlider() const { return horizontalSlider; }
    SCSlider* getVerticalSlider() const { return verticalSlider; }
    // The last finger step, in points: the inertia's speed per frame.
    const core2d::CCPoint& getVelocity() const { return velocity; }
    bool isTouching() const { return touching; }

protected:
    core2d::CCSize viewportSize() const;
    // The upper scroll limits (content - viewport) per axis.
    core2d::CCPoint limits() const;
    bool outsideLimits() const;
    void endInertia();
    void cullChildren();

    bool scrollHorizontal = true;
    bool scrollVertical = true;
    bool visibleHorizontalSlider = false;
    bool visibleVerticalSlider = false;
    core2d::CCPoint offset;
    uint32_t width = 0;
    uint32_t height = 0;
    bool increaseRender = true;
    bool scroll = true;
    core2d::CCRefPtr<SCScrollBox> bottomBox;
    bool scrolling = false;
    SCNode* contentLayer = nullptr;    // a child
    core2d::CCPoint lastTouchPoint;    // node space
    core2d::CCSize contentSize;
    bool touching = false;
    bool scrollHorizontalEnd = false;
    bool eatTouch = false;
    SCSlider* horizontalSlider = nullptr;  // a child
    SCSlider* verticalSlider = nullptr;    // a child
    core2d::CCPoint velocity;
};

}  // namespace VIZeridu
