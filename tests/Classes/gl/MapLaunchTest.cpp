// Launching a map: the map scene made once and shown again, its scales from the window, the
// background picture behind it, and the battle that starts when the map has loaded.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FixtureFile.h"
#include "GameScene.h"
#include "MapFixture.h"
#include "SCNode.h"
#include "SCImage.h"

using core2d::CCNode;

namespace {

// Adds two lookups to the map fixture: how many background pictures hang on the game scene that
// holds the map scene, and where writeMap puts a map's file.
class MapLaunch : public vqtest::MapFixture {
protected:
    GameScene* game() { return maps()->getGameScene(); }
    // Adds 0 or 1 per child of the game scene by its tag. This tells a replaced picture (still 1)
    // apart from a stacked one (2) or none (0).
    int backgrounds()
    {
        int n = 0;
        for (unsigned i = 0; i < game()->getChildrenCount(); ++i)
            n += static_cast<CCNode*>(game()->getChildren()->objectAtIndex(i))->getTag() == CMapMgr::MAP_BACKGROUND_TAG;
        return n;
    }
    // This is the same path writeMap writes under the writable folder, and the finish handler gets
    // it as its argument.
    std::string mapFile(int id) const { return writable() + "/common/map/" + std::to_string(id) + ".tmx"; }
};

TEST_F(MapLaunch, TheFirstLaunchPlacesTheSceneAtItsMinimumScaleOverTheBackground)
{
    writeMap(kMap);
    writeBackground(kBackground, 600, 200);
    // A table row for special object 5, which is the layout argument the launch passes as
    // mapObjId; it is checked after loading.
    bundle.write("common/table/s_instance_special_objects.txt", "5|rock|1\n");
    // The finish handler records its file argument, so its place among the battle-start calls can
    // be checked.
    maps()->luaSetSelectorOnLaunchMapFinish(handler("return function(file) calls[#calls + 1] = 'finish ' .. file end"));
    ASSERT_EQ(maps()->getMainScene(), nullptr);

    // A charge left over at 40, so that the reset to 0 at the end shows.
    BattleUIMge::getSingleton()->updateXuli(40);  // the last battle's charge
    // Called directly rather than through launch(), so the scene can be looked at before any frame
    // runs; 1 means the launch was taken.
    EXPECT_EQ(maps()->lualaunchMap(1010102, kMap, "bay", 5, kBackground), 1);
    QZMainScene* map = maps()->getQZMainScene();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getParent(), game());
    EXPECT_EQ(map->getZOrder(), 0);
    EXPECT_EQ(map->getAnchorPoint().x, 0);
    EXPECT_EQ(map->getAnchorPoint().y, 0);
    // Window height 320 over 640 layout units of 0.5 points: the map fits at scale 1.
    EXPECT_FLOAT_EQ(maps()->getFitScale(), 1);
    EXPECT_FLOAT_EQ(map->getMaxScale(), 1);
    // The first launch starts at 0.7 of the fit scale: 0.7 × 1 here, and 0.7 × 900/640 in the tall
    // window below.
    EXPECT_FLOAT_EQ(map->getScale(), 0.7f);
    EXPECT_EQ(map->getMapInfo().copyId, 1010102u);
    EXPECT_EQ(map->getMapInfo().mapId, static_cast<uint32_t>(kMap));
    EXPECT_EQ(map->getMapInfo().mapName.str(), "bay");
    // The layout argument 5 becomes mapObjId.
    EXPECT_EQ(map->getMapInfo().mapObjId, 5u);
    EXPECT_FALSE(map->getIsLaunchMapFinish()) << "until the map has loaded";

    // The picture hangs on the game scene, beside the map scene rather than inside it.
    CCNode* picture = game()->getChildByTag(CMapMgr::MAP_BACKGROUND_TAG);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, maps()->getBackImg());
    // Z order -1 puts it behind the map scene at 0.
    EXPECT_EQ(picture->getZOrder(), -1);
    EXPECT_FLOAT_EQ(picture->getScale(), 1) << "not above 800 layout units: unscaled";
    // The overlay under tag 1 takes the picture's size, 600 × 200.
    CCNode* overlay = picture->getChildByTag(1);
    ASSERT_NE(overlay, nullptr) << "the tint overlay";
    EXPECT_EQ(overlay->getContentSize().width, 600);
    EXPECT_EQ(overlay->getContentSize().height, 200);

    // Standard output is captured so the loading log line written during the frames can be found.
    testing::internal::CaptureStdout();
    awaitMap();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(map->getIsLaunchMapFinish());
    EXPECT_FLOAT_EQ(maps()->getUnitZoomFactor(), 0.5f);
    EXPECT_NE(log.find("initMapInfo  ==444"), std::string::npos);
    // The battle-start calls come first and the finish handler last, with the written file's path.
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"copyGameOpenGame", "openBattleSkillWnd", "finish " + mapFile(kMap)}))
        << "the scripts hear of the map after the battle has started";
    EXPECT_STREQ(TableParser::getSingleton()->valueOfTable(5, TABLE_SPECIAL_OBJECTS), "5|rock|1");
    EXPECT_EQ(BattleUIMge::getSingleton()->getChargeValue(), 0) << "a launched map starts without charge";
}

