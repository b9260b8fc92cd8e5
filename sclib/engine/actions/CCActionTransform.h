// Interval actions that turn, skew or scale their node. The "To" actions take their delta from
// the node's value at each start (rotations and skews the shorter way round); the "By" actions
// keep the caller's amounts.
#pragma once

#include "CCActionInterval.h"

namespace core2d {

class CCRotateTo : public CCActionInterval {
public:
    static CCRotateTo* actionWithDuration(float duration, float fDeltaAngle);
    bool initWithDuration(float duration, float fDeltaAngle);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fDstAngle = 0;
    float m_fStartAngle = 0;
    float m_fDiffAngle = 0;
};

class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* actionWithDuration(float duration, float fDeltaAngle);
    bool initWithDuration(float duration, float fDeltaAngle);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    float m_fAngle = 0;
    float m_fStartAngle = 0;
};

class CCSkewTo : public CCActionInterval {
public:
    static CCSkewTo* actionWithDuration(float t, float sx, float sy);
    using CCActionInterval::initWithDuration;
    virtual bool initWithDuration(float t, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fSkewX = 0;  // the amounts of a CCSkewBy
    float m_fSkewY = 0;
    float m_fStartSkewX = 0;
    float m_fStartSkewY = 0;
    float m_fEndSkewX = 0;
    float m_fEndSkewY = 0;
    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
};

// Its end skews are set from the start at each start; copies and restarts skew by the amounts
// it was made with.
class CCSkewBy : public CCSkewTo {
public:
    static CCSkewBy* actionWithDuration(float t, float deltaSkewX, float deltaSkewY);
    bool initWithDuration(float t, float sx, float sy) override;

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCFiniteTimeAction* reverse() override;
};

class CCScaleTo : public CCActionInterval {
public:
    // One factor for both axes.
    static CCScaleTo* actionWithDuration(float duration, float s);
    static CCScaleTo* actionWithDuration(float duration, float sx, float sy);
    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fScaleX = 0;  // kept zero
    float m_fScaleY = 0;
    float m_fStartScaleX = 0;
    float m_fStartScaleY = 0;
    float m_fEndScaleX = 0;  // a CCScaleBy's factors
    float m_fEndScaleY = 0;
    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
};

class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* actionWithDuration(float duration, float s);
    static CCScaleBy* actionWithDuration(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCFiniteTimeAction* reverse() override;
};

}  // namespace core2d
