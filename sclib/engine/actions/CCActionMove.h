// Interval actions that move their node: in a straight line, in parabolic jumps or along a
// cubic Bézier curve. The "By" actions move by the caller's offset from wherever the node is
// at each start; the "To" actions derive that offset from their destination at each start, so
// restarts and copies keep going to the same place.
#pragma once

#include "CCActionInterval.h"

namespace core2d {

class CCMoveTo : public CCActionInterval {
public:
    static CCMoveTo* actionWithDuration(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    CCPoint m_endPosition;
    CCPoint m_startPosition;
    CCPoint m_delta;  // a CCMoveBy's offset
};

class CCMoveBy : public CCMoveTo {
public:
    static CCMoveBy* actionWithDuration(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCFiniteTimeAction* reverse() override;
};

class CCJumpBy : public CCActionInterval {
public:
    static CCJumpBy* actionWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);
    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    CCPoint m_startPosition;
    CCPoint m_delta;
    float m_height = 0;
    unsigned int m_nJumps = 0;
};

class CCJumpTo : public CCJumpBy {
public:
    static CCJumpTo* actionWithDuration(float duration, const CCPoint& position, float height, int jumps);
    bool initWithDuration(float duration, const CCPoint& position, float height, int jumps);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    CCPoint m_destination;  // as given; the offset is derived from it at each start
};

// A cubic Bézier curve relative to its start: it ends at endPosition.
struct ccBezierConfig {
    CCPoint endPosition;
    CCPoint controlPoint_1;
    CCPoint controlPoint_2;
};

class CCBezierBy : public CCActionInterval {
public:
    static CCBezierBy* actionWithDuration(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    // Back along the same curve.
    CCFiniteTimeAction* reverse() override;

protected:
    ccBezierConfig m_sConfig;
    CCPoint m_startPosition;
};

// The configuration's points are absolute.
class CCBezierTo : public CCBezierBy {
public:
    static CCBezierTo* actionWithDuration(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    ccBezierConfig m_toConfig;  // as given; the relative curve is derived at each start
};

}  // namespace core2d
