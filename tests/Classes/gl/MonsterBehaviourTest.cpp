// A monster's own turn by its behaviour record: the start against its target, the decision
// (line up, roam, attack in place), the item rules, the attack preparation with the special
// attack, the boss's launch, the volleys and their projectiles' aim, and the special beam. Draws
// come from the logic stream: a test seeds it and, where the values matter, draws the same
// numbers itself from the same seed to know what the monster saw.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleGeometry.h"
#include "BattleRandom.h"
#include "CCPointExtension.h"
#include "CMapMgr.h"
#include "CombatFixture.h"
#include "GlobalFunctionScreen.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "SCImage.h"
#include "SkillFighter.h"
#include "TableParser.h"

using core2d::CCPoint;

namespace {

constexpr int kSkill = 41;
constexpr int kBeamSkill = 45;

// The first seed from 1 on whose first draws satisfy the test (it gets them in order).
uint32_t seedWhere(const std::function<bool(const std::vector<int>&)>& wanted, int draws = 4)
{
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        seedBattleRandom(seed, 1);
        std::vector<int> values;
        for (int i = 0; i < draws; ++i)
            values.push_back(battleDecisionRandom());
        if (wanted(values))
            return seed;
    }
    ADD_FAILURE() << "no seed gives those draws";
    return 1;
}

class MonsterBehaviourTest : public vqtest::CombatFixture {
protected:
    void SetUp() override
    {
        CombatFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A skill firing the test's projectile look, and the beam's, whose explosion shows nothing.
        bundle.write("common/table/magictype.txt", magicRow(kSkill, kShotLook) + magicRow(kBeamSkill, "beam"));
        TableParser::getSingleton()->initData();
        image("common/img/img1199.png", 4, 4, 255, 255, 255);
    }
    void TearDown() override
    {
        CMapMgr::getSingleton()->setopenBattle(false);
        CombatFixture::TearDown();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
    }

    static std::string magicRow(int id, const std::string& look)
    {
        std::string row = std::to_string(id) + "|" + look;
        for (int c = 2; c < 28; ++c)
            row += "|0";
        return row + "\n";
    }

    // A monster at the map point, with the record; a boss for kind 2.
    CFighter* monster(int id, CCPoint at, const monster_AI& ai, int kind = 0)
    {
        CFighter* unit = addUnit(kind == CFighter::kArmatureBoss ? kBlueBoss : kGreenUnit, id, CFighter::kTypeMonster,
                                 5, 10, kind);
        unit->setMonsterAI(ai);
        unit->getFighterInfo().magicid = 77;
        unit->setPosition(at);
        return unit;
    }
    CFighter* target(CCPoint at)
    {
        CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
        unit->setPosition(at);
        BattleMge::getSingleton()->setcurPlayID(7);
        return unit;
    }
    static monster_AI record(int behaviour)
    {
        monster_AI ai;
        ai.behaviour = static_cast<uint8_t>(behaviour);
        return ai;
    }
    static m_monster_attack_AI aimed(int h1, int h2, int spread1 = 0, int spread2 = 0)
    {
        m_monster_attack_AI rule;
        rule.value3 = kSkill;
        rule.value9 = h1;
        rule.value10 = h2;
        rule.value12 = spread1;
        rule.value13 = spread2;
        return rule;
    }
    // The turn started against the target, the decision taken at once.
    static void decideNow(CFighter* unit, int targetId = 7)
    {
        unit->autoAttack(targetId);
        unit->monsterOnTime(0);
    }
};

