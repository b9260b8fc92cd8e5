// The stage of BattleStage.h with its monsters acting by their behaviour records: one attacks in
// place with two volleys, one roams, one lines up and a boss may fire its beam. The battle
// manager's step machine runs the turns; the player's shots are scripted, one a round. What must hold in every frame holds, the trace
// equals tests/data/battle/stage_ai.trace without its tick column (VQ_UPDATE_GOLDEN=1 rewrites
// it), the same seeds replay it tick for tick, another decision seed changes it and another
// visual seed does not.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleStageFixture.h"
#include "CMapMgr.h"
#include "GoldenTrace.h"

namespace {

using vqstage::kPlayer;

constexpr const char* kBoss = "stage_boss";
constexpr int kBeamSkill = 45, kScatterSkill = 46;
constexpr int kRounds = 3;

// The behaviour tables: "s_ai" (id, behaviour, two unread values, attack group, four item
// rules of five values, the beam's skill, its chance, its HP threshold, volleys, their spacing
// in ms, the approach) and "s_ai_attack" (key, group, skill, two unread values, scatter angle,
// launch mode, map follow, two heights, an unread value, two spreads, one more).
std::string aiRow(int id, int behaviour, int group, const std::string& items, int beam, int chance, int hp,
                  int volleys, int spacing, int approach)
{
    return std::to_string(id) + "|" + std::to_string(behaviour) + "|0|0|" + std::to_string(group) + "|" + items +
           "|" + std::to_string(beam) + "|" + std::to_string(chance) + "|" + std::to_string(hp) + "|" +
           std::to_string(volleys) + "|" + std::to_string(spacing) + "|" + std::to_string(approach) + "\n";
}
const std::string kNoItems = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

struct AiRun {
    std::vector<std::string> lines;   // with ticks
    std::vector<std::string> events;  // without
    std::vector<std::string> faults;
    bool beamed = false;
    bool lineShown = false;  // item 3001 shows the aiming line: a monster used it
    bool finished = false;
};

class BattleStageAiTest : public vqtest::BattleStageFixture, public BattleTrace::Observer {
protected:
    void SetUp() override
    {
        BattleStageFixture::SetUp();
        if (HasFatalFailure())
            return;
        using namespace vqfixture;
        std::vector<std::string> boss;
        for (int i = 0; i < kBossActionCount; ++i)
            boss.emplace_back(BossActionNames[i].getData());
        ASSERT_TRUE(vqstage::writeArmature(bundle.path(), kBoss, boss, 60, 40, 60, 230));
        const std::string path = VIZeridu::SCArmatureDataLoadManager::exportFileOf(kBoss);
        core2d::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
        VIZeridu::SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync(kBoss, nullptr, nullptr);
        image("common/img/img1199.png", 4, 4, 255, 80, 80);

        MagicRow shot;
        shot.id = vqstage::kMonsterSkill;
        shot.look = vqstage::kTorpedo;
        shot.blastArmature = vqstage::kBlast;
        shot.blastLookType = 1;
        shot.blastLook = std::string(vqstage::kBlast) + "_01";
        shot.hurtPercent = 5000;
        MagicRow player = shot;
        player.id = vqstage::kPlayerSkill;
        player.hurtPercent = 0;
        MagicRow barrel = player;
        barrel.id = vqstage::kBarrelSkill;
        MagicRow scatter = shot;
        scatter.id = kScatterSkill;
        MagicRow beam;
        beam.id = kBeamSkill;
        beam.look = "beam";
        beam.hurtPercent = 3000;
        bundle.write("common/table/magictype.txt", magictypeRow(player) + magictypeRow(shot) + magictypeRow(barrel) +
                                                       magictypeRow(scatter) + magictypeRow(beam));
        // 1 attacks in place, two volleys 0.4 s apart, always using item 3001 first; 2 roams; 3
        // lines up; 4 is the boss, lining up too: half its turns the beam, else a shot.
        bundle.write("common/table/s_ai.txt",
                     aiRow(1, 0, 1, "0|3|0|3001|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", 0, 0, 0, 2, 400, 0) +
                         aiRow(2, 1, 1, kNoItems, 0, 0, 0, 1, 0, 120) + aiRow(3, 2, 1, kNoItems, 0, 0, 0, 1, 0, 0) +
                         aiRow(4, 2, 2, kNoItems, kBeamSkill, 5000, 100, 1, 0, 0));
        // Item 3001 shows the aiming line, which changes no unit's course.
        bundle.write("common/table/itemtype.txt", "3001|50100001|Line|0|-|-|0|0|0|0|0|0\n");
        bundle.write("common/table/s_ai_attack.txt",
                     "1|1|" + std::to_string(vqstage::kMonsterSkill) + "|0|0|0|0|0|20|20|0|15|15|0\n" +
                         "2|2|" + std::to_string(kScatterSkill) + "|0|0|270|1|0|0|0|0|0|0|0\n");
        bundle.write("common/table/s_monster_lookface.txt",
                     monsterLookfaceRow(500, "Eel", 1, 0, vqstage::kFish, vqstage::kTorpedo, vqstage::kMonsterSkill) +
                         monsterLookfaceRow(501, "Pike", 2, 1, vqstage::kFish, vqstage::kTorpedo, vqstage::kMonsterSkill) +
                         monsterLookfaceRow(502, "Ray", 3, 0, vqstage::kFish, vqstage::kTorpedo, vqstage::kMonsterSkill) +
                         monsterLookfaceRow(503, "Orca", 4, 2, kBoss, vqstage::kTorpedo, vqstage::kMonsterSkill));
    }
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        CMapMgr::getSingleton()->setopenBattle(false);
        BattleStageFixture::TearDown();
    }

