// The tutorial battle from the warning screen to the hand-over, played through the view as a
// player would: checked along the way, its trace (hits, life, deaths) equal to
// tests/data/battle/tutorial.trace (VQ_UPDATE_GOLDEN=1 rewrites it) and the same in a second
// run with the same seed. Beside the run: the straight and curved shots' landing table, and
// releasing the map in the middle of each lesson.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "BattleRandom.h"
#include "CCHttpClient.h"
#include "GameHost.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "PlatformMsg.h"
#include "StandIn.h"
#include "WaitUntil.h"
#include "lua_scriptexport.h"
#include "BattleTrace.h"
#include "CCScheduler.h"
#include "DrawBzNode.h"
#include "GlobalFunctionScreen.h"
#include "CCPointExtension.h"
#include "SCButton.h"
#include "SCFunction.h"
#include "SCTextBox.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SkillFighter.h"
#include "TutorialFixture.h"
#include "WSDataTransThread.h"
#include "WSNetMsgPool.h"
#include "WSSocket.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

struct TraceLines : BattleTrace::Observer {
    std::vector<std::string> lines;
    std::vector<unsigned> ticks;
    void onLine(unsigned int tick, const std::string& line) override
    {
        lines.push_back(line);
        ticks.push_back(tick);
    }
};

class TutorialBattleTest : public vqtest::TutorialFixture {
protected:
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        TutorialFixture::TearDown();
    }

    CFighter* hero() { return tutorial()->getHero(); }
    CFighter* boss() { return tutorial()->getBoss(); }
    bool tipShows(const char* key)
    {
        CCNode* tip = uiChild(Novicebattle::kTagTip);
        if (!tip)
            return false;
        // The tip's words sit in its box (the cover's first child) under tag 1.
        core2d::CCArray* children = tip->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (CCNode* words = static_cast<CCNode*>(children->objectAtIndex(i))->getChildByTag(1))
                if (auto* box = dynamic_cast<VIZeridu::SCTextBox*>(words))
                    return std::string(box->getText()).find(text(key)) != std::string::npos;
        return false;
    }
    // Waits for the tip and taps it away.
    void answerTip(const char* key)
    {
        ASSERT_TRUE(until([&] { return tipShows(key); })) << "no tip " << key;
        tapWindow();
        EXPECT_FALSE(tipShows(key)) << key << " went on tap";
    }
    int projectiles()
    {
        int n = 0;
        for (VIZeridu::SCSortObject* e : scene->arrayOfElement()->getVector())
            if (auto* unit = dynamic_cast<SkillFighter*>(e))
                n += unit->getType() != CFighter::kTypeEffect;
        return n;
    }
    // The warning screen's two tips, then the launch; waits for the map.
    void throughWarning()
    {
        tutorial()->MapCreation();
        answerTip("str61008");
        answerTip("str61009");
        awaitMap();
        ASSERT_NE(scene, nullptr);
    }
    // From the launch to the first aiming step.
    void toStraightShot()
    {
        throughWarning();
        if (HasFatalFailure())
            return;
        answerTip("str6164");
        answerTip("str6237");
        ASSERT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepStraightShot; }));
    }
    // Aims from the hero's point: drags left by pull, lifts.
    void shoot(float pull)
    {
        ASSERT_NE(hero(), nullptr);
        drag(onWindow(hero()->getPosition()), -pull, 0);
    }
    // Drags the curve editor's handle zone k (1-3) up and lets go.
    void raiseHandle(int k)
    {
        auto* editor = dynamic_cast<DrawBzNode*>(
            SCFunction::getUiNodeByIdlistAndParent("10100-10102", ui()));
        ASSERT_NE(editor, nullptr);
        const core2d::CCSize size = editor->getContentSize();
        const float x[3] = {0.15f, 0.5f, 0.85f};
        drag(editor->convertToWorldSpace(CCPoint(size.width * x[k - 1] * 0.889f, size.height / 2)), 0, 12);
    }

    // The whole run; its trace. With startedByScripts the tutorial is already under way.
    TraceLines play();
    bool startedByScripts = false;
};

