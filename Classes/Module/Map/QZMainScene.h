// The game's map scene, on which every battle is drawn: a TMX map scene that turns raw touches
// into a tap at touch-down, per-move and end reports, a slide, a one-finger drag of the map and a
// two-finger pinch zoom, and hands the reports to the map manager through member-function
// callbacks. The manager centres it on map points (held inside the map's edges) and shakes it.
// One exists, the running scene's child of CMapMgr::MAP_SCENE_TAG.
#pragma once

#include <cstdint>

#include "SCMainScene.h"
#include "SCString.h"

// What the scene keeps about the loaded map.
struct _mapinfo {
    uint32_t copyId = 0;    // the stage or map record (1010101-1010103: the tutorial stages)
    uint32_t mapId = 0;     // the number of the TMX file
    VIZeridu::SCString mapName;
    uint32_t mapObjId = 0;  // the map-object layout the battle builds
};

// A touch report in points: (x, y).
typedef void (core2d::CCObject::*SEL_MapPoint)(int, int);
// A slide: from the touch-down point to the lift point, in window points.
typedef void (core2d::CCObject::*SEL_MapSlide)(core2d::CCPoint&, core2d::CCPoint&);
#define mappoint_selector(_SELECTOR) static_cast<SEL_MapPoint>(&_SELECTOR)
#define mapslide_selector(_SELECTOR) static_cast<SEL_MapSlide>(&_SELECTOR)

class QZMainScene : public VIZeridu::SCMainScene {
public:
    // A new scene without a map, autoreleased.
    static QZMainScene* node();

    // The elements once a frame; a second time only when a redraw delay is set and has passed.
    void draw() override;
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // A cancelled touch changes nothing.
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // The map has loaded: the launch-finish callback.
    void didFinishLaunching() override;
    // p in window points (origin bottom left): the tap callback with (int) p.x, (int) p.y.
    void onTouchAtMap(const core2d::CCPoint& p) override;

    virtual bool getIsLaunchMapFinish() { return isLaunchMapFinish; }
    virtual void setIsLaunchMapFinish(bool finished) { isLaunchMapFinish = finished; }
    virtual const _mapinfo& getMapInfo() { return mapInfo; }
    virtual void setMapInfo(const _mapinfo& info) { mapInfo = info; }
    // Whether the player may drag and pinch the map.
    virtual bool getIsTouchAction() { return isTouchAction; }
    virtual void setIsTouchAction(bool on) { isTouchAction = on; }
    // p in view points (origin top left): the callbacks get (int) p.x, (int) (window height - p.y).
    virtual void onDoubleclickTouchAtMap(const core2d::CCPoint& p);
    // Both points in view points; the callback gets them in window points.
    virtual void onSlideTouchAtMap(const core2d::CCPoint& from, const core2d::CCPoint& to);
    virtual void setTouchMoveAtMap(core2d::CCObject* target, SEL_MapPoint selector);
    virtual void onTouchMoveAtMap(const core2d::CCPoint& p);
    virtual void setTouchEndMap(core2d::CCObject* target, SEL_MapPoint selector);
    virtual void onTouchEndMap(const core2d::CCPoint& p);
    // Reports the touch-down point as a tap.
    virtual void updateTouchPos(float dt);
    // Redraw delay in units of 10 ms, counted from now.
    virtual void setdelaytTime(int delay);
    // The map starts each launch at the minimum scale, 0.7 of the largest.
    virtual float getMinScale() { return static_cast<float>(0.7 * static_cast<double>(maxScale)); }
    virtual float getMaxScale() { return maxScale; }
    // Places the map so that the map point (x, y), already multiplied by the scene's scale and
    // measured from the map's top-left corner, sits at the window centre; near an edge the map
    // stops at that edge instead.
    virtual void setMapCenter(int x, int y);
    void setMapCenter(const core2d::CCPoint& p) override;

    // The other callbacks (a null target or selector means none; targets are not retained).
    void setLaunchMapFinish(core2d::CCObject* target, core2d::SEL_CallFunc selector);
    void setTouchAtMap(core2d::CCObject* target, SEL_MapPoint selector);
    void setDoubleclickTouchAtMap(core2d::CCObject* target, SEL_MapPoint selector);
    void setSlideTouchAtMap(core2d::CCObject* target, SEL_MapSlide selector);
    // Forgets every callback of the target (it is going away).
    void clearCallbacksOf(core2d::CCObject* target);

    void setMaxScale(float scale) { maxScale = scale; }
    // Kept for the scripts' touch handler; never called.
    int getTouchHandler() const { return touchHandler; }
    void setTouchHandler(int handler) { touchHandler = handler; }
    // The battle takes the current touch (a tap on the player's unit): the map neither drags nor
    // pinches, and the end of the touch is reported.
    bool getIsTouchCaptured() const { return isTouchCaptured; }
    void setIsTouchCaptured(bool captured) { isTouchCaptured = captured; }
    // 0 idle, 1 one finger moving, 2 pinching.
    int getTouchMode() const { return touchMode; }
    double getPinchScale() const { return pinchScale; }

    // Holds the map on the window: no gap at the left or bottom, none at the right or top.
    void mapinitdt(core2d::CCNode* node = nullptr);
    // A short vertical shake, three rounds, back where it started.
    void mapDT();

private:
    template <class Selector>
    struct Callback {
        core2d::CCObject* target = nullptr;
        Selector selector = nullptr;
        explicit operator bool() const { return target && selector; }
    };

    QZMainScene() = default;

    // Reports (x, y) through the callback when it is set.
    void report(const Callback<SEL_MapPoint>& callback, const core2d::CCPoint& p);
    // Scales the map with two fingers (a touch move of two or more touches).
    void pinch(core2d::CCSet* touches);
    // Moves the map with one finger.
    void drag(const core2d::CCPoint& p);
    // Element clicks of a touch ending at p: true when an element took it.
    bool clickElementAt(const core2d::CCPoint& p);

    bool isLaunchMapFinish = false;
    _mapinfo mapInfo;
    bool isTouchAction = false;
    int touchHandler = 0;
    Callback<core2d::SEL_CallFunc> launchFinishCallback;
    Callback<SEL_MapPoint> tapCallback;
    Callback<SEL_MapPoint> doubleTapCallback;
    Callback<SEL_MapSlide> slideCallback;
    Callback<SEL_MapPoint> moveCallback;
    Callback<SEL_MapPoint> endCallback;
    int slideStartTime = 0;       // ms of the last move still inside the box round the touch-down
    bool isMoved = false;         // the touch has left that box
    core2d::CCPoint touchBeginPoint;  // view points
    int drawDelay = 0;            // 10 ms units; 0: no second draw
    uint32_t lastDrawTime = 0;
    double lastPinchDistance = 0;  // finger distance at the last pinch step; 0: none running
    double pinchScale = 0;         // the scale the pinch has reached
    float maxScale = 0;
    core2d::CCPoint lastDragPoint;  // view points, at the last map move
    bool isPinching = false;
    bool isTouchCaptured = false;
    int touchMode = 0;
};
