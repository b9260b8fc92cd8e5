/*
 * Runs the stage battle's manager on the running battle context. It looks units up on the map
 * scene by id or type id and builds the local player's unit from the hero's prepared submarine and
 * torpedo. It also lays out the battle HUD and its exit button, retains ink objects until it is
 * destroyed, and counts down the burn that ends a unit's turn. The singleton calls go through the
 * context, which owns the manager; purging takes the manager out of the context and releases it.
 * The current unit is the moving one when one is set, and otherwise the one the mode maps the
 * stored id to.
 */
#include "BattleMge.h"

#include "BattleContext.h"
#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "BattleOccludedOBJMge.h"
#include "BattleTrace.h"
#include "BattleUIMge.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameNetMsg.h"
#include "GlobalFunctionNoOps.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "MapobjFighter.h"
#include "PVPBattle.h"
#include "QZMainScene.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCMainScene.h"
#include "SkillFighter.h"
#include "ScriptGlobal.h"

using core2d::CCPoint;
using core2d::CCRect;

namespace {

// The battle's listeners are there from the start: a map may run a battle, and units may
// report, before the first call makes this manager. The running context installs them when it
// is made.
[[maybe_unused]] BattleContext& listening = BattleContext::running();

}  // namespace

using battlescene::mapScene;
using battlescene::unitsOnMap;

BattleMge* BattleMge::getSingleton()
{
    return BattleContext::running().battle();
}

void BattleMge::purgeSingleton()
{
    // Released, not deleted: whoever still holds the manager (a scheduled selector, a
    // pending action) keeps it alive until it lets go.
    core2d::CCObject* old = BattleContext::running().takeBattle();
    // Selectors are unscheduled first, so the scheduler calls nothing on a manager the context has
    // let go; with no manager there is nothing to do.
    if (old) {
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
        old->release();
    }
}

BattleMge::~BattleMge()
{
    // Each ink object was retained when it was added, so each is released once here.
    for (CFighter* ink : inkObjects)
        ink->release();
    releaseUseItemObjects();
}

int BattleMge::idOf(CFighter* unit)
{
    return unit ? unit->getId() : 0;
}

// ---- units ----

CFighter* BattleMge::setcurPlayID(int id)
{
    curPlayId = id;
    // The id is kept even when no unit has it; the lookup then gives null, as it does for any id
    // of 0 or less.
    return getcurBattlePlay(id);
}

CFighter* BattleMge::getcurPlay()
{
    return movingUnit ? movingUnit : getcurPlay(battlescene::mapScene());
}

CFighter* BattleMge::getcurPlay(VIZeridu::SCMainScene* shown)
{
    if (movingUnit)
        return movingUnit;
    // The mode turns the stored id into the local one; a result of 0 or less means there is no
    // current unit.
    const int id = battleContext().mode().localUnitId(curPlayId);
    return id > 0 ? battlescene::unitWithId(shown, id) : nullptr;
}

CFighter* BattleMge::getcurBattlePlay(int id)
{
    return id > 0 ? battlescene::unitWithId(id) : nullptr;
}

CFighter* BattleMge::getcurTypeBattlePlay(int typeId)
{
    if (typeId <= 0)
        return nullptr;
    // The first unit in the map's order with that type is returned; later units of the same type
    // are never reached.
    for (CFighter* unit : unitsOnMap())
        if (unit->getFighterInfo().type_id == typeId)
            return unit;
    return nullptr;
}

bool BattleMge::getskillCurObj()
{
    int projectiles = 0;
    for (CFighter* unit : unitsOnMap())
        projectiles += unit->getType() == CFighter::kTypeProjectile;
    // True only when there are at least two projectiles on the map; a single one gives false.
    return projectiles > 1;
}

bool BattleMge::actionEndPending(CFighter* unit)
{
    if (!unit)
        return false;
    const int id = unit->getId();
    // An action counts as still running while its end is queued, while the unit burns, or while a
    // shot or effect object it fired is still on the map.
    if (unit->attackEndQueued() || (burnTurns > 0 && burnUnitId == id))
        return true;
    for (CFighter* element : unitsOnMap()) {
        if (auto* shot = dynamic_cast<SkillFighter*>(element); shot && shot->getAttackFighterId() == id)
            return true;
        if (auto* blast = dynamic_cast<MapobjFighter*>(element);
            blast && blast->getType() == CFighter::kTypeEffect && blast->getAttackFighterId() == id)
            return true;
    }
    return false;
}

// ---- the start of a battle ----

battleFighterInfo BattleMge::testData()
{
    Hero* hero = Hero::getSingleton();
    const stprepareInfo prepare = ItemProcessor::getSingleton()->getstprepareInfo();
    battleFighterInfo info = hero->getTypeIDSubInfo(prepare.submarineid);
    info.battleTorpedoinfo = hero->getTypeIDTorpedoInfo(prepare.bombid);
    info.skillInfo = info.battleTorpedoinfo.skillInfo;
    info.attackDistance = hero->getSubDist();
    info.attackDistanceY = hero->getSubYDist();
    info.usPosX = static_cast<uint16_t>(hero->battleStartPos.x);
    info.usPosY = static_cast<uint16_t>(hero->battleStartPos.y);
    // Modes that do not keep the hero's facing start the unit facing right.
    info.ucDir = static_cast<uint8_t>(battleContext().mode().keepsHeroFacing() ? hero->getDir() : CFighter::kFacingRight);
    info.bomblook = info.skillInfo.name;
    info.idRole = static_cast<uint32_t>(hero->getID());
    hero->setSubLevelData(info);
    return info;
}

