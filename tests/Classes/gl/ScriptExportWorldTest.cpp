// The world map's script entries driven from Lua on a generated map (fake clock): the map
// manager's scenes, handlers, launch, screens and singleton, the main interface, look-face
// animations, the image preloader and the countdown widget.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "../GameMessageBody.h"
#include "GameScene.h"
#include "GlobalFunctionResources.h"
#include "MainInterface.h"
#include "MapFixture.h"
#include "SCPreLoadImage.h"
#include "SCProgressTimer.h"
#include "SCScrollProgressBar.h"
#include "TipWindow.h"
#include "lua_scriptexport.h"
#include "tolua_entry.h"

using ::testing::HasSubstr;

namespace {

// Every test starts with the script export module opened on the fixture's Lua state and the Lua
// global m bound to the map manager singleton; tests that purge the manager must bind m again.
class ScriptExportWorld : public vqtest::MapFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first so the Lua state and the fake bundle exist before anything is
        // registered on them.
        MapFixture::SetUp();
        tolua_scriptexport_open(L);
        // This chunk comes after the module is opened because it calls into CMapMgr from Lua.
        ok("m = CMapMgr:getSingleton()");
    }
    void TearDown() override
    {
        // The preloader singleton is purged before the base teardown, so images queued in one test
        // (ThePreloaderTakesAHandlerId adds one) do not carry over into the next.
        VIZeridu::SCPreLoadImage::purgeSingleton();
        MapFixture::TearDown();
    }

    // Runs the expression through Lua's tostring into the global result and reads that back, so
    // nil comes out as "nil" and booleans as "true" or "false". The expression is pasted in as
    // source text.
    std::string value(const std::string& expression)
    {
        ok("result = tostring(" + expression + ")");
        return global("result");
    }
    // Dereferences the game scene without a check, so call it only once the manager has made one.
    VIZeridu::SCNode* ui() { return maps()->getGameScene()->getUINode(); }
    std::string tipText()
    {
        // The tip window is looked up by tag on the UI node, then its text label by tag inside it.
        core2d::CCNode* tip = ui()->getChildByTag(TipWindow::TIP_WINDOW_TAG);
        auto* text = tip ? dynamic_cast<VIZeridu::SCLabel*>(tip->getChildByTag(TipWindow::kTextTag)) : nullptr;
        // An empty string stands for both "no tip window" and "a tip without a text label".
        return text ? text->getText() : "";
    }
    // One stage in the item processor's list: copy 1001 on map row 102 (TMX kMap, no picture).
    void oneStage()
    {
        // The TMX file is written before the tables that point at it are parsed.
        writeMap(kMap);
        std::string row = "1001|Reef|102|0|0|text|5|6|4|12|55|0|0|0|0|0|0|0";
        // Pads the 18 fields written above with 13 more zeros (c = 18 up to 30), for 31 fields in
        // the row.
        for (int c = 18; c <= 30; ++c)
            row += "|0";
        bundle.write("common/table/instance_template.txt", row + "\n");
        bundle.write("common/table/s_map.txt", "102|Reef map|Reef title|7|0|reef|0\n");
        // Parses the table files again, so the two rows written just above take effect; it must
        // follow both writes.
        TableParser::getSingleton()->initData();
        HttpDataTrans::WSTransData list = vqtest::gameMessage(1022, {0, 1, 1001, 1});
        // Hands a message 1022 to the item processor as if the server had sent it; its values list
        // copy 1001.
        ItemProcessor::getSingleton()->copyListCallBack(&list);
    }
};

