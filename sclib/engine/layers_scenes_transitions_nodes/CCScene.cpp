#include "CCScene.h"

#include "CCDirector.h"

namespace core2d {

CCScene::CCScene() = default;

CCScene::~CCScene() = default;

bool CCScene::init()
{
    return CCDirector::sharedDirector() != nullptr;
}

CCScene* CCScene::node()
{
    CCScene* scene = new CCScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

}  // namespace core2d
