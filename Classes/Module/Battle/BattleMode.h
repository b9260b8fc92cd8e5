// What one kind of battle (a stage, a guided level, the tutorial, a player-versus-player match,
// a battle against a recorded opponent, the treasure hunt) decides of a battle's course. The
// units, the turn flow, the HUD and the map's battle starts ask the running battle's mode
// (BattleContext::mode) instead of testing which kind runs; each kind is one strategy, and what
// a kind does not override is what a stage battle does.
#pragma once

#include "CCGeometry.h"

class BattleContext;
class CFighter;
class SkillFighter;

class BattleMode {
public:
    explicit BattleMode(BattleContext& battle) : context(battle) {}
    virtual ~BattleMode() = default;
    BattleMode(const BattleMode&) = delete;
    BattleMode& operator=(const BattleMode&) = delete;

    // ---- the local device's part ----
    // True while this device only replays what another player's device does: it shows no
    // bars and plays no series of its own.
    virtual bool replaysRemoteTurn() const { return false; }
    // What the local player does (turn ends, states, chat lines, the kill skill) goes over the
    // link to the other device, which plays it there.
    virtual bool relaysPlay() const { return false; }
    // The HUD shows the players' turn panel (move or end the turn).
    virtual bool hasTurnPanel() const { return false; }
    // Units' walks are relayed between the players' devices.
    virtual bool relaysMoves() const { return false; }
    // This device's player acts, and its walks and tool uses go out to the other device.
    virtual bool sendsLocalActs() const { return false; }
    // The id of the unit the local player plays (the battle manager's when the mode has none).
    virtual int localUnitId(int battleUnitId) const { return battleUnitId; }
    // It is the local player's turn, given whether the stage's turn flow says so.
    virtual bool localTurn(bool stageTurn) const { return stageTurn; }
    // The map's touches (window points) are the mode's own: true when it took the touch.
    virtual bool takesTouchDown(const core2d::CCPoint& point) { (void)point; return false; }
    virtual bool takesTouchMove(const core2d::CCPoint& point) { (void)point; return false; }
    virtual bool takesTouchEnd(const core2d::CCPoint& point) { (void)point; return false; }
    // The skill panel rises and folds with the HUD's torpedo panel.
    virtual bool skillPanelFollowsHud() const { return false; }
    // A hit on the player sends energy bubbles to the gauge.
    virtual bool sendsEnergyBubbles() const { return true; }
    // The HUD counts the torpedoes left of the battle's limit.
    virtual bool hasBombLimit() const { return true; }
    // The HUD carries the battle's chat and the list that reloads another torpedo.
    virtual bool hasRoomPanels() const { return false; }
    // Every projectile takes the map along, not only the player's.
    virtual bool followsEveryShot() const { return false; }

    // ---- aiming and firing ----
    // Draws the acting unit's aim itself; false: the HUD's trajectory draws it.
    virtual bool drawsAim() { return false; }
    // The local player's unit aimed a shot of the kind on the curve (points relative to from).
    virtual void playerShotAimed(const core2d::CCPoint& from, int kind, const core2d::CCPoint (&curve)[4], int steps,
                                 int power)
    {
        (void)from, (void)kind, (void)curve, (void)steps, (void)power;
    }

    // ---- a projectile's course ----
    // The hit test at the point is the mode's own (nothing is hit on the map); true when taken.
    virtual bool takesHitPoint(const core2d::CCPoint& point) { (void)point; return false; }
    // The shot meets the target for the damage: true when the mode dealt with the hit itself
    // (the shot applies nothing).
    virtual bool shotHit(CFighter& target, int damage, CFighter* shooter)
    {
        (void)target, (void)damage, (void)shooter;
        return false;
    }
    // Where a shot comes down with no impact to hand on is the mode's (the shot falls silent
    // first); shotLanded hears of the point.
    virtual bool watchesLandings() const { return false; }
    virtual void shotLanded(const core2d::CCPoint& point) { (void)point; }
    // The shooter moves to where a shot of that state landed.
    virtual bool shotMovesShooter(int skillState) const;
    // A shot that moved its shooter has ended.
    virtual void shooterMoved(CFighter* shooter);
    // The attack of a shot or explosion is over (a stage ends the shooter's skill, else the
    // action).
    virtual void attackEnded(CFighter* shooter, int skillId);

