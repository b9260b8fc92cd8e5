// A monster's attack: the preparation that may choose the special attack, the charge or a
// boss's launch, the volleys of projectiles with their randomised aim, and a boss's special
// beam. The record's values come from tables and the server: counts are bounded and a turn
// with nothing in flight ends, so that every turn ends.
#include <algorithm>
#include <string>
#include <vector>

#include "BattleContext.h"
#include "BattleEvents.h"
#include "BattleMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionTransform.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CNBActionDelayTime.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "MonsterTurn.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCMainScene.h"
#include "SkillFighter.h"

using core2d::CCPoint;
using core2d::CCScheduler;
using namespace monsterturn;

namespace {

constexpr float kLaunchDelay = 0.1f;
constexpr int kSpPerVolley = 25;
constexpr int kBeamImage = 1199;
constexpr int kBeamTag = 1200;
constexpr int kBeamHalfHeight = 250;
constexpr int kBeamOffset = 250;    // the map centres this far behind the monster
constexpr int kScatterWithin = 15;  // degrees
constexpr int kFlatShotGap = 50;
constexpr int kShotStart = 50;
constexpr int kRangeBeyond = 60;
// What untrusted tables may ask: a volley fires at most this many rules, a turn at most this
// many volleys.
constexpr size_t kMaxRulesPerVolley = 32;
constexpr int kMaxVolleysPerTurn = 16;
// Launch modes of an attack rule.
constexpr int kAimedCurve = 0, kScatter = 1;

}  // namespace

// ---- the attack ----

void CFighter::autoattackCall()
{
    if (backNode)
        backNode->removeChildByTag(kTagSpBuff, true);
    if (frontNode)
        frontNode->removeChildByTag(123, true);
    if (anchored && anchorTurns > 0) {
        battleContext().events().actionEnded(this);
        return;
    }
    if (drawMod(10000) <= monsterAI.param26 && lifePercent() <= monsterAI.param27) {
        specialMode = 1;
        setIsMapCenter(false);
        centreMapOn(getPosition().x + static_cast<float>(facingOffsetX() - kBeamOffset), getPosition().y);
    }
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(CFighter::autoAttackCallTime), this);
    scheduler->scheduleSelector(schedule_selector(CFighter::autoAttackCallTime), this, kLaunchDelay, false);
}

int CFighter::facingOffsetX() const
{
    return direction == kFacingRight ? -fighterInfo.attack_offsetX : fighterInfo.attack_offsetX;
}

void CFighter::autoAttackCallTime(float)
{
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CFighter::autoAttackCallTime), this);
    if (anchored && anchorTurns > 0) {
        battleContext().events().actionEnded(this);
        return;
    }
    if (isBoss()) {
        addAction(CNBActionDelayTime::create(0));
        if (specialMode == 1)
            queueArmatureAction(getBossCurAction(23));
        else if (specialMode == 0)
            queueArmatureAction(getBossCurAction(24));
    } else {
        removeAllActions();
        XuLiBuf();
        queueCall(callfunc_selector(CFighter::removeXuLiBuf));
    }
    queueCall(callfunc_selector(CFighter::bossAttack_action));
}

void CFighter::bossAttack_action()
{
    removeChildByTag(kTagChargeEffect);
    attackSubCount = 0;
    if (specialMode == 1) {
        if (monsterAI.attackGroup == 0 || !m_pMainScene) {
            // Nothing would end the turn: no beam and no projectile.
            specialMode = 0;
            battleContext().events().actionEnded(this);
            return;
        }
        const float mapHeight = m_pMainScene->getMapSize().height;
        const CCPoint p(getPosition().x + static_cast<float>(facingOffsetX()),
                        mapHeight - getPosition().y + static_cast<float>(fighterInfo.attack_offsetY));
        angleImg(kBeamImage, 180, p, 60, 10, 1);
    } else if (specialMode == 0) {
        autoattackEx(0);
    }
}

