// Everything on a battle map that is not a submarine, a monster or a flying shot: the stage's
// placed objects (blocks, chests, water flows with their gates, controllers and valves, bomb
// barrels, boxes and barriers to push, moving and falling platforms), gold and items to collect,
// the treasure battle's boxes, and the explosion objects that shots and barrels leave behind with
// the ink clouds and barriers those make. Each is a battle unit on the map scene, so it is sorted
// and drawn with the units, runs its own action queue and is found by the collision searches.
// Shooters are kept by id only and looked up again whenever they are needed.
#pragma once

#include <cstdint>
#include <vector>

#include "CCRefPtr.h"
#include "CFighter.h"
#include "MapUseItemRecord.h"

namespace core2d {
class CCBone;
}  // namespace core2d

namespace VIZeridu {
class SCAnimationNode;
class SCParticleSystem;
}  // namespace VIZeridu

class MapobjFighter : public CFighter {
public:
    // Overlay children of objects: a box's mark on its flow, gold's pick-up sparkle, a treasure
    // box's hit.
    enum { kTagBoxMark = 127, kTagPickUp = 12000, kTagBoxHit = 16112 };
    // Kinds of placed objects (the kind column of "s_obj_type").
    enum {
        kKindBlock = 0, kKindDecoration = 1, kKindFlowGate = 2, kKindFlow = 3, kKindChest = 4, kKindBarrel = 5,
        kKindFlowController = 6, kKindBox = 7, kKindValve = 8, kKindBarrier = 9, kKindPlatform = 10,
        kKindFallingBox = 11, kKindSlidingPlatform = 12, kKindLiftingPlatform = 13, kKindBreakablePart = 14
    };
    // Look types of an explosion's skill record: an armature movement, a layered animation.
    enum { kLookArmature = 1, kLookLayers = 2 };

    explicit MapobjFighter(BattleContext& battle);
    ~MapobjFighter() override;

    // ---- creation: each autoreleased, or null when its init fails; an object of the battle
    // given, else of the running battle ----
    // A placed map object (type 4) on its cell.
    static MapobjFighter* createMapobj(const MapObjInfo& info, BattleContext& battle = BattleContext::running());
    bool initMapobj(const MapObjInfo& info);
    // A gold, item or treasure-box object at the centre of its cell; the caller sets its type.
    static MapobjFighter* createItemobj(const MapGoldObjInfo& info, BattleContext& battle = BattleContext::running());
    bool initItemObj(const MapGoldObjInfo& info);
    // An explosion object (type 6) of the skill record.
    static MapobjFighter* createSkillobj(const BombSkillInfo& info, bool playLook,
                                         BattleContext& battle = BattleContext::running());
    bool initSkillobj(const BombSkillInfo& info, bool playLook);
    // An ink cloud that lasts `count` battle turns.
    static MapobjFighter* createMoshui(const char* name, int count, BattleContext& battle = BattleContext::running());
    bool initMoshuiFighter(const char* name, int count);

    // ---- the element ----
    void setPosition(const core2d::CCPoint& p) override;
    using CFighter::setPosition;
    void draw() override;

    virtual int getBoxHp() { return boxHp; }
    virtual void setBoxHp(int hp) { boxHp = hp; }
    virtual int getBoxType() { return boxType; }
    virtual void setBoxType(int type) { boxType = type; }
    virtual int getBoxId() { return boxId; }
    virtual void setBoxId(int id) { boxId = id; }
    virtual int getBoxRoundnum() { return boxRoundnum; }
    virtual void setBoxRoundnum(int rounds) { boxRoundnum = rounds; }

    const MapObjInfo& getObjInfo() const { return objInfo; }
    MapObjInfo& objInfoForUpdate() { return objInfo; }
    MapGoldObjInfo getGoldInfo() const { return goldInfo; }
    const BombSkillInfo& getSkillInfo() const { return skillInfo; }
    const core2d::CCPoint& getStartPos() const { return startPos; }
    void setSortKeyOverride(int key) { sortKeyOverride = key; }
    int getSortKeyOverride() const { return sortKeyOverride; }
    bool getIsRemoved() const { return isRemoved; }
    bool getValveReady() const { return valveReady; }
    // Boxes resting on this object.
    bool holdsBox(MapobjFighter* box) const;
    size_t getBoxCount() const { return boxList.size(); }
    // The collision bone the battle manager's last search found on the object (or null).
    core2d::CCBone* getHitBone() { return hitBone; }
    void setHitBone(core2d::CCBone* bone);
    // Who collects the object next (a record id, 0 for unknown): the battle trace names it.
    void setCollector(int id) { collectorId = id; }