TEST_F(ScriptExportWorld, ScenesAndTheLaunchHandlerFollowTheFirstLaunch)
{
    // A fresh manager has no game scene; no map was launched yet.
    ok("CMapMgr:purgeSingleton() m = CMapMgr:getSingleton()");
    // After the purge the chunk has bound m to a new manager, so all three getters start at nil.
    EXPECT_EQ(value("m:getMainInterface()"), "nil");
    EXPECT_EQ(value("m:getGameScene()"), "nil");
    EXPECT_EQ(value("m:getMainScene()"), "nil");
    // Initialising the manager makes its game scene; the frame after it lets that scene run before
    // its type is read.
    ASSERT_TRUE(maps()->init());
    frames(1);
    EXPECT_EQ(value("tolua.type(m:getGameScene())"), "SCBaseScene");
    EXPECT_EQ(value("m:getMainInterface()"), "nil") << "no native code gives the game scene one";

    writeMap(kMap);
    // A second map file, used below to check which handler the second launch reaches.
    writeMap(kMap + 1);
    // The handler appends each name it is given plus ';' to finished, so the number of calls and
    // their order can be read back from one string.
    ok("finished = '' m:luaSetSelectorOnLaunchMapFinish(function(name) finished = finished .. name .. ';' end)");
    // The fourth argument, 5, is what later shows up as the map scene's mapObjId.
    EXPECT_EQ(value("m:lualaunchMap(1, " + std::to_string(kMap) + ", 'bay', 5)"), "true");
    EXPECT_EQ(global("finished"), "") << "not before the map has loaded";
    awaitMap();
    // The load finishes inside awaitMap; this frame is what delivers the finish handler.
    frames(1);
    EXPECT_THAT(global("finished"), ::testing::EndsWith("common/map/" + std::to_string(kMap) + ".tmx;"));
    EXPECT_EQ(value("tolua.type(m:getMainScene())"), "SCMainScene");
    EXPECT_EQ(maps()->getQZMainScene()->getMapInfo().mapObjId, 5u);

    // A handler set after the first launch takes the first one's place (the manager hands it
    // to the map scene it made).
    ok("late = 0 before = finished m:luaSetSelectorOnLaunchMapFinish(function() late = late + 1 end)");
    EXPECT_EQ(value("m:lualaunchMap(1, " + std::to_string(kMap + 1) + ", 'cove', 5)"), "true");
    awaitMap();
    frames(1);
    EXPECT_EQ(global("late"), "1");
    EXPECT_EQ(value("finished == before"), "true");
    EXPECT_EQ(value("m:lualaunchMap(1, 999, 'none', 5)"), "false") << "no such map file";
    EXPECT_EQ(maps()->getBackImg(), nullptr) << "the scripts' launch has no picture";
}

TEST_F(ScriptExportWorld, TheBattleFlagTapsAndPurgeFollowTheMap)
{
    writeMap(kMap);
    // No map is open yet, so the battle flag starts off.
    EXPECT_EQ(value("m:getopenBattle()"), "false");
    ok("m:lualaunchMap(1, " + std::to_string(kMap) + ", 'bay', 5)");
    awaitMap();
    // The battle flag goes on only after initMapInfo runs on the launched map.
    ok("m:initMapInfo()");
    EXPECT_EQ(value("m:getopenBattle()"), "true");

    // Taps off the map (or past the int range) never reach the battle; one on it does (the
    // battle stamps the touch-down's time).
    BattleMge* battle = BattleMge::getSingleton();
    // -1 marks "no touch-down stamped", so any stamp shows up as a change.
    battle->chargeStartTime = -1;
    // x past the map, y past the map, and an x of 4294967295, which is one below 2^32 and beyond
    // any int.
    ok("m:luaOnTouchAtMap(5000, 10, '') m:luaOnTouchAtMap(10, 5000, '') m:luaOnTouchAtMap(4294967295, 1, '')");
    EXPECT_EQ(battle->chargeStartTime, -1);
    ok("m:luaOnTouchAtMap(100, 200, 'x')");
    EXPECT_NE(battle->chargeStartTime, -1);
    // Releasing the map's objects turns the battle flag off again.
    ok("m:releaseObj()");
    EXPECT_EQ(value("m:getopenBattle()"), "false");

    // Purged while the map scene is shown, twice: the scene calls into no freed manager.
    ok("CMapMgr:purgeSingleton() CMapMgr:purgeSingleton()");
    begin(100, 50);
    end(100, 50);
    // The touch and the frames reach the map scene that is still shown after its manager is gone.
    frames(3);
    // m still refers to the purged manager, so it is bound again to the new one, whose flag starts
    // off.
    ok("m = CMapMgr:getSingleton()");
    EXPECT_EQ(value("m:getopenBattle()"), "false");
}

