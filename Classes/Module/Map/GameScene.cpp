/*
 * Makes the autoreleased game scene and tags it kTag (2); node() returns null when the base
 * scene's init fails.
 */
#include "GameScene.h"

GameScene* GameScene::s_current = nullptr;

GameScene* GameScene::node()
{
    GameScene* scene = new GameScene();
    scene->autorelease();
    return scene->init() ? scene : nullptr;
}

bool GameScene::init()
{
    if (!SCBaseScene::init())
        return false;
    setTag(kTag);
    return true;
}
