// The flying shot of a battle: a torpedo or skill projectile, itself a battle unit on the map
// scene that its own action queue moves. After every move the queue runs the hit step against
// map objects, gold and units; at the end of its flight it bursts into explosion objects or moves
// its shooter to the impact, and the shooter's action ends. The shooter is kept by id only and
// looked up again whenever it is needed: it may leave the battle while the shot flies.
#pragma once

#include <vector>

#include "CFighter.h"

class SkillFighter : public CFighter {
public:
    explicit SkillFighter(BattleContext& battle);
    ~SkillFighter() override;

    // A shot of the skill record, autoreleased: it flies the record's straight line until the
    // firing code gives it its curve.
    static SkillFighter* createSkill(const BombSkillInfo& info, BattleContext& battle = BattleContext::running());
    // A shot of the armature file alone, autoreleased; its creator sets the flight.
    static SkillFighter* createSkill(const char* name, BattleContext& battle = BattleContext::running());
    void initInfo(const BombSkillInfo& info);
    void copyInfoData(const BombSkillInfo& info);

    // ---- set-up by the firing code ----
    void setattackFighter(CFighter* shooter);
    // The shooter found again by its id; null once it has left the battle.
    CFighter* getAttackFighter();
    int getAttackFighterId() const { return attackFighterId; }
    // The status the shot carries (as setSkillInfo_action, showing nothing and keeping the
    // skip count).
    void setSkillCombustion_bomb_action(int id, int turns, int value1, int value2, int value3);
    // Starts the curve flight (or, for a performance skill, the hidden charge and its flight).
    void ex_action();
    // A scatter shot of a monster's magic attack: straight to its point in 1 s.
    void setScatter(float distance, float angle);
    // Tutorial and treasure-battle flights.
    void setNovicebattle(const core2d::CCPoint& start, float distance, float angle);
    void setBzNovicebattle(const core2d::CCPoint& start, float power, const core2d::CCPoint& p0,
                           const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3, int steps);
    // Plays the flight movement of the look (the double and triple shot have their own) and
    // sets how many burst objects the impact makes; a count above 0 overrides.
    void setSkillLook_action(int look, int count);

    void setShotIndex(uint8_t index) { shotIndex = index; }
    uint8_t getShotIndex() const { return shotIndex; }
    void setShotStyle(int style) { shotStyle = style; }
    int getShotStyle() const { return shotStyle; }
    void setIsPerformance(bool performance) { isPerformance = performance; }
    bool getIsPerformance() const { return isPerformance; }
    // The trail bubbles' animation (below 1: no trail).
    void setEffectValue(int id) { skillInfo.Particleid = id; }
    int getBurstCount() const { return burstCount; }
    int getFlowResistance() const { return flowResistance; }
    void setFlowResistance(int budget) { flowResistance = budget; }
    const BombSkillInfo& getSkillInfo() const { return skillInfo; }
    unsigned int getEffectSoundId() const { return effectSoundId; }

    // ---- queue call-backs and timers ----
    void openSound();
    // The end of the flight: the impact follows 0.02 s later, or, without a shooter, the shot
    // goes at once.
    void removePr();
    void KillCall();
    void KillCall2();
    void flowCollisionCall();
    // The curve flight's progress, shown as the share of the aiming dots.
    void bzCall(core2d::CCObject* move);
    void callremovePr(float dt);
    void updateParticle(float dt);

    // ---- moves and the hit step ----
    // Places the shot (a trail bubble every second place) and notes the place for the hit step.
    void setPosition(const core2d::CCPoint& p) override;
    using CFighter::setPosition;
    // The hit test of every place noted since the last step, in order: map objects, gold and
    // the first unit overlapped, and the damage it takes. The queue runs it after each move;
    // whoever places a shot by hand runs it after placing.
    void hitStep();
    void afterQueueStep() override;
    void draw() override;
    // Water flow: the resistance crossed; once the budget is spent the shot is swept away.
    void flowCollision(int resistance);
    // A trail bubble behind the shot at p.
    void paopaoMove(const core2d::CCPoint& p);
    void getGoldattackobj();
    // The first unit the shot overlaps other than itself, its shooter and map objects.
    CFighter* getByattackobj();
    // 1 when the id was hit already; else it is recorded and 0.
    int addbyattackobj(int id);
    // The damage the shooter's record does to the target, before the shot's own factor.
    int getSkillHurt(CFighter* target);

private:
    // The hit test at one place the shot was moved to.
    void hitTest(const core2d::CCPoint& p);

    // ---- calls into map objects, gold, burst objects and trail bubbles ----
    // A map object takes the shot's hit.
    void strikeMapObject(CFighter* object, const core2d::CCRect& box, const core2d::CCPoint& p);
    // A map object reacts to the shot by its kind; true when the shot ends there.
    bool reactToMapObject(CFighter* object, const core2d::CCRect& box, const core2d::CCPoint& p);
    // A used map item acts on the shot.
    void useMapItem(CFighter* item);
    // A new trail bubble of the shot's effect, or null.
    CFighter* createTrailBubble();
    // A new burst object of the shot's skill, or null when none can be made.
    CFighter* createBurstObject();
    // Binds a placed burst object to the shooter and the shot, and puts it on the map.
    void startBurstObject(CFighter* object, CFighter* shooter);

    // The impact when no burst object could be made: the shooter's action ends as an
    // explosion's end would end it.
    void endWithoutBurst(CFighter* shooter);
    void stopFlightSound();
    // Stops the shot's queue and takes it off its map scene.
    void leaveMap();

    BombSkillInfo skillInfo;
    int attackFighterId = 0;
    unsigned int effectSoundId = 0;
    bool isPlaySound = false;
    std::vector<int> hitIds;
    std::vector<core2d::CCPoint> placesToTest;  // noted by setPosition, emptied by hitStep
    int shotStyle = 0;
    int scatterMark = 0;
    int isScatter = 0;
    int flowResistance = 100;
    int burstCount = 1;
    int trailCounter = 0;
    bool isPerformance = false;
    uint8_t shotIndex = 0;
    core2d::CCSize boneSize;
};