void CFighter::autoattackEx(float)
{
    battleContext().map()->setMainTouchAction(false);
    attackSubCount = 0;
    attackCount += 1;
    volleysThisTurn += 1;
    if (monsterAI.attackGroup != 0) {
        // A copy: a projectile's start may reach back into the unit's record.
        const std::vector<m_monster_attack_AI> rules = monsterAI.attacks;
        const size_t n = std::min(rules.size(), kMaxRulesPerVolley);
        for (size_t i = 0; i < n; ++i)
            Use_magicAttack(rules[i]);
        Sp = std::min(kSpFull, Sp + kSpPerVolley);
    }
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(CFighter::autoattackEx), this);
    // Counted by the turn's own volleys: a projectile's end resets attackCount between them.
    if (monsterAI.param28 < volleysThisTurn + 1 || volleysThisTurn >= kMaxVolleysPerTurn) {
        standStill();
        // Without a projectile nothing would report the end: the turn ends here.
        if (monsterShotsThisTurn == 0)
            queueCall(callfunc_selector(CFighter::autoattackEndCall));
        return;
    }
    const float seconds = static_cast<float>(std::max(0, monsterAI.param29)) / 1000.0f;
    scheduler->scheduleSelector(schedule_selector(CFighter::autoattackEx), this, seconds, false);
}

void CFighter::Use_magicAttack(const m_monster_attack_AI& rule)
{
    BombSkillInfo skill;
    ItemProcessor::getSingleton()->getBombSkilldata(rule.value3, skill);
    if (curSkill.skillInfo.id > 0) {
        // The chosen torpedo's numbers, with the rule's looks and sounds.
        const BombSkillInfo own = skill;
        skill = curSkill.skillInfo;
        skill.data1 = curSkill.data1;
        skill.name = own.name;
        skill.hurtEffect = own.hurtEffect;
        skill.hurtEffect_index = own.hurtEffect_index;
        skill.nSound = own.nSound;
        skill.nattackSound = own.nattackSound;
    }
    skill.Distance = fighterInfo.attackDistance;
    CFighter* target = unitById(attackTargetId);
    if (!target || !m_pMainScene)
        return;
    // A launch mode that no flight belongs to would leave a projectile standing on the map for
    // good: nothing would end it, so the turn would never end and every later turn would see
    // one projectile too many. None is made.
    if (rule.value7 != kAimedCurve && rule.value7 != kScatter)
        return;
    const CCPoint here = getPosition(), there = target->getPosition();
    const int dx = absOf(truncToInt(here.x - there.x));
    const int dy = truncToInt(here.y - there.y);
    SkillFighter* shot = SkillFighter::createSkill(skill, battleContext());
    if (!shot)
        return;
    const float side = direction == kFacingLeft ? -1.0f : 1.0f;
    const CCPoint start(here.x + side * static_cast<float>(fighterInfo.attack_offsetX),
                        here.y + static_cast<float>(fighterInfo.attack_offsetY));
    shot->setShotStyle(specialMode);
    shot->setIsMapCenter(Type != kTypePlayer);
    shot->setPosition(start);
    shot->hitStep();
    m_pMainScene->addElement(shot);
    int range = truncToInt(AutoPos_X(static_cast<float>(skill.Distance)));
    shot->setDirection(direction);
    shot->setAttackPower(1.0f);
    BattleMge* battle = battleContext().battle();
    battle->addAttackSkillobj(shot);
    specialMode = 0;
    shot->setattackFighter(this);
    ++monsterShotsThisTurn;

    if (rule.value7 == kScatter) {
        const float bearing = getAngle(here, there);
        const bool onTarget = std::abs(bearing - 90.0f - static_cast<float>(rule.value6)) < kScatterWithin;
        const float distance = onTarget ? core2d::ccpDistance(start, there) : static_cast<float>(range);
        shot->setScatter(distance, static_cast<float>(rule.value6));
        if (rule.value8 <= 1)
            shot->setIsMapCenter(true);
        return;
    }

    float h1 = static_cast<float>(rule.value9), h2 = static_cast<float>(rule.value10);
    if (chance(10, 100) && std::abs(dy) < kFlatShotGap) {
        h1 = 0;
        h2 = static_cast<float>(dy);
    } else {
        if (rule.value9 != 0 && chance(10, 100))
            h1 = static_cast<float>(drawMod(rule.value9));
        if (rule.value10 != 0 && chance(10, 100))
            h2 = static_cast<float>(drawMod(rule.value10));
    }
    const int e1 = drawMod(absOf(rule.value12));
    const int e2 = drawMod(absOf(rule.value13));
    if (rule.value14 != 0)
        battleDecisionRandom();  // drawn, as ever, and not used
    h1 += static_cast<float>(rule.value12 >= 0 ? e1 : -e1);
    h2 += static_cast<float>(rule.value13 >= 0 ? e2 : -e2);
    if (dx < range)
        range = direction == kFacingLeft ? dx - truncToInt(AutoPos_X(kRangeBeyond))
                                         : dx + truncToInt(AutoPos_X(kRangeBeyond));
    float h3 = static_cast<float>(dy);
    float r = static_cast<float>(range);
    battle->setFlowAttackData(direction, r, h1, h2, h3);
    // Ahead of the monster either way: the shot mirrors the start with the rest for facing -x.
    shot->setBZoffsetPos(CCPoint(kShotStart, 0), CCPoint(0.35f * r, AutoPos_Y(h1)), CCPoint(0.7f * r, AutoPos_Y(h2)),
                         CCPoint(r, AutoPos_Y(-h3)));
    handOverProjectileEffect(shot);
    shot->ex_action();
    shot->setIsMapCenter(true);
}

