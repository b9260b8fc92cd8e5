// Transitions that take the outgoing scene apart through a grid effect: its tiles turn off or
// fade out in a sweep, or the picture splits into columns or rows that leave and come back
// with the incoming scene. Each ends by switching its grid off.
#pragma once

#include "CCTransition.h"
#include "ccTypes.h"

namespace core2d {

// Tiles of the outgoing scene turn off in a random order, showing the incoming scene below.
class CCTransitionTurnOffTiles : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionTurnOffTiles* transitionWithDuration(float t, CCScene* scene);
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    void onEnter() override;
    void sceneOrder() override;
};

// Three columns of the whole picture leave up and down; the incoming scene comes back with
// them.
class CCTransitionSplitCols : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionSplitCols* transitionWithDuration(float t, CCScene* scene);
    virtual CCActionInterval* action();
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    void onEnter() override;
};

class CCTransitionSplitRows : public CCTransitionSplitCols {
public:
    static CCTransitionSplitRows* transitionWithDuration(float t, CCScene* scene);
    CCActionInterval* action() override;
};

// Tiles of the outgoing scene fade out from the bottom left towards the top right.
class CCTransitionFadeTR : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionFadeTR* transitionWithDuration(float t, CCScene* scene);
    virtual CCActionInterval* actionWithSize(const ccGridSize& size);
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    void onEnter() override;
    void sceneOrder() override;
};

class CCTransitionFadeBL : public CCTransitionFadeTR {
public:
    static CCTransitionFadeBL* transitionWithDuration(float t, CCScene* scene);
    CCActionInterval* actionWithSize(const ccGridSize& size) override;
};

class CCTransitionFadeUp : public CCTransitionFadeTR {
public:
    static CCTransitionFadeUp* transitionWithDuration(float t, CCScene* scene);
    CCActionInterval* actionWithSize(const ccGridSize& size) override;
};

class CCTransitionFadeDown : public CCTransitionFadeTR {
public:
    static CCTransitionFadeDown* transitionWithDuration(float t, CCScene* scene);
    CCActionInterval* actionWithSize(const ccGridSize& size) override;
};

// The tile grid of the window: 12 rows, and as many columns as keep the tiles square.
ccGridSize ccTransitionTileGrid();

}  // namespace core2d
