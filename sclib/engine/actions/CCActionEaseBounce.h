// The eases that swing past their target and settle: elastic curves that oscillate with a
// period, and bounce curves that hit the end and bounce back off it (scroll boxes settle with
// them).
#pragma once

#include "CCActionEase.h"

namespace core2d {

// Holds the period; without a curve, and without a reverse.
class CCEaseElastic : public CCActionEase {
public:
    // Period 0.3.
    static CCEaseElastic* actionWithAction(CCActionInterval* pAction);
    static CCEaseElastic* actionWithAction(CCActionInterval* pAction, float fPeriod);

    float getPeriod() const { return m_fPeriod; }
    void setPeriod(float fPeriod) { m_fPeriod = fPeriod; }

    CCObject* copyWithZone(CCZone* pZone) override;
    // None: scripts reach it through the reverses of composites, which then get null.
    CCFiniteTimeAction* reverse() override;

protected:
    float m_fPeriod = 0.3f;
};

class CCEaseElasticIn : public CCEaseElastic {
public:
    static CCEaseElasticIn* actionWithAction(CCActionInterval* pAction);
    static CCEaseElasticIn* actionWithAction(CCActionInterval* pAction, float fPeriod);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseElasticOut : public CCEaseElastic {
public:
    static CCEaseElasticOut* actionWithAction(CCActionInterval* pAction);
    static CCEaseElasticOut* actionWithAction(CCActionInterval* pAction, float fPeriod);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

// A period of 0 becomes 0.45 at the first update between the ends, and stays so.
class CCEaseElasticInOut : public CCEaseElastic {
public:
    static CCEaseElasticInOut* actionWithAction(CCActionInterval* pAction);
    static CCEaseElasticInOut* actionWithAction(CCActionInterval* pAction, float fPeriod);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    // A power in-out ease with the period as its rate.
    CCFiniteTimeAction* reverse() override;
};

// Without a curve; holds the bounce shape the three bounce eases share.
class CCEaseBounce : public CCActionEase {
public:
    static CCEaseBounce* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    CCFiniteTimeAction* reverse() override;

    // Rises to 1 at 1/2.75, then three ever smaller bounces off 1.
    float bounceTime(float time);
};

class CCEaseBounceIn : public CCEaseBounce {
public:
    static CCEaseBounceIn* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseBounceOut : public CCEaseBounce {
public:
    static CCEaseBounceOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseBounceInOut : public CCEaseBounce {
public:
    static CCEaseBounceInOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

}  // namespace core2d
