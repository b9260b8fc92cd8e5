// A whole stage against the stand-in server on loopback, with the real Lua engine and script
// globals doing what the shipped scripts do: the test enters the stage (1015), the server answers
// with the player's values and two monsters (1031), "EntercopyCallBack" opens the stage by id,
// the map loads and the server grants the torpedo limit and one item (1026), after which
// "copyGameOpenGame" starts the turn flow. Each of the player's turns the test drags from the
// submarine through the view (down inside its box, 60 points sideways, up); in the won stage the
// second one is played by a tap on the auto-attack switch instead (the bag holds its item: 1039
// goes out and the turn fires by itself; the next turn starts with the switch off again). The
// monsters act by their behaviour records. Won: the victory, then 1016 with what the battle counted, a second
// later. Lost (every shot turned away): the defeat, no 1016, the defeat window of a used-up
// torpedo limit, then the server's revival (1062) and bought torpedoes (1240) continue it.
// Each run's trace equals tests/data/battle/stage_won.trace or stage_lost.trace without its
// tick column (VQ_UPDATE_GOLDEN=1 rewrites them), and a second run with the same seed gives the
// same trace tick for tick.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleHudFixture.h"
#include "BattleRandom.h"
#include "BattleStage.h"
#include "BattleTrace.h"
#include "CCRefPtr.h"
#include "CCTextureCache.h"
#include "GoldenTrace.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "NotedLuaGlobals.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "StandInLink.h"
#include "TableParser.h"

namespace {

using vqstage::kPlayer;

constexpr int kCopy = 3001;      // the stage
constexpr int kMapRow = 301;     // its map row
constexpr int kTmx = 41;         // the map file's number
constexpr int kUseItem = 3100;   // the special object 1026 grants
constexpr int kMaxFrames = 60 * 240;

// Stage template columns 0-30: id, name, map row, 3, 4, text, cost, icon, start cell x and y,
// map-object layout, flow settings (11-17), 18-30.
std::string templateRow(int id, int mapRow, int startX, int startY)
{
    std::string row = std::to_string(id) + "|Shoal|" + std::to_string(mapRow) + "|0|0|text|5|6|" +
                      std::to_string(startX) + "|" + std::to_string(startY);
    for (int c = 10; c <= 30; ++c)
        row += "|0";
    return row + "\n";
}

// One monster of 1031: id, type, cell, attack, defence, luck, life, sp, reach, torpedo power,
// move points, fetter magic and the server's four values.
std::string monster(int id, int type, int x, int y, int life)
{
    return std::to_string(id) + ", " + std::to_string(type) + ", " + std::to_string(x) + ", " + std::to_string(y) +
           ", 40, 800, 0, " + std::to_string(life) + ", 0, 700, 60, 50, 0, 0, 0, 0, 0";
}

struct StageRun {
    std::vector<std::string> lines;   // with ticks
    std::vector<std::string> events;  // without
    int drags = 0;
    int autoTurns = 0;                // turns played by the auto-attack switch
    bool ended = false;
};

class StageBattleRunTest : public vqtest::BattleHudFixture, public BattleTrace::Observer {
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The map manager makes its own map scene: the ground's goes.
        scene->removeAllElements();
        scene->removeFromParentAndCleanup(true);
        scene = nullptr;
        unit = nullptr;
        for (const char* sound : {"zhuangtian.mp3", "countdown_01.mp3", "lost.mp3", "winner.mp3"})
            bundle.write(std::string("common/Audio/") + sound, "sound");
        preload("object_1002", std::vector<std::string>{"object_1002_02"}, vqtest::Rgba{200, 0, 200, 255});
        digitStrip("common/img/img0060.pn", 73, 101);
        for (const char* look : {"newimg/img1868.pn", "newimg/img1869.pn"})
            bundle.write(std::string("common/") + look, vqfixture::pngRGBA(40, 40, std::vector<uint8_t>(40 * 40 * 4, 90)));
        ASSERT_FALSE(vqstage::writeBundle(bundle.path()).empty());
        ASSERT_TRUE(vqstage::preloadArmatures());
        // The monsters' behaviour: attack in place, one volley of the monster torpedo (s_ai: id,
        // behaviour, two unread values, attack group, four item rules of five values, the beam's
        // three values, volleys, spacing, approach; s_ai_attack: key, group, skill, two unread
        // values, scatter, launch mode, map follow, two heights, an unread value, two spreads, one
        // more).
        bundle.write("common/table/s_ai.txt", "1|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0\n");
        bundle.write("common/table/s_ai_attack.txt",
                     "1|1|" + std::to_string(vqstage::kMonsterSkill) + "|0|0|0|0|0|20|20|0|15|15|0\n");
        vqfixture::BattleMap map;
        map.name = std::to_string(kTmx);
        map.cols = vqstage::kCols;
        map.rows = vqstage::kRows;
        map.tile = vqstage::kCell;
        ASSERT_FALSE(vqfixture::writeBattleMap(bundle.path(), map).empty());
        // The map's picture held in the cache: every run's map loads within its launch, as
        // the stage's first run would otherwise load it later than the others.
        tiles = core2d::CCTextureCache::sharedTextureCache()->addImage(
            (bundle.path() + "/common/map/" + std::to_string(kTmx) + "_tiles.pn").c_str());
        ASSERT_NE(tiles, nullptr);
        bundle.write("common/table/instance_template.txt", templateRow(kCopy, kMapRow, 4, 8));
        bundle.write("common/table/s_map.txt",
                     std::to_string(kMapRow) + "|Shoal map|Shoal|" + std::to_string(kTmx) + "|0|shoal|0\n");
        // The granted object: a coin lying still far from the shots.
        bundle.write("common/table/s_instance_special_objects.txt",
                     std::to_string(kUseItem) + "|0|30|3|0|0|0|0|0|0|0|" + vqstage::kGold + "|" + vqstage::kGold +
                         "_01\n");

