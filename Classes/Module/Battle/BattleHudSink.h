// The HUD as a sink of the units' reports: it draws a unit's aim and its charge and a shot's
// progress on the trajectory, opens an ultimate skill's effects, and covers the view with the
// line animation when that status is set. Each report goes to the HUD of the reporting unit's
// own battle.
#pragma once

#include "BattleEvents.h"

class BattleHudSink : public BattleEventSink {
public:
    void statusSet(CFighter* unit, int id, int turns) override;
    void aimShown(CFighter* unit, const core2d::CCPoint* curve, int steps) override;
    void aimCharged(CFighter* unit, int shown, int steps) override;
    void shotAdvanced(CFighter* shot, int percent) override;
    void ultimateOpened(CFighter* unit, const char* effect, const char* opening) override;
};
