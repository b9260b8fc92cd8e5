// A guided level: one of the first stages, played as a stage against monsters while the HUD's
// guide leads the player step by step. Its turns have no clock (each opens the guide's next
// step), and the guide holds the aim and the turn's end until the player did what it shows.
// Not the tutorial, which is a scripted scene of its own controller.
#pragma once

#include "BattleMode.h"

class GuidedLevelBattleMode final : public BattleMode {
public:
    explicit GuidedLevelBattleMode(BattleContext& battle) : BattleMode(battle) {}

    bool timesTurns() const override { return false; }
    bool holdsAim(int result) const override;
    bool turnEndAdvancesGuide(int result) const override;
    bool walkEndsGuideStep(int nextStep) const override;
};
