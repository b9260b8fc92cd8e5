// The starts the battle's listener makes on the map. Apart from the listener's own file, which
// the battle manager includes to install it: a stage's start reaches the monster manager, and
// that includes the battle manager (the include rules keep one direction between them).
#include "BattleMapStarts.h"

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleOccludedOBJMge.h"
#include "BattleUIMge.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "QZMainScene.h"
#include "ScriptGlobal.h"
#include "lua_scriptexport_constants.h"

namespace {

// The first guided level's stage: once shown, its battle opens with the guide's first step
// rather than a stage's flow.
constexpr uint32_t kFirstGuidedStage = 1010101;

// The objects of the map scene's layout, made by the battle (nothing without a scene).
void layObjects(BattleMge& battle, QZMainScene* scene)
{
    if (scene)
        battle.createMapPlayobj(static_cast<int>(scene->getMapInfo().mapObjId));
}

}  // namespace

void BattleMapStarts::mapLoaded(CMapMgr& map)
{
    battle.hud()->shownDots = 0;
    battle.battle()->autoAttack = false;
    battle.hud()->initBzXuliN();
    const BattleMode& mode = battle.mode();
    // The scripts' hook for a player-versus-player map, a room battle's or a match's alike.
    if (mode.opensPvpMap())
        callScriptGlobal("pvp1v1OpenGame");

    switch (mode.mapStart()) {
    case BattleMode::MapStart::Treasure:
        map.setIsBattleMap(true);
        battle.treasure()->initProfitbattleData();
        break;
    case BattleMode::MapStart::OneAgainstOne:
        map.pvp_1v1indfMap();
        break;
    case BattleMode::MapStart::Tutorial:
        map.setIsBattleMap(true);
        battle.tutorial()->initNovicebattleData();
        break;
    case BattleMode::MapStart::Stage:
        CMonsterMgr::getSingleton()->addMonster_MainScreen();
        map.initMapInfo();
        break;
    }
}

void BattleMapStarts::stageStarts(QZMainScene* scene)
{
    BattleMge* flow = battle.battle();
    flow->result = BattleMge::kResultRunning;
    battle.occluders()->delALLOccludedOBJInfo();
    flow->BattlestepManagement(scriptexport::ADDMAP_DATA_STATE);
    layObjects(*flow, scene);
    flow->itemsEaten = 0;
}

bool BattleMapStarts::unitsStart(QZMainScene* scene, int (PVPBattle::*makeUnits)())
{
    battle.occluders()->delALLOccludedOBJInfo();
    layObjects(*battle.battle(), scene);
    PVPBattle* pvp = battle.pvp();
    if ((pvp->*makeUnits)() != 1)
        return false;
    pvp->pvpBattlestepManagement(1);
    return true;
}

bool BattleMapStarts::matchStarts(QZMainScene* scene)
{
    return unitsStart(scene, &PVPBattle::createpvp_1v1_Attackobj);
}

bool BattleMapStarts::roomBattleStarts(QZMainScene* scene)
{
    if (!unitsStart(scene, &PVPBattle::CreateAttackobj))
        return false;
    callScriptGlobal("GameHallOpenPvp");
    return true;
}

void BattleMapStarts::battleShown(uint32_t stageId)
{
    if (stageId == kFirstGuidedStage) {
        battle.battle()->BattlestepManagement(scriptexport::MAP_NOVICE1);
    } else if (battle.mode().startsMatchFlow()) {
        battle.pvp()->pvpBattlestepManagement(2);
    } else {
        battle.pvp()->isPvp1v1 = false;
        battle.battle()->BattlestepManagement(scriptexport::LOGING_STATE);
    }
}
