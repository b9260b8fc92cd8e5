#include "BattleMgeScene.h"

#include <algorithm>

#include "CCCachedCast.h"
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
    return running ? core2d::cachedCast<VIZeridu::SCMainScene>(running->getChildByTag(CMapMgr::MAP_SCENE_TAG)) : nullptr;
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
    return unitWithId(mapScene(), id);
}

CFighter* unitWithId(VIZeridu::SCMainScene* scene, int id)
{
    if (!scene)
        return nullptr;
    const auto& elements = scene->arrayOfElement()->getVector();
    // The element found last time, compared by address only (it may be gone): the acting unit
    // is asked for on every finger move, and a cast of every map element each time is most of
    // the cost. Found again among the live elements, it is cast once (a cast that remembers the
    // unit's class) and its id checked; unit ids are unique on a map.
    // Looked for first where it stood last time.
    static const VIZeridu::SCSortObject* hint = nullptr;
    static size_t hintAt = 0;
    if (hint) {
        size_t at = hintAt;
        if (at >= elements.size() || elements[at] != hint)
            at = static_cast<size_t>(std::find(elements.begin(), elements.end(), hint) - elements.begin());
        if (at < elements.size()) {
            hintAt = at;
            if (auto* unit = core2d::cachedCast<CFighter>(elements[at]); unit && unit->getId() == id)
                return unit;
        }
    }
    for (size_t at = 0; at < elements.size(); ++at)
        if (auto* unit = dynamic_cast<CFighter*>(elements[at]); unit && unit->getId() == id) {
            hint = elements[at];
            hintAt = at;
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