TEST_F(ScriptExportWorld, MapScreensCoverTheMapOrTellWhyNot)
{
    oneStage();
    // With this argument the call refuses with a tip and puts up no cover.
    ok("m:getMapScreen(1)");
    EXPECT_EQ(tipText(), "str2040");
    EXPECT_EQ(ui()->getChildByTag(CMapMgr::MAP_COVER_TAG), nullptr);

    // The tip is removed here so the final check can show that the second call adds no tip of its
    // own.
    ui()->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
    ok("m:getMapScreen(0)");
    // Black until the battle starts (at once when the map's pictures were still cached).
    if (!maps()->getQZMainScene()->getIsLaunchMapFinish()) {
        ASSERT_NE(ui()->getChildByTag(CMapMgr::MAP_COVER_TAG), nullptr);
        // One main loop draws a frame, so the centre pixel reflects the cover.
        director()->mainLoop();
        const core2d::CCSize win = director()->getWinSize();
        if (!maps()->getQZMainScene()->getIsLaunchMapFinish()) {
            const vqtest::Rgba centre = readPixel(static_cast<int>(win.width / 2), static_cast<int>(win.height / 2));
            EXPECT_TRUE(looksLike(centre, vqtest::Rgba{0, 0, 0, 255}));
        }
    }
    awaitMap();
    EXPECT_EQ(ui()->getChildByTag(CMapMgr::MAP_COVER_TAG), nullptr);
    EXPECT_EQ(tipText(), "");
}

TEST_F(ScriptExportWorld, TheInterfaceAndLookFacesPassTheirFixedValues)
{
    MainInterface face;
    tolua_pushusertype(L, &face, "MainInterface");
    lua_setglobal(L, "face");
    // This first call empties the record of Lua calls so the check below sees only this chunk's.
    luaCalls();
    ok("face:refreshCurrencyInfo() face:onClickHero(1, nil)");
    // onClickHero records nothing, and refreshCurrencyInfo is recorded once.
    EXPECT_EQ(luaCalls(), std::vector<std::string>{"refreshCurrencyInfo"});

    // Look face 12 of the action 1: facing 0 is animation 1205 of group 1201, facing 9 is 1210.
    effectAnimations({}, {{1201, 1205}, {1201, 1210}, {33, 2}});
    for (const char* call : {"QzLookfaceParser:getAnimationByLookfaceAndIndex(12, 0)",
                             "QzLookfaceParser:getAnimationByLookfaceAndIndex(12, 9)",
                             "QzLookfaceParser:getAnimationByIndex(33, 2)"})
        EXPECT_EQ(value("tolua.type(" + std::string(call) + ")"), "SCAnimation") << call;
    EXPECT_EQ(value("QzLookfaceParser:getAnimationByLookfaceAndIndex(12, 1)"), "nil") << "1201 has no 1209";
    // Group 33 has only animation 2, so look face 34 has none.
    EXPECT_EQ(value("QzLookfaceParser:getAnimationByIndex(34, 2)"), "nil");
}

TEST_F(ScriptExportWorld, ThePreloaderTakesAHandlerId)
{
    // A Lua function is refused here: the entry wants a numeric handler id, not a function.
    EXPECT_THAT(run("SCPreLoadImage:getSingleton():luaSetSelectorOnCompleted(function() end)"),
                HasSubstr("error in function 'luaSetSelectorOnCompleted'."));
    // The handler appends its argument count and ';' to done, so "0;" means exactly one call with
    // no arguments.
    const int id = handler("return function(...) done = (rawget(_G, 'done') or '') .. select('#', ...) .. ';' end");
    ok("p = SCPreLoadImage:getSingleton() p:clearImages() p:luaSetSelectorOnCompleted(" + std::to_string(id) +
       ") p:doPatchAsyncLoad()");
    EXPECT_EQ(global("done"), "0;") << "an empty list completes at once";
    ok("p:addImage('common/img/none.png')");
    EXPECT_EQ(value("p.purgeSingleton ~= nil"), "true") << "the engine module's entry stays";
}

