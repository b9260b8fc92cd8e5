// The tutorial: its controller draws the aim and learns where each shot comes down (it scripts
// what follows a landing).
#pragma once

#include "BattleMode.h"

class TutorialBattleMode final : public BattleMode {
public:
    explicit TutorialBattleMode(BattleContext& battle) : BattleMode(battle) {}

    bool takesTouchDown(const core2d::CCPoint& point) override;
    bool takesTouchMove(const core2d::CCPoint& point) override;
    bool takesTouchEnd(const core2d::CCPoint& point) override;
    bool drawsAim() override;
    bool watchesLandings() const override { return true; }
    void shotLanded(const core2d::CCPoint& point) override;
    MapStart mapStart() const override { return MapStart::Tutorial; }
};
