// The outgoing scene curls away like a page, uncovering the incoming one; backwards, the
// incoming scene curls in over the outgoing one.
#pragma once

#include "CCTransition.h"
#include "ccTypes.h"

namespace core2d {

class CCTransitionPageTurn : public CCTransitionScene {
public:
    static CCTransitionPageTurn* transitionWithDuration(float t, CCScene* scene, bool backwards);
    // Stores the direction before the base initialisation, whose scene order depends on it.
    virtual bool initWithDuration(float t, CCScene* scene, bool backwards);
    using CCTransitionScene::initWithDuration;
    // The page turn for the grid size over the transition's duration, reversed when turning
    // backwards.
    CCActionInterval* actionWithSize(const ccGridSize& vector);
    void onEnter() override;
    void sceneOrder() override;

protected:
    bool m_bBack = false;
};

}  // namespace core2d
