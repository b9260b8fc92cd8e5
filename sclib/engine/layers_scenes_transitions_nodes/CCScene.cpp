#include "CCScene.h"

#include "CCDisplayMetrics.h"

namespace core2d {

CCScene::CCScene()
{
    // A scene is positioned by its lower-left corner, whatever its anchor.
    m_bIsRelativeAnchorPoint = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene::~CCScene() = default;

bool CCScene::init()
{
    setContentSize(CCDisplayMetrics::getWinSize());
    return true;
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
