// The treasure battle. TreasureRunTest plays whole battles against the stand-in server over a
// loopback link, frame by frame at 1/60 s: message 2100 starts it, the cover fades, the
// submarine cruises, gold and boxes come, the test's taps fire torpedoes, the clock counts down
// and message 2101 reports the gain and the broken boxes; the trace is compared with
// tests/data/battle/treasure.trace (VQ_UPDATE_GOLDEN=1 rewrites it) and with a second run of the
// same seed. TreasureBoxesTest looks at the boxes, shots, explosions and the kill skill on a
// battle started without the link.
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleGeometry.h"
#include "BattleRandom.h"
#include "CCPointExtension.h"
#include "GameScene.h"
#include "GlobalFunctionScreen.h"
#include "Novicebattle.h"
#include "SkillFighter.h"
#include "StandInLink.h"
#include "TreasureFixture.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

class TreasureRunTest : public vqtest::TreasureFixture {
protected:
    void SetUp() override
    {
        TreasureFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(link.connect([this] { frames(1); }));
        runner = link.runner.get();
    }
    void TearDown() override
    {
        link.disconnect();
        TreasureFixture::TearDown();
    }
    static fakeserver::Scenario scenario(const std::string& text) { return vqtest::StandInLink::scenario(text); }
    // Frames until the test holds (at most n); false when it never did.
    bool framesUntil(const std::function<bool()>& test, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (test())
                return true;
            if (!runner->frame())
                return false;
        }
        return test();
    }
    // Sends 2100 and waits until the battle's map has loaded and its start has run.
    void open(const std::string& body)
    {
        ASSERT_TRUE(runner->play(scenario("send 2100: " + body))) << runner->failure();
        // The next frame handles it: whatever battle ran goes, the new one's map loads.
        ASSERT_TRUE(runner->frame()) << runner->failure();
        ASSERT_TRUE(framesUntil([] { return uiChild(Profitbattle::kTagCover) != nullptr; }, 900))
            << "the treasure map never loaded";
    }

    // The target of the next tap: the first box in play, else the first gold piece in sight,
    // 100 to 700 map units from the submarine; null when none.
    MapobjFighter* target()
    {
        CFighter* sub = unit();
        if (!sub)
            return nullptr;
        for (int type : {CFighter::kTypeTreasureBox, CFighter::kTypeGold})
            for (MapobjFighter* object : objects(type)) {
                const float d = core2d::ccpDistance(object->getPosition(), sub->getPosition());
                if (object->getIsDraw() && d >= 110 && d <= 700)
                    return object;
            }
        return nullptr;
    }

    struct Run {
        vqtest::TreasureTrace trace;
        std::vector<float> digitHeights;  // the seconds display's digit height, 10 ... 0
        int countdowns = 0;
        int shots = 0;
        std::vector<sendboxData> broken;  // the broken list as it last stood before the end
        int gain = 0;
    };
    // One battle of 10 s with boxes at wave 2; the test taps every 15 frames while no shot is
    // under way.
    Run play(uint32_t seed)
    {
        Run run;
        seedBattleRandom(seed);
        luaCalls();
        open("1, 10, 30, 1, 2, 1, 7, 1, 30, 5");
        if (HasFatalFailure())
            return run;
        BattleTrace::setObserver(&run.trace);
        soundsStarted();
        CCNode* seconds = stripChild(Profitbattle::kTagSeconds);
        int frame = 0;
        while (!treasure()->getBattleOver() && frame < 60 * 14) {
            if (frame % 15 == 0 && !treasure()->getShotPending())
                if (MapobjFighter* object = target()) {
                    tapMap(object->getPosition());
                    ++run.shots;
                }
            if (!runner->frame())
                break;
            ++frame;
            if (CCNode* now = stripChild(Profitbattle::kTagSeconds); now && now != seconds) {
                seconds = now;
                run.digitHeights.push_back(now->getContentSize().height);
            }
            if (!treasure()->getBrokenList().empty())
                run.broken = treasure()->getBrokenList();
            run.gain = treasure()->getMoney() - Profitbattle::kStartMoney;
        }
        for (const std::string& s : soundsStarted())
            run.countdowns += s == "countdown_01.mp3";
        BattleTrace::setObserver(nullptr);
        return run;
    }

    vqtest::StandInLink link;
    vqtest::ScenarioRunner* runner = nullptr;
};

