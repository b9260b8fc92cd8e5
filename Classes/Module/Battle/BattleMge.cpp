#include "BattleMge.h"

#include "BattleBodyReader.h"
#include "BattleOccludedOBJMge.h"
#include "BattleTrace.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "PVPBattle.h"
#include "SCMainScene.h"
#include "TableParser.h"
#include "TableRow.h"

using core2d::CCPoint;
using core2d::CCRect;

BattleMge* BattleMge::s_singleton = nullptr;

namespace {

VIZeridu::SCMainScene* mapScene()
{
    core2d::CCScene* running = core2d::CCDirector::sharedDirector()->getRunningScene();
    return running ? dynamic_cast<VIZeridu::SCMainScene*>(running->getChildByTag(CMapMgr::MAP_SCENE_TAG)) : nullptr;
}

// The battle units of the map scene, in element order. A copy: callers may change the scene.
std::vector<CFighter*> unitsOnMap()
{
    std::vector<CFighter*> units;
    if (VIZeridu::SCMainScene* scene = mapScene())
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* unit = dynamic_cast<CFighter*>(element))
                units.push_back(unit);
    return units;
}

}  // namespace

BattleMge* BattleMge::getSingleton()
{
    if (!s_singleton)
        s_singleton = new BattleMge();
    return s_singleton;
}

void BattleMge::purgeSingleton()
{
    // Released, not deleted: whoever still holds the manager (a scheduled selector, a
    // pending action) keeps it alive until it lets go.
    core2d::CCObject* old = s_singleton;
    s_singleton = nullptr;
    if (old) {
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
        old->release();
    }
}

BattleMge::~BattleMge()
{
    for (CFighter* ink : inkObjects)
        ink->release();
}

void BattleMge::record(const char* op, int value, std::string args)
{
    m_calls.push_back({op, value, std::move(args)});
}

int BattleMge::idOf(CFighter* unit)
{
    return unit ? unit->getId() : 0;
}

// ---- units ----

CFighter* BattleMge::setcurPlayID(int id)
{
    curPlayId = id;
    return getcurBattlePlay(id);
}

CFighter* BattleMge::getcurPlay()
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    return getcurBattlePlay(pvp->getIsPvpBattle() ? pvp->myId : curPlayId);
}

CFighter* BattleMge::getcurBattlePlay(int id)
{
    if (id <= 0)
        return nullptr;
    for (CFighter* unit : unitsOnMap())
        if (unit->getId() == id)
            return unit;
    return nullptr;
}

int BattleMge::getmonsterSize()
{
    return CMonsterMgr::getSingleton()->getMonstSize();
}

bool BattleMge::getskillCurObj()
{
    int projectiles = 0;
    for (CFighter* unit : unitsOnMap())
        projectiles += unit->getType() == CFighter::kTypeProjectile;
    return projectiles > 1;
}

// ---- collisions ----

CFighter* BattleMge::getCollisionBoneMapobj(const CCRect& rect)
{
    for (CFighter* unit : unitsOnMap()) {
        const int type = unit->getType();
        if (type != CFighter::kTypeMapObject && type != CFighter::kTypeUsedItem)
            continue;
        core2d::CCBone* bone = unit->getCurCollisionBone(rect);
        if (auto* object = dynamic_cast<MapobjFighter*>(unit))
            object->setHitBone(bone);
        if (bone)
            return unit;
    }
    return nullptr;
}

CFighter* BattleMge::getpvp_attack_CollisionBoneobj(const CCRect& rect, CFighter* walker)
{
    for (CFighter* unit : unitsOnMap())
        if (unit != walker && unit->getType() == CFighter::kTypeOpponent && unit->getCurCollisionBone(rect))
            return unit;
    return nullptr;
}

CFighter* BattleMge::getMonsteCollisionBone(const CCRect& rect)
{
    return CMonsterMgr::getSingleton()->getMonsteCollisionBone(rect);
}

void BattleMge::getGoldattackobj(CFighter* unit)
{
    record("getGoldattackobj", idOf(unit));
}

// ---- tables ----

void BattleMge::getYuLeiInfo(unsigned int id, TorpedoInfo& torpedo)
{
    const TableRow row(TableParser::getSingleton()->valueOfTable(static_cast<int>(id), TABLE_MAGICTYPE));
    if (row.empty())
        return;
    using T = TorpedoInfo;
    row.fill(torpedo, &T::idRole, &T::szName, &T::nsort, &T::nLookface, &T::power, &T::attackRange, &T::attackW,
             &T::Particleid, &T::attackStyle, &T::hurtEffect, &T::hurtEffect_type, &T::hurtEffect_index,
             &T::hurtTargetAction, &T::hurtblastAction, &T::nNumber, &T::nSound, &T::nattackSound, &T::bufBegin,
             &T::bufEnd, &T::StateType, &T::StateNum, &T::Staterounds);
    ItemProcessor::getSingleton()->getBombSkilldata(static_cast<int>(id), torpedo.skillInfo);
}

bool BattleMge::getMapObjInfo(unsigned int key, MapObjInfo& info)
{
    const TableRow row(TableParser::getSingleton()->valueOfTable(static_cast<int>(key), TABLE_MAPOBJDATA));
    if (row.empty())
        return false;
    using M = MapObjInfo;
    row.fill(info, &M::id, &M::armature, &M::action, &M::name3, &M::hitAction, &M::occluder);
    return true;
}

