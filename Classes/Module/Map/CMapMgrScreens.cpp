// The map screens the scripts open (stages, rooms, one-against-one matches) and the start of
// the turn flow once the scripts have shown the battle.
#include <string>

#include "CCDirector.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunctionSound.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "MapBattleListener.h"
#include "QZMainScene.h"
#include "SCDragNode.h"
#include "StageRecords.h"

namespace {

// The guided levels' second and third stages, map type 1 (the battle knows the first).
constexpr uint32_t kSecondGuidedStage = 1010102;
constexpr uint32_t kThirdGuidedStage = 1010103;

// What the world map reads of the stage and map tables. A stage template holds the player's
// start cell in columns 8 and 9 and its map-object layout in column 10 (its flow settings are
// the battle's); a map row holds its TMX file number in column 3 and its background in
// column 6.
int startCellX(const __mapTemp__& stage) { return stage.param8; }
int startCellY(const __mapTemp__& stage) { return stage.param9; }
int mapObjectLayout(const __mapTemp__& stage) { return stage.param10; }
int tmxNumber(const __mapDatainfo__& row) { return row.value3; }
int backgroundId(const __mapDatainfo__& row) { return row.value6; }

}  // namespace

void CMapMgr::statecopyMap()
{
    QZMainScene* scene = mapScene();
    if (battleListener)
        battleListener->battleShown(scene ? scene->getMapInfo().copyId : 0);
}

int CMapMgr::getMapSi()
{
    QZMainScene* scene = mapScene();
    if (!scene)
        return 0;
    const uint32_t copyId = scene->getMapInfo().copyId;
    return copyId == kSecondGuidedStage || copyId == kThirdGuidedStage ? 1 : 0;
}

void CMapMgr::addCover()
{
    VIZeridu::SCNode* ui = gameScene ? gameScene->getUINode() : nullptr;
    VIZeridu::SCDragNode* cover = ui ? VIZeridu::SCDragNode::node() : nullptr;
    if (!cover)
        return;
    cover->setContentSize(core2d::CCDirector::sharedDirector()->getWinSize());
    cover->setBackgroundColor(core2d::ccc4(0, 0, 0, 255));
    ui->addChild(cover, 0, MAP_COVER_TAG);
}

void CMapMgr::openStage(const __mapDatainfo__& row, const __mapTemp__& stage, int copyId)
{
    mapTitle = row.text2;
    if (battleListener)
        battleListener->stageOpens(stage);
    Hero::getSingleton()->battleStartPos =
        core2d::CCPoint(static_cast<float>(startCellX(stage)), static_cast<float>(startCellY(stage)));
    playBackgroundMusic((row.music.str() + ".mp3").c_str(), true);
    // The cover goes up first: a map whose pictures are all cached loads within the launch,
    // and its battle takes the cover away as it starts.
    addCover();
    // A map the bundle lacks never loads, so no battle would ever take the cover away.
    if (!lualaunchMap(copyId, tmxNumber(row), row.text1.getData(), mapObjectLayout(stage), backgroundId(row)))
        removeCover();
}

void CMapMgr::getMapScreen(int index)
{
    isRoomPvp = false;
    isPvp1v1 = false;
    if (battleListener)
        battleListener->mapChosen();
    const __copyListInfo__& list = ItemProcessor::getSingleton()->getcopyList();
    // The two lists are filled together, but a short template list must not be read past.
    if (index < 0 || static_cast<size_t>(index) >= list.maps.size() ||
        static_cast<size_t>(index) >= list.templates.size()) {
        showText("str2040");
        return;
    }
    // Copies: launching may reach back into the item processor.
    const __mapDatainfo__ row = list.maps[static_cast<size_t>(index)];
    const __mapTemp__ stage = list.templates[static_cast<size_t>(index)];
    openStage(row, stage, row.mapId);
}

void CMapMgr::gotoMapScreen(int copyId)
{
    isRoomPvp = false;
    isPvp1v1 = false;
    if (battleListener)
        battleListener->mapChosen();
    __mapTemp__ stage;
    __mapDatainfo__ row;
    ItemProcessor::getSingleton()->getcopyListMapData(copyId, stage);
    ItemProcessor::getSingleton()->getMapData(stage.mapId, row);
    openStage(row, stage, stage.id);
}

void CMapMgr::getPvPMapScreen()
{
    isRoomPvp = true;
    launchPvPMap();
}

void CMapMgr::getPvP_1v1_MapScreen()
{
    // The match keeps isRoomPvp clear: its timed-out or skipped turn must be reported to the
    // server, which the room battle's road never does (the other player would wait for ever).
    isRoomPvp = false;
    isPvp1v1 = true;
    if (battleListener)
        battleListener->mapChosen();
    launchPvPMap();
}

void CMapMgr::launchPvPMap()
{
    __mapTemp__ stage;
    __mapDatainfo__ row;
    if (battleListener)
        battleListener->matchMapOpens(stage, row);
    addCover();  // before the launch, as for a stage
    if (!lualaunchMap(stage.id, tmxNumber(row), stage.name.getData(), mapObjectLayout(stage), backgroundId(row)))
        removeCover();
    zoomLock = 0;
}