TraceLines TutorialBattleTest::play()
{
    TraceLines trace;
    seedBattleRandom(59);
    BattleTrace::setObserver(&trace);

    // ---- warning screen ----
    if (!startedByScripts)
        tutorial()->MapCreation();
    CCNode* overlay = uiChild(Novicebattle::kTagWarning);
    EXPECT_NE(overlay, nullptr);
    if (!overlay)
        return trace;
    auto* warning = dynamic_cast<VIZeridu::SCLabel*>(overlay->getChildByTag(Novicebattle::kTagWarningText));
    EXPECT_NE(warning, nullptr);
    if (warning) {
        EXPECT_EQ(std::string(warning->getText()), text("str61007"));
        EXPECT_EQ(warning->getColor().r, 255);
        EXPECT_EQ(warning->getColor().g, 0);
    }
    CCNode* picture = overlay->getChildByTag(Novicebattle::kTagWarningPicture);
    EXPECT_NE(picture, nullptr);
    if (picture) {
        std::vector<bool> seen;
        frames(6);  // between two flips
        for (int i = 0; i < 4; ++i) {
            seen.push_back(picture->getIsVisible());
            seconds(0.2f);
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false})) << "it blinks every 0.2 s";
    }
    EXPECT_TRUE(has(soundsStarted(), "warning.mp3 (looped)"));
    answerTip("str61008");
    EXPECT_EQ(overlay->getChildByTag(Novicebattle::kTagWarningText), nullptr) << "the red text goes";
    EXPECT_FALSE(tutorial()->isActive);
    answerTip("str61009");

    // ---- launch and set-up ----
    EXPECT_TRUE(tutorial()->isActive);
    EXPECT_EQ(uiChild(Novicebattle::kTagWarning), nullptr);
    awaitMap();
    if (!scene)
        return trace;
    // Ticks count from the map's load on: how many frames the loader thread takes to decode the
    // map's pictures depends on the machine (the wait ends in the frame that finishes the load).
    EXPECT_TRUE(trace.lines.empty()) << "a line before the map: " << trace.lines.front();
    BattleTrace::setObserver(&trace);
    const _mapinfo& info = scene->getMapInfo();
    EXPECT_EQ(info.copyId, 1100009200u);
    EXPECT_EQ(info.mapId, 200000u);
    EXPECT_EQ(info.mapName, text("str1001"));
    EXPECT_EQ(info.mapObjId, 2097152u);
    EXPECT_NE(maps()->getBackImg(), nullptr) << "background 200000";
    EXPECT_EQ(tutorial()->step, Novicebattle::kStepOpening);
    CFighter* player = hero();
    EXPECT_NE(player, nullptr);
    if (!player)
        return trace;
    EXPECT_EQ(player->getId(), Novicebattle::kHeroId);
    EXPECT_EQ(player->getFighterInfo().usPosX, 29);
    EXPECT_EQ(player->getFighterInfo().usPosY, 18);
    EXPECT_EQ(player->getFighterInfo().nCurrLife, 3000);
    EXPECT_EQ(player->getFighterInfo().nMaxLife, 3000);
    EXPECT_EQ(BattleMge::getSingleton()->getcurPlay(), player);
    for (const auto* side : {&tutorial()->getLeftMonsters(), &tutorial()->getRightMonsters()}) {
        EXPECT_EQ(side->size(), 3u);
        for (size_t i = 0; i < side->size(); ++i) {
            CFighter* m = (*side)[i].get();
            EXPECT_EQ(m->getId(), 4000 + static_cast<int>(i));
            const bool isBoss = side == &tutorial()->getRightMonsters() && i == 2;
            EXPECT_EQ(m->getIsDraw(), isBoss) << "only the boss is drawn";
            EXPECT_EQ(std::string(m->getFighterInfo().nLookface.getData()), isBoss ? "monster_001" : "monster_005");
        }
    }
    EXPECT_TRUE(has(soundsStarted(), "blackmusic.mp3 (looped)"));

    // ---- opening tips, banner 0, the straight shot ----
    answerTip("str6164");
    answerTip("str6237");
    EXPECT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepStraightShot; }, 3));
    EXPECT_NE(player->getUINode()->getChildByTag(Novicebattle::kTagDragFinger), nullptr) << "the drag hint";

    // A touch away from the hero neither charges nor fires.
    const CCPoint away = onWindow(CCPoint(player->getPosition().x, player->getPosition().y - 150));
    drag(away, -60, 0);
    EXPECT_FALSE(tutorial()->isAiming);
    EXPECT_FALSE(tutorial()->shotInFlight);
    EXPECT_EQ(projectiles(), 0);

    // The charge holds at 50 in this step, and the shot flies straight 500 design units.
    shoot(120);
    EXPECT_EQ(tutorial()->charge, 50);
    EXPECT_TRUE(tutorial()->shotInFlight);
    EXPECT_EQ(player->getUINode()->getChildByTag(Novicebattle::kTagDragFinger), nullptr) << "the hint goes";
    EXPECT_TRUE(until([&] { return projectiles() == 1; }, 1.5f));
    const CCPoint start = core2d::ccpAdd(player->getPosition(), CCPoint(AutoPos_X(140), 0));
    // Where the shot was last seen is where it landed for the tutorial.
    CCPoint landed;
    EXPECT_TRUE(until(
        [&] {
            for (VIZeridu::SCSortObject* e : scene->arrayOfElement()->getVector())
                if (auto* shot = dynamic_cast<SkillFighter*>(e))
                    if (shot->getType() != CFighter::kTypeEffect)
                        landed = shot->getPosition();
            return tutorial()->step == Novicebattle::kStepBossMoves;
        },
        2));
    EXPECT_EQ(landed.x, start.x + AutoPos_X(500));
    EXPECT_EQ(landed.y, start.y);
    EXPECT_EQ(boss()->getFighterInfo().nCurrLife, 4000);
    EXPECT_TRUE(has(soundsStarted(), "blow_02.mp3"));

    // ---- the boss moves, banner 1, the curve lesson ----
    answerTip("str61010");
    answerTip("str6173");
    EXPECT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepCurveLesson; }, 3));
    raiseHandle(2);
    EXPECT_EQ(tutorial()->step, Novicebattle::kStepCurveLesson) << "handle 2 before handle 1 changes nothing";
    for (int k : {1, 2, 3})
        raiseHandle(k);
    EXPECT_EQ(tutorial()->step, Novicebattle::kStepCurvedShot) << "handles in the order 1, 2, 3";
    answerTip("str6174");
    EXPECT_FALSE(uiChild(Novicebattle::kTagCurvePanel)->getIsVisible());

    // A short pull still fires with the full charge.
    shoot(10);
    EXPECT_EQ(tutorial()->charge, 100);
    EXPECT_TRUE(until([&] { return tipShows("str61011"); }, 3)) << "the curved shot hits the boss";
    EXPECT_EQ(boss()->getFighterInfo().nCurrLife, 3000);

    // ---- the salvo: five torpedoes, only the first landing hurts ----
    tapWindow();
    EXPECT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepSalvo; }, 1));
    EXPECT_EQ(projectiles(), 5);
    int tip5 = 0;
    EXPECT_TRUE(until([&] { return tutorial()->salvoLanded == 1; }, 2));
    EXPECT_TRUE(until([&] { return tipShows("str6175"); }, 3, &tip5));
    EXPECT_NEAR(tip5, 90, 2) << "tip 5 comes 1.5 s after the first landing";
    EXPECT_EQ(player->getFighterInfo().nCurrLife, 500);
    EXPECT_TRUE(until([&] { return projectiles() == 0; }, 1));
    EXPECT_EQ(player->getFighterInfo().nCurrLife, 500) << "the other four did not hurt";
    for (const auto& m : tutorial()->getLeftMonsters())
        EXPECT_TRUE(m->getIsDraw());

    // ---- the item bar ----
    tapWindow();
    CCNode* bar = uiChild(Novicebattle::kTagItemBar);
    EXPECT_NE(bar, nullptr);
    if (!bar)
        return trace;
    tapWindow(CCPoint(40, 40));
    EXPECT_NE(uiChild(Novicebattle::kTagItemBar), nullptr) << "the cover swallows the tap";
    CCNode* slot = bar->getChildByTag(1);
    EXPECT_NE(slot, nullptr);
    EXPECT_EQ(bar->getChildByTag(2)->getChildByTag(1), nullptr) << "only the first slot has a button";
    tapNode(slot ? slot->getChildByTag(1) : nullptr);
    EXPECT_EQ(uiChild(Novicebattle::kTagItemBar), nullptr);
    EXPECT_EQ(tutorial()->step, Novicebattle::kStepSheep);
    int sheep = 0;
    for (VIZeridu::SCSortObject* e : scene->arrayOfElement()->getVector())
        sheep += e->getTag() == Novicebattle::kTagSheep;
    EXPECT_EQ(sheep, 6) << "a sheep effect on every monster, the boss included";

    // ---- tips to the card, the ultimate skill ----
    answerTip("str61012");
    answerTip("str6179");
    CCNode* card = uiChild(Novicebattle::kTagUltimateCard);
    EXPECT_TRUE(card && card->getIsVisible());
    seconds(0.5f);
    core2d::CCArray* cardChildren = card ? card->getChildren() : nullptr;
    VIZeridu::SCButton* ultimate = nullptr;
    for (unsigned i = 0; cardChildren && i < cardChildren->count(); ++i)
        if (auto* b = dynamic_cast<VIZeridu::SCButton*>(cardChildren->objectAtIndex(i)))
            ultimate = b;
    tapNode(ultimate);
    EXPECT_FALSE(ultimate && ultimate->getIsVisible()) << "the button hides for good";
    // Frame by frame from the button to the victory armature: the volleys (six torpedoes each),
    // the blast (its first 30000 hit), the time scale, the kills.
    std::vector<int> volleys;
    std::vector<float> scales;
    int blast = -1, lastDeath = -1, armature = -1, shots = 0;
    float sinceDeath = 0;  // scheduler seconds (the time scale applied) since the last kill
    size_t seenLines = trace.lines.size();
    for (int f = 0; f < 60 * 20 && armature < 0; ++f) {
        const float tickScale = core2d::CCScheduler::sharedScheduler()->getTimeScale();
        frames(1);
        sinceDeath += tickScale / 60;
        const int now = projectiles();
        if (now > shots) {
            volleys.push_back(f);
            EXPECT_EQ(now - shots, 6) << "one torpedo at each monster";
        }
        shots = now;
        const float scale = core2d::CCScheduler::sharedScheduler()->getTimeScale();
        if (scales.empty() || scales.back() != scale)
            scales.push_back(scale);
        for (; seenLines < trace.lines.size(); ++seenLines) {
            const std::string& line = trace.lines[seenLines];
            if (blast < 0 && line.rfind("hit 0 ", 0) == 0 && line.find(" 30000") != std::string::npos)
                blast = f;
            if (line.rfind("death ", 0) == 0) {
                lastDeath = f;
                sinceDeath = 0;
            }
        }
        if (uiChild(Novicebattle::kTagVictory))
            armature = f;
    }
    EXPECT_EQ(volleys.size(), 2u);
    if (volleys.size() != 2)
        return trace;
    EXPECT_NEAR(volleys[1] - volleys[0], 48, 2) << "the second volley 0.8 s after the first";
    EXPECT_NEAR(blast - volleys[1], 48, 2) << "the blast 0.8 s after the second volley";
    EXPECT_EQ(scales, (std::vector<float>{1.0f, 0.05f, 1.0f})) << "slow motion ends on its second tick";
    auto* tint = dynamic_cast<VIZeridu::SCNode*>(maps()->getBackImg()->getChildByTag(1));
    EXPECT_TRUE(tint && tint->getBackgroundColor().a == 0) << "the white overlay is cleared";
    EXPECT_EQ(tutorial()->step, Novicebattle::kStepWon);
    EXPECT_TRUE(has(soundsStarted(), "winner.mp3"));
    // The sixth kill came after the win and started the 2.0 s again.
    EXPECT_GE(lastDeath, 0);
    EXPECT_NEAR(sinceDeath, 2.0, 0.04) << "the victory armature 2.0 s after the last kill";

    int coverAfter = 0, handOverAfter = 0;
    EXPECT_TRUE(until([&] { return uiChild(Novicebattle::kTagVictory) == nullptr; }, 2, &coverAfter));
    EXPECT_NEAR(coverAfter, 66, 2) << "the white cover 1.1 s after the armature";
    luaCalls();
    EXPECT_TRUE(until([&] { return !tutorial()->isActive; }, 3, &handOverAfter));
    EXPECT_NEAR(coverAfter + handOverAfter, 180, 3) << "3.0 s after the armature";
    EXPECT_FALSE(maps()->getIsBattleMap()) << "the map is released";
    EXPECT_EQ(luaCalls(), std::vector<std::string>{"openloginInterfaceServerList"});
    EXPECT_EQ(tutorial()->getHero(), nullptr);
    BattleTrace::setObserver(nullptr);
    return trace;
}

