// The manager of the world map: it owns the game scene, on whose UI node the game's windows and
// tips live, and the one map scene every battle is drawn on. It launches a map with its
// background picture, tells the battle when the map has loaded (the battle chooses what
// starts), forwards the map scene's touches to the battle, opens the stage and
// player-versus-player map screens, keeps the map in view (centring, zooms, shake, tint) and
// tears a map down again. One instance per process, made on first use.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "SCString.h"

class GameScene;
class MainInterface;
class MapBattleListener;
class MapTouchListener;
class QZMainScene;
struct __mapDatainfo__;
struct __mapTemp__;

namespace core2d {
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCImage;
class SCMainScene;
}  // namespace VIZeridu

class CMapMgr : public core2d::CCObject {
public:
    // The map scene under the running scene, the map's background picture under the game
    // scene, and the cover that hides a map while it loads.
    static constexpr int MAP_SCENE_TAG = 90000;
    static constexpr int MAP_BACKGROUND_TAG = 30000000;
    static constexpr int MAP_COVER_TAG = -1285418553;
    // The engine-protocol command the manager answers (by doing nothing).
    static constexpr unsigned short kNpcInfoCommand = 2030;

    static CMapMgr* getSingleton();
    // The manager when one is made, else null (a question must not make one).
    static CMapMgr* existing() { return singleton; }
    // Lets go of the manager; the next getSingleton makes a fresh one. The map scene forgets
    // the manager's callbacks and stops its zooms first.
    static void purgeSingleton();

    ~CMapMgr() override;

    // Makes the game scene and puts it in place of the running scene (or runs it when nothing
    // runs yet). True when the scene exists afterwards.
    bool init();
    // Makes the game scene when there is none yet; it is kept until the manager goes.
    void createGameScene();
    GameScene* getGameScene() const { return gameScene; }
    // The game scene's main interface; null without a game scene.
    MainInterface* getMainInterface() const;
    // The running scene's child of MAP_SCENE_TAG; null while no map was launched.
    VIZeridu::SCMainScene* getMainScene();
    // The same as the game's own class.
    QZMainScene* getQZMainScene();

    // Script handlers: the one called with the map file when a map has loaded, and one that is
    // kept for the map scene and never called.
    void luaSetSelectorOnLaunchMapFinish(int handler);
    void luaSetSelectorOnTouchAtMap(int handler);

    // ---- launching a map ----
    // Opens map mapId (with background bgId) for stage copyId: the map scene's load result, or
    // 0 when the map file is missing (nothing changes then) or the background picture cannot be
    // made (the map still loads).
    int lualaunchMap(int copyId, int mapId, const char* mapName, int mapObjId, int bgId);
    // The map has loaded: the battle's listener starts the battle the map was opened for
    // (treasure, one-against-one, tutorial, or a stage with monsters); then the game scene comes
    // up and the launch is marked finished.
    void launchMapFinish();
    // The battles' starts on a loaded map, by the battle's listener: a stage, a one-against-one
    // match, a room battle. A match's or room battle's units that cannot be made (or no battle
    // to make them) show a tip and release the map.
    void initMapInfo();
    void pvp_1v1indfMap();
    void initPvPMapInfo();
    // Starts the turn flow, by the battle's listener, once the scripts have shown the battle.
    void statecopyMap();

    // The battle installs its listener for the battles the map starts once; the map keeps it
    // across managers (null: no battle starts on a loaded map).
    static void setBattleListener(MapBattleListener* listener) { battleListener = listener; }
    static MapBattleListener* getBattleListener() { return battleListener; }

    // 1 on the tutorial's second and third stages, else 0.
    int getMapSi();

    // ---- map screens the scripts open ----
    // Stage index of the item processor's lists; a bad index shows a tip and opens nothing.
    void getMapScreen(int index);
    // A stage by its template id.
    void gotoMapScreen(int copyId);
    // The player-versus-player manager's room map, and its one-against-one map.
    void getPvPMapScreen();
    void getPvP_1v1_MapScreen();

    // Tears the current map down: units, monsters, background, battle screen and flags.
    void releaseObj();

    // True for a point outside the map (negative or beyond its size).
    bool isMapSizePos(float x, float y);

    // ---- touches from the map scene, reported to the battle's listener while one runs ----
    // The battle installs its listener once; the map keeps it across managers (null: touches
    // reach no battle).
    static void setTouchListener(MapTouchListener* listener) { touchListener = listener; }
    static MapTouchListener* getTouchListener() { return touchListener; }
    void OnTouchAtmap(int x, int y);
    void onDoubleclickTouchAtMap(int x, int y);
    void onSlideTouchAtMap(core2d::CCPoint& from, core2d::CCPoint& to);
    void onTouchMoveAtMap(int x, int y);
    void onTouchEndMap(int x, int y);
    // The scripts' tap; the name is not used.
    void luaOnTouchAtMap(int x, int y, const char* name);