TEST_F(TreasureRunTest, ABattleOfTenSecondsReportsItsGainAndBrokenBoxesAndReplaysItsGoldenTrace)
{
    seedBattleRandom(7);
    open("1, 10, 30, 1, 2, 1, 7, 1, 30, 5");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> lua = luaCalls();
    EXPECT_NE(std::find(lua.begin(), lua.end(), "colseAllBattlWnd"), lua.end());
    const _mapinfo& launched = maps()->getQZMainScene()->getMapInfo();
    EXPECT_EQ(launched.copyId, 1100009200u);
    EXPECT_EQ(launched.mapId, 100019u);
    EXPECT_EQ(launched.mapObjId, 2097152u);
    EXPECT_STREQ(launched.mapName.getData(), "Treasure waters");
    ASSERT_NE(unit(), nullptr);
    EXPECT_EQ(BattleMge::getSingleton()->getcurPlayID(), kUnit);
    EXPECT_EQ(treasure()->getWavesMade(), 1) << "the first wave at once";

    // The cover passes 240 ... 160 and is gone at the tenth 0.1 s step; then the submarine
    // cruises one map unit a frame.
    std::vector<int> shades;
    int gone = 0;
    for (int i = 1; i <= 70 && !gone; ++i) {
        runner->frame();
        if (shades.empty() || shades.back() != treasure()->getCoverShade())
            shades.push_back(treasure()->getCoverShade());
        if (!uiChild(Profitbattle::kTagCover)->getIsVisible())
            gone = i;
    }
    EXPECT_EQ(shades, (std::vector<int>{250, 240, 230, 220, 210, 200, 190, 180, 170, 160, 150}));
    EXPECT_NEAR(gone, 60, 2);
    const float x = unit()->getPosition().x;
    runner->frames(10);
    EXPECT_FLOAT_EQ(unit()->getPosition().x, x + 10);

    // A tap fires one torpedo 0.1 s later; a second tap meanwhile is ignored.
    MapobjFighter* gold = nullptr;
    ASSERT_TRUE(framesUntil([&] { return (gold = target()) != nullptr; }, 120));
    const auto torpedoes = [this] {
        int n = 0;
        for (VIZeridu::SCSortObject* e : maps()->getMainScene()->arrayOfElement()->getVector())
            n += dynamic_cast<SkillFighter*>(e) != nullptr && static_cast<CFighter*>(static_cast<SkillFighter*>(e))->getIsDraw();
        return n;
    };
    const int before = torpedoes();
    tapMap(gold->getPosition());
    EXPECT_TRUE(treasure()->getShotPending());
    runner->frames(3);
    tapMap(gold->getPosition());
    runner->frames(2);
    EXPECT_EQ(torpedoes(), before) << "not before 0.1 s";
    runner->frames(2);
    EXPECT_EQ(torpedoes(), before + 1) << "one torpedo";

    // The rest is the golden run: two battles of one seed, the second started by a new 2100
    // while the first's manager is still there.
    luaCalls();
    Run first = play(11);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(treasure()->getBattleOver());
    EXPECT_GT(first.shots, 3);
    EXPECT_EQ(first.digitHeights, (std::vector<float>{25, 25, 25, 25, 57, 57, 57, 57, 57, 57}))
        << "9 ... 6 small, 5 ... 0 large";
    EXPECT_EQ(first.countdowns, 6);
    EXPECT_EQ(first.gain, first.trace.count("gold")) << "every piece counted once";
    EXPECT_GT(first.gain, 0);
    EXPECT_GT(first.trace.count("death"), 0) << "boxes were broken";
    std::string expected = "expect 2101 within 2 frames: " + std::to_string(first.gain) + ", " +
                           std::to_string(first.broken.size());
    for (const sendboxData& b : first.broken)
        expected += ", " + std::to_string(b.wave) + ", " + std::to_string(b.boxId) + ", " + std::to_string(b.count);
    ASSERT_TRUE(runner->play(scenario(expected))) << runner->failure();
    ASSERT_EQ(first.broken.size(), 1u);
    EXPECT_EQ(first.broken[0].wave, 2);
    EXPECT_EQ(first.broken[0].boxId, 7);

    // Afterwards taps and the kill skill do nothing (a torpedo already under way lands).
    ASSERT_TRUE(framesUntil([] { return !treasure()->getShotPending(); }, 60));
    if (MapobjFighter* object = target())
        tapMap(object->getPosition());
    runner->frames(1);
    EXPECT_FALSE(treasure()->getShotPending());
    treasure()->KillSkillClicked(nullptr);
    EXPECT_EQ(treasure()->getKillSkillUses(), 1);
    EXPECT_FALSE(treasure()->getKillSkillActive());

    const std::string golden = std::string(VQ_TEST_DATA_DIR) + "/battle/treasure.trace";
    if (const char* update = std::getenv("VQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream out(golden, std::ios::trunc);
        for (const std::string& line : first.trace.lines)
            out << line << "\n";
        ASSERT_TRUE(out.good()) << golden;
    } else {
        std::ifstream in(golden);
        ASSERT_TRUE(in.good()) << golden << " is missing (VQ_UPDATE_GOLDEN=1 writes it)";
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        EXPECT_EQ(first.trace.lines, lines);
    }
    Run again = play(11);
    EXPECT_EQ(again.trace.lines, first.trace.lines);
    EXPECT_EQ(again.trace.ticks, first.trace.ticks) << "tick for tick";
}

TEST_F(TreasureRunTest, NoTimeEndsAtTheFirstClockStepWithNothingGained)
{
    open("1, 0, 30, 0");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(runner->play(scenario("expect 2101 within 70 frames: 0, 0"))) << runner->failure();
    EXPECT_GE(runner->metAt().back(), 59) << "0.99 s after the display";
    EXPECT_TRUE(treasure()->getBattleOver());
}

TEST_F(TreasureRunTest, TheServersCountsAreReadOnlyAsFarAsTheBodyGoes)
{
    const struct {
        const char* name;
        const char* body;
        size_t entries;
    } rows[] = {
        {"two groups", "1, 10, 30, 2, 3, 1, 7, 1, 30, 2, 4, 2, 8, 2, 30, 1, 9, 3, 30, 1", 3},
        {"a group count of 2^31 - 1", "1, 10, 30, 2147483647, 3, 1, 7, 1, 30, 2", 1},
        {"an entry cut short", "1, 10, 30, 1, 3, 2, 7, 1, 30, 2, 8, 1", 1},
        {"n of 2^31 - 1", "1, 10, 30, 1, 3, 2147483647, 7, 1, 30, 9", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open(row.body);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(treasure()->getBoxSchedule().size(), row.entries);
        EXPECT_EQ(treasure()->getSecondsLeft(), 10);
        EXPECT_EQ(treasure()->getShotPower(), 30);
    }
}

class TreasureBoxesTest : public vqtest::TreasureFixture {
protected:
    // Frames until the box step of the current wave has placed its boxes.
    void toBoxStep() { seconds(0.85f); }
};

TEST_F(TreasureBoxesTest, ARowOfFiveAndARowOfOneTakeTheirSlotsDelaysAndSinkTimes)
{
    start(1, 100, 30, {{1, 7, 1, 30, 5}, {1, 8, 1, 30, 2}, {3, 9, 4, 30, 1}});
    ASSERT_FALSE(HasFatalFailure());
    const int ahead = static_cast<int>((2 - maps()->getMainScene()->getScale()) * director()->getWinSize().width) / 2;
    // The box step, 0.8 s after the first wave; the point it places the row at.
    int unitX = 0;
    for (int frame = 0; frame < 60 && objects(CFighter::kTypeTreasureBox).empty(); ++frame) {
        unitX = treasure()->getUnitX();
        frames(1);
    }
    std::vector<MapobjFighter*> row = objects(CFighter::kTypeTreasureBox);
    ASSERT_EQ(row.size(), 5u) << "two groups of one wave: only the first is placed";
    std::vector<core2d::CCRefPtr<MapobjFighter>> held(row.begin(), row.end());  // they leave the map
    EXPECT_EQ(treasure()->getBoxSchedule().size(), 2u);
    ASSERT_GE(row.size(), 3u);
    // The middle slot stands at the point plus the centre of cell (10, 10).
    const float centre = row[2]->getPosition().x - (static_cast<float>(unitX + ahead) + AutoPos_X(300));
    const float offsets[5] = {-370, -220, 0, 220, 370};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(row[i]->getPosition().x - row[2]->getPosition().x, AutoPos_X(offsets[i]), 1) << i;
        EXPECT_FLOAT_EQ(row[i]->getPosition().y, AutoPos_Y(64));
        EXPECT_EQ(row[i]->getBoxId(), 7);
        EXPECT_EQ(row[i]->getBoxRoundnum(), 1);
        EXPECT_EQ(row[i]->getBoxHp(), 30);
        EXPECT_STREQ(row[i]->getGoldInfo().action.getData(), "object_0078_02");
    }
    // Shown after their start delays, 0.3, 0.2, 0.01, 0.2, 0.3 s.
    const auto shown = [&] {
        std::vector<bool> out;
        for (MapobjFighter* box : row)
            out.push_back(box->getIsDraw());
        return out;
    };
    frames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false}));
    frames(12);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true, false}));
    frames(6);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true}));
    // Sinking 7.0, 6.5, 7.0, 6.5, 7.0 s: the second and fourth are down first.
    seconds(6.6f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false, true}));
    seconds(0.5f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, false}));

    // Wave 3 places its one box in slot 0 (left of the row's middle); box type 4 has no
    // animation.
    MapobjFighter* one = nullptr;
    for (int frame = 0; frame < 60 * 6 && !one; ++frame) {
        unitX = treasure()->getUnitX();
        frames(1);
        for (MapobjFighter* box : objects(CFighter::kTypeTreasureBox))
            if (box->getBoxId() == 9)
                one = box;
    }
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getBoxRoundnum(), 3);
    EXPECT_EQ(one->getGoldInfo().action.length(), 0u);
    const float slot0 = centre + static_cast<float>(unitX + ahead) + AutoPos_X(300) + AutoPos_X(-370);
    EXPECT_NEAR(one->getPosition().x, slot0, 2);
}