bool BattleMge::createMapPlayobj()
{
    VIZeridu::SCMainScene* scene = mapScene();
    // Returns false, and makes nothing, without a map scene or when the unit cannot be created.
    if (!scene)
        return false;
    const battleFighterInfo info = testData();
    CFighter* unit = CFighter::create(info, true, true, battleContext());
    if (!unit)
        return false;
    unit->setId(static_cast<int>(info.idRole));
    scene->addElement(unit);
    unit->setIsMapCenter(true);
    // The stored id becomes the new unit's, which getcurPlay then maps through the mode.
    curPlayId = unit->getId();
    unit->setMainScene(scene);
    unit->setDirection(CFighter::kFacingRight);
    unit->setPlayArmatureAction(1, true);
    unit->setHeroMana(true);

    playSound_Data sounds;
    getplaySound_Info(static_cast<unsigned>(info.nsort), sounds);
    unit->setSoundData(sounds);
    unit->setType(CFighter::kTypePlayer);
    unit->showName();
    unit->addSkillinfo(static_cast<int>(info.idRole), info.battleTorpedoinfo);
    unit->initZoomPos();
    unit->setMonsterLifeNode(info.nMaxLife, info.nMaxLife, false);

    if (battleContext().mode().listsPlayerForResults())
        battleContext().pvp()->addpvp_1v1_objInfo(info);
    if (QZMainScene* qz = CMapMgr::getSingleton()->getQZMainScene())
        getPlayPosDataInfo(qz->getMapInfo().mapObjId, unit);

    reward.playLook = unit->getFighterInfo().nLookface;
    lifeLeft = info.nCurrLife;
    return true;
}

void BattleMge::createBattleUI()
{
    BattleUIMge* hud = battleContext().hud();
    hud->battleUIBzInterfaceNode();
    for (const char* image : {"ani/img/201401.pn", "ani/img/201201.pn", "ani/armature/boom01/boom010.pn",
                              "ani/armature/boom02/boom020.pn", "ani/armature/torpedo_002/torpedo_0020.pn",
                              "ani/armature/torpedo_001/torpedo_0010.pn", "ani/armature/torpedo_003/torpedo_0030.pn",
                              "ani/armature/torpedo_004/torpedo_0040.pn"})
        CacheImg(image);
    CMapMgr::getSingleton()->setMainTouchAction(false);

    VIZeridu::SCNode* ui = battlescene::uiNode();
    if (!ui)
        return;
    // Any earlier exit button is removed first, so repeated calls leave only one.
    ui->removeChildByTag(exitButtonTag, true);
    VIZeridu::SCButton* exit = VIZeridu::SCButton::button(0);
    if (exit) {
        // The button keeps its default look when resPath gives an empty path for the image.
        if (!resPath(nullptr, "battle/bat02.pn").isEmpty())
            exit->setBackgroundImage("battle/bat02.pn");
        exit->setAnchorPoint(CCPoint(1, 1));
        exit->setTag(exitButtonTag);
        exit->setTouchForce(true);
        exit->setIsVisible(false);
        const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
        exit->setPosition(CCPoint(win.width - AutoPos_X(20), win.height - AutoPos_Y(20)));
        // The click selector is set only while result is at most 99.
        if (result <= 99)
            exit->setSelectorOnButtonClicked(this, callfuncN_selector(BattleMge::TwiceConfirmExit));
        ui->addChild(exit);
    }
    hud->showKillSkillNode();
    if (battleContext().mode().offersAutoAttack())
        hud->createAutoAttackNodeScreen();
}

// ---- exit ----

void BattleMge::onColseBattleScreenClicked()
{
    actedIds.clear();
    monsterList.clear();
    CMapMgr::getSingleton()->releaseObj();
    delAllCacheImg();
    callScriptGlobal("openGameScreen_Wnd");
}

// ---- hand-overs ----

void BattleMge::setPlayManaNode(int, int, int)
{
    // The three arguments are not read; only the energy bubbles decide.
    if (ItemProcessor::getSingleton()->getEnergyBubbles())
        setSpimgode(5);
}

void BattleMge::showBombLimit()
{
    battleContext().hud()->UpdateTotalBomb();
}

void BattleMge::delBurnNum()
{
    // Does nothing without burn turns. Otherwise it counts one down, and only the call that brings
    // the count to 0 ends the turn: from 2, the first call leaves 1 and the second ends it.
    if (burnTurns <= 0 || --burnTurns > 0)
        return;
    // The last burn turn ends the burning unit's turn (null when it is gone meanwhile).
    CFighter* burning = getBurnUnit();
    // The id is cleared before the turn ends, so nothing the end sets off finds the burning unit
    // still named.
    burnUnitId = 0;
    endCurBallte(burning);
}

// ---- objects on the map ----

void BattleMge::addMoshuiobj(CFighter* ink)
{
    if (!ink)
        return;
    // Retained here and released in the destructor, so the manager holds its own reference for as
    // long as it lives.
    ink->retain();
    inkObjects.push_back(ink);
}

void BattleMge::removeCollisionBoneMapobj(CFighter* object)
{
    BattleOccludedOBJMge::getSingleton()->delOccludedOBJInfo(object);
}

void BattleMge::setMapitemDraw(bool draw)
{
    // Only map objects are shown or hidden; units of other types keep their drawing as it is.
    for (CFighter* unit : unitsOnMap())
        if (unit->getType() == CFighter::kTypeMapObject)
            unit->setIsDraw(draw);
}

void BattleMge::onDamageMoveEnd(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}