        ok(vqtest::noteUndefinedGlobals());
        lua_register(L, "vq_gotoMapScreen", &StageBattleRunTest::gotoMapScreen);
        lua_register(L, "vq_mapShown", &StageBattleRunTest::mapShown);
        lua_register(L, "vq_statecopyMap", &StageBattleRunTest::statecopyMap);
        lua_register(L, "vq_addResultCover", &StageBattleRunTest::addResultCover);
        // What the shipped scripts do with the globals the stage calls.
        ok("function EntercopyCallBack() calls[#calls + 1] = 'EntercopyCallBack'; vq_gotoMapScreen(" +
           std::to_string(kCopy) + ") end\n"
           "function openBattleSkillWnd() calls[#calls + 1] = 'openBattleSkillWnd'; vq_addResultCover() end\n"
           "function copyGameOpenGame() calls[#calls + 1] = 'copyGameOpenGame'\n"
           "  if vq_mapShown() then vq_statecopyMap() end end");
        ASSERT_TRUE(link.connect([this] { frame(); }));
    }
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        link.disconnect();
        tiles = nullptr;
        ok("setmetatable(_G, nil)");
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        Hero::purgeSingleton();
        BattleHudFixture::TearDown();
    }

    // ---- the script globals' native half ----
    static int gotoMapScreen(lua_State* state)
    {
        CMapMgr::getSingleton()->gotoMapScreen(static_cast<int>(lua_tointeger(state, 1)));
        return 0;
    }
    static int mapShown(lua_State* state)
    {
        QZMainScene* map = CMapMgr::getSingleton()->getQZMainScene();
        lua_pushboolean(state, map && map->getIsLaunchMapFinish());
        return 1;
    }
    static int statecopyMap(lua_State*)
    {
        CMapMgr::getSingleton()->statecopyMap();
        return 0;
    }
    // The battle window's result cover, hidden until the battle ends.
    static int addResultCover(lua_State*)
    {
        ui()->removeChildByTag(BattleMge::kTagResultCover, true);
        VIZeridu::SCDragNode* cover = VIZeridu::SCDragNode::node();
        cover->setTag(BattleMge::kTagResultCover);
        cover->setIsVisible(false);
        ui()->addChild(cover);
        return 0;
    }

    // ---- one run ----

    // A fresh start: no map, the managers, tables and player model anew, the seed set.
    void fresh(uint32_t seed)
    {
        BattleTrace::setObserver(nullptr);
        CMapMgr::getSingleton()->releaseObj();
        if (core2d::CCNode* map = CMapMgr::getSingleton()->getGameScene()->getChildByTag(CMapMgr::MAP_SCENE_TAG))
            map->removeFromParentAndCleanup(true);
        frames(1);
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        resetBattleManagers();
        CMapMgr::purgeSingleton();
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        frames(1);
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        Hero::purgeSingleton();
        TableParser::getSingleton()->initData();
        seedBattleRandom(seed, seed + 1);

        // The player model after the login: one submarine and its torpedo.
        auto* info = new SRV_USER_INFO();
        info->nID = kPlayer;
        info->ucLevel = 3;
        battleFighterInfo sub;
        sub.nLookface = vqstage::kSub;
        info->subData.push_back(sub);
        TorpedoInfo torpedo;
        torpedo.powerExtra = 100;
        ItemProcessor::getSingleton()->getBombSkilldata(vqstage::kPlayerSkill, torpedo.skillInfo);
        info->torpedoinfo.push_back(torpedo);
        Hero::getSingleton()->setHeroInfo(info);
        SoundKit::RecordingAudioEngine::clear();
        soundsSeen = 0;
        messagesSeen = link.server.received().size();
        vqtest::notedGlobals(L);
        drags = 0;
        autoTaps = 0;
        playerTurns = 0;
        dragAt = -1;
        turnFrames = 0;
        trace.clear();
        // A fresh runner: frames count from 0 and only what arrives from now on is looked at.
        link.runner = std::make_unique<vqtest::ScenarioRunner>(link.server, [this] {
            frame();
            vqtest::StandInLink::pump();
        });
    }

    // Enters the stage and plays it until the battle ends: the run's trace so far. The player's
    // turn autoTurn (counted from 1; 0 none) is played by the auto-attack switch.
    StageRun enterAndPlay(uint32_t seed, bool aimAtTheMonsters, const std::string& monsters, int autoTurn = 0)
    {
        StageRun run;
        fresh(seed);
        aimRight = aimAtTheMonsters;
        switchTurn = autoTurn;
        if (autoTurn > 0) {
            ItemInfo item;
            item.id = item.realid = BattleUIMge::kAutoAttackItem;
            item.usAmount = 1;
            ItemProcessor::getSingleton()->addItem(item);
        }
        BattleTrace::setObserver(this);
        GameNetSend::getInstance()->send_entercopy(kCopy);
        EXPECT_TRUE(link.runner->sync()) << link.runner->failure();
        const bool entered =
            play("expect 1015 within 2 frames: " + std::to_string(kCopy)) &&
            // Attack, defence, luck, life, the two reaches, the torpedo bonus, the id.
            play("send 1015: 650, 500, 0, 3000, 800, 120, 0, " + std::to_string(kPlayer)) &&
            play("send 1031: 2, " + monsters);
        if (!entered)
            return run;
        if (!framesUntil([] { return BattleMge::getSingleton()->getcurPlay() != nullptr; })) {
            ADD_FAILURE() << "the stage's map never came up";
            return run;
        }
        if (!play("send 1026: 6, 1, " + std::to_string(kUseItem) + ", 11"))
            return run;
        run.ended = framesUntil([] {
            const int result = BattleMge::getSingleton()->result;
            return result == BattleMge::kResultVictory || result == BattleMge::kResultDefeat;
        });
        EXPECT_TRUE(run.ended) << "the battle did not end";
        run.drags = drags;
        run.autoTurns = autoTaps;
        return run;
    }
    void finish(StageRun& run)
    {
        frames(1);
        BattleTrace::setObserver(nullptr);
        run.lines = trace;
        for (const std::string& line : trace)
            run.events.push_back(line.substr(line.find(' ') + 1));
    }

    static fakeserver::Scenario scenario(const std::string& text)
    {
        fakeserver::Scenario s;
        std::string error;
        EXPECT_TRUE(fakeserver::Scenario::parse(text, s, error)) << error;
        return s;
    }
    bool play(const std::string& step)
    {
        const bool met = link.runner->play(scenario(step));
        EXPECT_TRUE(met) << link.runner->failure();
        return met;
    }
    template <class Done>
    bool framesUntil(Done done)
    {
        for (int i = 0; i < kMaxFrames; ++i) {
            if (done())
                return true;
            if (!link.runner->frame()) {
                ADD_FAILURE() << link.runner->failure();
                return false;
            }
        }
        return done();
    }

    // One client frame: the tick, what it showed of the stage, then the player's drag when its
    // turn has settled. (The link dispatches the frame's messages after this.)
    void frame()
    {
        frames(1);
        // What the tick wrote reaches the stand-in before it is noted: a message's line carries
        // the frame that sent it, however late the stand-in's reader wakes.
        if (link.runner && !link.runner->sync())
            ADD_FAILURE() << link.runner->failure();
        note();
        drive();
    }

    void note()
    {
        for (const std::string& name : vqtest::notedGlobals(L))
            line("script " + name);
        const std::vector<SoundKit::SoundCall> effects = SoundKit::RecordingAudioEngine::callsOf("playEffect");
        for (; soundsSeen < effects.size(); ++soundsSeen) {
            const std::string& path = effects[soundsSeen].path;
            for (const char* sound : {"winner.mp3", "lost.mp3"})
                if (path.find(sound) != std::string::npos)
                    line(std::string("sound ") + sound);
        }
        const std::vector<fakeserver::ReceivedMessage> received = link.server.received();
        for (; messagesSeen < received.size(); ++messagesSeen)
            line("client " + fakeserver::describeMessage(received[messagesSeen]));
    }

    // The player's turn: 30 frames after it began, a finger goes down on the submarine, moves
    // 60 points sideways in three frames and lifts three frames later; or, on the switch's turn,
    // a finger taps the auto-attack switch.
    void drive()
    {
        BattleMge* battle = BattleMge::getSingleton();
        CFighter* player = battle->getcurPlay();
        const bool myTurn = player && battle->result == BattleMge::kResultRunning &&
                            battle->curAttackId == player->getId() && !battle->shotFired && !battle->inputLocked &&
                            battle->turnSeconds > 0;
        if (dragAt < 0) {
            turnFrames = myTurn ? turnFrames + 1 : 0;
            if (turnFrames < 30)
                return;
            if (++playerTurns == switchTurn) {
                tapAutoSwitch();
                turnFrames = 0;
                return;
            }
            downAt = windowPointOf(player);
            dragAt = 0;
            ++drags;
            touch(&core2d::CCEGLView::handleTouchesBegin, downAt);
            return;
        }
        ++dragAt;
        const float dx = aimRight ? -60 : 60;  // dragging left faces right
        if (dragAt <= 3)
            touch(&core2d::CCEGLView::handleTouchesMove, core2d::CCPoint(downAt.x + dx * dragAt / 3, downAt.y));
        if (dragAt == 6) {
            touch(&core2d::CCEGLView::handleTouchesEnd, core2d::CCPoint(downAt.x + dx, downAt.y));
            dragAt = -1;
            turnFrames = 0;
        }
    }
    void tapAutoSwitch()
    {
        core2d::CCNode* node = ui()->getChildByTag(BattleUIMge::kTagAutoAttack);
        core2d::CCNode* off = node ? node->getChildByTag(BattleUIMge::kTagAutoOff) : nullptr;
        if (!off || !off->getIsVisible()) {
            ADD_FAILURE() << "no auto-attack switch to tap";
            return;
        }
        const core2d::CCSize size = off->getContentSize();
        const core2d::CCPoint at = off->convertToWorldSpace(core2d::CCPoint(size.width / 2, size.height / 2));
        touch(&core2d::CCEGLView::handleTouchesBegin, at);
        touch(&core2d::CCEGLView::handleTouchesEnd, at);
        ++autoTaps;
    }
    // The window point over a unit of the running map.
    static core2d::CCPoint windowPointOf(CFighter* unit)
    {
        QZMainScene* map = CMapMgr::getSingleton()->getQZMainScene();
        const core2d::CCPoint at = unit->getPosition();
        return map->convertToWorldSpaceAR(core2d::CCPoint(at.x, map->getMapSize().height - at.y));
    }
    void touch(void (core2d::CCEGLView::*phase)(int, const int64_t[], const float[], const float[]),
               const core2d::CCPoint& at)
    {
        const int64_t id = 1;
        const float x = at.x;
        const float y = director()->getWinSize().height - at.y;
        (view().*phase)(1, &id, &x, &y);
    }

    // Lines carry the client frame they came in (one scheduler tick a frame).
    void line(const std::string& text)
    {
        trace.push_back(std::to_string(link.runner ? link.runner->frameCount() : 0) + " " + text);
    }
    void onLine(unsigned int, const std::string& text) override { line(text); }

    // The newest flying tip's text.
    std::string tipText()
    {
        std::string text;
        core2d::CCArray* children = ui()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* tip = dynamic_cast<VIZeridu::SCLabel*>(children->objectAtIndex(i));
            if (tip && tip->getTag() == BattleUIMge::kTagFlyingTip && tip->getText())
                text = tip->getText();
        }
        return text;
    }
    int unitsWithId(int id)
    {
        int n = 0;
        for (VIZeridu::SCSortObject* e : CMapMgr::getSingleton()->getQZMainScene()->arrayOfElement()->getVector())
            if (auto* u = dynamic_cast<CFighter*>(e))
                n += u->getId() == id;
        return n;
    }

    static bool has(const std::vector<std::string>& events, const std::string& prefix)
    {
        return std::any_of(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }

    vqtest::StandInLink link;
    core2d::CCRefPtr<core2d::CCTexture2D> tiles;
    std::vector<std::string> trace;
    size_t soundsSeen = 0;
    size_t messagesSeen = 0;
    bool aimRight = true;
    int drags = 0;
    int switchTurn = 0;   // the player's turn the auto-attack switch plays (from 1; 0 none)
    int playerTurns = 0;  // the player's turns begun
    int autoTaps = 0;
    int dragAt = -1;      // frames since the finger went down; -1 while none is down
    int turnFrames = 0;   // frames of the player's settled turn
    core2d::CCPoint downAt;
};

