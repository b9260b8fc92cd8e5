// A match between two players' devices: the acting player's device counts the hits and sends
// them, the other replays the curve and applies what the server relayed; the turn passes by
// the match's own flow, not by the end of a unit's action. The match's participants may be
// known before its own map is shown (a room's players going on to a match): until then the
// map, the opening and the end are still the previous map's.
#pragma once

#include "BattleMode.h"

class PvpBattleMode final : public BattleMode {
public:
    PvpBattleMode(BattleContext& battle, bool onItsMap) : BattleMode(battle), onItsMap(onItsMap) {}

    bool replaysRemoteTurn() const override;
    bool relaysPlay() const override { return true; }
    bool hasTurnPanel() const override { return true; }
    bool relaysMoves() const override { return true; }
    bool sendsLocalActs() const override;
    int localUnitId(int battleUnitId) const override;
    bool localTurn(bool stageTurn) const override;
    bool skillPanelFollowsHud() const override { return true; }
    bool sendsEnergyBubbles() const override { return false; }
    bool followsEveryShot() const override { return true; }
    void playerShotAimed(const core2d::CCPoint& from, int kind, const core2d::CCPoint (&curve)[4], int steps,
                         int power) override;
    bool shotHit(CFighter& target, int damage, CFighter* shooter) override;
    bool shotMovesShooter(int skillState) const override;
    void shooterMoved(CFighter* shooter) override;
    void attackEnded(CFighter* shooter, int skillId) override;
    bool blastHit(CFighter& unit, int damage, int code, CFighter* shooter) override;
    bool blastSlowsDown() const override { return false; }
    void blastDone() override;
    bool deathEndsAttackersAction() const override { return false; }
    bool startsTurnClock(int& seconds) const override;
    bool takesTimeout() override;
    bool takesActionEnd(CFighter* unit) override;

    MapStart mapStart() const override { return onItsMap ? MapStart::OneAgainstOne : MapStart::Stage; }
    bool opensPvpMap() const override { return onItsMap; }
    bool startsMatchFlow() const override { return onItsMap; }
    bool runsMatchClock() const override { return onItsMap; }
    bool keepsHeroFacing() const override { return onItsMap; }
    bool listsPlayerForResults() const override { return onItsMap; }
    bool offersAutoAttack() const override { return false; }
    bool closesAutoAttackEachTurn() const override { return !onItsMap; }
    bool showsStageTip() const override { return !onItsMap; }
    bool hintsMatchMove() const override { return onItsMap; }
    bool healsFromServer() const override { return true; }
    bool reportsExit() const override { return true; }
    bool rewardsAsMatch() const override { return onItsMap; }

private:
    // The map shown is the match's one-against-one map.
    const bool onItsMap;
};
