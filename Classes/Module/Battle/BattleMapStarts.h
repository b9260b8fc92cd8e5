// The battle's listener for the maps the map manager opens and tears down and the battles it
// starts: each goes to the battle's context it was made with and the mode it runs. The context
// owns it and installs it with the map manager.
#pragma once

#include "MapBattleListener.h"

class BattleContext;
class PVPBattle;

class BattleMapStarts : public MapBattleListener {
public:
    explicit BattleMapStarts(BattleContext& context) : battle(context) {}

    void mapChosen() override;
    void stageOpens(const __mapTemp__& stage) override;
    void matchMapOpens(__mapTemp__& stage, __mapDatainfo__& row) override;
    void mapLoaded(CMapMgr& map) override;
    void stageStarts(QZMainScene* scene) override;
    bool matchStarts(QZMainScene* scene) override;
    bool roomBattleStarts(QZMainScene* scene) override;
    void battleShown(uint32_t stageId) override;
    void mapClearing(VIZeridu::SCMainScene& scene) override;
    void mapCleared() override;
    void mapReleased() override;

private:
    // A match's or a room battle's units, made by the match manager's maker, and their flow.
    bool unitsStart(QZMainScene* scene, int (PVPBattle::*makeUnits)());

    BattleContext& battle;
};
