#include "BattleMgeScene.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"
#include "SCMainScene.h"

namespace battlescene {

VIZeridu::SCMainScene* mapScene()
{
    core2d::CCScene* running = core2d::CCDirector::sharedDirector()->getRunningScene();
    return running ? dynamic_cast<VIZeridu::SCMainScene*>(running->getChildByTag(CMapMgr::MAP_SCENE_TAG)) : nullptr;
}

std::vector<CFighter*> unitsOnMap()
{
    std::vector<CFighter*> units;
    if (VIZeridu::SCMainScene* scene = mapScene())
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* unit = dynamic_cast<CFighter*>(element))
                units.push_back(unit);
    return units;
}

CFighter* unitWithId(int id)
{
    if (VIZeridu::SCMainScene* scene = mapScene())
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* unit = dynamic_cast<CFighter*>(element); unit && unit->getId() == id)
                return unit;
    return nullptr;
}

VIZeridu::SCNode* uiNode()
{
    VIZeridu::SCBaseScene* running = getRunningScene();
    return running ? running->getUINode() : nullptr;
}

}  // namespace battlescene
