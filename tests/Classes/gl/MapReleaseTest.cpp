// Tearing a map down: its units, monsters, background and battle screen go, the view and the
// flags start afresh, and the map scene waits hidden for the next launch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "GameScene.h"
#include "LogCapture.h"
#include "MapobjFighter.h"
#include "MapFixture.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "SCNode.h"
#include "BattleUIMge.h"

namespace {

// Each test drives the map manager from maps() into a state, calls releaseObj and then checks what
// was reset; writeMap, awaitMap, addUnit, launch, frames and scene come from MapFixture.
class MapRelease : public vqtest::MapFixture {
protected:
    GameScene* game() { return maps()->getGameScene(); }
    core2d::CCScheduler* scheduler() { return core2d::CCScheduler::sharedScheduler(); }
    // A node where the battle screen's bottom panel stands.
    void hudPanel()
    {
        VIZeridu::SCNode* panel = VIZeridu::SCNode::node();
        // The tests look up this tag afterwards to tell whether releaseObj removed the battle
        // screen.
        panel->setTag(BattleUIMge::kTagPanel);
        game()->getUINode()->addChild(panel);
    }
};

// Each set-up step below leaves a mark that the release must undo: scene scale 0.9, position (12,
// 7), scales of 2, time scale 0.25, one ink cloud, flow strength 5, a panel and one item entry.
TEST_F(MapRelease, ReleasingAMatchMapUndoesEverythingItsLaunchAndBattleSetUp)
{
    writeMap(kMap);
    writeBackground(kBackground, 64, 64);
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->mapRow.value3 = kMap;
    pvp->mapRow.value6 = kBackground;
    maps()->getPvP_1v1_MapScreen();
    awaitMap();
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
    unit->StartAction();
    // The extra retain keeps the unit alive through the release, so its count can be read
    // afterwards. Once the map lets go, only this reference is left, and the test drops it after
    // the check.
    unit->retain();
    CFighter* monster = addUnit(kGreenUnit, 8, CFighter::kTypeMonster, 9, 10);
    CMonsterMgr::getSingleton()->addFighter(monster);
    scene->setScale(0.9f);
    game()->setPosition(core2d::CCPoint(12, 7));
    game()->setScale(2);
    game()->getUINode()->setScale(2);
    // Set through the manager. After the release the shared scheduler is expected back at 1.
    maps()->setTimeScale(0.25f);
    preload("object_1045", std::vector<std::string>{"object_1045_01", "object_1045_02", "object_1045_03"},
            vqtest::Rgba{20, 20, 20, 255});
    MapobjFighter* ink = MapobjFighter::createMoshui("object_1045", 3);
    ASSERT_NE(ink, nullptr);
    BattleMge::getSingleton()->addMoshuiobj(ink);
    pvp->nextFlowStrength = 5;
    hudPanel();
    BattleMge::getSingleton()->useItemInfos.push_back({501, 1});

    // One frame runs before the checks, so anything the release leaves for the next frame has
    // taken effect.
    maps()->releaseObj();
    frames(1);
    EXPECT_EQ(unit->retainCount(), 1u) << "stopped and off the map: only the test holds it";
    unit->release();
    EXPECT_FLOAT_EQ(scene->getScale(), 1);
    EXPECT_TRUE(CMonsterMgr::getSingleton()->getMonsters().empty());
    EXPECT_EQ(scene->elementCount(), 0u);
    EXPECT_EQ(game()->getChildByTag(CMapMgr::MAP_BACKGROUND_TAG), nullptr);
    EXPECT_EQ(maps()->getBackImg(), nullptr);
    EXPECT_EQ(game()->getPosition().x, 0);
    EXPECT_EQ(game()->getPosition().y, 0);
    EXPECT_EQ(pvp->nextFlowStrength, 0) << "the match's coming water flow stopped";
    EXPECT_TRUE(BattleMge::getSingleton()->getMoshuiobjs().empty()) << "the ink clouds close";
    EXPECT_TRUE(BattleMge::getSingleton()->useItemInfos.empty()) << "the granted map items go with the map";
    EXPECT_EQ(game()->getUINode()->getChildByTag(BattleUIMge::kTagPanel), nullptr) << "the battle screen went";
    EXPECT_FALSE(maps()->getIsBattleMap());
    EXPECT_FALSE(maps()->getIsPvp1v1());
    EXPECT_FALSE(maps()->getIsRoomPvp());
    EXPECT_FALSE(maps()->getopenBattle());
    EXPECT_FALSE(pvp->isPvp1v1);
    EXPECT_FLOAT_EQ(game()->getScale(), 1);
    EXPECT_FLOAT_EQ(game()->getUINode()->getScale(), 1);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1);
    EXPECT_FALSE(scene->getIsVisible());