void CFighter::autoattackEndCall()
{
    battleContext().events().actionEnded(this);
}

// ---- the special beam ----

void CFighter::angleImg(int image, float rotation, const CCPoint& p, float sx, float sy, float seconds)
{
    if (!m_pMainScene)
        return;
    const std::string name = "img/img" + std::to_string(image) + ".png";
    const VIZeridu::SCString path = resPath(nullptr, name.c_str());
    VIZeridu::SCImage* line = path.isEmpty() ? nullptr : VIZeridu::SCImage::imageWithFile(path.getData(), false);
    if (!line) {
        // Without its image the line cannot grow: the beam comes at once.
        auto* stand = core2d::CCNode::node();
        stand->setTag(kBeamTag);
        colselineAttackCall(stand);
        return;
    }
    line->setTag(kBeamTag);
    line->setRotation(rotation);
    line->setAnchorPoint(CCPoint(0, 0.5f));
    line->setPosition(p);
    m_pMainScene->addChild(line, 0, kBeamTag);
    line->runAction(core2d::CCSequence::actions(
        core2d::CCScaleBy::actionWithDuration(seconds, sx, sy), core2d::CCScaleBy::actionWithDuration(0.1f, 1, 0.1f),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::colselineAttackCall)), nullptr));
}

void CFighter::colselineAttackCall(core2d::CCNode* node)
{
    if (!m_pMainScene)
        return;
    if (node)
        m_pMainScene->removeChildByTag(node->getTag(), true);
    if (monsterAI.attackGroup != 0) {
        BombSkillInfo skill;
        ItemProcessor::getSingleton()->getBombSkilldata(monsterAI.param25, skill);
        skill.Distance = baseSkill.Distance;
        if (MapobjFighter* beam = MapobjFighter::createSkillobj(skill, true, battleContext())) {
            const CCPoint here = getPosition();
            beam->setPosition(here);
            beam->setAttackRangeType(1);
            beam->setHitRect(core2d::CCRect(0, here.y - kBeamHalfHeight, here.x, 2 * kBeamHalfHeight));
            beam->setSkillByFighter(this);
            m_pMainScene->addElement(beam);
        } else {
            battleContext().events().actionEnded(this);
        }
    }
    specialMode = 0;
}
