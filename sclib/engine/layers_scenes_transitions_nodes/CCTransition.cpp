#include "CCTransition.h"

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCCamera.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCTouchDispatcher.h"

namespace core2d {

namespace {
// Transitions made and not yet handed over (or destroyed). Touches come back when the last one
// lets go, so that a transition that never runs, or one that runs inside another, cannot leave
// them off for good or turn them on too early.
int s_touchHolders = 0;
}  // namespace

CCTransitionScene::CCTransitionScene() = default;

CCTransitionScene::~CCTransitionScene()
{
    releaseTouches();
    m_pInScene = nullptr;  // the incoming scene goes first, as it always has
    m_pOutScene = nullptr;
}

CCTransitionScene* CCTransitionScene::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionScene>(t, scene);
}

bool CCTransitionScene::initWithDuration(float t, CCScene* scene)
{
    // Scripts reach this with whatever they hold: refuse rather than stop the program.
    if (!scene) {
        CCLog("CCTransitionScene: no incoming scene");
        return false;
    }
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (scene == running) {
        CCLog("CCTransitionScene: the incoming scene is already running");
        return false;
    }
    if (!CCScene::init())
        return false;
    m_fDuration = t;
    m_pInScene = scene;
    m_pOutScene = running;
    ++s_touchHolders;
    m_bHoldsTouches = true;
    CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(false);  // no touches while animating
    sceneOrder();
    return true;
}

void CCTransitionScene::releaseTouches()
{
    if (!m_bHoldsTouches)
        return;
    m_bHoldsTouches = false;
    if (--s_touchHolders == 0)
        CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
}

void CCTransitionScene::onEnter()
{
    CCScene::onEnter();
    m_pInScene->onEnter();
}

void CCTransitionScene::onExit()
{
    // Handing over is the director switching to the incoming scene; any other exit (another
    // transition or scene took this one's place, or the director ended) ends both scenes.
    m_bHandedOver = isHandingOver();
    CCScene::onExit();
    if (m_pOutScene)
        m_pOutScene->onExit();
    if (m_bHandedOver)
        m_pInScene->onEnterTransitionDidFinish();
    else
        m_pInScene->onExit();
}

void CCTransitionScene::cleanup()
{
    CCScene::cleanup();
    if (m_bHandedOver) {
        if (m_bIsSendCleanupToScene && m_pOutScene)
            m_pOutScene->cleanup();
        return;
    }
    if (m_pOutScene)
        m_pOutScene->cleanup();
    m_pInScene->cleanup();
}

void CCTransitionScene::draw()
{
    CCScene::draw();
    CCScene* first = m_bIsInSceneOnTop ? m_pOutScene : m_pInScene;
    CCScene* second = m_bIsInSceneOnTop ? m_pInScene : m_pOutScene;
    if (first)
        first->visit();
    if (second)
        second->visit();
}

namespace {
void putToRest(CCScene* scene)
{
    scene->setPosition(CCPoint(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->getCamera()->restore();
}
}  // namespace

void CCTransitionScene::finish()
{
    m_pInScene->setIsVisible(true);
    putToRest(m_pInScene);
    if (m_pOutScene) {
        m_pOutScene->setIsVisible(false);
        putToRest(m_pOutScene);
    }
    schedule(schedule_selector(CCTransitionScene::setNewScene), 0);
}

void CCTransitionScene::setNewScene(float dt)
{
    (void)dt;
    unschedule(schedule_selector(CCTransitionScene::setNewScene));
    CCDirector* director = CCDirector::sharedDirector();
    // A transition running as another one's outgoing scene has nothing to hand over: the
    // other one decides what comes next, and ends this one with itself.
    if (director->getRunningScene() != this)
        return;
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_pInScene);
    releaseTouches();
    if (m_pOutScene)
        m_pOutScene->setIsVisible(true);
}

void CCTransitionScene::hideOutShowIn()
{
    m_pInScene->setIsVisible(true);
    if (m_pOutScene)
        m_pOutScene->setIsVisible(false);
}

bool CCTransitionScene::isHandingOver()
{
    return CCDirector::sharedDirector()->getNextScene() == m_pInScene;
}

CCFiniteTimeAction* CCTransitionScene::finishAction()
{
    return CCCallFunc::actionWithTarget(this, callfunc_selector(CCTransitionScene::finish));
}

void CCTransitionScene::runOnOutScene(CCFiniteTimeAction* action)
{
    if (m_pOutScene) {
        m_pOutScene->runAction(action);
        return;
    }
    runAction(CCSequence::actionOneTwo(CCDelayTime::actionWithDuration(action->getDuration()), finishAction()));
}

CCTransitionSceneOriented* CCTransitionSceneOriented::transitionWithDuration(float t, CCScene* scene,
                                                                             tOrientation orientation)
{
    return ccMakeTransition<CCTransitionSceneOriented>(t, scene, orientation);
}

bool CCTransitionSceneOriented::initWithDuration(float t, CCScene* scene, tOrientation orientation)
{
    // Stored first: a subclass's scene order may depend on it.
    m_eOrientation = orientation;
    return CCTransitionScene::initWithDuration(t, scene);
}

}  // namespace core2d
