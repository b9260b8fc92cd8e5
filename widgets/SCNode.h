// The base of every widget of the toolkit: an engine layer that fills its content rectangle
// with a background colour, keeps opaque script-content bytes for others, accepts only widgets
// as children, passes a clip rectangle down to them, takes part in touch handling only while it
// is drawn, and cleans itself up when nobody adds it to a parent by the next scheduler tick.
//
// Conventions every widget class follows (later widgets rely on them):
//
// Factories. A static creator (node, button, imageWithFile ...) does `new`, autoreleases, then
//   initialises, and returns null when initialisation fails (the object then goes with the
//   pool). Never `delete` a widget: the scheduler holds it until its not-added check has run.
//   Every widget's own init calls its base's init first; init succeeds once per object.
//
// Not-added check. Construction schedules a check for the next scheduler tick: a widget without
//   a parent then is cleaned up (its actions stopped, its selectors unscheduled, recursively).
//   A widget that is kept unparented on purpose calls undoCleanupIfNotBeAdded(). Widgets
//   schedule their selectors through SCNode::schedule, which agrees with the pending check.
//
// Touches. A widget gets touch sets only through the dispatcher's per-frame list, which visit()
//   fills while the widget is drawn, touch-enabled and visible; the events arriving between two
//   frames go to the widgets drawn in the frame before the last, the last drawn (topmost) first,
//   children before their parent. Being on stage with touches on also registers the widget as a
//   standard delegate, which only opens that step: the dispatcher never calls it directly.
//   Touch-handling widgets override registerWithTouchDispatcher to register at priority -128
//   (registerStandardWidgetDelegate). A handler looks at the set's first touch (firstTouch),
//   ignores a touch that begins outside the clip rectangle (isOutsideClip), hit-tests its
//   content rectangle in node space with the boundary included, and claims by removing every
//   touch of the set (claimTouches); the widgets below then get the set, possibly empty.
//
// Clip state. A clipping container sets clipping, clipRect (world points) and clipPassOn on
//   itself; visit() copies them to the child widgets after drawing them, so the state moves
//   down one generation per frame. addChild(SCNode*, z, tag) marks it for passing on.
//
// Script handlers. Ids given by the script host are stored through setters named
//   luaSetSelectorOn...; a new id replaces the old one without releasing it, destructors forget
//   ids without releasing them, 0 means none. A widget calls its handler with its own tag first
//   (runScriptHandler). Native callbacks are a target (not retained) and a member function
//   taking the widget.
#pragma once

#include <cstdint>
#include <vector>

#include "CCGeometry.h"
#include "CCLayer.h"
#include "SCRuntimeClass.h"
#include "ccTypes.h"

namespace core2d {
class CCSet;
class CCTouch;
}  // namespace core2d

namespace VIZeridu {

class SCNode : public core2d::CCLayer {
public:
    static SCRuntimeClass classSCNode;

    SCNode();
    ~SCNode() override;

    static SCNode* node();
    // False when it has run before. Otherwise the node content becomes the window size (the
    // recorded obContentSize stays as it was), the anchor (0, 0) relative, the position (0, 0).
    bool init() override;

    // Records the size in obContentSize, then sets the node's content size.
    void setContentSize(const core2d::CCSize& size) override;

    // Plain engine nodes are not added to a widget (nothing happens); put one under a widget
    // with the engine's own operation, called explicitly (CCNode::addChild(node, z, tag)).
    void addChild(core2d::CCNode* child) override;
    void addChild(core2d::CCNode* child, int zOrder) override;
    void addChild(core2d::CCNode* child, int zOrder, int tag) override;
    using core2d::CCLayer::removeChild;
    using core2d::CCLayer::removeChildByTag;

    // The background fill, then nothing of its own.
    void draw() override;
    // Joins the per-frame touch list, draws, then passes the clip state to the child widgets.
    void visit() override;