TEST_F(TreasureBoxesTest, PassHitsTakeAThirdOfThePowerAndExplosionsTheWhole)
{
    start(1, 100, 30, {{1, 7, 1, 30, 1}, {2, 8, 1, 30, 1}});
    ASSERT_FALSE(HasFatalFailure());
    frames(50);
    std::vector<MapobjFighter*> boxes = objects(CFighter::kTypeTreasureBox);
    ASSERT_EQ(boxes.size(), 1u);
    MapobjFighter* box = boxes[0];
    std::vector<int> life;
    for (int i = 0; i < 3; ++i) {
        treasure()->setCollisionPosition(box->getPosition());
        life.push_back(box->getBoxHp());
    }
    EXPECT_EQ(life, (std::vector<int>{20, 10, 0}));
    EXPECT_FALSE(box->getIsRemoved()) << "not below 0 yet";
    treasure()->setCollisionPosition(box->getPosition());
    EXPECT_TRUE(box->getIsRemoved()) << "the fourth breaks it";
    EXPECT_EQ(treasure()->getBoxesBroken(), 1);

    seconds(5.0f);  // wave 2's box
    boxes = objects(CFighter::kTypeTreasureBox);
    ASSERT_EQ(boxes.size(), 1u);
    box = boxes[0];
    treasure()->skillEnd(box->getPosition());
    EXPECT_EQ(box->getBoxHp(), 0);
    EXPECT_FALSE(box->getIsRemoved());
    treasure()->skillEnd(box->getPosition());
    EXPECT_TRUE(box->getIsRemoved());
    EXPECT_EQ(treasure()->getBoxesBroken(), 2);
    ASSERT_EQ(treasure()->getBrokenList().size(), 2u);
    EXPECT_EQ(treasure()->getBrokenList()[1].boxId, 8);
    EXPECT_EQ(treasure()->getBrokenList()[1].wave, 2);
    // The explosion redraws both counters.
    ASSERT_NE(stripChild(Profitbattle::kTagBoxesBroken), nullptr);
}

