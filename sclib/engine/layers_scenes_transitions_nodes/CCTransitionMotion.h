// Transitions that move or scale the two scenes: roto-zoom, jump-zoom, move-in, slide-in and
// shrink-grow. Move-ins slide the incoming scene over a still outgoing one; slide-ins push
// both scenes together.
#pragma once

#include "CCTransition.h"

namespace core2d {

// The outgoing scene shrinks while spinning twice; the incoming one grows back spinning.
class CCTransitionRotoZoom : public CCTransitionScene {
public:
    static CCTransitionRotoZoom* transitionWithDuration(float t, CCScene* scene);
    void onEnter() override;
};

// The outgoing scene shrinks and jumps away; the incoming one jumps in and grows.
class CCTransitionJumpZoom : public CCTransitionScene {
public:
    static CCTransitionJumpZoom* transitionWithDuration(float t, CCScene* scene);
    void onEnter() override;
};

// The incoming scene moves in from the left over the outgoing one.
class CCTransitionMoveInL : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionMoveInL* transitionWithDuration(float t, CCScene* scene);
    // Where the incoming scene starts.
    virtual void initScenes();
    virtual CCActionInterval* action();
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    void onEnter() override;
};

class CCTransitionMoveInR : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInR* transitionWithDuration(float t, CCScene* scene);
    void initScenes() override;
};

class CCTransitionMoveInT : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInT* transitionWithDuration(float t, CCScene* scene);
    void initScenes() override;
};

class CCTransitionMoveInB : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInB* transitionWithDuration(float t, CCScene* scene);
    void initScenes() override;
};

// Both scenes slide to the right, the incoming one coming in from the left. The scenes are
// half a point closer than a window apart, so that no seam shows between them.
class CCTransitionSlideInL : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionSlideInL* transitionWithDuration(float t, CCScene* scene);
    virtual void initScenes();
    // The move of either scene (each gets its own object).
    virtual CCActionInterval* action();
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    void onEnter() override;
    // The outgoing scene is drawn over the incoming one.
    void sceneOrder() override;
};

class CCTransitionSlideInR : public CCTransitionSlideInL {
public:
    static CCTransitionSlideInR* transitionWithDuration(float t, CCScene* scene);
    void initScenes() override;
    CCActionInterval* action() override;
    void sceneOrder() override;
};

class CCTransitionSlideInT : public CCTransitionSlideInL {
public:
    static CCTransitionSlideInT* transitionWithDuration(float t, CCScene* scene);
    void initScenes() override;
    CCActionInterval* action() override;
    void sceneOrder() override;
};

class CCTransitionSlideInB : public CCTransitionSlideInL {
public:
    static CCTransitionSlideInB* transitionWithDuration(float t, CCScene* scene);
    void initScenes() override;
    CCActionInterval* action() override;
    void sceneOrder() override;
};

// The outgoing scene shrinks towards its left third while the incoming one grows from its
// right third.
class CCTransitionShrinkGrow : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionShrinkGrow* transitionWithDuration(float t, CCScene* scene);
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    void onEnter() override;
};

}  // namespace core2d