TEST_F(MonsterBehaviourTest, TheTurnStartsAgainstTheTarget)
{
    target(CCPoint(600, 300));
    // Within 0.9 x range (300) and 200 vertically: it attacks from where it stands.
    CFighter* near = monster(21, CCPoint(400, 300), record(0));
    near->autoAttack(7);
    EXPECT_EQ(near->getMonsterAttackPos().x, 400);
    EXPECT_EQ(near->getMonsterAttackPos().y, 300);
    EXPECT_EQ(near->getAttackCount(), 1);
    EXPECT_EQ(near->getMonsterMovesLeft(), 1);
    EXPECT_EQ(near->getDirection(), CFighter::kFacingRight);

    // Out of range it steps the approach distance toward the target; lining up keeps its place.
    monster_AI roaming = record(1);
    roaming.param30 = 100;
    CFighter* far = monster(22, CCPoint(100, 300), roaming);
    far->setDirection(CFighter::kFacingLeft);
    far->autoAttack(7);
    CCPoint origin = AutoPos(0, 0);
    const CCPoint step = getAnglePoint(360, 100, origin);
    EXPECT_EQ(far->getMonsterAttackPos().x, 100 + step.x);
    EXPECT_EQ(far->getMonsterAttackPos().y, 300 + step.y);
    EXPECT_EQ(far->getDirection(), CFighter::kFacingRight);
    CFighter* liner = monster(23, CCPoint(100, 600), record(2));
    liner->autoAttack(7);
    EXPECT_EQ(liner->getMonsterAttackPos().x, 0);

    // No target ends the turn; a turn the status skips stops before anything else.
    CFighter* lost = monster(24, CCPoint(100, 100), record(0));
    lost->autoAttack(99);
    EXPECT_EQ(turnEnds(), std::vector<int>{24});
    Additional_state frozen;
    frozen.stateId = 10300000;
    frozen.skipCount = 1;
    CFighter* skipped = monster(25, CCPoint(100, 100), record(0));
    skipped->setStatusEffect(frozen);
    skipped->autoAttack(7);
    EXPECT_EQ(skipped->getAttackCount(), 0);
    EXPECT_EQ(skipped->getAttackTargetId(), 7);
    EXPECT_EQ(turnEnds().size(), 2u);
}

TEST_F(MonsterBehaviourTest, AFullBarInAStageBattlePlaysTheKillSkillFirst)
{
    target(CCPoint(600, 300));
    CFighter* unit = monster(21, CCPoint(400, 300), record(0));
    unit->setSp(100);
    unit->autoAttack(7);
    EXPECT_FALSE(unit->killSkillUsed) << "outside a stage battle the decision comes";

    CMapMgr::getSingleton()->setopenBattle(true);
    unit->autoAttack(7);
    EXPECT_TRUE(unit->killSkillUsed);
    EXPECT_EQ(unit->getSp(), 0) << "the kill skill spends the bar";
    EXPECT_EQ(unit->getActionCount(), 2u);  // a short wait, then the attack's preparation
    const CCPoint centre = CMapMgr::getSingleton()->getMapCenter();
    EXPECT_EQ(centre.x, 400);
    EXPECT_EQ(centre.y, 300);
}

TEST_F(MonsterBehaviourTest, LiningUpStaysClearOfTheMapsEdges)
{
    // The target 5 lower: the gap is replaced by a random one, or by 0.
    for (float y : {130.0f, 515.0f}) {
        CFighter* foe = target(CCPoint(600, y + 5));
        CFighter* unit = monster(21, CCPoint(400, y), record(2));
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(seed);
            seedBattleRandom(seed, 1);
            const bool up = battleDecisionRandom() % 1000 < 500;
            const int offset = battleDecisionRandom() % 150;
            const bool none = battleDecisionRandom() % 1000 < 400;
            const float want = std::clamp(none ? y : y + static_cast<float>(up ? offset : -offset), 120.0f,
                                          static_cast<float>(kMapHeight - 120));
            seedBattleRandom(seed, 1);
            unit->setPosition(CCPoint(400, y));
            decideNow(unit);
            ASSERT_EQ(unit->getActionCount(), 2u);
            unit->actionScheduler(2.0f);
            EXPECT_EQ(unit->getPosition().x, 400);
            EXPECT_FLOAT_EQ(unit->getPosition().y, want);
            EXPECT_EQ(unit->getMonsterMovesLeft(), 0);
            unit->removeAllActions();
        }
        scene->removeElement(unit);
        scene->removeElement(foe);
    }
}