    // ---- explosions ----
    // The blast meets the unit for the damage: true when the mode dealt with it itself.
    virtual bool blastHit(CFighter& unit, int damage, int code, CFighter* shooter)
    {
        (void)unit, (void)damage, (void)code, (void)shooter;
        return false;
    }
    // A hit by the local player's blast may slow the battle down (the finishing hit, the first).
    virtual bool blastSlowsDown() const { return true; }
    // Every unit the blast covers has been dealt with.
    virtual void blastDone() {}

    // ---- the turn flow ----
    // The turn clock opens: the seconds a turn starts with when the mode sets them (true), else
    // the clock goes on from where it stands.
    virtual bool startsTurnClock(int& seconds) const { (void)seconds; return false; }
    // The turn's time ran out: true when the mode ends the turn itself.
    virtual bool takesTimeout() { return false; }
    // A unit's action has ended: true when the mode hands the turn on itself.
    virtual bool takesActionEnd(CFighter* unit) { (void)unit; return false; }

    // ---- the map it plays on ----
    // What starts once the battle's map has loaded (the battle's listener for the map's starts
    // makes it).
    enum class MapStart { Stage, OneAgainstOne, Tutorial, Treasure };
    virtual MapStart mapStart() const { return MapStart::Stage; }
    // The map is one the players fight each other on: the scripts' hook for such a map runs as
    // it loads.
    virtual bool opensPvpMap() const { return false; }
    // The shown battle's turn flow starts as the match's (its turn banner), not as a stage's.
    virtual bool startsMatchFlow() const { return false; }
    // The one-against-one turn clock runs, and the map's teardown stops it.
    virtual bool runsMatchClock() const { return false; }
    // The map the battle plays on is being torn down (the battle's map flags already cleared).
    virtual void mapReleased() {}

    // ---- the start, the turns and the end ----
    // The local player's unit starts turned as the hero was set (facing the opponent), not
    // facing right.
    virtual bool keepsHeroFacing() const { return false; }
    // The local player's record joins the participants' list the result windows read.
    virtual bool listsPlayerForResults() const { return false; }
    // The HUD offers the automatic attack.
    virtual bool offersAutoAttack() const { return true; }
    // The player's turn closes the automatic attack's button.
    virtual bool closesAutoAttackEachTurn() const { return true; }
    // The opening shows the stage's battle tip (when it has one) rather than the story tips.
    virtual bool showsStageTip() const { return true; }
    // The player's turns run on the turn clock; false: each turn opens the level's next guide.
    virtual bool timesTurns() const { return true; }
    // A tap does not aim while the guide shows the step of that result.
    virtual bool holdsAim(int result) const { (void)result; return false; }
    // Ending the turn at the guide's step of that result moves the guide on.
    virtual bool turnEndAdvancesGuide(int result) const { (void)result; return false; }
    // A walk that spent the last move points ends the guide's step of that flow step.
    virtual bool walkEndsGuideStep(int nextStep) const { (void)nextStep; return false; }
    // The idle hint for a player who has not moved is the match's move tip.
    virtual bool hintsMatchMove() const { return false; }
    // A healing item only shows its icon: the server relays the life it gives.
    virtual bool healsFromServer() const { return false; }
    // Leaving the battle before its end is refused once it has a result.
    virtual bool resultGuardsExit() const { return true; }
    // Leaving the battle tells the server the player quit a player-versus-player battle.
    virtual bool reportsExit() const { return false; }
    // The battle's end goes to the server as a player-versus-player reward, with its windows,
    // not as a stage won or lost.
    virtual bool rewardsAsMatch() const { return false; }

    // ---- units ----
    // A killed unit's attacker ends its action at the kill (unless the attack ends it).
    virtual bool deathEndsAttackersAction() const { return true; }
    // A pick-up was collected.
    virtual void pickedUp();

protected:
    BattleContext& context;
};
