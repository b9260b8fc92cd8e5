// The manager of the world map: it owns the game scene, on whose UI node the game's windows and
// tips live, keeps the flags of the battle running on the map, and tears a map down again.
// One instance per process, made on first use.
#pragma once

#include "CCObject.h"

class GameScene;

namespace core2d {
class CCNode;
}  // namespace core2d

class CMapMgr : public core2d::CCObject {
public:
    // The map scene under the running scene, and the cover that hides a map while it loads.
    static constexpr int MAP_SCENE_TAG = 90000;
    static constexpr int MAP_COVER_TAG = -1285418553;

    static CMapMgr* getSingleton();
    // Deletes the manager; the next getSingleton makes a fresh one.
    static void purgeSingleton();

    ~CMapMgr() override;

    // Makes the game scene and puts it in place of the running scene (or runs it when nothing
    // runs yet). True when the scene exists afterwards.
    bool init();
    // Makes the game scene when there is none yet; it is kept until the manager goes.
    void createGameScene();
    GameScene* getGameScene() const { return gameScene; }
    // The running scene's child of MAP_SCENE_TAG; null while no map was launched.
    core2d::CCNode* getMainScene();

    // A map has finished loading: resets the per-map state, starts the battle, brings the game
    // scene up when another scene runs, and reloads the table of special map objects.
    void launchMapFinish();
    // Starts a stage battle on the loaded map and takes the cover away.
    void initMapInfo();
    // Tears the current map's battle down: flags cleared, scales back to 1.
    void releaseObj();

    // Set while a stage battle runs (scripts ask through getopenBattle).
    bool getopenBattle() const { return isOpenBattle; }
    // Set while a battle runs on the map: only then do map touches reach the battle.
    bool getIsBattleMap() const { return isBattleMap; }
    bool getShowTrajectory() const { return showTrajectory; }
    void setShowTrajectory(bool show) { showTrajectory = show; }
    // Read by battle units to place themselves for the zoom; 0.5 once a map has loaded.
    float getUnitZoomFactor() const { return unitZoomFactor; }

private:
    CMapMgr() = default;

    static CMapMgr* singleton;

    GameScene* gameScene = nullptr;  // retained
    float unitZoomFactor = 1.0f;
    bool isBattleMap = false;
    bool isOpenBattle = false;
    bool showTrajectory = false;
};
