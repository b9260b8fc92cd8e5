// What the map tells the battle of the maps it opens and tears down and of the battles it
// starts: a stage's or a match's map opening, a map having loaded, a stage's, a match's or a
// room battle's start on the loaded map, the scripts showing the battle, and the steps of a
// map's teardown. The map sits below the battle and decides nothing of which battle runs: the
// battle installs its listener with the map manager (CMapMgr::setBattleListener), and the map
// calls only this.
#pragma once

#include <cstdint>

class CMapMgr;
class QZMainScene;
struct __mapDatainfo__;
struct __mapTemp__;

namespace VIZeridu {
class SCMainScene;
}  // namespace VIZeridu

class MapBattleListener {
public:
    virtual ~MapBattleListener() = default;

    // A map is chosen to open (a stage's, or a match's before its units are placed): no match
    // is on its own map yet.
    virtual void mapChosen() = 0;
    // A stage's map opens: the battle takes the stage's turn-flow settings.
    virtual void stageOpens(const __mapTemp__& stage) = 0;
    // A match's map opens: the battle starts counting afresh and gives the map it plays on.
    virtual void matchMapOpens(__mapTemp__& stage, __mapDatainfo__& row) = 0;

    // The map has loaded: the battle it was opened for starts on it.
    virtual void mapLoaded(CMapMgr& map) = 0;
    // A stage battle starts on the map scene (null: none to lay the map's objects on).
    virtual void stageStarts(QZMainScene* scene) = 0;
    // A one-against-one match's or a room battle's units are made on the map scene and their
    // flow starts; false when the units could not be made.
    virtual bool matchStarts(QZMainScene* scene) = 0;
    virtual bool roomBattleStarts(QZMainScene* scene) = 0;
    // The scripts have shown the battle on the map of that stage (0: no map scene): its turn
    // flow starts.
    virtual void battleShown(uint32_t stageId) = 0;

    // A map is torn down, in three steps: its scene is about to be emptied (the battle stops
    // its units on it); the scene's elements are gone (the battle lets go of what it kept on
    // the map); and last, once the map's flags are cleared, the battle lets go of the rest.
    virtual void mapClearing(VIZeridu::SCMainScene& scene) = 0;
    virtual void mapCleared() = 0;
    virtual void mapReleased() = 0;

protected:
    MapBattleListener() = default;
    MapBattleListener(const MapBattleListener&) = default;
    MapBattleListener& operator=(const MapBattleListener&) = default;
};