TEST_F(MonsterBehaviourTest, RoamingUsesTheFirstServerItemOrMovesByItsAttackPosition)
{
    CMapMgr::getSingleton()->setopenBattle(true);
    // Each use of a potion heals 1: the life gained counts the uses.
    itemTypes(itemRow(500, 10200000, "Potion", 0, 1) + itemRow(600, 10200000, "Potion", 0, 1));
    ItemInfo potion;
    potion.id = 500;
    potion.idType = 10200000;
    potion.data1 = 1;
    ItemProcessor::getSingleton()->addItem(potion);
    target(CCPoint(900, 300));
    monster_AI ai = record(1);
    ai.serverItem2 = 500;
    ai.serverItem3 = 600;
    CFighter* unit = monster(21, CCPoint(400, 300), ai);
    unit->getFighterInfo().nCurrLife = 90;
    seedBattleRandom(seedWhere([](const std::vector<int>& d) { return d[0] % 1000 < 500; }), 1);
    decideNow(unit);
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 91) << "potion 500 used once";
    EXPECT_EQ(unit->getAiData().serverItem2, 0);
    EXPECT_EQ(unit->getAiData().serverItem3, 600);
    EXPECT_EQ(unit->getActionCount(), 1u);  // the attack's preparation

    // At 30 % HP an item is tried below 700, at 50 % only below 500.
    const uint32_t between = seedWhere([](const std::vector<int>& d) { return d[0] % 1000 >= 500 && d[0] % 1000 < 700; });
    for (int hp : {30, 50}) {
        SCOPED_TRACE(hp);
        CFighter* weak = monster(30 + hp, CCPoint(400, 300), ai);
        weak->getFighterInfo().nCurrLife = hp;
        seedBattleRandom(between, 1);
        decideNow(weak);
        EXPECT_EQ(weak->getFighterInfo().nCurrLife, hp == 30 ? 31 : 50);
        scene->removeElement(weak);
    }

    // No item: it moves to its attack position, its x choosing the time, and the turn ends.
    const uint32_t moves = seedWhere([](const std::vector<int>& d) { return d[1] % 1000 < 700; });
    const struct {
        int approach;
        float seconds;
    } rows[] = {{-350, 1.0f}, {-200, 1.5f}, {50, 2.0f}, {200, 1.0f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.approach);
        clearTurnEnds();
        monster_AI plain = record(1);
        plain.param30 = r.approach;
        CFighter* walker = monster(41, CCPoint(400, 300), plain);
        seedBattleRandom(moves, 1);
        decideNow(walker);
        const CCPoint goal = walker->getMonsterAttackPos();
        ASSERT_EQ(walker->getActionCount(), 3u);  // the move, the stage's wait, the turn's end
        walker->actionScheduler(r.seconds - 0.02f);
        EXPECT_NE(walker->getPosition().x, goal.x);
        walker->actionScheduler(0.04f);
        EXPECT_FLOAT_EQ(walker->getPosition().x, goal.x);
        EXPECT_TRUE(walker->getIsMapCenter());
        for (int i = 0; i < 5; ++i)
            walker->actionScheduler(0.1f);
        EXPECT_EQ(turnEnds(), std::vector<int>{41});
        scene->removeElement(walker);
    }

    // Anchored with turns left, it ends its turn instead of moving.
    CFighter* anchored = monster(51, CCPoint(400, 300), record(1));
    anchored->add_Anchor(2);
    clearTurnEnds();
    seedBattleRandom(moves, 1);
    decideNow(anchored);
    EXPECT_EQ(turnEnds(), std::vector<int>{51});
    EXPECT_EQ(anchored->getActionCount(), 0u);
}

TEST_F(MonsterBehaviourTest, AttackingInPlaceWaitsFourTenthsAndOtherBehavioursDoNothing)
{
    target(CCPoint(600, 300));
    CFighter* unit = monster(21, CCPoint(400, 300), record(0));
    decideNow(unit);
    seconds(0.38);
    EXPECT_EQ(unit->getAttackCount(), 1);
    seconds(0.07);
    EXPECT_EQ(unit->getAttackCount(), 2) << "the volley has gone";

    EXPECT_EQ(turnEnds(), std::vector<int>{21}) << "it had nothing to fire";
    clearTurnEnds();
    CFighter* idle = monster(22, CCPoint(400, 400), record(7));
    decideNow(idle);
    EXPECT_EQ(idle->getMonsterMovesLeft(), 0);
    seconds(1);
    EXPECT_EQ(idle->getAttackCount(), 1);
    EXPECT_EQ(idle->getActionCount(), 0u);
    EXPECT_TRUE(turnEnds().empty());
    idle->monsterOnTime(0);  // no moves left: nothing more
    EXPECT_EQ(idle->getMonsterMovesLeft(), 0);
}

