// The map screens the scripts open: stages from the item processor's list or by id, the room
// and one-against-one maps of the player-versus-player manager, and the turn flow's start.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameMessageBody.h"
#include "CCTextureCache.h"
#include "GameScene.h"
#include "GlobalFunctionSound.h"
#include "MapBattleListener.h"
#include "MapFixture.h"
#include "RecordingAudioEngine.h"
#include "SentLink.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "SimpleAudioEngine.h"
#include "TipWindow.h"

using SoundKit::RecordingAudioEngine;

namespace {

// Stage template columns 0-30: id, name, map row, 3, 4, text, cost, icon, start cell x and y,
// map-object layout, flow settings (11-17), 18-30.
std::string templateRow(int id, const std::string& name, int mapRow, const std::string& rest)
{
    std::string row = std::to_string(id) + "|" + name + "|" + std::to_string(mapRow) + "|0|0|text|5|6|" + rest;
    for (int c = 18; c <= 30; ++c)
        row += "|0";
    return row;
}

class MapScreens : public vqtest::MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        RecordingAudioEngine::install();
        ableBackgroundMusic = true;
        writeMap(kMap);
        writeBackground(kBackground, 64, 64);
        bundle.write("common/Audio/reef.mp3", "music");
        bundle.write("common/table/instance_template.txt",
                     templateRow(1001, "Reef", 102, "4|12|55|111|1|2|3|4|5|6") + "\n" +
                         templateRow(1002, "Trench", 103, "8|9|56|0|0|0|0|0|0|0") + "\n" +
                         templateRow(1003, "Lost", 104, "1|1|0|0|0|0|0|0|0|0") + "\n");
        bundle.write("common/table/s_map.txt", "102|Reef map|Reef title|7|0|reef|70\n"
                                               "103|Trench map|Trench title|7|0|deep|0\n"
                                               "104|Lost map|Lost title|9|0|lost|0\n");
        bundle.write("common/table/s_water_run.txt", "1|111|2|3|4|5\n2|222|1|1|1|1\n3|111|6|7|8|9\n");
        TableParser::getSingleton()->initData();
        HttpDataTrans::WSTransData list = vqtest::gameMessage(1022, {0, 2, 1001, 1, 1002, 0});
        ItemProcessor::getSingleton()->copyListCallBack(&list);
        luaCalls();
        PVPBattle* pvp = PVPBattle::getSingleton();
        ItemProcessor::getSingleton()->getcopyListMapData(1002, pvp->mapTemplate);
        ItemProcessor::getSingleton()->getMapData(pvp->mapTemplate.mapId, pvp->mapRow);
    }
    void TearDown() override
    {
        SoundKit::SimpleAudioEngine::end();
        RecordingAudioEngine::uninstall();
        MapFixture::TearDown();
    }

    VIZeridu::SCNode* ui() { return maps()->getGameScene()->getUINode(); }
    // The battle screen was built since the last look: its exit button is there (taken away
    // again here).
    bool builtBattleScreen()
    {
        core2d::CCNode* exit = ui()->getChildByTag(BattleMge::getSingleton()->exitButtonTag);
        if (exit)
            ui()->removeChild(exit, true);
        return exit != nullptr;
    }
    VIZeridu::SCDragNode* cover() { return dynamic_cast<VIZeridu::SCDragNode*>(ui()->getChildByTag(CMapMgr::MAP_COVER_TAG)); }
    std::string tipText()
    {
        core2d::CCNode* tip = ui()->getChildByTag(TipWindow::TIP_WINDOW_TAG);
        auto* text = tip ? dynamic_cast<VIZeridu::SCLabel*>(tip->getChildByTag(TipWindow::kTextTag)) : nullptr;
        return text ? text->getText() : "";
    }
    std::vector<std::string> music()
    {
        std::vector<std::string> out;
        for (const SoundKit::SoundCall& c : RecordingAudioEngine::callsOf("playBackgroundMusic"))
            out.push_back(c.path.substr(bundle.path().size()) + (c.loop ? " loop" : ""));
        return out;
    }
    static std::vector<uint32_t> info(QZMainScene* map)
    {
        const _mapinfo& i = map->getMapInfo();
        return {i.copyId, i.mapId, i.mapObjId};
    }
};

