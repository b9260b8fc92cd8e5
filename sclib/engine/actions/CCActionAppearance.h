// Interval actions that change how a node appears: blinking (visibility), opacity and colour.
// Opacity and colour act only on nodes with the colour protocol, tested at each use; other
// nodes are left unchanged. Values turn into bytes by truncation, keeping the low 8 bits.
#pragma once

#include <cstdint>

#include "CCActionInterval.h"
#include "ccTypes.h"

namespace core2d {

// Hidden in the first half of each blink, visible in the second; the last step leaves the
// visibility of the step before.
class CCBlink : public CCActionInterval {
public:
    static CCBlink* actionWithDuration(float duration, unsigned int uBlinks);
    bool initWithDuration(float duration, unsigned int uBlinks);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    unsigned int m_nTimes = 0;
};

class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* actionWithDuration(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* actionWithDuration(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* actionWithDuration(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    uint8_t m_toOpacity = 0;
    uint8_t m_fromOpacity = 0;
};

class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* actionWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    ccColor3B m_to = {0, 0, 0};
    ccColor3B m_from = {0, 0, 0};
};

// Channels past 0 or 255 wrap round.
class CCTintBy : public CCActionInterval {
public:
    static CCTintBy* actionWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    int16_t m_deltaR = 0;
    int16_t m_deltaG = 0;
    int16_t m_deltaB = 0;
    int16_t m_fromR = 0;
    int16_t m_fromG = 0;
    int16_t m_fromB = 0;
};

}  // namespace core2d
