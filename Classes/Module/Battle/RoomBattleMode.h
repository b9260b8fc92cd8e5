// A room battle: the room's players fight under the monster behaviour, as on a stage; the HUD
// carries the room's chat and a torpedo reload list instead of the battle's torpedo limit.
#pragma once

#include "BattleMode.h"

class RoomBattleMode final : public BattleMode {
public:
    explicit RoomBattleMode(BattleContext& battle);

    bool hasBombLimit() const override { return false; }
    bool hasRoomPanels() const override { return true; }
    bool hasTurnPanel() const override { return true; }
    bool opensPvpMap() const override { return true; }
};
