// What the map tells the battle of the battles it starts: a map has loaded, a stage's, a
// match's or a room battle's start on the loaded map, and the scripts showing the battle. The
// map sits below the battle and decides nothing of which battle runs: the battle installs its
// listener with the map manager (CMapMgr::setBattleListener), and the map calls only this.
#pragma once

#include <cstdint>

class CMapMgr;
class QZMainScene;

class MapBattleListener {
public:
    virtual ~MapBattleListener() = default;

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

protected:
    MapBattleListener() = default;
    MapBattleListener(const MapBattleListener&) = default;
    MapBattleListener& operator=(const MapBattleListener&) = default;
};