    // Twice is harmless: the match is over, so its countdown is not stopped again.
    hudPanel();
    maps()->releaseObj();
    frames(1);

    EXPECT_EQ(game()->getUINode()->getChildByTag(BattleUIMge::kTagPanel), nullptr);
    EXPECT_FALSE(scene->getIsVisible());
}

TEST_F(MapRelease, WithoutAMapSceneTheFlagsScalesAndBattleScreenStillReset)
{
    // No map is launched here, so releaseObj runs with no map scene behind it.
    maps()->initMapInfo();
    game()->setScale(2);
    game()->getUINode()->setScale(3);
    // Set straight on the scheduler rather than through the manager, and expected to survive the
    // release.
    scheduler()->setTimeScale(0.5f);
    hudPanel();

    maps()->releaseObj();
    EXPECT_FALSE(maps()->getIsBattleMap());
    EXPECT_FALSE(maps()->getopenBattle());
    EXPECT_FLOAT_EQ(game()->getScale(), 1);
    EXPECT_FLOAT_EQ(game()->getUINode()->getScale(), 1);
    EXPECT_EQ(game()->getUINode()->getChildByTag(BattleUIMge::kTagPanel), nullptr);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 0.5f) << "the slow motion belongs to a map scene";
}

TEST_F(MapRelease, ARunningTreasureBattleEndsAndItsManagerIsMadeAnew)
{
    writeMap(kMap);
    Profitbattle* treasure = Profitbattle::getSingleton();
    treasure->setIsProfitbattle(true);
    // The retain keeps the old manager readable after the release replaces the singleton.
    ASSERT_EQ(launch(kMap, 0), 1);
    treasure->retain();
    maps()->releaseObj();
    EXPECT_FALSE(treasure->getIsProfitbattle());
    EXPECT_EQ(game()->getUINode()->getChildByTag(Profitbattle::kTagStrip), nullptr) << "its display goes";
    // A different pointer shows that the manager was destroyed and made again, not just reset in
    // place.
    EXPECT_NE(Profitbattle::getSingleton(), treasure);
    EXPECT_FALSE(Profitbattle::getSingleton()->getIsProfitbattle());
    treasure->release();
}

TEST_F(MapRelease, TheManagerTakesCommand2030UntilItGoes)
{
    // Builds a stream that carries command 2030 and hands it to the message center.
    const auto deliver = [] {
        VIZeridu::SCMessageCenter::getSingleton()->processMessage(VIZeridu::SCDataTransStream::streamWithCommand(2030));
    };
    // The log line expected when no receiver claims command 2030.
    const std::string unclaimed = "ignore net message with command:2030";
    vqtest::LogCapture log;
    // Called only so that the manager exists before the first delivery.
    maps();
    deliver();
    EXPECT_FALSE(log.contains(unclaimed)) << "the manager takes it (and has nothing to do)";
    // Going, the manager gives the command up: the post office has no receiver for it left,
    // rather than one that points at the manager that is gone.
    CMapMgr::purgeSingleton();
    deliver();
    EXPECT_TRUE(log.contains(unclaimed)) << "no receiver is left behind";
}

}  // namespace