TEST_F(MonsterBehaviourTest, ItemRulesAreAllWalkedAndNeverUsedUp)
{
    target(CCPoint(600, 300));
    monster_AI ai = record(0);
    // Condition 3 always; condition 2 in turn 1 (chance 10000); condition 1 ends the turn.
    ai.useItems = {{0, 3, 0, 301, 0}, {0, 2, 1, 302, 10000}, {0, 2, 2, 303, 10000}, {0, 1, 0, 304, 10000}};
    itemTypes(itemRow(301, 10200000, "P1", 0, 1) + itemRow(302, 10200000, "P2", 0, 1) +
              itemRow(303, 10200000, "P3", 0, 1) + itemRow(304, 10200000, "P4", 0, 1));
    CFighter* unit = monster(21, CCPoint(400, 300), ai);
    unit->getFighterInfo().nCurrLife = 50;
    unit->monsterUseItem();
    unit->monsterUseItem();
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 52) << "the always-rule, twice";
    clearTurnEnds();
    EXPECT_TRUE(unit->monsterUseItem2());
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 54) << "the second rule counts; the third is for turn 2";
    EXPECT_EQ(turnEnds(), std::vector<int>{21});
    EXPECT_TRUE(unit->monsterUseItem2()) << "a rule that ended a turn ends the next one too";
    EXPECT_EQ(unit->getAiData().useItems.size(), 4u);

    // A rule whose chance is below the draw does nothing; a decision then goes on.
    monster_AI unlikely = record(7);
    unlikely.useItems = {{0, 1, 0, 304, -1}};
    CFighter* other = monster(22, CCPoint(400, 400), unlikely);
    clearTurnEnds();
    EXPECT_FALSE(other->monsterUseItem2());
    EXPECT_TRUE(turnEnds().empty());
}

TEST_F(MonsterBehaviourTest, TheSpecialAttackCentresTheMapBehindTheMonster)
{
    target(CCPoint(100, 300));
    monster_AI ai = record(0);
    ai.param26 = 10000;
    ai.param27 = 100;
    const struct {
        int facing;
        float centreX;
    } rows[] = {{CFighter::kFacingRight, 400 - 30 - 250}, {CFighter::kFacingLeft, 400 + 30 - 250}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.facing);
        CFighter* unit = monster(21, CCPoint(400, 300), ai);
        unit->getFighterInfo().attack_offsetX = 30;
        unit->setDirection(r.facing);
        unit->setIsMapCenter(true);
        unit->autoattackCall();
        EXPECT_EQ(unit->getSpecialMode(), 1);
        EXPECT_FALSE(unit->getIsMapCenter());
        EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, r.centreX);
        scene->removeElement(unit);
    }
    // Above the HP threshold (or with no maximum, counted whole) it stays ordinary.
    ai.param27 = 50;
    CFighter* healthy = monster(22, CCPoint(400, 300), ai);
    healthy->getFighterInfo().nMaxLife = 0;
    healthy->autoattackCall();
    EXPECT_EQ(healthy->getSpecialMode(), 0);
}

TEST_F(MonsterBehaviourTest, ABossLaunchesByItsLifeStage)
{
    target(CCPoint(100, 300));
    const struct {
        int hp, special, action;
    } rows[] = {{100, 0, 24 - 18}, {40, 0, 24 - 9}, {20, 0, 24}, {100, 1, 23 - 18}, {20, 1, 23}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hp * 10 + r.special);
        monster_AI ai = record(0);
        ai.param26 = r.special ? 10000 : -1;
        ai.param27 = 100;
        CFighter* boss = monster(21, CCPoint(400, 300), ai, CFighter::kArmatureBoss);
        boss->getFighterInfo().nCurrLife = r.hp;
        boss->autoattackCall();
        ASSERT_EQ(boss->getSpecialMode(), r.special);
        boss->autoAttackCallTime(0);
        ASSERT_EQ(boss->getActionCount(), 3u);  // no wait, the launch, then the attack
        boss->actionScheduler(0.01f);
        boss->actionScheduler(0.01f);
        EXPECT_EQ(boss->getArmature()->getAnimation()->getCurrentMovementID(),
                  boss->getPlayActionIdToStr(r.action));
        scene->removeElement(boss);
    }
}

