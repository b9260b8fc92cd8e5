// What the battle's listener does as the map manager opens a map and tears one down: the
// stage's turn-flow settings and the match's map on opening; the units stopped, the map's
// battle objects, occluders, lesson and HUD screen let go on teardown.
#include <vector>

#include "BattleContext.h"
#include "BattleMapStarts.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleOccludedOBJMge.h"
#include "BattleUIMge.h"
#include "CFighter.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "SCMainScene.h"
#include "StageRecords.h"

namespace {

// A stage template holds its flow settings in columns 11-17.
BattleMge::FlowConfig flowSettings(const __mapTemp__& stage)
{
    BattleMge::FlowConfig flows;
    flows.enabled = stage.flowGroupId;
    flows.mode = stage.param12;
    flows.extra = stage.param13;
    flows.roundA = stage.param14;
    flows.groupA = stage.param15;
    flows.roundB = stage.param16;
    flows.groupB = stage.param17;
    flows.groups = stage.flowGroups;
    return flows;
}

}  // namespace

// ---- opening ----

void BattleMapStarts::mapChosen()
{
    battle.pvp()->isPvp1v1 = false;
}

void BattleMapStarts::stageOpens(const __mapTemp__& stage)
{
    battle.battle()->flowConfig = flowSettings(stage);
}

void BattleMapStarts::matchMapOpens(__mapTemp__& stage, __mapDatainfo__& row)
{
    BattleMge* flow = battle.battle();
    flow->result = BattleMge::kResultRunning;
    flow->itemsEaten = 0;
    const PVPBattle* pvp = battle.pvp();
    stage = pvp->mapTemplate;
    row = pvp->mapRow;
}

// ---- tearing down ----

void BattleMapStarts::mapClearing(VIZeridu::SCMainScene& scene)
{
    // Copies: stopping a unit may change the scene.
    const std::vector<VIZeridu::SCSortObject*> elements = scene.arrayOfElement()->getVector();
    for (VIZeridu::SCSortObject* element : elements)
        if (auto* unit = dynamic_cast<CFighter*>(element))
            unit->stopAction();
}

void BattleMapStarts::mapCleared()
{
    if (battle.mode().runsMatchClock())
        battle.pvp()->colsePvp_1v1Time();
    BattleMge* flow = battle.battle();
    flow->removeAllUseMapitem();
    flow->colseAllMoshuiobj();
}

void BattleMapStarts::mapReleased()
{
    // No occluder outlives the map it stood on.
    battle.occluders()->delALLOccludedOBJInfo();
    // Nor does the tutorial keep units or timers of a map that went.
    battle.tutorial()->forgetMap();
    battle.hud()->releaseBattleScreen();
    battle.pvp()->isPvp1v1 = false;
    // Asked once the flags of the map's player-versus-player battles are cleared.
    battle.mode().mapReleased();
}