class MapLaunchTall : public MapLaunch {
protected:
    int viewWidth() const override { return 1400; }
    int viewHeight() const override { return 900; }
};

// With 900 points of height every scale grows past 1, and the background grows too because 900 is
// more than its 800 layout units.
TEST_F(MapLaunchTall, AWindowTallerThanTheLayoutScalesScenesAndBackground)
{
    writeMap(kMap);
    writeBackground(kBackground, 64, 64);
    ASSERT_EQ(launch(), 1);
    // 900 points over 640 and 800 layout units of one point each.
    EXPECT_FLOAT_EQ(maps()->getFitScale(), 900.0f / 640);
    EXPECT_FLOAT_EQ(scene->getMaxScale(), 900.0f / 640);
    // 0.7 × 1.40625 ≈ 0.984.
    EXPECT_FLOAT_EQ(scene->getScale(), static_cast<float>(0.7 * (900.0f / 640)));
    EXPECT_FLOAT_EQ(maps()->getBackImg()->getScale(), 900.0f / 800);
}

TEST_F(MapLaunch, TheLoadedMapStartsTheBattleItsModeCallsFor)
{
    writeMap(kMap);
    maps()->luaSetSelectorOnLaunchMapFinish(handler("return function() calls[#calls + 1] = 'finish' end"));
    // PvP state set up for the two PvP modes below: a template, and a row whose value3 is the
    // written map's id.
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->mapTemplate.id = 9;
    pvp->mapTemplate.param10 = 6;
    pvp->mapRow.value3 = kMap;
    // The stage launch passes background 0, so none of the modes puts a picture behind the map.
    const auto stage = [this] { maps()->lualaunchMap(1, kMap, "bay", 5, 0); };
    // Step 0 of the stage battle: the battle screen's parts that the HUD builds (the bottom panel
    // and the gauge need the player's unit, which this map has none of; the auto-attack switch
    // comes).
    const std::vector<std::string> kStepZero = {"createAutoAttackNodeScreen"};
    // One battle mode. It gives how to open it, the HUD parts its start builds, whether a PvP
    // match began, its treasure and tutorial flags, and the script calls expected in order.
    struct Mode {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> hud;
        bool match;  // the PvP manager made the match's units and started it
        bool treasure, tutorial;
        std::vector<std::string> lua;
    };
    const Mode modes[] = {
        {"treasure", [&] {
             // The treasure flag has to be set before the launch, so the finished load starts the
             // treasure battle instead of a stage one.
             Profitbattle::getSingleton()->setIsProfitbattle(true);
             stage();
         },
         {}, false, true, false, {"finish"}},
        {"one against one", [this] { maps()->getPvP_1v1_MapScreen(); },
         {"showKillSkillNode"}, true, false, false,
         {"pvp1v1OpenGame", "finish"}},
        {"tutorial", [&] {
             // The tutorial is switched on before the launch, for the same reason.
             Novicebattle::getSingleton()->isActive = true;
             stage();
         },
         {}, false, false, true, {"finish"}},
        {"stage", stage,
         kStepZero, false, false, false, {"copyGameOpenGame", "openBattleSkillWnd", "finish"}},
        {"room", [this] { maps()->getPvPMapScreen(); },
         kStepZero, false, false, false, {"pvp1v1OpenGame", "copyGameOpenGame", "openBattleSkillWnd", "finish"}},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        // The state of a battle already played, set dirty before each mode so that every reset
        // below shows.
        BattleMge* battle = BattleMge::getSingleton();
        battle->autoAttack = true;
        battle->result = BattleMge::kResultDefeat;
        battle->itemsEaten = 4;
        BattleUIMge::getSingleton()->shownDots = 9;
        maps()->setShowTrajectory(true);
        mode.open();
        awaitMap();
        EXPECT_TRUE(maps()->getIsBattleMap());
        // Only the tutorial shows the whole trajectory.
        EXPECT_EQ(maps()->getShowTrajectory(), mode.tutorial);
        EXPECT_EQ(BattleUIMge::getSingleton()->shownDots, 0);
        EXPECT_FALSE(battle->autoAttack);
        // The auto-attack switch is the stage battles' own.
        EXPECT_EQ(game()->getUINode()->getChildByTag(BattleUIMge::kTagAutoAttack) != nullptr, mode.hud == kStepZero);
        EXPECT_EQ(pvp->isPvp1v1, mode.match);
        // The treasure battle's start: its opening cover and top strip, its clock running.
        EXPECT_EQ(game()->getUINode()->getChildByTag(Profitbattle::kTagCover) != nullptr, mode.treasure);
        EXPECT_EQ(game()->getUINode()->getChildByTag(Profitbattle::kTagStrip) != nullptr, mode.treasure);
        // The tutorial's set-up: its fighters on the map, the hero the battle's current unit.
        Novicebattle* tutorial = Novicebattle::getSingleton();
        EXPECT_EQ(tutorial->step, mode.tutorial ? Novicebattle::kStepOpening : Novicebattle::kStepNone);
        EXPECT_EQ(tutorial->getHero() != nullptr, mode.tutorial);
        EXPECT_EQ(tutorial->getRightMonsters().size(), mode.tutorial ? 3u : 0u);
        if (mode.tutorial) {
            EXPECT_EQ(battle->getcurPlay(), tutorial->getHero());
        }
        EXPECT_EQ(luaCalls(), mode.lua);
        // A mode started a battle if it built step zero or began a match. Treasure ({} and no
        // match) and tutorial count as not started. One against one counts as started, but through
        // the match, so getopenBattle stays false there, while stage and room give true.
        const bool started = !mode.hud.empty() || mode.match;
        EXPECT_EQ(maps()->getopenBattle(), started && !mode.match);
        if (started) {
            EXPECT_EQ(game()->getUINode()->getChildByTag(CMapMgr::MAP_COVER_TAG), nullptr) << "the cover goes";
        }
        // Only a battle the manager opened itself sets the result back to running and clears the
        // eaten items.
        if (maps()->getopenBattle()) {
            EXPECT_EQ(battle->result, BattleMge::kResultRunning);
            EXPECT_EQ(battle->itemsEaten, 0);
        }

        // These resets let the next mode start from no scene state and no recorded calls.
        maps()->releaseObj();
        takeCalls(pvp);
        Novicebattle::getSingleton()->resetForTesting();
        BattleUIMge::getSingleton()->clearCalls();
    }
}