TEST_F(MonsterBehaviourTest, TheAimedCurveTakesItsHeightsSpreadsAndSometimesAFlatShot)
{
    target(CCPoint(100, 320));  // 20 below the monster's y of 300 on the map: dy -20
    const int range = truncToInt(AutoPos_X(300));
    struct Row {
        const char* name;
        std::function<bool(const std::vector<int>&)> draws;
        m_monster_attack_AI rule;
        float h1, h2;  // from the first draws
    };
    auto flat = [](const std::vector<int>& d) { return d[0] % 100 < 10; };
    const Row rows[] = {
        {"flat", flat, aimed(40, 60), 0, -20},
        {"as given", [](const std::vector<int>& d) { return d[0] % 100 >= 10 && d[1] % 100 >= 10 && d[2] % 100 >= 10; },
         aimed(40, -60), 40, -60},
        {"first height drawn",
         [](const std::vector<int>& d) { return d[0] % 100 >= 10 && d[1] % 100 < 10 && d[3] % 100 >= 10; },
         aimed(-40, 60), -1, 60},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CFighter* unit = monster(21, CCPoint(600, 300), record(0));
        unit->autoAttack(7);
        const uint32_t seed = seedWhere(r.draws);
        seedBattleRandom(seed, 1);
        std::vector<int> d;
        for (int i = 0; i < 4; ++i)
            d.push_back(battleDecisionRandom());
        const float h1 = r.h1 == -1 ? -static_cast<float>(d[2] % 40) : r.h1;
        seedBattleRandom(seed, 1);
        unit->Use_magicAttack(r.rule);
        std::vector<SkillFighter*> fired = shots();
        ASSERT_EQ(fired.size(), 1u);
        const CCPoint* curve = fired[0]->getCurveOffsets();
        EXPECT_EQ(fired[0]->getCurveOffsetsFacing()[0].x, -50) << "50 ahead of the monster facing -x";
        EXPECT_EQ(curve[1].x, 0.35f * static_cast<float>(range));
        EXPECT_EQ(curve[1].y, AutoPos_Y(h1));
        EXPECT_EQ(curve[2].y, AutoPos_Y(r.h2));
        EXPECT_EQ(curve[3].x, static_cast<float>(range));
        EXPECT_EQ(curve[3].y, AutoPos_Y(20));
        for (SkillFighter* s : fired)
            scene->removeElement(s);
        scene->removeElement(unit);
    }

    // Spreads add in the direction of their sign; the int minimum does not overflow.
    const uint32_t plain = seedWhere([](const std::vector<int>& d) { return d[0] % 100 >= 10; }, 6);
    const struct {
        int spread1, spread2;
    } spreads[] = {{7, -9}, {std::numeric_limits<int>::min(), 0}};
    for (const auto& s : spreads) {
        SCOPED_TRACE(s.spread1);
        CFighter* unit = monster(22, CCPoint(600, 300), record(0));
        unit->autoAttack(7);
        seedBattleRandom(plain, 1);
        battleDecisionRandom();  // the flat shot's chance
        const int e1 = battleDecisionRandom() % (s.spread1 == std::numeric_limits<int>::min()
                                                     ? std::numeric_limits<int>::max()
                                                     : std::abs(s.spread1));
        const int e2 = s.spread2 ? battleDecisionRandom() % std::abs(s.spread2) : 0;
        seedBattleRandom(plain, 1);
        unit->Use_magicAttack(aimed(0, 0, s.spread1, s.spread2));
        std::vector<SkillFighter*> fired = shots();
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0]->getCurveOffsets()[1].y, AutoPos_Y(static_cast<float>(s.spread1 >= 0 ? e1 : -e1)));
        EXPECT_EQ(fired[0]->getCurveOffsets()[2].y, AutoPos_Y(static_cast<float>(s.spread2 >= 0 ? e2 : -e2)));
        for (SkillFighter* f : fired)
            scene->removeElement(f);
        scene->removeElement(unit);
    }

    // A target nearer than the range: the range becomes its distance and 60 beyond it (less 60
    // when facing -x, as the monster always did).
    const struct {
        int facing;
        float end;
    } nearer[] = {{CFighter::kFacingLeft, 100.0f - static_cast<float>(truncToInt(AutoPos_X(60)))},
                  {CFighter::kFacingRight, 100.0f + static_cast<float>(truncToInt(AutoPos_X(60)))}};
    for (const auto& n : nearer) {
        SCOPED_TRACE(n.facing);
        CFighter* unit = monster(23, CCPoint(200, 320), record(0));  // nearer than 300 at the test's scale
        unit->autoAttack(7);
        unit->setDirection(n.facing);
        unit->Use_magicAttack(aimed(0, 0));
        std::vector<SkillFighter*> fired = shots();
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0]->getCurveOffsets()[3].x, n.end);
        scene->removeElement(fired[0]);
        scene->removeElement(unit);
    }
}

