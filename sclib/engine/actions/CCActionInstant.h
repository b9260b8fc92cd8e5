// Actions that do their whole work in one moment, when they are started: show, hide or toggle
// a node, flip a sprite, place a node, or call a member function. Their duration is 0, so in a
// sequence they happen exactly between the actions around them; run directly, a call-back
// runs inside runAction, before it returns.
#pragma once

#include "CCAction.h"

namespace core2d {

class CCActionInstant : public CCFiniteTimeAction {
public:
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    bool isDone() override;
    // Applies update(1); the work was done at the start.
    void step(float dt) override;
    // An autoreleased copy of the action itself.
    CCFiniteTimeAction* reverse() override;
};

class CCShow : public CCActionInstant {
public:
    static CCShow* action();
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCFiniteTimeAction* reverse() override;
};

class CCHide : public CCActionInstant {
public:
    static CCHide* action();
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCFiniteTimeAction* reverse() override;
};

// Undoes itself: its reverse is a copy.
class CCToggleVisibility : public CCActionInstant {
public:
    static CCToggleVisibility* action();
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
};

// Flips a sprite; any other node is left alone.
class CCFlipX : public CCActionInstant {
public:
    static CCFlipX* actionWithFlipX(bool x);
    bool initWithFlipX(bool x);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCFiniteTimeAction* reverse() override;

protected:
    bool m_bFlipX = false;
};

class CCFlipY : public CCActionInstant {
public:
    static CCFlipY* actionWithFlipY(bool y);
    bool initWithFlipY(bool y);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCFiniteTimeAction* reverse() override;

protected:
    bool m_bFlipY = false;
};

class CCPlace : public CCActionInstant {
public:
    static CCPlace* actionWithPosition(const CCPoint& pos);
    bool initWithPosition(const CCPoint& pos);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    CCPoint m_tPosition;
};

// Calls a member function of the selector target, which it keeps alive for its whole life.
// A call-back of null does nothing.
class CCCallFunc : public CCActionInstant {
public:

    static CCCallFunc* actionWithTarget(CCObject* pSelectorTarget, SEL_CallFunc selector);
    // Retains the new selector target before releasing the old one.
    virtual bool initWithTarget(CCObject* pSelectorTarget);
    virtual void execute();

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    CCRefPtr<CCObject> m_pSelectorTarget;
    SEL_CallFunc m_pCallFunc = nullptr;
};

// The same, with the node the action runs on as the call-back's argument.
class CCCallFuncN : public CCCallFunc {
public:
    static CCCallFuncN* actionWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    using CCCallFunc::initWithTarget;
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    void execute() override;

    CCObject* copyWithZone(CCZone* pZone) override;

protected:
    SEL_CallFuncN m_pCallFuncN = nullptr;
};

}  // namespace core2d