    // ---- placed objects: reactions to a shot, by kind ----
    // Breaks the object (its breakable part for kind 14); true when something broke.
    bool getBoneObj(const core2d::CCRect& shotBox, const core2d::CCPoint& p);
    void setChest_Action();
    void setflow_Action();
    // The flow's resistance for a shot at p: its own, less that of the boxes resting on it
    // above the shot; never below 0.
    int getFlowResistance(const core2d::CCPoint& p);
    void setflowController_Action();
    void Bomb_action();
    void movebox_action(float power, int facing, int bend, int mode);
    void watervaler_action();

    // ---- called by the battle manager ----
    void UpdateFlowPos();
    void movebox_Update4();
    void EatupItemObj();

    // ---- gold and treasure boxes ----
    void PEatupObj();
    void setGlodAutoMove(float delay, float time, const core2d::CCPoint& target);
    // A hit of `damage` on a treasure box: true when the box broke.
    bool CollisionBox(int damage);
    // The object is pulled to the point in `time` seconds, then collected.
    void InhalationItemObj(const core2d::CCPoint& target, float time);

    // ---- explosions ----
    // Binds the shooter and starts the explosion.
    void setSkillByFighter(CFighter* shooter);
    void setAttackRangeType(int type);
    int getAttackRangeType() const { return attackRangeType; }
    // A rectangle of map points that the explosion covers in place of its colliders: a unit
    // is touched when its map position lies inside.
    void setHitRect(const core2d::CCRect& mapRect) { hitRect = mapRect, hasHitRect = true; }
    const core2d::CCRect* getHitRect() const { return hasHitRect ? &hitRect : nullptr; }
    // Starts a barrel's explosion instead.
    void setBomb_action();
    int getSkillHurt(CFighter* target);
    void setScatterMark(int mark) { scatterMark = mark; }
    void setShotIndex(uint8_t index) { shotIndex = index; }
    uint8_t getShotIndex() const { return shotIndex; }
    bool getHitAny() const { return hitAny; }
    int getAttackFighterId() const { return attackFighterId; }
    void skill_Hurtattackobj();
    void heidongAttackobj();
    void addBrayMapobj(const core2d::CCPoint& p);
    void addMuoshuiMapobj(const core2d::CCPoint& p);

    // ---- ink clouds ----
    void colseMoshui();
    // Takes one turn off the count and returns what is left.
    int updateMapPNum();

    // ---- callbacks ----
    void openBoxEnd(core2d::CCObject* sender);
    void closflowplayEnd(core2d::CCObject* sender);
    void closplayEnd(core2d::CCObject* sender);
    void closwatervalerEnd(core2d::CCObject* sender);
    void flow_playWithNameaction(const VIZeridu::SCString& suffix);
    void movebox_actionUpdate();
    void movebox_actionUpdate2();
    void movebox_actionUpdate3();
    void movebox_Update3();
    void movebox_Update5();
    // The first map object (type 4, any kind) whose link is `link`, in the map scene's order.
    MapobjFighter* getMapobj_objectsobj(int link);
    // Whether this object's box meets a collider of the object linked as `link`.
    bool isFlowCollisionMapobj(int link);
    // Keeps a box resting on this object (once).
    void setBoxobj(MapobjFighter* box);
    bool getboneOk();
    void RemoveBone();
    void EatupObjCall();
    void removeGoldObj(core2d::CCObject* sender);
    void removeInhalationItemObj();
    void removeElementObj(float dt);
    void setGlodShow();
    void endGlodAutoMove();
    void removeBoxPlistObj(core2d::CCObject* sender);
    void onFrameCall(core2d::CCObject* sender);
    void callonFrameCall();
    void EndskillEx(core2d::CCObject* sender);
    void skillEx();
    void onBomFCall(core2d::CCObject* sender);
    void onBombFrameCall();
    void CallremoveMapobj();
    void moshuiAction2(core2d::CCObject* sender);
    void colseMoshuiEnd(core2d::CCObject* sender);

    // ---- use-items (type 8): pick-ups a player's shot applies to itself or its shooter ----
    // Overlay children of a use-item: its pick-up animation and its floating name.
    enum { kTagUseItemPickUp = 1201, kTagUseItemName = 14000 };
    // The use-item of the special-objects row templateId carrying the skill item itemId, on the
    // row's cell; null for a template below 1 (also a missing row).
    static MapobjFighter* createUseMapItem(int templateId, int itemId,
                                           BattleContext& battle = BattleContext::running());
    bool initUseMapItemObj(int templateId, int itemId);
    // The row (nothing when it is missing) and the carried item.
    void getUseMapItemFileData(int templateId, int itemId);
    const USEMapItem_Data& getUseItem() const { return useItem; }
    bool getIsActive() const { return isActive; }
    // One step of the item's movement pattern (the battle manager's).
    void updateUseMapitem();
    void mapUseItemUpdate(float dt);
    // A shot touches the item: its effect goes to the shot or its shooter, once.
    void Use_MapUseItem(SkillFighter* shot);
    void mapUseItemmoveCall();
    void mapUseItemmoveCall2();
    void mapUseItemmoveCall3();
    void mapUseItemmoveDownCall();
    void endUseMapItemNode(core2d::CCNode* node);
    void endMapItemNode(core2d::CCNode* node);