TEST_F(TutorialBattleTest, OneRunFromTheWarningToTheHandOverReplaysItsGoldenTrace)
{
    const TraceLines first = play();
    ASSERT_FALSE(HasFailure());
    const std::string golden = std::string(VQ_TEST_DATA_DIR) + "/battle/tutorial.trace";
    if (const char* update = std::getenv("VQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream out(golden, std::ios::trunc);
        for (const std::string& line : first.lines)
            out << line << "\n";
        ASSERT_TRUE(out.good()) << golden;
    } else {
        std::ifstream in(golden);
        ASSERT_TRUE(in.good()) << golden << " is missing (VQ_UPDATE_GOLDEN=1 writes it)";
        std::vector<std::string> expected;
        for (std::string line; std::getline(in, line);)
            expected.push_back(line);
        EXPECT_EQ(first.lines, expected);
    }
    const TraceLines again = play();
    EXPECT_EQ(again.lines, first.lines);
    EXPECT_EQ(again.ticks, first.ticks) << "tick for tick";
}

TEST_F(TutorialBattleTest, AShotHitsWithin249UnitsOfTheBossAndMissesFrom250)
{
    toStraightShot();
    ASSERT_NE(boss(), nullptr);
    const struct {
        int step;
        float distance;
        bool hits;
        const char* tip;  // the tip that follows
        int stepAfter;
    } rows[] = {
        {Novicebattle::kStepStraightShot, 249, true, "str61010", Novicebattle::kStepBossMoves},
        {Novicebattle::kStepStraightShot, 250, false, "str6172", Novicebattle::kStepStraightShot},
        {Novicebattle::kStepCurvedShot, 249.4f, true, "str61011", Novicebattle::kStepCurvedShot},
        {Novicebattle::kStepCurvedShot, 250, false, "str6172", Novicebattle::kStepCurvedShot},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "step " << r.step << " at " << r.distance);
        tutorial()->step = r.step;
        boss()->getFighterInfo().nCurrLife = 5000;
        soundsStarted();
        const CCPoint at = boss()->getPosition();
        tutorial()->skillposEnd(CCPoint(at.x - r.distance, at.y));
        EXPECT_FALSE(tutorial()->shotInFlight);
        EXPECT_EQ(boss()->getFighterInfo().nCurrLife, r.hits ? 4000 : 5000);
        EXPECT_EQ(has(soundsStarted(), "blow_02.mp3"), r.hits);
        EXPECT_EQ(tutorial()->step, r.stepAfter);
        EXPECT_TRUE(until([&] { return tipShows(r.tip); }, 0.5f));
        while (uiChild(Novicebattle::kTagTip))
            ui()->removeChildByTag(Novicebattle::kTagTip, true);
    }
}

