// A stage battle against monsters: the battle manager's own course, which every other mode
// starts from.
#pragma once

#include "BattleMode.h"

class StageBattleMode final : public BattleMode {
public:
    explicit StageBattleMode(BattleContext& battle);
};