    // ---- the view of the map scene; each does nothing without a map scene ----
    // Remembers the map point and centres the scene on it at its scale, held inside the map's
    // edges; a wider background picture follows by its share of the way.
    void initMapCenterPosition(int x, int y);
    // The same with the running scene's map scene (getMainScene) already in hand: a charge
    // drag centres on every finger move.
    void initMapCenterPosition(VIZeridu::SCMainScene* shown, int x, int y);
    const core2d::CCPoint& getMapCenter() const { return mapCenter; }
    // Centres again on the remembered point (an action callback).
    void upCenterPosition(core2d::CCNode* node);
    // Mode 0: a quick zoom by factor (at least enough to fill the window's height) and back to
    // the fitting scale. Nothing while the zoom is locked.
    void mapScale(float factor, int mode, float unused);
    // Zooms to percent of the way from the minimum to the largest scale.
    void setMainScale(float percent, float seconds);
    // Stepped zoom in (mode 1) or back out (mode 2): small steps for an attack run, larger ones
    // for a skill animation.
    void setGameScreenScale(int mode);
    void setGameScreenScale2(int mode);
    void actionGameScreenScale(float dt);
    void actionGameScreenScale2(float dt);
    // Tints the background picture (grey, grey, grey, alpha); (255, 0) clears the tint.
    void setBackImgColos(int grey, int alpha);
    // The scheduler's time scale (slow motion).
    void setTimeScale(float scale);
    // Whether the player may drag and pinch the map.
    void setMainTouchAction(bool on);
    // Shakes the map.
    void mapDT();
    // A window point into map-object coordinates (origin top left), in place.
    void upPosToMapObjPos(core2d::CCPoint& point);
    // A map point with y upward into map-object coordinates, in place.
    void getPosToMapObjPos(core2d::CCPoint& point);

    // ---- state ----
    // Set while a stage battle runs (scripts ask through getopenBattle).
    bool getopenBattle() const { return isOpenBattle; }
    void setopenBattle(bool open) { isOpenBattle = open; }
    // Set while a battle runs on the map: only then do map touches reach the battle.
    bool getIsBattleMap() const { return isBattleMap; }
    void setIsBattleMap(bool battle) { isBattleMap = battle; }
    bool getShowTrajectory() const { return showTrajectory; }
    void setShowTrajectory(bool show) { showTrajectory = show; }
    // Read by battle units to place themselves for the zoom; 0.5 once a map has loaded.
    float getUnitZoomFactor() const { return unitZoomFactor; }
    // 1 keeps mapScale and the battle's automatic zooms from acting.
    int getZoomLock() const { return zoomLock; }
    // 1 while a stepped zoom goes in, 2 while it goes back out, 0 when still.
    int getZoomMode() const { return static_cast<int>(zoomMode); }
    // The tip a stage shows before its battle starts ("" for none).
    VIZeridu::SCString battleTip;
    void setZoomLock(int lock) { zoomLock = lock; }
    float getFitScale() const { return fitScale; }
    const core2d::CCPoint& getLastTap() const { return lastTap; }
    bool getIsRoomPvp() const { return isRoomPvp; }
    void setIsRoomPvp(bool room) { isRoomPvp = room; }
    bool getIsPvp1v1() const { return isPvp1v1; }
    void setIsPvp1v1(bool oneAgainstOne) { isPvp1v1 = oneAgainstOne; }
    const VIZeridu::SCString& getMapTitle() const { return mapTitle; }
    VIZeridu::SCImage* getBackImg() const { return backImg; }

    // Shows a short message to the player. The tip windows stand above the map among the game's
    // modules, so the game hands the manager its way of showing one (initialization does);
    // until then a message goes to the log.
    using MessageShower = void (*)(const char* text);
    static void setMessageShower(MessageShower shower) { messageShower = shower; }

    // Engine-protocol command 2030: nothing to do.
    void processNpcInfo(core2d::CCObject* stream);

private:
    CMapMgr();

    // The manager's map scene, or the running scene's when the manager made none.
    QZMainScene* mapScene();
    void centreScene(QZMainScene* scene, int x, int y);
    // The map scene made once, with the manager's callbacks; shown again after a release.
    void prepareMapScene();
    // The background picture of the map, behind the map scene; false when it cannot be made.
    bool addBackground(int bgId);
    void dropBackground();
    // The black window-size cover that hides the map while it loads, and its removal.
    void addCover();
    void removeCover();
    // A stage screen: title, flows, start cell and music of the stage, then its map.
    void openStage(const __mapDatainfo__& row, const __mapTemp__& stage, int copyId);
    // The PvP manager's current map, shared by the room battle and the one-against-one match.
    void launchPvPMap();
    // A PvP map's units could not be made: tip, release, the game screen again.
    void pvpUnitsFailed();
    // One step of a stepped zoom (step in, cap, step out, repeat delay).
    void zoomStep(double stepIn, double cap, double stepOut, float repeat, core2d::SEL_SCHEDULE self);
    void startZoom(int mode, core2d::SEL_SCHEDULE step);

    // The language text of key as a message to the player.
    static void showText(const char* key);

    static CMapMgr* singleton;
    static MessageShower messageShower;
    static MapTouchListener* touchListener;
    static MapBattleListener* battleListener;

    core2d::CCRefPtr<QZMainScene> mainScene;     // made by the first launch
    core2d::CCRefPtr<GameScene> gameScene;
    core2d::CCRefPtr<VIZeridu::SCImage> backImg;  // while it is the map's picture
    float unitZoomFactor = 1.0f;
    int launchFinishHandler = 0;
    int touchHandler = 0;
    float fitScale = 0;
    int zoomLock = 0;
    core2d::CCPoint mapCenter;  // the map point last centred on
    core2d::CCPoint lastTap;
    bool isRoomPvp = false;
    bool isPvp1v1 = false;
    float fitScaleCopy = 1.0f;  // the scale mapScale returns to
    bool isBattleMap = false;
    bool isOpenBattle = false;
    bool showTrajectory = false;
    VIZeridu::SCString mapTitle;
    float extraZoom = 0;  // how far the stepped zoom is above the minimum scale
    float zoomMode = 0;   // 1 zooming in, 2 out, 0 still
};