TEST_F(StageBattleRunTest, AWonStageReports1016ASecondAfterTheVictory)
{
    const std::string monsters = monster(21, 500, 9, 8, 150) + ", " + monster(22, 501, 11, 8, 150);
    std::vector<std::string> firstLines;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first run" : "second run");
        StageRun run = enterAndPlay(41, true, monsters, 2);
        ASSERT_TRUE(run.ended);
        ASSERT_EQ(BattleMge::getSingleton()->result, BattleMge::kResultVictory);
        EXPECT_EQ(run.autoTurns, 1);
        EXPECT_FALSE(BattleMge::getSingleton()->autoAttack) << "the next turn switched it off";
        core2d::CCNode* autoSwitch = ui()->getChildByTag(BattleUIMge::kTagAutoAttack);
        ASSERT_NE(autoSwitch, nullptr);
        EXPECT_TRUE(autoSwitch->getChildByTag(BattleUIMge::kTagAutoOff)->getIsVisible());
        const int victory = link.runner->frameCount();
        CFighter* player = BattleMge::getSingleton()->getcurPlay();
        ASSERT_NE(player, nullptr);
        const int life = player->getFighterInfo().nCurrLife;
        const int used = Hero::getSingleton()->torpedoesUsed;
        EXPECT_EQ(used, run.drags + run.autoTurns) << "each drag fired one torpedo, and the switch's turn one";
        EXPECT_EQ(BattleMge::getSingleton()->lifeLeft, life);
        const std::string report = "expect 1016 within 65 frames: " + std::to_string(BattleMge::getSingleton()->itemsEaten) +
                                   ", " + std::to_string(life) + ", " + std::to_string(used);
        EXPECT_GE(BattleMge::getSingleton()->reward.level, 1) << "a won stage is rated";
        line("rating " + std::to_string(BattleMge::getSingleton()->reward.level));
        ASSERT_TRUE(play(report));
        EXPECT_GE(link.runner->metAt().back() - victory, 60) << "not before its 1.01 s";
        note();
        finish(run);
        EXPECT_TRUE(has(run.events, "sound winner.mp3"));
        EXPECT_EQ(std::count(run.events.begin(), run.events.end(),
                             "client 1039{" + std::to_string(BattleUIMge::kAutoAttackItem) + "}"),
                  1)
            << "the switch's item used once";
        EXPECT_TRUE(has(run.events, "death 21"));
        EXPECT_TRUE(has(run.events, "death 22"));
        if (pass == 0) {
            vqtest::expectGoldenTrace(run.events, "stage_won.trace");
            firstLines = run.lines;
        } else {
            EXPECT_EQ(run.lines, firstLines) << "the same seed, tick for tick";
        }
    }
}

