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
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return nullptr;
    const auto& elements = scene->arrayOfElement()->getVector();
    // The element found last time, compared by address only (it may be gone): the acting unit
    // is asked for on every finger move, and a cast of every map element each time is most of
    // the cost. Found again among the live elements, it is cast once and its id checked; unit
    // ids are unique on a map.
    static const VIZeridu::SCSortObject* hint = nullptr;
    if (hint)
        for (VIZeridu::SCSortObject* element : elements)
            if (element == hint) {
                if (auto* unit = dynamic_cast<CFighter*>(element); unit && unit->getId() == id)
                    return unit;
                break;
            }
    for (VIZeridu::SCSortObject* element : elements)
        if (auto* unit = dynamic_cast<CFighter*>(element); unit && unit->getId() == id) {
            hint = element;
            return unit;
        }
    return nullptr;
}

VIZeridu::SCNode* uiNode()
{
    VIZeridu::SCBaseScene* running = getRunningScene();
    return running ? running->getUINode() : nullptr;
}

}  // namespace battlescene
