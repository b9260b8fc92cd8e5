// The small battle-screen panel on which the player shapes the firing curve of the next shot:
// a cubic Bezier curve drawn as a row of white dots from four control points, three handle
// animations on it (about a third in, about two thirds in, and its end), and a vertical slide
// over the left, middle or right part of the panel that raises or lowers the second, third or
// fourth control point. After every such move the player's unit redraws its aim; the end of a
// gesture that began on the panel is reported to the creator.
#pragma once

#include "SCDragNode.h"

class DrawBzNode : public VIZeridu::SCDragNode {
public:
    // Children by tag.
    enum { kTagHandle1 = 1001, kTagHandle2 = 1002, kTagHandle3 = 1003, kTagHint = 1004 };

    ~DrawBzNode() override;

    // Autoreleased, touches on. The creator gives it a size, a position, a tag and the points.
    static DrawBzNode* newdrawBzNode();

    // Stores the four points (each y divided by the y scale), then makes the handles.
    void setBZpos(const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3,
                  const core2d::CCPoint& p4);
    // Point k of 1..4 (another k stores nothing); the handles are made in every case.
    void setBZpos(int k, const core2d::CCPoint& p);
    // Point k of 1..4 with its y times the y scale; (0, 0) for another k.
    core2d::CCPoint getBZPos(int k) const;
    void setDraw_per(float f) { draw_per = f; }
    float getDraw_per() const { return draw_per; }
    // Held to at most 175.
    void setYDraw_per(int v);
    int getYDraw_per() const { return yDraw_per; }
    // Whether control points 2, 3 and 4 may be moved.
    void setSelectMoveNum(bool a, bool b, bool c);
    // Whether handle k of 1..3 may be dragged (false for another k).
    bool getSelectMoveNum(int k) const { return k >= 1 && k <= 3 && handleMoveEnabled[k - 1]; }
    // Called with the panel when a touch that began on it ends.
    void setEndOnButtonMoveClicked(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    // A negative count is taken as 0.
    void setSampleCount(int count) { sampleCount = count < 0 ? 0 : count; }
    int getSampleCount() const { return sampleCount; }
    // Stored y values are the given ones divided by this; 0 stores them as given.
    void setYScale(int scale) { yScale = scale; }
    int getYScale() const { return yScale; }
    const core2d::CCPoint& getLastTouchPoint() const { return lastTouchPoint; }
    bool getTouchedInside() const { return touchedInside; }

    // The drag hint: hidden, or shown and sliding up in a loop until hidden again.
    void showMoveBzimgCall(bool show);
    void moveBzimgCall(core2d::CCNode* unused);
    // The three handles and the hint, made once.
    void initbutton();
    // After a move: each of points 2, 3 and 4 whose dot left the band is brought one step back
    // toward it (p1 is only read).
    void getBZdataCinfo(core2d::CCPoint& p1, core2d::CCPoint& p2, core2d::CCPoint& p3, core2d::CCPoint& p4);
    // When touches hold one that lies on the panel, every touch is taken out of the set.
    void clearTouchEvent(core2d::CCSet* touches, core2d::CCEvent* event);

    void draw() override;
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;

    // The curve's dot at t through the four points.
    static core2d::CCPoint bezierAt(const core2d::CCPoint* points, float t);

private:
    DrawBzNode() = default;
    // y stored as the y scale asks.
    float storedY(float y) const { return y == 0 || yScale == 0 ? y : y / static_cast<float>(yScale); }
    // True when the player's unit faces -x.
    static bool mirrored();
    // The touch of the set in the panel's space, and whether it lies on the panel.
    bool onPanel(const core2d::CCPoint& p);
    // half the band, as the touch and the band check share it
    float halfBand() const;

    core2d::CCPoint controlPoints[4];
    core2d::CCPoint drawPoints[4];
    core2d::CCPoint lastTouchPoint;
    int sampleCount = 100;
    core2d::CCObject* endMoveTarget = nullptr;  // not retained
    core2d::SEL_CallFuncN endMoveSelector = nullptr;
    bool handleMoveEnabled[3] = {true, true, true};
    float draw_per = 0.7f;
    int yDraw_per = 100;
    int yScale = 5;
    bool touchedInside = false;
};