// The map torn down in the middle of each lesson (as a battle message may do): nothing the
// tutorial had scheduled acts afterwards, no tip shows, no script is called.
TEST_F(TutorialBattleTest, ReleasingTheMapMidLessonLeavesNothingRunning)
{
    const std::vector<std::function<void()>> lessons = {
        [] {},  // the iris opens
        [this] { answerTip("str6164"); answerTip("str6237"); },  // banner 0 stands
        [this] {
            ASSERT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepStraightShot; }, 3));
            shoot(60);  // the shot charges
        },
        [this] { ASSERT_TRUE(until([&] { return tipShows("str61010"); }, 3)); tapWindow(); },  // the boss moves
        [this] {
            answerTip("str6173");
            ASSERT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepCurveLesson; }, 3));
            for (int k : {1, 2, 3})
                raiseHandle(k);
            answerTip("str6174");
            shoot(10);
            ASSERT_TRUE(until([&] { return tipShows("str61011"); }, 3));
            tapWindow();
            ASSERT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepSalvo; }, 1));
        },  // the salvo flies
        [this] {
            ASSERT_TRUE(until([&] { return tipShows("str6175"); }, 3));
            tapWindow();
            CCNode* slot = uiChild(Novicebattle::kTagItemBar)->getChildByTag(1);
            tapNode(slot->getChildByTag(1));
        },  // the sheep
        [this] {
            answerTip("str61012");
            answerTip("str6179");
            seconds(0.5f);
            core2d::CCArray* children = uiChild(Novicebattle::kTagUltimateCard)->getChildren();
            for (unsigned i = 0; i < children->count(); ++i)
                if (auto* b = dynamic_cast<VIZeridu::SCButton*>(children->objectAtIndex(i)))
                    tapNode(b);
            seconds(6.5f);
        },  // a volley flies
        [this] { ASSERT_TRUE(until([&] { return tutorial()->step == Novicebattle::kStepWon; }, 6)); },  // won
    };
    for (size_t upTo = 0; upTo < lessons.size(); ++upTo) {
        SCOPED_TRACE(::testing::Message() << "released after lesson " << upTo);
        throughWarning();
        ASSERT_FALSE(HasFatalFailure());
        for (size_t i = 0; i <= upTo; ++i) {
            lessons[i]();
            ASSERT_FALSE(HasFatalFailure());
        }
        const int step = tutorial()->step;
        luaCalls();
        maps()->releaseObj();
        EXPECT_EQ(tutorial()->getHero(), nullptr);
        EXPECT_TRUE(tutorial()->getRightMonsters().empty());
        // Taps on the released map reach nothing either.
        tapWindow();
        seconds(15);
        EXPECT_EQ(tutorial()->step, step);
        EXPECT_EQ(uiChild(Novicebattle::kTagTip), nullptr);
        EXPECT_EQ(uiChild(Novicebattle::kTagVictory), nullptr);
        EXPECT_TRUE(luaCalls().empty());
        EXPECT_EQ(core2d::CCScheduler::sharedScheduler()->getTimeScale(), 1.0f);
        ui()->removeAllChildrenWithCleanup(true);
    }
}