TEST_F(MonsterBehaviourTest, AScatterShotOnTheTargetsBearingFliesTheDistanceToIt)
{
    target(CCPoint(700, 300));  // due +x of the monster: bearing 360
    const struct {
        int angle;
        bool toTarget;
    } rows[] = {{260, true}, {284, true}, {250, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.angle);
        CFighter* unit = monster(21, CCPoint(400, 300), record(0));
        unit->autoAttack(7);
        m_monster_attack_AI rule;
        rule.value3 = kSkill;
        rule.value6 = r.angle;
        rule.value7 = 1;
        rule.value8 = 5;
        unit->Use_magicAttack(rule);
        std::vector<SkillFighter*> fired = shots();
        ASSERT_EQ(fired.size(), 1u);
        const CCPoint start = fired[0]->getPosition();
        const float distance = r.toTarget ? core2d::ccpDistance(start, CCPoint(700, 300)) : AutoPos_X(300);
        CCPoint origin(0, 0);
        const CCPoint end = core2d::ccpAdd(start, getAnglePoint(r.angle + 90, truncToInt(distance), origin));
        fired[0]->actionScheduler(1.0f);
        EXPECT_EQ(fired[0]->getPosition().x, end.x);
        EXPECT_EQ(fired[0]->getPosition().y, end.y);
        scene->removeElement(fired[0]);
        scene->removeElement(unit);
    }
}

TEST_F(MonsterBehaviourTest, VolleysComeByTheRecordAndFillTheSpecialBar)
{
    target(CCPoint(100, 300));
    // Behaviour 7 decides nothing: only the volleys act.
    monster_AI ai = record(7);
    ai.attackGroup = 1;
    ai.attacks = {aimed(0, 0), aimed(10, 10)};
    ai.param28 = 2;
    ai.param29 = 500;
    CFighter* unit = monster(21, CCPoint(400, 300), ai);
    unit->setSp(0);
    decideNow(unit);
    unit->autoattackEx(0);
    EXPECT_EQ(unit->getAttackCount(), 2);
    EXPECT_EQ(shots().size(), 2u);
    // Each volley adds 25 to the bar: it tells the volleys apart, whatever the shots did.
    EXPECT_EQ(unit->getSp(), 25);
    seconds(0.45);
    EXPECT_EQ(unit->getSp(), 25);
    seconds(0.1);
    EXPECT_EQ(unit->getSp(), 50);
    seconds(1.5);
    EXPECT_EQ(unit->getSp(), 50) << "no third volley";
    unit->setSp(90);
    unit->autoattackEx(0);
    EXPECT_EQ(unit->getSp(), 100);

    // Tables asking for endless volleys of many rules: a volley fires 32, a turn 16 volleys.
    for (SkillFighter* s : shots())
        scene->removeElement(s);
    monster_AI greedy = record(7);
    greedy.attackGroup = 1;
    greedy.attacks.assign(40, aimed(0, 0));
    greedy.param28 = std::numeric_limits<int>::max();
    greedy.param29 = 0;
    CFighter* many = monster(22, CCPoint(400, 300), greedy);
    decideNow(many);
    size_t fired = 0;
    many->autoattackEx(0);
    fired += shots().size();
    EXPECT_EQ(fired, 32u);
    for (int i = 0; i < 40; ++i) {
        for (SkillFighter* s : shots())
            scene->removeElement(s);
        frames(1);
        fired += shots().size();
    }
    EXPECT_EQ(fired, 16u * 32u);

    // With nothing that flies (no rules, or a launch mode no flight belongs to, which would
    // leave a projectile standing for good) the turn ends after the volleys.
    for (SkillFighter* s : shots())
        scene->removeElement(s);
    m_monster_attack_AI placed = aimed(0, 0);
    placed.value7 = 7;
    monster_AI unknown = record(7);
    unknown.attackGroup = 1;
    unknown.attacks = {placed};
    for (const monster_AI& ai : {record(7), unknown}) {
        SCOPED_TRACE(ai.attackGroup);
        CFighter* empty = monster(23, CCPoint(400, 300), ai);
        clearTurnEnds();
        decideNow(empty);
        empty->autoattackEx(0);
        EXPECT_TRUE(shots().empty());
        empty->actionScheduler(0.01f);
        EXPECT_EQ(turnEnds(), std::vector<int>{23});
        scene->removeElement(empty);
    }
}

