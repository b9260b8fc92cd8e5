#include "SCBaseScene.h"

#include <climits>

#include "CCDirector.h"
#include "SCNavigationController.h"
#include "SCNode.h"

using namespace core2d;

namespace VIZeridu {

SCBaseScene::SCBaseScene() = default;

SCBaseScene::~SCBaseScene()
{
    if (navigationController) {
        // Stopping the UI node's animations lets the windows on their way out go of their
        // controllers, and the animations go of the stack; then the stack lets its windows go.
        uiNode->cleanup();
        navigationController->removeAllWindowControllers(false);
        navigationController->scene = nullptr;
    }
}

SCBaseScene* SCBaseScene::scene()
{
    SCBaseScene* scene = new SCBaseScene();
    scene->autorelease();
    return scene->init() ? scene : nullptr;
}

bool SCBaseScene::init()
{
    if (navigationController || !CCScene::init())
        return false;
    uiNode = SCNode::node();
    if (!uiNode)
        return false;
    uiNode->setAnchorPoint(CCPointZero);
    uiNode->setPosition(CCPointZero);
    addChild(uiNode, INT_MAX);
    navigationController = CCRefPtr<SCNavigationController>::adopt(new SCNavigationController());
    navigationController->scene = this;
    return true;
}

SCBaseScene* SCBaseScene::getRunningScene()
{
    return dynamic_cast<SCBaseScene*>(CCDirector::sharedDirector()->getRunningScene());
}

}  // namespace VIZeridu