    // ---- effect objects (type 6): shown for a while, then they close themselves ----
    enum { kTagEffectAnimation = 10000 };
    // A particle effect of "ani/plist/<plist>.plist" living `life` seconds of scheduler time;
    // null without a map scene.
    static MapobjFighter* createParticleSystemobj(const char* plist, const char* image, float life,
                                                  BattleContext& battle = BattleContext::running());
    bool initParticleSystemObj(const char* plist, const char* image, float life);
    void setParticleSystemobj(float scale);
    void updateParticle(float dt);
    VIZeridu::SCParticleSystem* getParticle() const { return particle; }
    // A sprite-sheet animation at pos on the overlay, for `time` seconds, or (time <= 0) once
    // and at most 10 s; null when the animation does not resolve.
    static MapobjFighter* createplistFighter(int group, int id, const core2d::CCPoint& pos, float time, float fps,
                                             BattleContext& battle = BattleContext::running());
    bool initplistFighter(int group, int id, const core2d::CCPoint& pos, float time, float fps);
    void setPlistScale(float scale);
    void colseplistobj(core2d::CCObject* sender);
    // An armature shown with movement name + "_01", closed after `time` seconds (timed) or at
    // the end of its display.
    static MapobjFighter* createGasgathering(const VIZeridu::SCString& name, float time, bool timed,
                                             BattleContext& battle = BattleContext::running());
    void initGasgathering(const VIZeridu::SCString& name, float time, bool timed);
    void colseTimeGasgathering(float dt);
    void colseGasgathering(core2d::CCObject* sender);
    // Plays the sound looped while the effect lasts; an empty name plays nothing.
    void setEffectMusic(const VIZeridu::SCString& name);

    // Floats a language text up the running scene's UI node from just above the window centre
    // for a second (size in design points).
    void floatText(const char* key, float size);

private:
    // The creation contract: an autoreleased object of the battle, or null after the half-built
    // one is let go when init fails.
    template <class Init>
    static MapobjFighter* made(BattleContext& battle, Init init)
    {
        auto* object = new MapobjFighter(battle);
        if (!init(object)) {
            object->release();
            return nullptr;
        }
        object->autorelease();
        return object;
    }

    // A frame animation of the shared cache that plays once at fps on the object's front
    // overlay and then calls the object back; null when it does not resolve.
    VIZeridu::SCAnimationNode* playOnce(int id, float fps, core2d::SEL_CallFuncO done);
    // The map scene holding the object, or the running one.
    VIZeridu::SCMainScene* mapScene();
    // The elements of the map scene that are map objects (copies: callers change the scene).
    std::vector<MapobjFighter*> objectsOnMap();
    std::vector<CFighter*> unitsOnMap();
    // Queues a call of one of the object's own steps after `action`.
    void queueThen(CNBActionInterval* action, core2d::SEL_CallFunc then);
    // Resolves at once (black hole or damage), as a look without a frame event does.
    void resolveNow();
    // The finishing slow motion of a lethal hit.
    static void finishingSlowMotion(CFighter* target, float scale);
    bool isBarrierState() const;
    int damageOfBarrel() const;

    int boxHp = 0;
    int boxType = 0;
    int boxId = 0;
    int boxRoundnum = 0;
    BombSkillInfo skillInfo;
    MapGoldObjInfo goldInfo;
    MapObjInfo objInfo;
    int effectSoundId = 0;
    bool hitAny = false;
    bool isActive = false;
    VIZeridu::SCString armatureFile;
    bool playLook = false;
    VIZeridu::SCString hitActionName;
    VIZeridu::SCParticleSystem* particle = nullptr;  // retained
    USEMapItem_Data useItem;
    float particleElapsed = 0;
    float particleLife = 0;
    int attackRangeType = 0;
    int sortKeyOverride = 0;
    bool valveReady = true;
    int attackFighterId = 0;
    int scatterMark = 0;
    core2d::CCPoint startPos;
    // Kept (retained): a box that leaves the map while it rests here is still measured.
    std::vector<core2d::CCRefPtr<MapobjFighter>> boxList;
    core2d::CCRefPtr<core2d::CCBone> hitBone;
    uint8_t shotIndex = 0;
    bool isRemoved = false;
    bool frameDone = false;
    int drawSortKey = 0;
    int collectorId = 0;
    bool ended = false;  // the explosion has handed its end on
    core2d::CCRect hitRect;
    bool hasHitRect = false;
};