TEST_F(MonsterBehaviourTest, TheBeamGrowsCollapsesAndCoversTheMapUpToTheMonster)
{
    target(CCPoint(100, 300));
    monster_AI ai = record(7);
    ai.attackGroup = 1;
    ai.attacks = {aimed(0, 0)};
    ai.param25 = kBeamSkill;
    ai.param26 = 10000;
    ai.param27 = 100;
    CFighter* boss = monster(21, CCPoint(500, 300), ai, CFighter::kArmatureBoss);
    boss->getFighterInfo().attack_offsetY = 12;
    decideNow(boss);
    boss->autoattackCall();
    ASSERT_EQ(boss->getSpecialMode(), 1);
    boss->autoAttackCallTime(0);  // the launch is not waited for
    boss->removeAllActions();
    boss->bossAttack_action();
    auto* line = dynamic_cast<VIZeridu::SCImage*>(scene->getChildByTag(1200));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getRotation(), 180);
    EXPECT_EQ(line->getPosition().x, 500);
    EXPECT_EQ(line->getPosition().y, kMapHeight - 300 + 12);
    EXPECT_EQ(line->getAnchorPoint().x, 0);
    seconds(1);
    EXPECT_NEAR(line->getScaleX(), 60, 1);
    EXPECT_NEAR(line->getScaleY(), 10, 0.2);
    // The line collapses in 0.1 s; the frame it goes, the beam is on the map.
    MapobjFighter* beam = nullptr;
    for (int i = 0; i < 12 && !beam; ++i) {
        frames(1);
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* object = dynamic_cast<MapobjFighter*>(element))
                if (object->getAttackFighterId() == 21)
                    beam = object;
        EXPECT_EQ(beam == nullptr, scene->getChildByTag(1200) != nullptr);
    }
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->getAttackRangeType(), 1);
    ASSERT_NE(beam->getHitRect(), nullptr);
    const core2d::CCRect& r = *beam->getHitRect();
    EXPECT_EQ(r.origin.x, 0);
    EXPECT_EQ(r.origin.y, 300 - 250);
    EXPECT_EQ(r.size.width, 500);
    EXPECT_EQ(r.size.height, 500);
    EXPECT_EQ(boss->getSpecialMode(), 0);
    EXPECT_EQ(beam->getAttackFighterId(), 21);
}

// A boss's scatter shot toward the map's far side still hands the turn back when it is done.
TEST_F(MonsterBehaviourTest, AScatterShotAwayFromTheTargetEndsTheTurn)
{
    target(CCPoint(100, 300));
    monster_AI ai = record(7);
    ai.attackGroup = 1;
    m_monster_attack_AI rule;
    rule.value3 = kSkill;
    rule.value6 = 270;
    rule.value7 = 1;
    ai.attacks = {rule};
    CFighter* unit = monster(21, CCPoint(800, 300), ai, CFighter::kArmatureBoss);
    unit->getFighterInfo().attackDistance = 900;
    decideNow(unit);
    unit->autoAttackCallTime(0);
    seconds(4);
    EXPECT_EQ(turnEnds(), std::vector<int>{21});
}
}  // namespace
