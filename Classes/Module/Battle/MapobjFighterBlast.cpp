// A bomb barrel's blast and the ink clouds explosions leave. The blast destroys the map objects
// and hurts the units its colliders cover, each unit once, and then leaves the map; it hands no
// turn on (the shot that set it off does). An ink cloud stays for its count of battle turns until
// the battle manager closes it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "BattleEffectCodes.h"
#include "CNBActionDelayTime.h"
#include "CNBActionPlayLayerAnimation.h"
#include "ColliderReach.h"
#include "GlobalFunctionSound.h"
#include "MapobjFighter.h"
#include "NBAnimation.h"
#include "SCMainScene.h"

namespace {

constexpr float kBlastDelay = 0.03f, kBlastStay = 0.2f;
constexpr float kLookFps = 24;
constexpr int kLookLayer = 2;

}  // namespace

// ---- the barrel's blast ----

void MapobjFighter::setBomb_action()
{
    if (playLook && skillInfo.hurtEffect_type == kLookArmature) {
        set_FrameEvent(this, callfuncO_selector(MapobjFighter::onBomFCall));
    } else {
        if (playLook && skillInfo.hurtEffect_type == kLookLayers) {
            const int n = atoi(skillInfo.hurtEffect_index.getData());
            auto* look = new CNBActionPlayLayerAnimation();
            look->initWithAnimations(NBAnimation::getSingleton()->getEffect(direction, 0, n, n, kLookLayer), false,
                                     kLookFps);
            addAction(look);
        }
        // No frame event will come: the blast follows the look.
        onBomFCall(nullptr);
    }
    if (!skillInfo.nattackSound.isEmpty())
        playEffectMusic((std::string(skillInfo.nattackSound.getData()) + ".mp3").c_str(), false);
}

void MapobjFighter::onBomFCall(core2d::CCObject*)
{
    addAction(CNBActionDelayTime::create(kBlastDelay));
    queueCall(callfunc_selector(MapobjFighter::onBombFrameCall));
    addAction(CNBActionDelayTime::create(kBlastStay));
    queueCall(callfunc_selector(MapobjFighter::CallremoveMapobj));
}

int MapobjFighter::damageOfBarrel() const
{
    if (isBarrierState() && statusEffect.value2 >= 1)
        return statusEffect.value2;
    return objInfo.param2;
}

void MapobjFighter::onBombFrameCall()
{
    retain();
    const int damage = damageOfBarrel();
    // Destroying an object changes the scene: the scan starts again, and units already hurt by
    // this blast are not hurt a second time.
    std::vector<CFighter*> hurt;
    for (bool again = true; again;) {
        again = false;
        for (CFighter* unit : unitsOnMap()) {
            if (unit == this || !getCurCollisionBone(ColliderReach::boxOf(unit)))
                continue;
            const int type = unit->getType();
            if (type == kTypeMapObject) {
                if (auto* object = dynamic_cast<MapobjFighter*>(unit)) {
                    object->RemoveBone();
                    again = true;
                    break;
                }
            } else if ((type == kTypePlayer || type == kTypeMonster || type == kTypeOpponent) &&
                       unit->getFighterInfo().nCurrLife >= 1 && std::find(hurt.begin(), hurt.end(), unit) == hurt.end()) {
                hurt.push_back(unit);
                unit->blastEffect_Hurt(skillInfo, damage, nullptr);
            }
        }
    }
    release();
}

void MapobjFighter::CallremoveMapobj()
{
    stopAction();
    if (m_pMainScene) {
        retain();
        autorelease();
        m_pMainScene->removeElement(this);
    }
}

// ---- ink ----

bool MapobjFighter::initMoshuiFighter(const char* name, int count)
{
    const std::string look = name ? name : "";
    setMainScene(findMapScene());
    playWithName((look + "_01").c_str());
    initWithJsonFile(look.c_str());
    armatureFile = look.c_str();
    // The count is kept in a byte.
    shotIndex = static_cast<uint8_t>(std::clamp(count, 0, 255));
    setType(kTypeEffect);
    setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::moshuiAction2));
    return true;
}

void MapobjFighter::moshuiAction2(core2d::CCObject*)
{
    playWithName((std::string(armatureFile.getData()) + "_02").c_str());
    setSelectorOnDisplayEnd(nullptr, nullptr);
}

int MapobjFighter::updateMapPNum()
{
    if (shotIndex > 0)
        --shotIndex;
    return shotIndex;
}

void MapobjFighter::colseMoshui()
{
    playWithName((std::string(armatureFile.getData()) + "_03").c_str());
    setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::colseMoshuiEnd));
}

void MapobjFighter::colseMoshuiEnd(core2d::CCObject*)
{
    setIsDraw(false);
    if (m_pMainScene) {
        retain();
        autorelease();
        m_pMainScene->removeElement(this);
    }
}