bool BattleMge::getMapobjTypeData(int key, MapObjInfo& info)
{
    const TableRow row(TableParser::getSingleton()->valueOfTable(key, TABLE_OBJ_TYPE));
    if (row.empty())
        return false;
    using M = MapObjInfo;
    row.fill(info, &M::kind, &M::param1, &M::param2, &M::param3, &M::param4);
    return true;
}

// ---- water flow ----

void BattleMge::UpdatefolwMove(int, int&) {}

void BattleMge::setFlowAttackData(int, int&, float&, float&, float&) {}

void BattleMge::remove_FolwData()
{
    record("remove_FolwData");
}

// ---- hand-overs ----

void BattleMge::endCurBallte(CFighter* unit)
{
    BattleTrace::turnEnd(idOf(unit));
    record("endCurBallte", idOf(unit));
}

void BattleMge::onNextTimeClicked(core2d::CCNode*)
{
    record("onNextTimeClicked");
}

void BattleMge::clickToPoint(const CCPoint& point)
{
    record("clickToPoint", 0, formatCallArgs({point.x, point.y}));
}

void BattleMge::setExpression()
{
    record("setExpression");
}

void BattleMge::remove_Battleobj(CFighter* unit)
{
    record("remove_Battleobj", idOf(unit));
}

void BattleMge::useItemSkill(ItemInfo item, CFighter* unit)
{
    record("useItemSkill", item.id, unit ? formatCallArgs({double(unit->getId())}) : std::string());
}

void BattleMge::play_Killskills(int magicId, CFighter* unit)
{
    record("play_Killskills", magicId, formatCallArgs({double(idOf(unit))}));
}

void BattleMge::setPlayManaNode(int hp, int max, int mode)
{
    record("setPlayManaNode", 0, formatCallArgs({double(hp), double(max), double(mode)}));
}

void BattleMge::setSpimgode(int mode)
{
    record("setSpimgode", mode);
}

void BattleMge::openBattleTime(bool open)
{
    record("openBattleTime", open ? 1 : 0);
}

void BattleMge::showBombLimit()
{
    record("showBombLimit");
}

void BattleMge::delBurnNum()
{
    if (burnTurns <= 0)
        return;
    if (--burnTurns == 0)
        endCurBallte(getBurnUnit());
}

std::vector<CCPoint> BattleMge::getBznum()
{
    return {aimPoints[0], aimPoints[1], aimPoints[2]};
}

// ---- from the world map ----

void BattleMge::BattlestepManagement(int step)
{
    record("BattlestepManagement", step);
}

void BattleMge::createMapPlayobj(int layoutId)
{
    record("createMapPlayobj", layoutId);
}

void BattleMge::doubleclickToPoint(const CCPoint& point)
{
    record("doubleclickToPoint", 0, formatCallArgs({point.x, point.y}));
}

void BattleMge::slideToPoint(const CCPoint& from, const CCPoint& to)
{
    record("slideToPoint", 0, formatCallArgs({from.x, from.y, to.x, to.y}));
}

void BattleMge::TouchMoveAtMapToPoint(const CCPoint& point)
{
    record("TouchMoveAtMapToPoint", 0, formatCallArgs({point.x, point.y}));
}

void BattleMge::TouchEndMapToPoint(const CCPoint& point)
{
    record("TouchEndMapToPoint", 0, formatCallArgs({point.x, point.y}));
}

void BattleMge::removeAllUseMapitem()
{
    record("removeAllUseMapitem");
}

void BattleMge::colseAllMoshuiobj()
{
    record("colseAllMoshuiobj");
}

// ---- objects on the map ----

void BattleMge::addMoshuiobj(CFighter* ink)
{
    if (!ink)
        return;
    ink->retain();
    inkObjects.push_back(ink);
}

void BattleMge::removeCollisionBoneMapobj(CFighter* object)
{
    BattleOccludedOBJMge::getSingleton()->delOccludedOBJInfo(object);
}

void BattleMge::removeUseMapitem(CFighter* item, int id)
{
    record("removeUseMapitem", id, formatCallArgs({double(idOf(item))}));
}

void BattleMge::setMapitemDraw(bool draw)
{
    for (CFighter* unit : unitsOnMap())
        if (unit->getType() == CFighter::kTypeMapObject)
            unit->setIsDraw(draw);
}

void BattleMge::onDamageMoveEnd(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

// ---- the rest ----

void BattleMge::EndGame(core2d::CCNode*)
{
    curveEditorShown = 0;
    record("EndGame");
    core2d::CCLog("battle: leaving the battle");
}

void BattleMge::Killskills(int skillId)
{
    record("Killskills", skillId);
}

void BattleMge::stopWatBattleGotoGameScreen()
{
    record("stopWatBattleGotoGameScreen");
}

void BattleMge::useMapitemSendData(HttpDataTrans::WSTransData* msg)
{
    record("useMapitemSendData");
    skipMessageBody(msg);
}

void BattleMge::Copy_Resurgenceobj()
{
    record("Copy_Resurgenceobj");
}

void BattleMge::Copy_BuyYuleiobj()
{
    record("Copy_BuyYuleiobj");
}
