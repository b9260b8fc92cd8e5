// What one running battle is made of: its turn flow and world (the battle manager), its HUD, the
// mode managers (player against player, tutorial, treasure hunt), the map manager it plays on,
// and the events its units report. Units, projectiles, explosions and map objects are handed a
// context when they are made (or take their owner's) and reach the battle only through it.
//
// The context owns the battle's managers: each is made on first use and let go by its drop
// call, after which the next use makes a fresh one. It also owns the battle's listeners: the
// ones it installs with the map manager (the map's openings, starts and teardowns, and its
// touches) and the sinks of its events (the trace, the turn flow, the HUD); they reach the
// battle through this context. The managers' getSingleton calls, which the scripts and the
// other modules use, are facades over the running context.
#pragma once

#include <cstdint>
#include <memory>

#include "BattleEvents.h"

class BattleMge;
class BattleMode;
class BattleOccludedOBJMge;
class BattleUIMge;
class CMapMgr;
class Novicebattle;
class PVPBattle;
class Profitbattle;

class BattleContext {
public:
    // Installs the battle's listeners with the map manager (the map then reports to this battle),
    // and the sinks of its events.
    BattleContext();
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;
    // Takes its listeners back from the map manager (putting back those it replaced: contexts end
    // in the reverse order of their making) and lets go of every manager it still holds.
    ~BattleContext();

    // The context of the running battle: the one the battle scene plays and the facades reach.
    static BattleContext& running();

    // The battle's parts; never null (made on first use).
    BattleMge* battle();
    BattleUIMge* hud();
    PVPBattle* pvp();
    Novicebattle* tutorial();
    Profitbattle* treasure();
    // The map manager the battle plays on (it outlives battles: the world map is its own).
    CMapMgr* map();

    // Where the map's occluding objects stand (the monsters' aim avoids them).
    BattleOccludedOBJMge* occluders();
    BattleOccludedOBJMge* occludersIfMade() const { return occluders_; }
    // The kind of battle that runs, the first that applies: a player-versus-player match (on
    // its own map or not yet), a room battle, the treasure hunt, a one-against-one map with no
    // live match (a recorded opponent), the tutorial, a guided level, else a stage. The one
    // place that asks the mode managers and the map which kind is active (a manager not yet
    // made runs nothing); the others ask the mode what to do.
    BattleMode& mode();

    // The HUD when one is made, else null (a timer callback must not make one).
    BattleUIMge* hudIfMade() const { return hud_; }

    // Hands the part over to the caller (who stops and releases it); null when none was made.
    BattleMge* takeBattle();
    BattleUIMge* takeHud();
    PVPBattle* takePvp();
    Profitbattle* takeTreasure();

    // Where the battle's units report: the trace hears them first, the turn flow next, the HUD
    // last, then any sink installed later.
    BattleEvents& events() { return events_; }

    // The battle's random streams: the one that decides its course, the one only seen.
    static int32_t decisionRandom();
    static int32_t visualRandom();

private:
    struct Listeners;

    // The part in the slot, made first when there is none.
    template <typename Part>
    static Part* made(Part*& slot);
    // The same, and the part learns that this context owns it.
    template <typename Part>
    Part* owned(Part*& slot);

    BattleEvents events_;
    std::unique_ptr<Listeners> listeners_;
    BattleMge* battle_ = nullptr;
    BattleUIMge* hud_ = nullptr;
    PVPBattle* pvp_ = nullptr;
    Novicebattle* tutorial_ = nullptr;
    Profitbattle* treasure_ = nullptr;
    BattleOccludedOBJMge* occluders_ = nullptr;
    // The strategies, made on first use.
    enum {
        kStage, kGuidedLevel, kTutorial, kMatch, kMatchOnItsMap, kRoom, kTreasure, kRecordedOpponent, kModeCount
    };
    BattleMode* modes_[kModeCount] = {};
};
