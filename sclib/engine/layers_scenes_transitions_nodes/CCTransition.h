// A temporary scene that the director runs while it animates from the running scene to a new
// one. The director recognises it by type: it neither exits the outgoing scene nor enters the
// transition's incoming scene, because the transition does both itself.
#pragma once

#include "CCScene.h"

namespace core2d {

class CCTransitionScene : public CCScene {
public:
    CCTransitionScene();
    ~CCTransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw() override;

    virtual bool initWithDuration(float t, CCScene* scene);
    virtual void sceneOrder() { m_bIsInSceneOnTop = true; }

    static CCTransitionScene* transitionWithDuration(float t, CCScene* scene);

    // The end of every transition's animation: both scenes are put back to rest (the outgoing
    // one hidden) and the hand-over to the incoming scene runs at the next scheduler tick.
    void finish();
    // Hands the incoming scene to the director.
    void setNewScene(float dt);
    void hideOutShowIn();

protected:
    CCScene* m_pInScene = nullptr;   // retained
    CCScene* m_pOutScene = nullptr;  // retained
    float m_fDuration = 0;
    bool m_bIsInSceneOnTop = false;
    bool m_bIsSendCleanupToScene = false;
};

}  // namespace core2d