TEST_F(TreasureBoxesTest, TheBrokenListKeepsOneEntryPerWaveAndBoxLastBrokenAtTheEnd)
{
    const struct {
        const char* name;
        std::vector<sendboxData> breaks;
        std::vector<sendboxData> list;
    } rows[] = {
        {"one box id in two waves", {{7, 1, 1}, {7, 2, 1}}, {{7, 1, 1}, {7, 2, 1}}},
        {"twice in one wave, moved to the end", {{7, 1, 1}, {8, 1, 1}, {7, 1, 1}}, {{8, 1, 1}, {7, 1, 2}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Profitbattle::purgeSingleton();
        for (const sendboxData& b : row.breaks)
            treasure()->setBoxSendData(b);
        const std::vector<sendboxData>& list = treasure()->getBrokenList();
        ASSERT_EQ(list.size(), row.list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].boxId, row.list[i].boxId);
            EXPECT_EQ(list[i].wave, row.list[i].wave);
            EXPECT_EQ(list[i].count, row.list[i].count);
        }
    }
}

TEST_F(TreasureBoxesTest, FromWaveOneHundredNoGoldComesButScheduledBoxesDo)
{
    start(1, 1000, 30, {{100, 7, 2, 30, 1}});
    ASSERT_FALSE(HasFatalFailure());
    for (int i = treasure()->getWaveCounter(); i < 99; ++i)
        treasure()->glodautoMove(0);
    EXPECT_EQ(treasure()->getWavesMade(), 99);
    const size_t gold = objects(CFighter::kTypeGold).size();
    treasure()->glodautoMove(0);
    EXPECT_EQ(treasure()->getWavesMade(), 99);
    EXPECT_EQ(treasure()->getWaveCounter(), 100);
    EXPECT_EQ(objects(CFighter::kTypeGold).size(), gold) << "no gold";
    frames(49);
    ASSERT_EQ(objects(CFighter::kTypeTreasureBox).size(), 1u);
    EXPECT_EQ(objects(CFighter::kTypeTreasureBox)[0]->getBoxRoundnum(), 100);
}