    virtual const core2d::ccColor4B& getBackgroundColor() { return backgroundColor; }
    // Nothing is filled while the alpha is 0.
    virtual void setBackgroundColor(const core2d::ccColor4B& color) { backgroundColor = color; }
    // The size last given to setContentSize; several widgets lay out and hit-test against it.
    virtual const core2d::CCSize& getobContentSize() { return obContentSize; }
    // Changes only the recorded size, not the node's.
    virtual void setobContentSize(const core2d::CCSize& size) { obContentSize = size; }
    virtual const SCRuntimeClass* getRuntimeClass() const;
    // With the child's own z order and tag; all three forms end in the three-argument one.
    virtual void addChild(SCNode* child);
    virtual void addChild(SCNode* child, int zOrder);
    // The engine's addChild (a non-null child without a parent), then the clip state is marked
    // for passing on at the next visit.
    virtual void addChild(SCNode* child, int zOrder, int tag);
    virtual void removeChild(SCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag, bool cleanup);
    // Null for tag -1, which the engine's lookup does not take.
    virtual core2d::CCNode* getChildByTag(int tag);

    // True when record is this object's record or one reached from it through the base links
    // (false for null).
    bool isKindOfClass(const SCRuntimeClass* record) const;

    // The layer's touch switch under the toolkit's names.
    void setTouchEnabled(bool enabled) { setIsTouchEnabled(enabled); }
    bool isTouchEnabled() { return getIsTouchEnabled(); }
    bool isVisible() { return getIsVisible(); }

    // Keeps a private copy of size bytes; null data or size 0 keep what is stored.
    void setScriptContent(const void* data, unsigned size);
    // The stored bytes themselves (not a copy) and their length; null and 0 when none.
    void getScriptContent(void** data, unsigned& size);

    // Cancels the pending not-added check.
    void undoCleanupIfNotBeAdded();

    // Stops the widget's actions and selectors (the pending not-added check among them).
    void cleanup() override;
    // The node's schedule, except while the not-added check is pending: the new selector then
    // joins the paused state the check has in the scheduler (running for a widget not yet on
    // stage), because the scheduler stops the program when one target's selectors disagree.
    void schedule(core2d::SEL_SCHEDULE selector);
    void schedule(core2d::SEL_SCHEDULE selector, float interval);

    bool isClipping() const { return clipping; }
    const core2d::CCRect& getClipRect() const { return clipRect; }

protected:
    void doCleanupIfNotBeAdded(float dt);

    // -- for touch-handling widgets --
    // Registers as a standard delegate at the widgets' priority, -128.
    void registerStandardWidgetDelegate();
    // The first touch of the set; null for a null or empty set.
    static core2d::CCTouch* firstTouch(core2d::CCSet* touches);
    // Removes every touch of the set.
    static void claimTouches(core2d::CCSet* touches);
    // The touch's location in world (GL) points.
    static core2d::CCPoint touchWorldPoint(core2d::CCTouch* touch);
    // A began handler returns at once when this is true.
    bool isOutsideClip(core2d::CCTouch* touch) const;
    // True when the touch, in node space, lies in (0, 0, obContentSize), the edge included.
    bool touchInsideContent(core2d::CCTouch* touch);
    // For widgets acting on a tap: whether the set's first touch begins one (the widget is
    // visible, the touch inside the clip rectangle and the content), and whether it ends one
    // (inside the content).
    bool tapBegins(core2d::CCSet* touches);
    bool tapEnds(core2d::CCSet* touches);

    // -- script handlers, called with the widget's tag first; 0 and missing engines do nothing --
    int runScriptHandler(int handler);
    int runScriptHandler(int handler, int value);
    int runScriptHandler(int handler, int value1, int value2);
    int runScriptHandler(int handler, const char* text);
    int runScriptHandler(int handler, int value, const char* text);

    core2d::ccColor4B backgroundColor = {0, 0, 0, 0};
    core2d::CCSize obContentSize;
    std::vector<uint8_t> scriptContent;  // empty when none
    bool clipPassOn = false;   // copy the clip state to the child widgets at the next visit
    bool initialised = false;
    bool notAddedCheckPending = true;
    bool clipping = false;     // touches beginning outside clipRect are ignored
    core2d::CCRect clipRect;   // world points
};

}  // namespace VIZeridu