// What the map tells the battle of the maps it opens and tears down and of the battles it
// starts, and the answer it takes back.
class StartRecorder : public MapBattleListener {
public:
    void mapChosen() override { heard.push_back("chosen"); }
    void stageOpens(const __mapTemp__& stage) override { heard.push_back("opens " + std::to_string(stage.id)); }
    void matchMapOpens(__mapTemp__&, __mapDatainfo__&) override { heard.push_back("match map"); }
    void mapClearing(VIZeridu::SCMainScene&) override { heard.push_back("clearing"); }
    void mapCleared() override { heard.push_back("cleared"); }
    void mapReleased() override { heard.push_back("released"); }
    void mapLoaded(CMapMgr&) override { heard.push_back("loaded"); }
    void stageStarts(QZMainScene* scene) override { heard.push_back(scene ? "stage on the scene" : "stage"); }
    bool matchStarts(QZMainScene*) override
    {
        heard.push_back("match");
        return unitsMade;
    }
    bool roomBattleStarts(QZMainScene*) override
    {
        heard.push_back("room");
        return unitsMade;
    }
    void battleShown(uint32_t stageId) override { heard.push_back("shown " + std::to_string(stageId)); }
    std::vector<std::string> heard;
    bool unitsMade = true;
};

TEST_F(MapScreens, TheMapLeavesItsBattlesStartsToWhicheverListenerIsInstalled)
{
    MapBattleListener* battleListener = CMapMgr::getBattleListener();
    ASSERT_NE(battleListener, nullptr) << "the battle's own listener is there before any map loads";
    // Put back whatever happens: later tests start battles through it.
    struct PutBack {
        MapBattleListener* listener;
        ~PutBack() { CMapMgr::setBattleListener(listener); }
    } putBack{battleListener};
    StartRecorder recorder;
    CMapMgr::setBattleListener(&recorder);

    maps()->gotoMapScreen(1001);
    awaitMap();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"chosen", "opens 1001", "loaded"}));
    recorder.heard.clear();
    EXPECT_FALSE(maps()->getIsBattleMap()) << "the listener started nothing";
    EXPECT_NE(cover(), nullptr) << "so nothing took the cover away";
    maps()->statecopyMap();
    maps()->initMapInfo();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"shown 1001", "stage on the scene"}));
    EXPECT_TRUE(maps()->getopenBattle());
    EXPECT_TRUE(maps()->getIsBattleMap());
    EXPECT_EQ(cover(), nullptr);
    EXPECT_FALSE(builtBattleScreen()) << "the battle heard of none of it";

    // A match's or a room battle's units the listener could not make: a tip, the map released.
    const struct {
        const char* start;
        void (CMapMgr::*call)();
    } starts[] = {{"match", &CMapMgr::pvp_1v1indfMap}, {"room", &CMapMgr::initPvPMapInfo}};
    for (const auto& start : starts) {
        for (bool made : {true, false}) {
            SCOPED_TRACE(std::string(start.start) + (made ? " made" : " not made"));
            recorder.heard.clear();
            recorder.unitsMade = made;
            ui()->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
            luaCalls();
            (maps()->*start.call)();
            // Units not made: the map is torn down, each of its steps heard in turn.
            std::vector<std::string> heard{start.start};
            if (!made)
                heard.insert(heard.end(), {"clearing", "cleared", "released"});
            EXPECT_EQ(recorder.heard, heard);
            EXPECT_EQ(tipText(), made ? "" : "str6020");
            EXPECT_EQ(luaCalls(), made ? std::vector<std::string>{} : std::vector<std::string>{"openGameScreen_Wnd"});
            EXPECT_TRUE(maps()->getIsBattleMap()) << "set last either way";
        }
    }

    // With no listener no battle's units are ever made.
    CMapMgr::setBattleListener(nullptr);
    ui()->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
    maps()->pvp_1v1indfMap();
    EXPECT_EQ(tipText(), "str6020");
    maps()->statecopyMap();
    EXPECT_FALSE(builtBattleScreen());
}

