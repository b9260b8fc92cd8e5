// A draggable picture map: a map layer carrying a large background image and any widgets put
// on it, dragged with one finger and held so that it always covers the window, with an
// optional strip of three copies of an image drifting left over it and wrapping around
// (clouds over the world map). Only scripts build it.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace core2d {
class CCActionInterval;
}

namespace VIZeridu {

class SCDragNode;
class SCImage;

class SCScrollNode : public SCNode {
public:
    // The tag of the map layer among the node's children.
    enum { MapLayerTag = 1 };

    // Touches on; the node takes touches as a plain layer (the layer's own registration).
    SCScrollNode();
    ~SCScrollNode() override;

    // Records width x height as the node's size (the base init then spreads the node over the
    // window) and initialises it.
    static SCScrollNode* newSCScrollNode(unsigned width, unsigned height);
    bool init() override;

    // Makes the map layer on first use and adds the image (a UI resource name) to it; the
    // layer takes the image's size. False when the name does not resolve; true, and nothing
    // added, when it resolves but does not load.
    bool setImageFile(const char* file);
    // Clamps position so that the map covers the window, writes the clamped value back and
    // places the map layer there; nothing without a map layer.
    void setMapPos(core2d::CCPoint& position);
    // Runs the action on the map layer; nothing without one.
    void setMoveMapPos(core2d::CCActionInterval* action);
    // Puts the widget on the map layer (ignored for null or without a map layer).
    void addNode(SCNode* node);
    // The map layer's child with that tag, or null.
    core2d::CCNode* getNodeByTag(int tag);
    // The map layer's position with both parts made non-negative; (0, 0) without a map layer.
    core2d::CCPoint getCurNodePoint();

    // Three copies of the image (a UI resource name) at y 30 and scale 2, 180 points apart,
    // on the map layer; the strip moves every interval seconds once switched on. Nothing is
    // made without a map layer (setImageFile first).
    void setscrollImage(const char* file, float interval);
    // Places the first strip image.
    void setscroll_ImagePosition(const core2d::CCPoint& position);
    // Starts (true) or stops (false) the strip's timer.
    void setScrollStatus(bool on);

    // Records the touch point and claims that touch.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // Drags the map by the whole points the finger moved; a point outside the window is
    // ignored and left to others.
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // Claims the touch; a drag has no inertia.
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;

    SCDragNode* getMapLayer() const { return mapLayer; }
    SCImage* getStripImage(int index) const { return index >= 0 && index < 3 ? stripImages[index].get() : nullptr; }

private:
    // One strip step: an image that went out of sight on the left jumps to the map's right
    // edge (and nothing else moves that tick); otherwise all three move 2 points left.
    void onTimer(float dt);
    void clampMapPos(core2d::CCPoint& position) const;
    void forgetStrip();

    // Both retained besides being children, so that a script removing them from the tree
    // leaves no dangling pointer here.
    core2d::CCRefPtr<SCDragNode> mapLayer;
    int lastTouchX = 0;  // node space, whole points
    int lastTouchY = 0;
    core2d::CCRefPtr<SCImage> stripImages[3];
    float stripInterval = 0;  // seconds
};

}  // namespace VIZeridu