TEST_F(StageBattleRunTest, ALostStageReportsNothingAndTheServerContinuesIt)
{
    const std::string monsters = monster(21, 500, 12, 8, 60) + ", " + monster(22, 501, 16, 8, 60);
    std::vector<std::string> firstLines;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first run" : "second run");
        StageRun run = enterAndPlay(43, false, monsters);
        ASSERT_TRUE(run.ended);
        BattleMge* battle = BattleMge::getSingleton();
        ASSERT_EQ(battle->result, BattleMge::kResultDefeat);
        EXPECT_EQ(Hero::getSingleton()->torpedoesUsed, 6) << "the limit of 1026 used up";
        // No report of a lost stage; the defeat window of the used-up limit 2.01 s after it.
        EXPECT_FALSE(link.runner->play(scenario("expect 1016 within 130 frames")));
        note();
        const int round = battle->round;

        ASSERT_TRUE(play("send 1062"));
        link.runner->frames(2);
        EXPECT_EQ(unitsWithId(kPlayer), 1) << "the unit again, once";
        core2d::CCNode* cover = ui()->getChildByTag(BattleMge::kTagResultCover);
        ASSERT_NE(cover, nullptr);
        EXPECT_FALSE(cover->getIsVisible());
        EXPECT_EQ(tipText(), LanguageTextParser::getSingleton()->valueOfKey("str6128"));
        EXPECT_EQ(battle->result, BattleMge::kResultRunning);
        EXPECT_EQ(battle->curAttackId, kPlayer) << "the player's turn";
        EXPECT_EQ(battle->round, round);

        ASSERT_TRUE(play("send 1240"));
        link.runner->frames(2);
        EXPECT_EQ(Hero::getSingleton()->torpedoLimit, 7);
        EXPECT_EQ(tipText(), LanguageTextParser::getSingleton()->valueOfKey("str6248"));
        note();
        finish(run);
        EXPECT_TRUE(has(run.events, "sound lost.mp3"));
        EXPECT_FALSE(has(run.events, "client 1016"));
        EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "script defeat_battle_yl_openWnd"), 1);
        if (pass == 0) {
            vqtest::expectGoldenTrace(run.events, "stage_lost.trace");
            firstLines = run.lines;
        } else {
            EXPECT_EQ(run.lines, firstLines) << "the same seed, tick for tick";
        }
    }
}

}  // namespace