TEST_F(MapScreens, AStageOpensWithItsTitleFlowsStartCellAndMusicUnderTheCover)
{
    maps()->getMapScreen(0);
    EXPECT_EQ(maps()->getMapTitle().str(), "Reef title");
    const BattleMge::FlowConfig& flows = BattleMge::getSingleton()->flowConfig;
    EXPECT_EQ((std::vector<int>{flows.enabled, flows.mode, flows.extra, flows.roundA, flows.groupA, flows.roundB,
                                flows.groupB}),
              (std::vector<int>{111, 1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(flows.groups.size(), 2u);
    EXPECT_EQ(flows.groups[1].value2, 6) << "the rows of the stage's flow group";
    EXPECT_EQ(Hero::getSingleton()->battleStartPos.x, 4);
    EXPECT_EQ(Hero::getSingleton()->battleStartPos.y, 12);
    EXPECT_EQ(music(), std::vector<std::string>{"/common/Audio/reef.mp3 loop"});
    QZMainScene* map = maps()->getQZMainScene();
    ASSERT_NE(map, nullptr);
    // Copy id: the map row's id; the TMX and background numbers come from the map row.
    EXPECT_EQ(info(map), (std::vector<uint32_t>{102, 7, 55}));
    EXPECT_EQ(map->getMapInfo().mapName.str(), "Reef map");
    ASSERT_NE(maps()->getBackImg(), nullptr);
    VIZeridu::SCDragNode* black = cover();
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getContentSize().width, 480);
    EXPECT_EQ(black->getContentSize().height, 320);
    EXPECT_EQ(black->getBackgroundColor().a, 255);
    EXPECT_EQ(black->getBackgroundColor().r, 0);

    awaitMap();
    EXPECT_EQ(cover(), nullptr) << "the stage battle takes the cover away";

    maps()->gotoMapScreen(1002);
    awaitMap();
    EXPECT_EQ(info(map), (std::vector<uint32_t>{1002, 7, 56})) << "by id: the template's own id";
    EXPECT_EQ(maps()->getMapTitle().str(), "Trench title");
    EXPECT_EQ(Hero::getSingleton()->battleStartPos.x, 8);
    EXPECT_EQ(BattleMge::getSingleton()->flowConfig.enabled, 0);
    EXPECT_TRUE(BattleMge::getSingleton()->flowConfig.groups.empty());
}

TEST_F(MapScreens, AMapWhosePicturesAreCachedStartsAtOnceAndStillLosesItsCover)
{
    // Something else holds the tileset: the map loads within the launch.
    core2d::CCTexture2D* tiles =
        core2d::CCTextureCache::sharedTextureCache()->addImage((writable() + "/common/map/7_tiles.png").c_str());
    ASSERT_NE(tiles, nullptr);
    tiles->retain();
    maps()->getMapScreen(0);
    EXPECT_TRUE(maps()->getQZMainScene()->getIsLaunchMapFinish());
    EXPECT_TRUE(maps()->getIsBattleMap());
    EXPECT_EQ(cover(), nullptr);
    tiles->release();
}

TEST_F(MapScreens, AStageWhoseMapIsMissingLeavesNoCover)
{
    // Map 9 is not in the bundle: the launch fails at once and reports it; the screen must not
    // stay black under a cover that no battle will take away.
    maps()->gotoMapScreen(1003);
    EXPECT_EQ(cover(), nullptr);
    PVPBattle* pvp = PVPBattle::getSingleton();
    ItemProcessor::getSingleton()->getcopyListMapData(1003, pvp->mapTemplate);
    ItemProcessor::getSingleton()->getMapData(pvp->mapTemplate.mapId, pvp->mapRow);
    maps()->getPvPMapScreen();
    EXPECT_EQ(cover(), nullptr) << "nor a room battle's";
}

TEST_F(MapScreens, ABadIndexShowsATipAndClearsOnlyThePlayerVersusPlayerFlags)
{
    maps()->getPvP_1v1_MapScreen();
    awaitMap();
    const std::vector<uint32_t> opened = info(scene);
    const size_t plays = music().size();
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        PVPBattle::getSingleton()->isPvp1v1 = true;
        ui()->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
        maps()->getMapScreen(index);
        EXPECT_EQ(tipText(), "str2040");
        EXPECT_FALSE(maps()->getIsRoomPvp());
        EXPECT_FALSE(maps()->getIsPvp1v1());
        EXPECT_FALSE(PVPBattle::getSingleton()->isPvp1v1);
        EXPECT_EQ(info(scene), opened);
        EXPECT_EQ(music().size(), plays);
        EXPECT_EQ(cover(), nullptr);
        EXPECT_TRUE(maps()->getIsBattleMap());
    }
}

TEST_F(MapScreens, PlayerVersusPlayerMapsOpenWithoutMusicAndStartTheirUnits)
{
    BattleMge* battle = BattleMge::getSingleton();
    PVPBattle* pvp = PVPBattle::getSingleton();
    maps()->setZoomLock(1);
    battle->result = BattleMge::kResultDefeat;
    battle->itemsEaten = 3;
    maps()->getPvPMapScreen();
    EXPECT_TRUE(maps()->getIsRoomPvp());
    EXPECT_EQ(maps()->getZoomLock(), 0);
    EXPECT_EQ(battle->result, BattleMge::kResultRunning);
    EXPECT_EQ(battle->itemsEaten, 0);
    EXPECT_TRUE(music().empty());
    EXPECT_NE(cover(), nullptr);
    EXPECT_EQ(info(maps()->getQZMainScene()), (std::vector<uint32_t>{1002, 7, 56}));
    EXPECT_EQ(maps()->getQZMainScene()->getMapInfo().mapName.str(), "Trench");
    awaitMap();
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"pvp1v1OpenGame", "copyGameOpenGame", "openBattleSkillWnd"}));

    // The scripts start the room battle once they have shown it.
    maps()->initPvPMapInfo();
    EXPECT_TRUE(builtBattleScreen()) << "the room battle's step 1";
    EXPECT_EQ(luaCalls(), std::vector<std::string>{"GameHallOpenPvp"});
    EXPECT_TRUE(maps()->getIsBattleMap());

    // Without the map scene no unit can be made: a tip, the map released, the game screen.
    director()->replaceScene(core2d::CCScene::node());
    frames(1);
    VIZeridu::SCNode* panel = VIZeridu::SCNode::node();
    panel->setTag(BattleUIMge::kTagPanel);
    maps()->getGameScene()->getUINode()->addChild(panel);
    maps()->initPvPMapInfo();
    EXPECT_FALSE(builtBattleScreen());
    EXPECT_EQ(tipText(), "str6020");
    EXPECT_EQ(maps()->getGameScene()->getUINode()->getChildByTag(BattleUIMge::kTagPanel), nullptr) << "released";
    EXPECT_EQ(luaCalls(), std::vector<std::string>{"openGameScreen_Wnd"});
    EXPECT_TRUE(maps()->getIsBattleMap()) << "set last, as on success";
    EXPECT_FALSE(maps()->getIsRoomPvp());

    // A one-against-one map makes its units as it loads.
    director()->replaceScene(maps()->getGameScene());
    frames(1);
    maps()->getPvP_1v1_MapScreen();
    awaitMap();
    EXPECT_TRUE(maps()->getIsPvp1v1());
    EXPECT_TRUE(pvp->isPvp1v1) << "the match's units were made";
    EXPECT_TRUE(builtBattleScreen()) << "the match's step 1";
    EXPECT_EQ(cover(), nullptr);
}