// A new player with the sample bundle's scripts against the stand-in game host: the end of the
// opening story (its call of login_openWnd) starts the tutorial while the operator's login box
// waits; the host hears nothing while the lessons run; the login's server list, come before the
// hand-over, does not enter the server; the scripts' hand-over then leads on to the game
// server's login.
TEST_F(TutorialBattleTest, TheSampleScriptsHandANewPlayerOverToTheGameServer)
{
    fakeserver::StandIn standIn(fakeserver::StandIn::Options{});
    ASSERT_TRUE(standIn.start());
    GameHost::setHost("127.0.0.1");
    GameHost::current().tcpPort = standIn.gamePort();
    GameHost::current().httpPort = standIn.httpPort();
    GameNetSend::purgeInstance();
    GameNetReceive::purgeInstance();
    GameNetReceive::getInstance()->initNetReceive();
    // The links and requests end before the test's objects go, however it ends.
    struct Links {
        ~Links()
        {
            core2d::CCHttpClient::destroyInstance();
            HttpDataTrans::WSDataTransThread::ResetDefaultThread();
            HttpDataTrans::WSTransData drained;
            while (HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(drained)) {
            }
            GameNetReceive::purgeInstance();
            GameNetSend::purgeInstance();
        }
    } links;
    HttpDataTrans::WSDataTransThread::DefaultThread()->Start("127.0.0.1", standIn.gamePort());
    tolua_scriptexport_open(L);
    const std::string scripts = std::string(VQ_SAMPLE_BUNDLE) + "/common/lua/";
    for (const char* file : {"boot_globals.lua", "boot_login.lua", "boot_stage.lua"})
        ok("dofile('" + scripts + file + "')");
    // The hand-over notes itself; the sample's own runs once the lessons are checked.
    ok("sample_handOver = openloginInterfaceServerList\n"
       "openloginInterfaceServerList = function() calls[#calls + 1] = 'openloginInterfaceServerList' end");
    const auto pumpFrame = [this] {
        frames(1);
        HttpDataTrans::WSPacketBatch taken;
        HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPackets(taken, 10);
        HttpDataTrans::WSTransData message;
        for (size_t cursor = 0; taken.next(cursor, message);)
            WSNetMsgPool::GetNetMsgPool()->Process(&message);
    };
    // Frames until the test holds or 30 s have passed: the stand-in answers in real time.
    const auto pumpUntil = [&](const std::function<bool()>& test) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(vqtest::kWaitMs);
        while (!test() && std::chrono::steady_clock::now() < deadline) {
            pumpFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return test();
    };
    const auto heard = [&standIn](const std::string& event) {
        const std::vector<std::string> events = standIn.events();
        return std::find(events.begin(), events.end(), event) != events.end();
    };

    // The story has ended: the scripts start the tutorial at once.
    ok("login_openWnd()");
    ASSERT_NE(uiChild(Novicebattle::kTagWarning), nullptr) << "the scripts started no tutorial";
    const size_t before = standIn.events().size();
    startedByScripts = true;
    play();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(standIn.events().size(), before) << "nothing reaches the host during the tutorial";

    // The operator's login comes before the hand-over: the login check and the server list,
    // but the server waits for the hand-over. The scripts decide when the list comes (their
    // EnterGameNode_openWnd), and entering the server starts with sendGameServe there and then:
    // both note themselves.
    ok("local listed = EnterGameNode_openWnd\n"
       "EnterGameNode_openWnd = function() listed(); calls[#calls + 1] = 'EnterGameNode_openWnd' end\n"
       "local enter = GameNetSend.sendGameServe\n"
       "GameNetSend.sendGameServe = function(self, n)\n"
       "  calls[#calls + 1] = 'sendGameServe ' .. n\n"
       "  return enter(self, n)\n"
       "end");
    std::vector<std::string> noted;
    const auto scriptsNoted = [&](const std::string& call) {
        for (const std::string& c : luaCalls())
            noted.push_back(c);
        return std::find(noted.begin(), noted.end(), call) != noted.end();
    };
    GameNetSend::getInstance()->Mirror_Player_Login({"", "local-login-token", "10001", "0", "orvanta", ""});
    ASSERT_TRUE(pumpUntil([&] {
        return heard("game 5001") && heard("http /Announcement/announcement 1=0") && scriptsNoted("EnterGameNode_openWnd");
    })) << "the host heard " << ::testing::PrintToString(standIn.events()) << "; the scripts noted "
        << ::testing::PrintToString(noted);
    EXPECT_FALSE(scriptsNoted("sendGameServe 0")) << "the server list enters no server before the hand-over";
    EXPECT_FALSE(heard("game 1001")) << "the server is entered only after the hand-over";

    ok("sample_handOver()");
    EXPECT_TRUE(scriptsNoted("sendGameServe 0")) << "the hand-over enters the listed server";
    EXPECT_TRUE(pumpUntil([&] { return heard("game 1001"); })) << "the game server's login";
}

}  // namespace
