// The root of the action family: a change applied to one node over time. CCFiniteTimeAction
// adds a duration; CCSpeed runs another action at a different pace; CCFollow keeps a followed
// node centred on the screen by moving its own node.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

class CCActionInterval;

enum {
    // The tag of an action nobody labelled.
    kCCActionTagInvalid = -1,
};

class CCAction : public CCObject {
public:
    CCAction() = default;

    static CCAction* action();

    CCObject* copyWithZone(CCZone* pZone) override;

    virtual bool isDone();
    // Remembers the node; called by the action manager when the action is added.
    virtual void startWithTarget(CCNode* pTarget);
    // The target is forgotten; the original target stays.
    virtual void stop();
    // One frame of dt seconds.
    virtual void step(float dt);
    // Applies the state of the normalised time t (0 at start, 1 at the end).
    void update(float time) override;

    CCNode* getTarget() { return m_pTarget; }
    void setTarget(CCNode* pTarget) { m_pTarget = pTarget; }
    CCNode* getOriginalTarget() { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* pOriginalTarget) { m_pOriginalTarget = pOriginalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;  // not retained
    CCNode* m_pTarget = nullptr;          // not retained; null when stopped
    int m_nTag = kCCActionTagInvalid;
};

class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

    // A new autoreleased action that undoes this one, or null where there is none.
    virtual CCFiniteTimeAction* reverse();

protected:
    float m_fDuration = 0;
};

class CCSpeed : public CCAction {
public:

    static CCSpeed* actionWithAction(CCActionInterval* pAction, float fRate);
    bool initWithAction(CCActionInterval* pAction, float fRate);

    float getSpeed() const { return m_fSpeed; }
    // Takes effect from the next step.
    void setSpeed(float fSpeed) { m_fSpeed = fSpeed; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() override;
    // Null when the inner action has no reverse.
    virtual CCSpeed* reverse();

    CCActionInterval* getInnerAction() { return m_pInnerAction; }

protected:
    float m_fSpeed = 0;
    CCRefPtr<CCActionInterval> m_pInnerAction;
};

class CCFollow : public CCAction {
public:
    // Out of line: the followed node is only declared here.
    ~CCFollow() override;

    static CCFollow* actionWithTarget(CCNode* pFollowedNode);
    static CCFollow* actionWithTarget(CCNode* pFollowedNode, const CCRect& rect);
    bool initWithTarget(CCNode* pFollowedNode);
    bool initWithTarget(CCNode* pFollowedNode, const CCRect& rect);

    bool isBoundarySet() const { return m_bBoundarySet; }
    void setBoudarySet(bool bValue) { m_bBoundarySet = bValue; }

    // A copy follows the same node within the same limits.
    CCObject* copyWithZone(CCZone* pZone) override;
    void step(float dt) override;
    // Done once the followed node has left the stage.
    bool isDone() override;
    void stop() override;

protected:
    CCRefPtr<CCNode> m_pobFollowedNode;
    bool m_bBoundarySet = false;
    bool m_bBoundaryFullyCovered = false;
    CCPoint m_obHalfScreenSize;
    CCPoint m_obFullScreenSize;
    float m_fLeftBoundary = 0;
    float m_fRightBoundary = 0;
    float m_fTopBoundary = 0;
    float m_fBottomBoundary = 0;
};

}  // namespace core2d
