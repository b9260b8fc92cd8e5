// The shot's creation, its set-up by the firing code, its sounds and trail bubbles; its flights
// are queued by SkillFighterFlight.cpp.
#include "SkillFighter.h"

#include <string>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "CMapMgr.h"
#include "GlobalFunctionSound.h"
#include "SCMainScene.h"

using core2d::CCPoint;

SkillFighter::SkillFighter(BattleContext& battle) : CFighter(battle) {}

SkillFighter::~SkillFighter() = default;

// Never returns null. The armature is not loaded here; ex_action loads it from the record's name
// when the flight starts.
SkillFighter* SkillFighter::createSkill(const BombSkillInfo& info, BattleContext& battle)
{
    auto* shot = new SkillFighter(battle);
    shot->autorelease();
    shot->initInfo(info);
    return shot;
}

// Returns null when the armature file fails to load, and leaves the unused shot to the autorelease
// pool.
SkillFighter* SkillFighter::createSkill(const char* name, BattleContext& battle)
{
    auto* shot = new SkillFighter(battle);
    shot->autorelease();
    return shot->initWithJsonFile(name) ? shot : nullptr;
}

// Gives the shot the record's id, the projectile type, 24 fps and the map scene. It also gets
// copyInfoData's straight curve.
void SkillFighter::initInfo(const BombSkillInfo& info)
{
    setId(info.id);
    setType(kTypeProjectile);
    copyInfoData(info);
    setDisplayFps(24);
    setMainScene(findMapScene());
    // The map stays where the shot takes it.
    battleContext().map()->setMainTouchAction(false);
}

void SkillFighter::copyInfoData(const BombSkillInfo& info)
{
    skillInfo = info;
    // All four curve points lie on y = 0, so the flight is a straight line. For example, Distance
    // 500 gives x values 0, 150, 300 and 500.
    const double d = info.Distance;
    setBZoffsetPos(CCPoint(0, 0), CCPoint(static_cast<float>(0.3 * d), 0), CCPoint(static_cast<float>(0.6 * d), 0),
                   CCPoint(static_cast<float>(d), 0));
}

// ---- set-up ----

void SkillFighter::setattackFighter(CFighter* shooter)
{
    // Only the id is kept; getAttackFighter resolves it each time.
    attackFighterId = idOf(shooter);
}

CFighter* SkillFighter::getAttackFighter()
{
    return unitById(attackFighterId);
}

// Overwrites all five status fields. ex_action reads stateId to choose the look and the opacity,
// hitTest spends turnsLeft on pierced objects, and callremovePr passes the fields on to burst
// objects.
void SkillFighter::setSkillCombustion_bomb_action(int id, int turns, int value1, int value2, int value3)
{
    statusEffect.stateId = id;
    statusEffect.turnsLeft = turns;
    statusEffect.value1 = value1;
    statusEffect.value2 = value2;
    statusEffect.value3 = value3;
}

// Look kTripleShot with count 0 plays "_03" and gives 3 bursts. With count 5 it still plays "_03"
// but gives 5 bursts. Any other look plays "_01" with 1 burst.
void SkillFighter::setSkillLook_action(int look, int count)
{
    const char* suffix = "_01";
    burstCount = 1;
    if (look == BattleEffect::kTripleShot) {
        suffix = "_03";
        burstCount = 3;
    } else if (look == BattleEffect::kDoubleShot) {
        suffix = "_02";
        burstCount = 2;
    }
    if (count > 0)
        burstCount = count;
    playWithName((std::string(skillInfo.name.getData()) + suffix).c_str());
}

void SkillFighter::openSound()
{
    // A record without a sound name plays nothing, and isPlaySound stays false.
    if (skillInfo.nSound.isEmpty())
        return;
    // The id is kept so that stopFlightSound can stop this sound at the impact.
    effectSoundId = playEffectMusic((std::string(skillInfo.nSound.getData()) + ".mp3").c_str(), true);
    isPlaySound = true;
}

void SkillFighter::stopFlightSound()
{
    // The flag is cleared, so a second call stops nothing.
    if (!isPlaySound)
        return;
    stopEffect(effectSoundId);
    isPlaySound = false;
}

void SkillFighter::draw()
{
    CFighter::draw();
}

void SkillFighter::paopaoMove(const CCPoint& p)
{
    // Zero width means not yet measured. The size is taken once, from the bounding box at the
    // first bubble.
    if (boneSize.width == 0)
        boneSize = boundingBox().size;
    // Behind the shot, a little lower on the screen.
    const float behind = boneSize.width / 2 + 10;
    // With a width of 40, behind is 30. Facing left at x = 100, the bubble goes to x = 130; facing
    // any other way, it goes to x = 70. Either way it sits 10 above p.
    const CCPoint at(direction == kFacingLeft ? p.x + behind : p.x - behind, p.y + 10);
    CFighter* bubble = createTrailBubble();
    // Without a bubble animation nothing is placed.
    if (!bubble)
        return;
    bubble->setPosition(at);
    // A shot with no scene does not add the bubble anywhere.
    if (m_pMainScene)
        m_pMainScene->addElement(bubble);
}