TEST_F(TreasureBoxesTest, AGroupWhoseGoldTemplatesCannotExistBringsNoGold)
{
    // Its template ids (group x 1000 + 0 ... 2) lie beyond whole numbers: waves come, empty.
    start(INT32_MAX, 1000, 30, {});
    ASSERT_FALSE(HasFatalFailure());
    treasure()->glodautoMove(0);
    EXPECT_GE(treasure()->getWaveCounter(), 1);
    EXPECT_TRUE(objects(CFighter::kTypeGold).empty());
}

TEST_F(TreasureBoxesTest, ShortTapsFireNothingAndEveryPieceCountsOnce)
{
    start(1, 100, 30, {});
    ASSERT_FALSE(HasFatalFailure());
    seconds(1.1f);
    const CCPoint sub = unit()->getPosition();
    tapMap(CCPoint(sub.x + 60, sub.y - 40));
    frames(1);
    EXPECT_FALSE(treasure()->getShotPending()) << "under 100 units";
    EXPECT_NEAR(treasure()->getShotDistance(), 72, 1);

    // A piece taken by another path counts once; a torpedo passing it later takes nothing.
    std::vector<MapobjFighter*> gold = objects(CFighter::kTypeGold);
    ASSERT_GE(gold.size(), 2u);
    ASSERT_GT(core2d::ccpDistance(gold[0]->getPosition(), gold[1]->getPosition()), AutoPos_X(50));
    gold[0]->EatupItemObj();
    EXPECT_EQ(treasure()->getMoney(), Profitbattle::kStartMoney + 1);
    treasure()->setCollisionPosition(gold[0]->getPosition());
    EXPECT_EQ(treasure()->getMoney(), Profitbattle::kStartMoney + 1);
    EXPECT_EQ(treasure()->getGoldTaken(), 0);
    treasure()->setCollisionPosition(gold[1]->getPosition());
    EXPECT_TRUE(gold[1]->getIsRemoved());
    EXPECT_EQ(treasure()->getMoney(), Profitbattle::kStartMoney + 2);
    EXPECT_EQ(treasure()->getGoldTaken(), 1);
}

