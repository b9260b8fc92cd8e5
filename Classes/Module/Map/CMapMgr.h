// The manager of the world map: it owns the game scene, on whose UI node the game's windows and
// tips live, keeps the flags of the battle running on the map, and tears a map down again.
// One instance per process, made on first use.
#pragma once

#include "BattleBodyReader.h"
#include "CCGeometry.h"
#include "CCObject.h"

class GameScene;
class QZMainScene;

namespace core2d {
class CCNode;
}  // namespace core2d

// Zooms and tints that the battle asks for are written down (BattleCallLog) until the zoom
// steps and the background picture are built.
class CMapMgr : public core2d::CCObject, public BattleCallLog {
public:
    // The map scene under the running scene, the map's background picture under the game
    // scene, and the cover that hides a map while it loads.
    static constexpr int MAP_SCENE_TAG = 90000;
    static constexpr int MAP_BACKGROUND_TAG = 30000000;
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

    // The running scene's map scene as the game's own class; null without one.
    QZMainScene* getQZMainScene();

    // ---- the view of the map scene; each does nothing without a map scene ----
    // Remembers the map point and centres the scene on it at its scale, held inside the map's
    // edges; a wider background picture follows by its share of the way.
    void initMapCenterPosition(int x, int y);
    const core2d::CCPoint& getMapCenter() const { return mapCenter; }
    // Centres again on the remembered point.
    void upCenterPosition(core2d::CCNode* node);
    // The scheduler's time scale (slow motion).
    void setTimeScale(float scale);
    // Whether the player may drag and pinch the map.
    void setMainTouchAction(bool on);
    // Shakes the map.
    void mapDT();
    // A tapped point (window coordinates) into map-object coordinates (origin top left).
    void upPosToMapObjPos(core2d::CCPoint& point);
    // Zooms and the background tint (written down).
    void setBackImgColos(int grey, int alpha) { record("setBackImgColos", {double(grey), double(alpha)}); }
    void setGameScreenScale(int mode) { record("setGameScreenScale", {double(mode)}); }
    void setGameScreenScale2(int mode) { record("setGameScreenScale2", {double(mode)}); }
    void setMainScale(float percent, float seconds) { record("setMainScale", {percent, seconds}); }

    // A map has finished loading: resets the per-map state, places the stage's monsters and
    // starts the battle, brings the game scene up when another scene runs, and reloads the
    // table of special map objects.
    void launchMapFinish();
    // Starts a stage battle on the loaded map (with an empty occluder registry) and takes the
    // cover away.
    void initMapInfo();
    // Tears the current map's battle down: monsters let go of, occluders forgotten, flags
    // cleared, scales back to 1.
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
    core2d::CCPoint mapCenter;       // the map point last centred on
    float unitZoomFactor = 1.0f;
    bool isBattleMap = false;
    bool isOpenBattle = false;
    bool showTrajectory = false;
};
