// A one-against-one battle on the match's map with no live match running: the battle against
// a recorded opponent, whose snapshot the monster AI plays through the stage's turn flow. The
// player starts turned toward the opponent and joins the participants the result windows read;
// leaving and the end are reported to the server as a player-versus-player battle's. A live
// match's map is in this state as it loads, until the match's units are placed: the load is
// what places them.
#pragma once

#include "BattleMode.h"

class RecordedOpponentBattleMode final : public BattleMode {
public:
    explicit RecordedOpponentBattleMode(BattleContext& battle) : BattleMode(battle) {}

    MapStart mapStart() const override { return MapStart::OneAgainstOne; }
    bool opensPvpMap() const override { return true; }
    bool startsMatchFlow() const override { return true; }
    bool runsMatchClock() const override { return true; }
    bool keepsHeroFacing() const override { return true; }
    bool listsPlayerForResults() const override { return true; }
    bool offersAutoAttack() const override { return false; }
    bool closesAutoAttackEachTurn() const override { return false; }
    bool showsStageTip() const override { return false; }
    bool hintsMatchMove() const override { return true; }
    bool reportsExit() const override { return true; }
    bool rewardsAsMatch() const override { return true; }
};
