/*
 * Keeps the installed sinks in one vector and forwards each report unchanged through a single
 * template, which calls the same method on every sink.
 */
#include "BattleEvents.h"

#include <algorithm>

template <typename Report>
void BattleEvents::tell(Report report)
{
    // The copy is taken before the first sink is told: a sink removed meanwhile still gets this
    // report, and one added meanwhile gets only the next.
    const std::vector<BattleEventSink*> now = sinks;
    for (BattleEventSink* sink : now)
        report(*sink);
}

void BattleEvents::install(BattleEventSink* sink)
{
    // Null and an already installed sink are ignored, so each sink is told once per report.
    if (sink && std::find(sinks.begin(), sinks.end(), sink) == sinks.end())
        sinks.push_back(sink);
}

void BattleEvents::uninstall(BattleEventSink* sink)
{
    // A sink that is not installed leaves the list as it was.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void BattleEvents::unitHit(int shooter, int target, int damage, int hp)
{
    // The arguments are captured by reference; they stay alive for the whole report.
    tell([&](BattleEventSink& sink) { sink.unitHit(shooter, target, damage, hp); });
}

void BattleEvents::statusSet(CFighter* unit, int id, int turns)
{
    tell([&](BattleEventSink& sink) { sink.statusSet(unit, id, turns); });
}

void BattleEvents::statusEnded(CFighter* unit, int id)
{
    tell([&](BattleEventSink& sink) { sink.statusEnded(unit, id); });
}

void BattleEvents::unitDied(int unit)
{
    tell([&](BattleEventSink& sink) { sink.unitDied(unit); });
}

void BattleEvents::actionEnded(CFighter* unit)
{
    tell([&](BattleEventSink& sink) { sink.actionEnded(unit); });
}

void BattleEvents::movesSpent(CFighter* unit)
{
    tell([&](BattleEventSink& sink) { sink.movesSpent(unit); });
}

void BattleEvents::aimShown(CFighter* unit, const core2d::CCPoint* curve, int steps)
{
    tell([&](BattleEventSink& sink) { sink.aimShown(unit, curve, steps); });
}

void BattleEvents::aimCharged(CFighter* unit, int shown, int steps)
{
    tell([&](BattleEventSink& sink) { sink.aimCharged(unit, shown, steps); });
}

void BattleEvents::shotAdvanced(CFighter* shot, int percent)
{
    tell([&](BattleEventSink& sink) { sink.shotAdvanced(shot, percent); });
}

void BattleEvents::ultimateOpened(CFighter* unit, const char* effect, const char* opening)
{
    tell([&](BattleEventSink& sink) { sink.ultimateOpened(unit, effect, opening); });
}