    // The stage with the AI monsters on a freshly launched map, to its end.
    AiRun play(uint32_t decisionSeed, uint32_t visualSeed)
    {
        AiRun run;
        if (!launch())
            return run;
        seedBattleRandom(decisionSeed, visualSeed);
        CMapMgr::getSingleton()->setopenBattle(true);
        TableParser::getSingleton()->initData();

        battleFighterInfo me;
        me.idRole = kPlayer;
        me.nLookface = vqstage::kSub;
        me.usPosX = 4;
        me.usPosY = 8;
        me.ucDir = CFighter::kFacingRight;
        me.nCurrLife = me.nMaxLife = 900;
        me.nAtk = 650;
        me.nDef = 500;
        me.attackDistance = 800;
        me.battleTorpedoinfo.powerExtra = 100;
        me.bomblook = vqstage::kTorpedo;
        ItemProcessor::getSingleton()->getBombSkilldata(vqstage::kPlayerSkill, me.skillInfo);
        CFighter* player = CFighter::create(me, true, false);
        player->setType(CFighter::kTypePlayer);
        scene->addElement(player);
        player->setPosition(player->getPosition());
        BattleMge::getSingleton()->setcurPlayID(kPlayer);

        HttpDataTrans::WSTransData list(1031);
        const std::vector<std::vector<int32_t>> monsters = {
            {21, 500, 15, 8, 400, 800, 0, 260, 0, 700, 60, 50, 0, 0, 0, 0, 0},
            {22, 501, 11, 6, 450, 800, 0, 200, 0, 700, 50, 50, 0, 0, 0, 0, 0},
            {23, 502, 18, 11, 400, 600, 0, 200, 0, 700, 40, 50, 0, 0, 0, 0, 0},
            {24, 503, 25, 8, 500, 900, 0, 400, 0, 900, 80, 50, 0, 0, 0, 0, 0},
        };
        list.WriteInt(static_cast<int32_t>(monsters.size()));
        for (const auto& values : monsters)
            for (int32_t v : values)
                list.WriteInt(v);
        list.readCode();
        CMonsterMgr::getSingleton()->copyMonsterInfo(&list);
        CMonsterMgr::getSingleton()->addMonster_MainScreen();

        lines.clear();
        turnEnds = 0;
        BattleTrace::setObserver(this);
        BattleMge* battle = BattleMge::getSingleton();
        const float heights[][3] = {{0, 0, 0}, {10, 10, 0}, {-10, -10, 0}};
        battle->curCamp = 0;
        battle->curAttackId = kPlayer;
        battle->BattlestepManagement(7);
        int turn = 0, waited = 0;
        size_t actedSeen = 0;
        acting = -1;
        while (!over() && battle->round <= kRounds && battle->result != BattleMge::kResultDefeat &&
               battle->result != BattleMge::kResultVictory) {
            if (battle->curAttackId != acting || battle->actedIds.size() != actedSeen) {
                // The machine started another unit's turn: the last one ended once by its own unit.
                if (turn > 0 && turnEnds != 1)
                    run.faults.push_back("the turn of " + std::to_string(acting) + " ended " +
                                         std::to_string(turnEnds) + " times");
                acting = battle->curAttackId;
                actedSeen = battle->actedIds.size();
                turnEnds = 0;
                waited = 0;
                ++turn;
            }
            if (acting == kPlayer && !battle->shotFired) {
                battle->shotFired = true;
                const float* h = heights[std::min(battle->round, kRounds) - 1];
                CFighter* unit = battle->getcurBattlePlay(kPlayer);
                unit->setBZoffsetPosY(h[0], h[1], h[2]);
                unit->attackRun(0, 1.0f);
            }
            frames(1);
            checkLives(run.faults);
            if (turnEnds > 0)
                waited = 0;
            if (++waited > vqstage::kTurnFrames) {
                run.faults.push_back("the turn of " + std::to_string(acting) + " never ended");
                break;
            }
        }
        frames(vqstage::kSettleFrames);
        BattleTrace::setObserver(nullptr);
        run.finished = true;
        run.lines = lines;
        for (const std::string& line : lines)
            run.events.push_back(line.substr(line.find(' ') + 1));
        run.beamed = beamed;
        beamed = false;
        run.lineShown = CMapMgr::getSingleton()->getShowTrajectory();
        return run;
    }