// A match opened as the scripts open it is no room battle: a turn its player skips or lets run
// out is told to the server (state 12, then the attack end), or the other player waits for ever.
TEST_F(MapScreens, AMatchTellsTheServerOfATurnSkippedOrRunOut)
{
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    const struct {
        const char* how;
        void (*end)();
    } rows[] = {
        {"next", [] { BattleUIMge::getSingleton()->on_pvp_NextBattleClicked(nullptr); }},
        {"time-out", [] { PVPBattle::getSingleton()->pvp_playAttackTimeout(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        maps()->setIsRoomPvp(true);  // as a room battle before it leaves it
        maps()->getPvP_1v1_MapScreen();
        awaitMap();
        EXPECT_FALSE(maps()->getIsRoomPvp());
        ASSERT_TRUE(pvp->isPvp1v1) << "the match's units were made";
        pvp->myId = pvp->actingId = Hero::getSingleton()->getID();
        link.take();
        row.end();
        EXPECT_EQ(link.take(), (std::vector<vqtest::Sent>{{1073, {12}}}));
        frames(5);
        EXPECT_TRUE(link.take().empty());
        frames(2);
        EXPECT_EQ(link.take(), (std::vector<vqtest::Sent>{{2008, {}}})) << "0.1 s later";
        maps()->releaseObj();
    }
}

TEST_F(MapScreens, TheTurnFlowStartsByTheMapKind)
{
    EXPECT_EQ(maps()->getMapSi(), 0) << "no map scene";
    PVPBattle* pvp = PVPBattle::getSingleton();
    const struct {
        int copyId;
        bool oneAgainstOne;
        int mapSi;
        int step;  // the battle manager's step that starts the flow (0: none)
        bool pvpBanner;  // the match's turn banner (its step 2)
    } rows[] = {
        {1010101, false, 0, 19, false},
        {1010101, true, 0, 19, false},
        {1010102, false, 1, 1, false},
        {1010103, false, 1, 1, false},
        {1001, true, 0, 0, true},
        {1001, false, 0, 1, false},
    };
    BattleMge* battle = BattleMge::getSingleton();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.copyId) + (row.oneAgainstOne ? " 1v1" : ""));
        pvp->mapTemplate.id = row.copyId;
        if (row.oneAgainstOne)
            maps()->getPvP_1v1_MapScreen();
        else
            maps()->lualaunchMap(row.copyId, kMap, "bay", 5, 0);
        awaitMap();
        pvp->preparedItems[0] = -1;  // a submarine no selection holds: read by the stage's preparation
        pvp->isPvp1v1 = true;
        pvp->nextPvpStep = 0;
        battle->result = 0;
        battle->nextStep = 0;
        battle->noviceLevel = false;
        EXPECT_EQ(maps()->getMapSi(), row.mapSi);
        maps()->statecopyMap();
        EXPECT_EQ(pvp->preparedItems[0] != -1, row.step == 1) << "the battle selection is read";
        if (row.step == 19) {
            EXPECT_EQ(battle->result, 100) << "the first tutorial level";
            EXPECT_TRUE(battle->noviceLevel);
        } else if (row.step == 1) {
            EXPECT_NE(ui()->getChildByTag(BattleUIMge::kTagStartBanner), nullptr) << "the start panel";
            EXPECT_EQ(battle->nextStep, 5) << "the start panel leads to the round banner";
        } else {
            EXPECT_EQ(battle->result, 0);
        }
        EXPECT_EQ(pvp->nextPvpStep, row.pvpBanner ? PVPBattle::kStepTurnStart : 0);
        EXPECT_EQ(pvp->isPvp1v1, row.step != 1) << "a stage's flow clears the match flag";
        maps()->releaseObj();
    }
}

}  // namespace