TEST_F(ScriptExportWorld, TheCountdownWidgetStartsOnceWithItsFlag)
{
    image("common/img/clock.png", 16, 16, 255, 255, 255);
    // The global clock holds the resolved path of the image written just above.
    setGlobal("clock", resPath(nullptr, "img/clock.png").getData());
    ok("ended = '' t = SCProgressTimer:newProgressTimer() t:setTag(4)"
       " t:luaSetSelectorOnActionsEnd(function(tag) ended = ended .. tag .. ';' end)");
    // The widget made in Lua is fetched from the global t and put on the UI node, so frames reach
    // it.
    ui()->addChild(object<SCProgressTimer>("t"));
    // No engine progress timer exists before the first PlayActions.
    EXPECT_EQ(value("t:getProgressTimer()"), "nil");
    // Registered on the engine's progress timer, which it is not: those entries refuse it.
    EXPECT_THAT(run("t:setPercentage(5)"), HasSubstr("error in function 'setPercentage'."));
    EXPECT_EQ(value("t:getTag()"), "4") << "its own chain still answers";
    // Half the clock at the default whole duration takes 200 frames.
    ok("t:PlayActions(clock, 0, 50)");
    EXPECT_EQ(value("tolua.type(t:getProgressTimer())"), "CCProgressTimer");
    // The second start passes false as the duration, which on its own ends the timer at the first
    // frame (as u shows below); here it must change nothing.
    ok("first = t:getProgressTimer() t:PlayActions(clock, 0, 90, false)");
    EXPECT_EQ(value("rawequal(first, t:getProgressTimer())"), "true") << "a second start does nothing";
    frames(3);
    // Three frames are far short of the 200 that the first start needs.
    EXPECT_EQ(global("ended"), "");

    // A duration of 0 (false) ends at the first frame.
    ok("u = SCProgressTimer:newProgressTimer() u:setTag(5)"
       " u:luaSetSelectorOnActionsEnd(function(tag) ended = ended .. tag .. ';' end)");
    ui()->addChild(object<SCProgressTimer>("u"));
    // Dropping the Lua reference does not stop the widget, which the UI node still holds.
    ok("u:PlayActions(clock, 0, 50, false) u = nil");
    frames(2);
    EXPECT_EQ(global("ended"), "5;");
    // The timer that ended is removed from the UI node, while t, still running, stays.
    EXPECT_EQ(ui()->getChildByTag(5), nullptr);
    EXPECT_NE(ui()->getChildByTag(4), nullptr);
}

TEST_F(ScriptExportWorld, TheSliderKeepsItsValueInTheNamedFile)
{
    // None of the images exist yet, so construction gives nil.
    EXPECT_EQ(value("SCScrollProgressBar:progressBarWithImage('img/no1.png', 'img/no2.png', 'img/no3.png')"), "nil");
    for (const char* part : {"track", "fill", "thumb"})
        image(std::string("common/img/") + part + ".png", 40, 8, 200, 200, 200);
    for (const char* part : {"track", "fill", "thumb"})
        setGlobal(part, std::string("img/") + part + ".png");
    // The value file lives in the test's data folder, so no other test sees it.
    setGlobal("valueFile", data.path() + "/slider.dat");
    ok("s = SCScrollProgressBar:progressBarWithImage(track, fill, thumb) s:setValue(0.5, valueFile)"
       " moved = 0 s:luaMoveEnd(function() moved = moved + 1 end)");
    auto* bar = object<VIZeridu::SCScrollProgressBar>("s");
    ASSERT_NE(bar, nullptr);
    // The Lua read, which names valueFile, must match a native read that names another file.
    EXPECT_EQ(value("s:getValue(valueFile)"), value(std::to_string(bar->getValue((data.path() + "/other.dat").c_str()))));
    // setValue wrote the file it was given.
    EXPECT_TRUE(std::filesystem::exists(data.path() + "/slider.dat"));
}

}  // namespace