    void onLine(unsigned int tick, const std::string& line) override
    {
        lines.push_back(std::to_string(tick) + " " + line);
        // Only the acting unit's own ends count for its turn: a unit's death ends the turn of
        // its attacker as well, and that second end may fall into the next turn.
        if (line == "turn-end " + std::to_string(acting))
            ++turnEnds;
    }

private:
    // A freshly launched stage map with the battle's managers and tables reset.
    bool launch()
    {
        if (scene) {
            scene->removeAllElements();
            scene->removeFromParentAndCleanup(true);
            scene = nullptr;
        }
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        resetBattleManagers();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        scene = QZMainScene::node();
        CMapMgr::getSingleton()->getGameScene()->addChild(scene, 0, CMapMgr::MAP_SCENE_TAG);
        return scene->launchMap(mapPath.c_str()) && pumpUntil([this] { return scene->getChildrenCount() > 0; });
    }
    std::vector<CFighter*> units()
    {
        std::vector<CFighter*> out;
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* unit = dynamic_cast<CFighter*>(element))
                out.push_back(unit);
        return out;
    }
    bool over()
    {
        CFighter* player = BattleMge::getSingleton()->getcurBattlePlay(kPlayer);
        return !player || player->getFighterInfo().nCurrLife <= 0 || BattleMge::getSingleton()->getmonsterSize() == 0;
    }
    void checkLives(std::vector<std::string>& faults)
    {
        beamed = beamed || scene->getChildByTag(1200) != nullptr;
        for (CFighter* unit : units()) {
            if (unit->getType() != CFighter::kTypePlayer && unit->getType() != CFighter::kTypeMonster)
                continue;
            const battleFighterInfo& info = unit->getFighterInfo();
            if (info.nCurrLife < 0 || info.nCurrLife > info.nMaxLife)
                faults.push_back("unit " + std::to_string(unit->getId()) + " has HP " + std::to_string(info.nCurrLife));
        }
    }

    std::vector<std::string> lines;
    int turnEnds = 0;
    int acting = 0;  // whose turn it is (0: a dead unit's, which passes at once)
    bool beamed = false;
};

TEST_F(BattleStageAiTest, MonstersActByTheirRecordsAndReplayTheGoldenTrace)
{
    const AiRun first = play(5, 9);
    ASSERT_TRUE(first.finished);
    EXPECT_TRUE(first.faults.empty()) << ::testing::PrintToString(first.faults);
    EXPECT_TRUE(first.beamed) << "the boss fired its beam";
    EXPECT_TRUE(first.lineShown) << "monster 21 used its item";
    // The roaming monster mostly moves and ends its turn; the others hit something.
    for (const char* monster : {"21", "23", "24"}) {
        const std::string hitBy = std::string("hit ") + monster + " ";
        EXPECT_TRUE(std::any_of(first.events.begin(), first.events.end(),
                                [&](const std::string& e) { return e.rfind(hitBy, 0) == 0; }))
            << monster << " never hit anything";
    }

    vqtest::expectGoldenTrace(first.events, "stage_ai.trace");

    const AiRun again = play(5, 9);
    EXPECT_EQ(again.lines, first.lines) << "the same seeds, tick for tick";
    const AiRun otherLooks = play(5, 4321);
    EXPECT_EQ(otherLooks.lines, first.lines) << "what is only seen decides nothing";
    const AiRun otherCourse = play(6, 9);
    EXPECT_NE(otherCourse.lines, first.lines) << "the decisions follow their seed";
}

}  // namespace
