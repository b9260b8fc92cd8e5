// A temporary scene that the director runs while it animates from the running scene to a new
// one. The director recognises it through CCScene::isTransition: it neither exits the outgoing scene nor enters the
// transition's incoming scene, because the transition does both itself. The families of
// transitions (CCTransitionMotion.h, CCTransitionFlip.h, CCTransitionFade.h, CCTransitionTiles.h,
// CCTransitionPageTurn.h, CCTransitionRadial.h) differ only in what they do when they enter.
#pragma once

#include "CCRefPtr.h"
#include "CCScene.h"

namespace core2d {

class CCActionInterval;
class CCFiniteTimeAction;

// Which way the flip transitions turn. The type is int-sized and fixed so that any number a
// caller converts to it is a value of the type.
typedef enum : int {
    kOrientationLeftOver = 0,
    kOrientationRightOver = 1,
    kOrientationUpOver = 0,
    kOrientationDownOver = 1,
} tOrientation;

class CCTransitionScene : public CCScene {
public:
    CCTransitionScene();
    ~CCTransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw() override;

    // False (with a log line) for a null scene or the running scene itself: nothing to
    // animate towards.
    virtual bool initWithDuration(float t, CCScene* scene);
    virtual void sceneOrder() { m_bIsInSceneOnTop = true; }

    static CCTransitionScene* transitionWithDuration(float t, CCScene* scene);

    // The end of every transition's animation: both scenes are put back to rest (the outgoing
    // one hidden) and the hand-over to the incoming scene runs at the next scheduler tick.
    void finish();
    // Hands the incoming scene to the director.
    void setNewScene(float dt);
    void hideOutShowIn();

    // The scene shown at the end; the director asks, so as not to enter it a second time.
    CCScene* getInScene() const { return m_pInScene; }
    bool isTransition() const override { return true; }
    CCScene* getTransitionInScene() const override { return m_pInScene; }

protected:
    // Runs the outgoing scene's part of the animation, which ends with finish. Without an
    // outgoing scene (none was running) the transition waits as long and finishes itself.
    void runOnOutScene(CCFiniteTimeAction* action);
    // A call of finish, for the end of a sequence.
    CCFiniteTimeAction* finishAction();
    // Whether the director is switching to the incoming scene (the exit of a hand-over). Any
    // other exit cuts the animation short: what still runs is then cleaned up with the scenes.
    bool isHandingOver();

    CCRefPtr<CCScene> m_pInScene;
    CCRefPtr<CCScene> m_pOutScene;  // null when no scene was running
    float m_fDuration = 0;
    bool m_bIsInSceneOnTop = false;
    bool m_bIsSendCleanupToScene = false;

private:
    // Touches stay off while any transition lives that has not handed over yet.
    void releaseTouches();

    bool m_bHoldsTouches = false;
    // Set by the exit: whether it was the hand-over to the incoming scene.
    bool m_bHandedOver = false;
};

// A transition whose main action can be wrapped in an ease.
class CCTransitionEaseScene {
public:
    virtual ~CCTransitionEaseScene() = default;
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) = 0;
};

// The base of the flip transitions: a transition with a direction.
class CCTransitionSceneOriented : public CCTransitionScene {
public:
    static CCTransitionSceneOriented* transitionWithDuration(float t, CCScene* scene, tOrientation orientation);
    using CCTransitionScene::initWithDuration;
    virtual bool initWithDuration(float t, CCScene* scene, tOrientation orientation);

protected:
    tOrientation m_eOrientation = kOrientationLeftOver;
};

// The factory every transition class shares: make, initialise, autorelease; null on failure.
template <class T, class... Args>
T* ccMakeTransition(Args... args)
{
    T* transition = new T();
    if (transition->initWithDuration(args...)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

}  // namespace core2d
