// A battle unit's flight along a cubic Bézier curve: the points are computed when the action
// starts (relative to the unit, cut short at the first masked point and by the launch power)
// and one point is taken per step, so at the queue's 0.01 s tick the curve runs at 100 points
// a second.
#pragma once

#include <cstddef>
#include <vector>

#include "CNBAction.h"

class CNBActionBezierMove final : public CNBActionInterval {
public:
    // Sample counts beyond this are held to it: the count comes from table ranges.
    static constexpr float kMaxSamples = 4096;

    // Quiet: it holds itself around its frame call and moves the unit last.
    CNBActionBezierMove()
    {
        type = kBezierMove;
        quiet = true;
    }
    // Its point buffer goes to the next flight that starts.
    ~CNBActionBezierMove() override;

    // A new flight through p0..p3 (offsets from the unit) in `samples` steps; a count that is
    // negative or not a number gives no points.
    static CNBActionBezierMove* create(float duration, const core2d::CCPoint& p0, const core2d::CCPoint& p1,
                                       const core2d::CCPoint& p2, const core2d::CCPoint& p3, float samples);

    // The share of the curve flown, at most 1; only a full curve ends on p3 itself.
    void setPowerupNum(float power);
    // Called with the action at each point while fraction <= 0 or the point lies before
    // fraction of the curve, then once more, then never.
    void selectframeCall(core2d::CCObject* callee, core2d::SEL_CallFuncO selector, float fraction);

    void startWithTarget(CFighter* unit) override;
    // Takes the next point; the progress is not used.
    void update(float t) override;
    bool isDone() override { return done; }
    void step(float dt) override
    {
        elapsed += dt;
        CNBActionBezierMove::update(1);
    }
    bool stepQuiet(CFighter* unit, float dt, bool traced) override;

    // The sample count asked for (after the cap).
    float getSamples() const { return samples; }
    const std::vector<core2d::CCPoint>& getPoints() const { return points; }
    size_t getIndex() const { return index; }

private:
    // What a step reads comes first, in the line after the base's.
    std::vector<core2d::CCPoint> points;
    size_t index = 0;
    core2d::CCObject* callee = nullptr;  // not retained
    core2d::SEL_CallFuncO selector = nullptr;
    bool done = false;
    float fraction = 0;
    float limit = 0;
    core2d::CCPoint control[4];
    float samples = 0;
    float powerup = 1.0f;
};
