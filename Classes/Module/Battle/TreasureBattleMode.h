// The treasure hunt: no unit is hit; the treasure manager takes every point a shot tests and
// where it lands, and a pick-up is money.
#pragma once

#include "BattleMode.h"

class TreasureBattleMode final : public BattleMode {
public:
    explicit TreasureBattleMode(BattleContext& battle) : BattleMode(battle) {}

    bool takesTouchDown(const core2d::CCPoint& point) override;
    bool takesTouchMove(const core2d::CCPoint& point) override;
    bool takesTouchEnd(const core2d::CCPoint& point) override;
    bool takesHitPoint(const core2d::CCPoint& point) override;
    bool watchesLandings() const override { return true; }
    void shotLanded(const core2d::CCPoint& point) override;
    void pickedUp() override;
    MapStart mapStart() const override { return MapStart::Treasure; }
    // The hunt's timers and nodes go with its map.
    void mapReleased() override;
    // The hunt may be left at any time: its gain is what the clock leaves.
    bool resultGuardsExit() const override { return false; }
};
