#include "CCTransition.h"

#include "CCCamera.h"
#include "CCDirector.h"
#include "CCTouchDispatcher.h"

namespace core2d {

CCTransitionScene::CCTransitionScene() = default;

CCTransitionScene::~CCTransitionScene()
{
    CC_SAFE_RELEASE(m_pInScene);
    CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::transitionWithDuration(float t, CCScene* scene)
{
    CCTransitionScene* transition = new CCTransitionScene();
    if (transition->initWithDuration(t, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool CCTransitionScene::initWithDuration(float t, CCScene* scene)
{
    CCAssert(scene != NULL, "Argument scene must be non-nil");
    if (!CCScene::init())
        return false;
    m_fDuration = t;
    m_pInScene = scene;
    m_pInScene->retain();
    m_pOutScene = CCDirector::sharedDirector()->getRunningScene();
    CC_SAFE_RETAIN(m_pOutScene);
    CCAssert(m_pInScene != m_pOutScene, "Incoming scene must be different from the outgoing scene");
    CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(false);  // no touches while animating
    sceneOrder();
    return true;
}

void CCTransitionScene::onEnter()
{
    CCScene::onEnter();
    m_pInScene->onEnter();
}

void CCTransitionScene::onExit()
{
    CCScene::onExit();
    if (m_pOutScene)
        m_pOutScene->onExit();
    m_pInScene->onEnterTransitionDidFinish();
}

void CCTransitionScene::cleanup()
{
    CCScene::cleanup();
    if (m_bIsSendCleanupToScene && m_pOutScene)
        m_pOutScene->cleanup();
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
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_pInScene);
    CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
    if (m_pOutScene)
        m_pOutScene->setIsVisible(true);
}

void CCTransitionScene::hideOutShowIn()
{
    m_pInScene->setIsVisible(true);
    if (m_pOutScene)
        m_pOutScene->setIsVisible(false);
}

}  // namespace core2d