TEST_F(MapLaunch, AMissingMapChangesNothingAndABadBackgroundStillLetsTheMapLoad)
{
    writeMap(kMap);
    writeBackground(kBackground, 64, 64);
    ASSERT_EQ(launch(), 1);
    // The layer count is noted so a refused launch can be seen to add nothing.
    const unsigned layers = scene->getChildrenCount();
    VIZeridu::SCImage* picture = maps()->getBackImg();

    // Map 99 was never written. The launch returns 0 and the scene keeps map 7, copy 1, its layers
    // and its picture.
    EXPECT_EQ(maps()->lualaunchMap(2, 99, "none", 6, kBackground), 0);
    EXPECT_EQ(scene->getMapInfo().mapId, static_cast<uint32_t>(kMap));
    EXPECT_EQ(scene->getMapInfo().copyId, 1u);
    EXPECT_EQ(scene->getChildrenCount(), layers);
    EXPECT_EQ(maps()->getBackImg(), picture);
    EXPECT_TRUE(scene->getIsLaunchMapFinish());

    // A file under the background's name that holds no image.
    ASSERT_TRUE(vqfixture::writeFile(writable() + "/common/map", "71.jp", "no picture at all"));
    EXPECT_EQ(launch(kMap, 71), 0) << "a background that cannot be made";
    EXPECT_TRUE(scene->getIsLaunchMapFinish()) << "the map loads all the same";
    // The old picture is gone and none takes its place.
    EXPECT_EQ(backgrounds(), 0);
    EXPECT_EQ(maps()->getBackImg(), nullptr);

    // Background 72 has no file at all, yet the launch returns 1: a missing picture is not a
    // failed launch.
    EXPECT_EQ(launch(kMap, 72), 1) << "no background at all";
    EXPECT_EQ(backgrounds(), 0);
}

TEST_F(MapLaunch, AVisibleMapKeepsItsScaleAndAReleasedOneStartsAgainAtTheMinimum)
{
    writeMap(kMap);
    writeBackground(kBackground, 64, 64);
    ASSERT_EQ(launch(), 1);
    // A scale set by the player between launches.
    scene->setScale(0.9f);
    ASSERT_EQ(launch(), 1);
    EXPECT_FLOAT_EQ(scene->getScale(), 0.9f);
    // The second launch removes the first picture before it adds its own, so the count stays at 1.
    EXPECT_EQ(backgrounds(), 1) << "the new picture replaces the old one";

    // releaseObj hides the scene but keeps it, which is why the next launch gets the same pointer
    // back.
    maps()->releaseObj();
    EXPECT_FALSE(scene->getIsVisible());
    QZMainScene* before = scene;
    ASSERT_EQ(launch(), 1);
    EXPECT_EQ(scene, before) << "made once";
    EXPECT_TRUE(scene->getIsVisible());
    // Once hidden, the scene starts again at 0.7 × fit scale 1, and the 0.9 is lost.
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f);
}

}  // namespace
