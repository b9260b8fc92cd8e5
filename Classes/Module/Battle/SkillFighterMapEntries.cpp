// The shot's calls into map objects, gold, explosion objects and trail bubbles. No map object of
// these kinds exists in this build: a map object lets the shot fly on, gold and items are left
// alone, no bubble is drawn, and no burst object can be made, so that every impact ends the
// shooter's action directly (SkillFighter::endWithoutBurst).
#include "SCMainScene.h"
#include "SkillFighter.h"

void SkillFighter::strikeMapObject(CFighter*, const core2d::CCRect&, const core2d::CCPoint&) {}

bool SkillFighter::reactToMapObject(CFighter*, const core2d::CCRect&, const core2d::CCPoint&)
{
    return false;
}

void SkillFighter::useMapItem(CFighter*) {}

void SkillFighter::getGoldattackobj() {}

CFighter* SkillFighter::createTrailBubble()
{
    return nullptr;
}

CFighter* SkillFighter::createBurstObject()
{
    return nullptr;
}

void SkillFighter::startBurstObject(CFighter* object, CFighter*)
{
    if (m_pMainScene && object)
        m_pMainScene->addElement(object);
}