TEST_F(TreasureBoxesTest, TheKillSkillCountsSixStepsLeavesTrailsBeyond32PointsAndCollects)
{
    start(1, 100, 30, {});
    ASSERT_FALSE(HasFatalFailure());
    seconds(1.1f);
    const int cutInsBefore = cutIns();
    treasure()->KillSkillClicked(nullptr);
    EXPECT_TRUE(treasure()->getKillSkillActive());
    EXPECT_EQ(treasure()->getKillSkillUses(), 0);

    // A slow finger leaves no marks; a fast one leaves marks from 15011 and collects.
    VIZeridu::SCMainScene* map = maps()->getMainScene();
    CCPoint at(100, 100);
    treasure()->clickToPoint(at);
    treasure()->TouchMoveAtMapToPoint(CCPoint(120, 100));
    EXPECT_EQ(treasure()->getTrailTag(), Profitbattle::kTagTrailFirst);
    treasure()->TouchMoveAtMapToPoint(CCPoint(140, 100));
    EXPECT_EQ(treasure()->getTrailTag(), Profitbattle::kTagTrailFirst + 1);
    EXPECT_NE(map->getChildByTag(Profitbattle::kTagTrailFirst + 1), nullptr);
    for (int i = 0; i < 499; ++i)
        treasure()->TouchMoveAtMapToPoint(CCPoint(i % 2 ? 140 : 180, 100));
    EXPECT_EQ(treasure()->getTrailTag(), Profitbattle::kTagTrailLast);
    treasure()->TouchMoveAtMapToPoint(CCPoint(140, 100));
    EXPECT_EQ(treasure()->getTrailTag(), Profitbattle::kTagTrailFirst) << "back to the first tag";
    std::vector<MapobjFighter*> gold = objects(CFighter::kTypeGold);
    ASSERT_FALSE(gold.empty());
    const CCPoint piece = onWindow(gold[0]->getPosition());
    treasure()->TouchMoveAtMapToPoint(piece);
    EXPECT_TRUE(gold[0]->getIsRemoved()) << "the finger takes gold like a torpedo";
    frames(7);
    EXPECT_EQ(map->getChildByTag(Profitbattle::kTagTrailFirst + 1), nullptr) << "marks last 0.1 s";

    // Digits 6 ... 1 every 0.98 s, each with the splash; then the control comes back.
    std::vector<int> digits;
    for (int frame = 0; frame < 60 * 7; ++frame) {
        if (treasure()->getKillSkillSeconds() != (digits.empty() ? -1 : digits.back()))
            digits.push_back(treasure()->getKillSkillSeconds());
        frames(1);
    }
    EXPECT_EQ(digits, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(cutIns() - cutInsBefore, 6) << "the splashes";
    EXPECT_FALSE(treasure()->getKillSkillActive());
    EXPECT_EQ(uiChild(Profitbattle::kTagKillDigits), nullptr);

    treasure()->KillSkillClicked(nullptr);
    EXPECT_FALSE(treasure()->getKillSkillActive()) << "a second press does nothing";
}

TEST_F(TreasureBoxesTest, TearingTheMapDownMidShotAndMidKillSkillLeavesNothingRunning)
{
    for (int moment : {0, 1}) {
        SCOPED_TRACE(moment ? "mid kill skill" : "mid shot");
        start(1, 100, 30, {{1, 7, 1, 30, 5}});
        ASSERT_FALSE(HasFatalFailure());
        seconds(1.1f);
        if (moment == 0) {
            std::vector<MapobjFighter*> gold = objects(CFighter::kTypeGold);
            ASSERT_FALSE(gold.empty());
            tapMap(gold.back()->getPosition());
            frames(8);
            ASSERT_TRUE(treasure()->getProjectileFlying());
        } else {
            treasure()->KillSkillClicked(nullptr);
            treasure()->TouchMoveAtMapToPoint(CCPoint(300, 100));
            seconds(1.5f);
        }
        maps()->releaseObj();
        EXPECT_FALSE(treasure()->getIsProfitbattle()) << "a fresh manager";
        seconds(8);
        EXPECT_EQ(uiChild(Profitbattle::kTagKillDigits), nullptr);
        EXPECT_FALSE(treasure()->getIsProfitbattle());
    }
}

}  // namespace
